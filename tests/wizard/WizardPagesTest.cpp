// The behaviour of each page: order, captions, help and buttons, the rule of page 1, the
// enabling rules of the checklists and sources, and what leaving a page computes.
#include "CompilaValutazione.h"
#include "DialogoAgenti.h"
#include "HelpViewer.h"
#include "ListaAgenti.h"
#include "MessageBox.h"
#include "PaginaDanno.h"
#include "WizardTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace orvane {
namespace {

using namespace test;
using namespace Qt::StringLiterals;
namespace id = idwizard;

// Drives the assessment wizard through its ten pages and checks what each shows, enables and
// stores. A test usually seeds the ini working copy or the working record, then hands compila a
// callback that types and clicks in the open wizard. The callbacks end by pressing Cancel or
// Finish, and what the pages computed is read from RecordDiLavoro(), which the tests share with
// the wizard. The record must therefore be seeded before compila runs, and a page's values are
// checked after that page has been left. Database rows and opened documents are checked once
// compila has returned.
class WizardPagesTest : public WizardTest
{};

// Walks all ten pages forward with Next, then back again, using one table row per page. The row
// position is also the expected page order, so moving a row changes what the test demands of the
// wizard.
TEST_F(WizardPagesTest, TenPagesInOrderWithTheirCaptionsHelpTopicsTooltipsAndButtons)
{
    struct Pagina
    {
        // Compared with currentId(), so a page shown out of turn fails here before its texts are
        // looked at.
        int id;
        const char* titolo;
        // Help topic number expected from this page, whether help is asked for by the button or by
        // F1.
        int guida;
        int controllo; // one control and its tooltip
        const char* tooltip;
    };
    // Some rows pick a control from inside a group, such as button 8 of the sources or list 9 of
    // F3, so the ids reached by index are exercised too, not just the first of a series.
    const QList<Pagina> pagine{
        {id::PaginaValutazione, "Valutazione", 100210, id::Mansione,
         "Digitare il nome della Mansione (obbligatorio) cui si riferisce la Valutazione"},
        {id::PaginaDanno, "Danno", 100220, id::ApprofondimentoContaminazione,
         "Cliccare per visualizzare una descrizione più approfondita della Contaminazione"},
        {id::PaginaFonti, "Fonti di rischio biologico", 100230, id::PulsantiAgenti[8],
         "Cliccare per attribuire gli Agenti Biologici alla fonte di rischio selezionata"},
        {id::PaginaF1, "F1", 100240, id::PrimaFasciaF1 + 2, "Selezionare il numero di pazienti a settimana"},
        {id::PaginaF2, "F2", 100250, id::PrimaFasciaF2,
         "Selezionare la frequenza dei possibili contatti con agenti biologici pericolosi"},
        {id::PaginaF3, "F3", 100260, id::PrimaListaF3 + 9,
         "Selezionare dalla lista SI o NO a seconda che il requisito selezionato sia soddisfatto"},
        {id::PaginaF4, "F4", 100270, id::PrimaCasellaF4 + 6,
         "Selezionare se rientra tra le procedure ritenute necessarie per svolgere l'attività lavorativa"},
        {id::PaginaF5, "F5", 100280, id::PrimaListaF5 + 4,
         "Selezionare dalla lista PRESENTI E CORRETTAMENTE UTILIZZATI o ASSENTI per la tipologia di DPI "
         "selezionata"},
        {id::PaginaF6, "F6", 100290, id::PrimaFasciaF6 + 1,
         "Selezionare la percentuale del personale adeguatamente formato"},
        {id::PaginaRischio, "Rischio", 100300, id::Risultato,
         "Visualizza il valore da assegnare al Rischio biologico e la sua classificazione"},
    };
    // Id 0 opens a new assessment; a test that wants a stored one passes the id that
    // salvaValutazione returned.
    compila(0, [&](WizardValutazione* w) {
        // Qt marks the keyboard shortcut in a button's text with an ampersand. It is removed here
        // so that the check is on the wording and not on which letter is the shortcut.
        EXPECT_EQ(w->button(QWizard::NextButton)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Avanti >"));
        EXPECT_EQ(w->button(QWizard::BackButton)->text().remove(QLatin1Char('&')),
                  QStringLiteral("< Indietro"));
        // Compared without removing an ampersand, so these two captions must carry no shortcut
        // mark.
        EXPECT_EQ(w->button(QWizard::CancelButton)->text(), QStringLiteral("Annulla"));
        EXPECT_EQ(w->button(QWizard::HelpButton)->text(), QStringLiteral("?"));
        // Page 1 keeps Next disabled while the job role is empty, so without this text the walk
        // would stop at the first Avanti.
        QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione), QStringLiteral("Ausiliario"));
        w->activateWindow();
        // A failed ASSERT inside the callback returns from the lambda only, not from the test.
        // Code after compila still runs, which is why checks placed there must not rely on the
        // callback having finished.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Collects the expected topics in the order they are requested. Each page adds its number
        // twice, once for the button and once for F1, so ten pages give twenty entries: 100210,
        // 100210, 100220 and so on up to 100300.
        QList<int> argomenti;
        for (int i = 0; i < pagine.size(); ++i) {
            const Pagina& p = pagine[i];
            SCOPED_TRACE(p.titolo);
            // ASSERT and not EXPECT, because on a wrong page the lookups below would search for
            // controls of another page.
            ASSERT_EQ(w->currentId(), p.id);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(p.titolo));
            EXPECT_EQ(Su<QWidget>(w, p.id, p.controllo)->toolTip(), QString::fromUtf8(p.tooltip));
            // There is nothing before the first page, so Back is disabled for i = 0 and enabled
            // from i = 1 on.
            EXPECT_EQ(w->button(QWizard::BackButton)->isEnabled(), i > 0);
            // On the last page, i = 9, Finish takes the place of Next. Next may be either hidden
            // or disabled there, since the check joins both conditions; on the other pages it must
            // be visible and enabled.
            const bool ultima = i == pagine.size() - 1;
            EXPECT_EQ(w->button(QWizard::FinishButton)->isVisible(), ultima);
            EXPECT_EQ(w->button(QWizard::NextButton)->isVisible() &&
                          w->button(QWizard::NextButton)->isEnabled(),
                      !ultima);
            // Help must not move the wizard: the F1 press and the Avanti that follow still act on
            // the same page.
            ASSERT_TRUE(Premi(w, QWizard::HelpButton));
            argomenti.append(p.guida);
            // F1 does the same from the page's field.
            QTest::keyClick(Su<QWidget>(w, p.id, p.controllo), Qt::Key_F1);
            argomenti.append(p.guida);
            if (!ultima) {
                ASSERT_TRUE(Avanti(w));
            }
        }
        // The whole sequence is compared at once, so a missing request, a double one or one in the
        // wrong order fails, as does a wrong number.
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), argomenti);
        // Back leads through the same pages in reverse.
        for (int i = pagine.size() - 2; i >= 0; --i) {
            // The walk ended at index 9, so the first Back must land on index 8, the starting
            // value of the loop. Nine steps lead to index 0.
            ASSERT_TRUE(Indietro(w));
            EXPECT_EQ(w->currentId(), pagine[i].id);
        }
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Follows one page through typing, deleting, pasting and the Enter key. The steps build on each
// other: the blank typed into the job role stays there and counts towards the limit checked later.
TEST_F(WizardPagesTest, NextOnTheFirstPageOnlyWhileTheJobRoleHoldsACharacter)
{
    compila(0, [&](WizardValutazione* w) {
        auto* mansione = Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione);
        auto* ambulatorio = Su<QLineEdit>(w, id::PaginaValutazione, id::Ambulatorio);
        auto* note = Su<QPlainTextEdit>(w, id::PaginaValutazione, id::Note);
        // Held for the whole test, because the button's state has to change with each keystroke
        // and not only when the page is entered.
        QAbstractButton* avanti = w->button(QWizard::NextButton);
        EXPECT_FALSE(avanti->isEnabled());
        // Enter with no job role goes nowhere.
        QTest::keyClick(ambulatorio, Qt::Key_Return);
        EXPECT_EQ(w->currentId(), id::PaginaValutazione);
        QTest::keyClicks(mansione, QStringLiteral("a"));
        EXPECT_TRUE(avanti->isEnabled());
        // Removing the only character must disable Next again, so the rule follows the current
        // text and not the fact that something was once typed.
        QTest::keyClick(mansione, Qt::Key_Backspace);
        EXPECT_FALSE(avanti->isEnabled());
        // The text is not trimmed before the rule is applied: a single blank has length 1 and is
        // enough for Next.
        QTest::keyClicks(mansione, QStringLiteral(" "));
        EXPECT_TRUE(avanti->isEnabled()) << "blanks count";

        // Limits: 126, 126 and 254 characters; the next one is refused, a paste keeps what fits.
        QTest::keyClicks(ambulatorio, QString(127, QLatin1Char('a')));
        // 127 characters were typed, so exactly the last one was refused.
        EXPECT_EQ(ambulatorio->text().size(), 126);
        // The field already holds the blank from above, so only 125 of these 130 letters fit: 1 +
        // 125 = 126.
        QTest::keyClicks(mansione, QString(130, QLatin1Char('m')));
        EXPECT_EQ(mansione->text().size(), 126);
        QTest::keyClicks(note, QString(253, QLatin1Char('n')));
        // Return alone presses Next in this field, so a line break is typed with Ctrl+Return. It
        // counts as one character: 253 letters plus the break make 254.
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText().size(), 254);
        QTest::keyClicks(note, QStringLiteral("z"));
        // The line break goes through the same limit as a letter. At 254 characters neither the z
        // nor a second break is taken, and the text stays as it was.
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText(), QString(253, QLatin1Char('n')) + QLatin1Char('\n'));
        // The field must be emptied first, since at its limit it would have no room for any of the
        // pasted text.
        note->clear();
        QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('p')));
        note->paste();
        // A paste that is too long is cut and not refused as a whole: of 300 characters the first
        // 254 stay.
        EXPECT_EQ(note->toPlainText(), QString(254, QLatin1Char('p')));

        // Enter in the notes presses Next, as it does in the one-line fields.
        QTest::keyClick(note, Qt::Key_Return);
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        // The record takes the texts when the page is left, so these checks belong after the move
        // to the next page.
        EXPECT_EQ(RecordDiLavoro().Note, std::string(254, 'p'));
        // The size counts bytes, which equals the number of characters here because the text is
        // plain ASCII.
        EXPECT_EQ(RecordDiLavoro().Ambulatorio.size(), 126u);
        ASSERT_TRUE(Indietro(w));
        // Key_Enter is the key of the numeric pad, a different code from Key_Return used above,
        // and it has to press Next as well. The job role is still filled in after Back, so Next is
        // enabled.
        QTest::keyClick(mansione, Qt::Key_Enter);
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Saves texts one character longer than the typing limit, reopens them and leaves the page,
// expecting no character lost on the way in or out. A second run then checks that the larger size
// does not carry over to a new assessment.
TEST_F(WizardPagesTest, StoredTextsAtTheRecordsFullLengthPassThroughThePageWhole)
{
    // The record holds one character more than the fields let the user type.
    AssessmentData dati = RecordDiProva();
    // 126 letters and one accented letter are 127 characters but 128 bytes in UTF-8. A length
    // limit counted in bytes would cut the last letter and fail the comparison.
    const QString ambulatorio = QString(126, QLatin1Char('a')) + u"à"_s;
    const QString mansione = QString(127, QLatin1Char('m'));
    // Same idea for the notes: 255 characters, 256 bytes in UTF-8, with the two-byte letter at the
    // very end where a cut would hit it.
    const QString note = QString(254, QLatin1Char('n')) + u"è"_s;
    dati.Ambulatorio = ambulatorio.toStdString();
    dati.Mansione = mansione.toStdString();
    dati.Note = note.toStdString();
    const int salvata = salvaValutazione(dati);
    compila(salvata, [&](WizardValutazione* w) {
        auto* campoAmbulatorio = Su<QLineEdit>(w, id::PaginaValutazione, id::Ambulatorio);
        auto* campoMansione = Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione);
        auto* campoNote = Su<QPlainTextEdit>(w, id::PaginaValutazione, id::Note);
        // The typing limit of 126 must not shorten a text set from the record, although it is one
        // character over.
        EXPECT_EQ(campoAmbulatorio->text(), ambulatorio);
        EXPECT_EQ(campoMansione->text(), mansione);
        EXPECT_EQ(campoNote->toPlainText(), note);
        // Nothing more goes in.
        QTest::keyClicks(campoMansione, QStringLiteral("x"));
        QTest::keyClicks(campoNote, QStringLiteral("x"));
        EXPECT_EQ(campoMansione->text(), mansione);
        EXPECT_EQ(campoNote->toPlainText(), note);
        ASSERT_TRUE(Avanti(w));
        // Converted back from UTF-8 before comparing, so a letter cut in half would show up as a
        // difference.
        EXPECT_EQ(QString::fromStdString(RecordDiLavoro().Ambulatorio), ambulatorio);
        EXPECT_EQ(QString::fromStdString(RecordDiLavoro().Mansione), mansione);
        EXPECT_EQ(QString::fromStdString(RecordDiLavoro().Note), note);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
    // A new assessment's fields take 126 and 254 characters again.
    AssessmentData vuota;
    // The working record outlives the first compila, so the long texts are cleared by hand before
    // the second run. Otherwise they could reach the new assessment's fields and the 126 limit
    // would not be what is measured.
    RecordDiLavoro() = vuota;
    writeFile(ini(), "[OPZIONI]\nAzzera=1\n");
    compila(0, [&](WizardValutazione* w) {
        auto* campoMansione = Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione);
        QTest::keyClicks(campoMansione, QString(130, QLatin1Char('m')));
        // 130 letters typed, 126 kept: the room for 127 characters given to the stored text is
        // gone.
        EXPECT_EQ(campoMansione->text().size(), 126);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Goes through the three checklists in turn: F3 with nothing ticked, F4 with one item ticked,
// unticked and ticked again, F5 with two items and an exit by Back. Factor numbers start at 1 and
// F_Value at 0, so F3 is F_Value[2].
TEST_F(WizardPagesTest, ChecklistListsFollowTheirBoxesAndLeavingRecomputesTheFactor)
{
    // Seeded with a value different from the expected 0.0, so the check after Avanti proves that
    // the factor was computed and not merely left alone.
    RecordDiLavoro().F_Value[2] = 0.5;
    // A job role in the working copy enables Next on page 1, which lets VaiA get past it without
    // typing.
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaF3));
        for (int j = 0; j < NumeroRequisitiF3; ++j) {
            EXPECT_FALSE(Su<QCheckBox>(w, id::PaginaF3, id::PrimaCasellaF3 + j)->isChecked());
            // A list follows its own box: as long as the requirement is not ticked, its state
            // cannot be chosen.
            EXPECT_FALSE(Su<QComboBox>(w, id::PaginaF3, id::PrimaListaF3 + j)->isEnabled());
            EXPECT_EQ(Su<QComboBox>(w, id::PaginaF3, id::PrimaListaF3 + j)->count(), 2);
        }
        ASSERT_TRUE(Avanti(w));
        // Leaving recomputed F3: with nothing checked, nothing is missing.
        EXPECT_EQ(RecordDiLavoro().F_Value[2], 0.0);

        // F4: a state survives unticking and ticking again.
        auto* casella = Su<QCheckBox>(w, id::PaginaF4, id::PrimaCasellaF4 + 3);
        auto* lista = Su<QComboBox>(w, id::PaginaF4, id::PrimaListaF4 + 3);
        Clicca(casella);
        EXPECT_TRUE(lista->isEnabled());
        // Index 2 is the last of the three F4 states. It differs from the first entry, so a list
        // that was reset on unticking would be noticed below.
        lista->setCurrentIndex(2);
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        Clicca(casella);
        EXPECT_FALSE(lista->isEnabled());
        // Unticking disables the list but leaves its selection, so a box clicked by mistake costs
        // the user nothing.
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        Clicca(casella);
        EXPECT_TRUE(lista->isEnabled());
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().F4_Check[3], 1);
        EXPECT_EQ(RecordDiLavoro().F4_Sel[3], 2);
        // The only ticked procedure is ASSENTI, and the factor comes out at its full value, 1.0.
        EXPECT_EQ(RecordDiLavoro().F_Value[3], 1.0);

        // F5 left by Back recomputes just as by Next: one of two kinds missing, r = 0.5.
        Clicca(Su<QCheckBox>(w, id::PaginaF5, id::PrimaCasellaF5));
        // Two kinds of DPI are ticked and only the second is set to ASSENTI (index 1); the first
        // list is left as it was. One missing of two gives the 0.5 expected below.
        Clicca(Su<QCheckBox>(w, id::PaginaF5, id::PrimaCasellaF5 + 4));
        Su<QComboBox>(w, id::PaginaF5, id::PrimaListaF5 + 4)->setCurrentIndex(1);
        // Back has to store the page as Next does. If it only changed the page, F_Value[4] would
        // still lack the choices just made.
        ASSERT_TRUE(Indietro(w));
        EXPECT_EQ(RecordDiLavoro().F_Value[4], 0.5);
        EXPECT_EQ(w->currentId(), id::PaginaF4);
        // The pointer taken earlier still refers to the F4 page's list: moving between pages keeps
        // the controls and their selections.
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// F1 gets a band that exists and F2 one that does not. For F2 no button may be checked, and
// leaving without a choice must keep both the stored number and the factor computed from it
// earlier.
TEST_F(WizardPagesTest, SingleChoicePagesShowTheStoredBandAndKeepAnUnknownOne)
{
    // Bands are numbered from 0, so the three buttons of a page stand for 0, 1 and 2. F1_Sel=1 is
    // the middle one, and F2_Sel=7 matches none.
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n[F1]\nF1_Sel=1\n[F2]\nF2_Sel=7\n");
    // Stands for a factor computed before; it must still be there after the F2 page has been left
    // without a selection.
    RecordDiLavoro().F_Value[1] = 0.5;
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaF1));
        EXPECT_TRUE(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 1)->isChecked());
        EXPECT_EQ(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 1)->text(),
                  QStringLiteral("26 - 75"));
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().F1_Sel, 1);
        // The middle band gives 0.5.
        EXPECT_EQ(RecordDiLavoro().F_Value[0], 0.5);
        for (int f = 0; f < 3; ++f)
            EXPECT_FALSE(Su<QRadioButton>(w, id::PaginaF2, id::PrimaFasciaF2 + f)->isChecked());
        ASSERT_TRUE(Avanti(w));
        // With no button checked the page writes nothing: 7 is not replaced by -1 or 0, and the
        // factor is not recomputed. The lists of the checklists and sources behave differently and
        // store -1.
        EXPECT_EQ(RecordDiLavoro().F2_Sel, 7);
        EXPECT_EQ(RecordDiLavoro().F_Value[1], 0.5);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Uses source 2 alone, ticked in the working copy, to check enabling, the Tab order, and the
// dialog that derives D from the chosen agents. The dialog changes the list on the page; the
// record follows only when the page is left.
TEST_F(WizardPagesTest, SourcesEnableTheirControlsAndTakeTheAgentsDamage)
{
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n[FDR]\nFDR_Check_2=1\nFDR_D_Sel_2=1\nFDR_C_Sel_2=2\n");
    // Two agents of different damage, 2 and 3, kept on separate tabs of the dialog. The returned
    // ids are what the list items are recognised by later.
    const int batterio = agente(1, 2);
    const int virus = agente(2, 3);
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        auto* casella = Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 2);
        auto* d = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 2);
        auto* c = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 2);
        // The agent buttons are found through a table of ids, while the boxes and lists use a
        // first id plus the source's index.
        auto* agenti = Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[2]);
        ASSERT_TRUE(casella && d && c && agenti);
        EXPECT_EQ(casella->text(), QStringLiteral("Rifiuti - Sangue"));
        EXPECT_TRUE(casella->isChecked());
        // The record stores list positions and the lists show values from 1, so the shown value is
        // the index plus one: D index 1 reads 2, C index 2 reads 3.
        EXPECT_EQ(d->currentText(), QStringLiteral("2"));
        EXPECT_EQ(c->currentText(), QStringLiteral("3"));
        for (int i = 0; i < NumeroFontiRischio; ++i) {
            // Only source 2 was ticked in the working copy, so the buttons of the other eight must
            // be disabled.
            if (i != 2) {
                EXPECT_FALSE(Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[i])->isEnabled());
            }
        }
        Clicca(casella);
        // All three controls of the row go off together with the box, while D keeps showing its
        // value for when the box is ticked again.
        EXPECT_FALSE(d->isEnabled() || c->isEnabled() || agenti->isEnabled());
        EXPECT_EQ(d->currentText(), QStringLiteral("2"));
        Clicca(casella);
        EXPECT_TRUE(d->isEnabled() && c->isEnabled() && agenti->isEnabled());

        // Tab follows the row as it is drawn: box, D, "<=", C, then the next source's box.
        w->activateWindow();
        // The steps below ask for the focus widget, which Qt reports only while one of the
        // application's windows is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        casella->setFocus();
        QList<QWidget*> ordine;
        for (int k = 0; k < 4; ++k) {
            // Each Tab is sent to whichever widget has the focus now, so the loop follows the real
            // chain from the box onwards.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordine.append(QApplication::focusWidget());
        }
        // Source 3 is not ticked, so its lists and button are disabled, but its box still takes
        // the focus and is the fourth stop.
        EXPECT_EQ(ordine, (QList<QWidget*>{d, agenti, c,
                                           Su<QWidget>(w, id::PaginaFonti, id::PrimaCasellaFonte + 3)}));

        // Annulla leaves D as it was; OK with agents of damage 2 and 3 gives 3.
        for (const bool conferma : {false, true}) {
            // Set up before the click, because the click opens a modal dialog and does not return
            // until that dialog closes. The handler makes the choices and closes it. Annulla comes
            // first, while D still reads 2, so an unwanted change would be visible.
            AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* dialogo) {
                EXPECT_EQ(dialogo->parentWidget(), w);
                for (int i = 0; i < dialogo->lista()->topLevelItemCount(); ++i) {
                    // Items are matched by the id in their tag and not by position or name, so the
                    // order of the list does not matter.
                    if (ListaAgenti::tagDi(dialogo->lista()->topLevelItem(i)).id == batterio)
                        dialogo->lista()->topLevelItem(i)->setCheckState(0, Qt::Checked);
                }
                auto* schede = dialogo->findChild<QTabBar*>(QStringLiteral("1099"));
                // The second agent is on the tab with index 1. The list is read again after the
                // switch, since it then shows other items.
                QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(1).center());
                for (int i = 0; i < dialogo->lista()->topLevelItemCount(); ++i) {
                    if (ListaAgenti::tagDi(dialogo->lista()->topLevelItem(i)).id == virus)
                        dialogo->lista()->topLevelItem(i)->setCheckState(0, Qt::Checked);
                }
                // Object names are the control ids: 1082 confirms the dialog and 1083 cancels it.
                QTest::mouseClick(dialogo->findChild<QPushButton*>(conferma ? QStringLiteral("1082")
                                                                            : QStringLiteral("1083")),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(agenti, Qt::LeftButton);
            // On OK the highest damage among the ticked agents is taken: of 2 and 3 it is 3. The
            // agent of damage 2 was ticked first and sits on another tab, so both tabs have to
            // count.
            EXPECT_EQ(d->currentText(), conferma ? QStringLiteral("3") : QStringLiteral("2"));
            // The page's tooltips are back after the dialog's.
            EXPECT_EQ(
                casella->toolTip(),
                QStringLiteral("Selezionare se la fonte di rischio è applicabile alla mansione in esame"));
        }
        // Only leaving the page writes the record.
        EXPECT_EQ(RecordDiLavoro().FDR_D_Sel[2], 1);
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().FDR_D_Sel[2], 2);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Enters the result page with two sources, then again after unticking both, and finally saves.
// Each factor is seeded with its worst answer, so all six are 1.0 and the rows are easy to work
// out by hand.
TEST_F(WizardPagesTest, TheResultPageRecomputesEachTimeItIsEntered)
{
    writeFile(ini(),
              "[GENERALI]\nMansione=Infermiere\n[FDR]\nFDR_Check_0=1\nFDR_D_Sel_0=3\nFDR_C_Sel_0=3\n"
              "FDR_Check_6=1\nFDR_D_Sel_6=1\nFDR_C_Sel_6=0\n[F1]\nF1_Sel=2\n[F2]\nF2_Sel=2\n[F6]\nF6_Sel=2\n"
              "[F3]\nF3_Check_0=1\nF3_Sel_0=1\n[F4]\nF4_Check_0=1\nF4_Sel_0=2\n[F5]\nF5_Check_0=1\n"
              "F5_Sel_0=1\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // The factor list has a single row with six columns, F1 to F6, so the expected value is a
        // list holding one list.
        const QList<QStringList> fattori{{QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0"),
                                          QStringLiteral("1.0"), QStringLiteral("1.0"),
                                          QStringLiteral("1.0")}};
        EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaFattori), fattori);
        // Indexes 3 and 3 of source 0 are D = 4 and C = 4; indexes 1 and 0 of source 6 are D = 2
        // and C = 1. With all factors at 1.0, P equals C, and R is D times P: 4 x 4.00 = 16.00 and
        // 2 x 1.00 = 2.00. Sources that are not ticked get no row.
        EXPECT_EQ(
            RigheLista(w, id::PaginaRischio, id::ListaLivelli),
            (QList<QStringList>{{QStringLiteral("Pazienti - Sangue"), QStringLiteral("4"),
                                 QStringLiteral("4"), QStringLiteral("4.00"), QStringLiteral("16.00")},
                                {QStringLiteral("Pazienti - Tosse/aerosol e droplet"), QStringLiteral("2"),
                                 QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("2.00")}}));
        // The result is the highest R of the rows, 16.00 and not 2.00 or their sum. The two blanks
        // before the dash are part of the expected text.
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("16.00  - Inaccettabile"));

        // Back to the sources, source 0 no longer applies: the result follows.
        ASSERT_TRUE(Indietro(w));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // From the result page, the tenth, seven steps back lead to the third, the sources.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(Indietro(w));
        ASSERT_EQ(w->currentId(), id::PaginaFonti);
        // Both ticked sources are switched off, 0 and 6, so no level is left to take a maximum
        // from.
        Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte));
        Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 6));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // The factors do not depend on the sources, so they stay at 1.0 while the list of levels
        // becomes empty.
        EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaFattori), fattori);
        EXPECT_TRUE(RigheLista(w, id::PaginaRischio, id::ListaLivelli).isEmpty());
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("0.00  - Accettabile"));
        // With no sources the maximum must be written as 0.0; the 16.00 of the first visit may not
        // stay in the record.
        EXPECT_EQ(RecordDiLavoro().MaxRisk, 0.0);
        // Finish still saves an assessment without sources.
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });
    // Read after compila has returned, so this checks the saved row and not the working record.
    // The range is an integer column and is expected as a 64-bit integer, 0 for Accettabile.
    EXPECT_EQ(righe("SELECT MaxRisk, RiskRange, F_Value_3 FROM QUESTIONARIO"),
              (QList<QVariantList>{{0.0, qint64(0), 1.0}}));
}

// Every text a page shows on its own (labels, headings, group titles), wherever it sits.
QStringList TestiFissi(const QWidget* pagina)
{
    QStringList testi;
    // findChildren also searches nested widgets. Labels come before group titles in the result, so
    // its order says nothing about the layout, and the caller only asks whether a text is
    // contained.
    for (const QLabel* l : pagina->findChildren<QLabel*>())
        testi.append(l->text());
    for (const QGroupBox* g : pagina->findChildren<QGroupBox*>())
        testi.append(g->title());
    return testi;
}

// Builds one table of expected texts and tooltips, partly by hand and partly from series of ids,
// then walks the pages and compares. The sources, bands and checklists use plain numbers as ids,
// so a changed constant in idwizard fails here.
TEST_F(WizardPagesTest, EveryPageShowsItsTextsControlsAndTooltipsExactly)
{
    // Fixed texts of each page.
    struct Etichette
    {
        int pagina;
        // Texts that must be present. Others on the page are tolerated, so a new label does not
        // fail the test but a changed or missing one does.
        QStringList testi;
    };
    const QList<Etichette> etichette{
        {id::PaginaValutazione, {u"Ambulatorio:"_s, u"Mansione:"_s, u"Note:"_s}},
        {id::PaginaDanno, {u"D - Danno"_s, u"C - Contaminazione presunta"_s}},
        {id::PaginaFonti,
         {u"Fonti di rischio biologico"_s,
          u"La tabella sottostante riassume i valori di D e di C attribuiti ad ogni fonte di rischio "
          u"applicabile alla mansione in esame."_s,
          u"Fonti di rischio"_s, u"D"_s, u"C"_s}},
        {id::PaginaF1,
         {u"F1 - Affluenza"_s,
          u"Affluenza dei pazienti che usufruiscono della prestazione ambulatoriale in esame"_s,
          u"Numero di pazienti a settimana"_s}},
        {id::PaginaF2,
         {u"F2 - Frequenza"_s,
          u"Frequenza di svolgimento dell'attività che può comportare il potenziale contatto, per la "
          u"mansione in esame, con gli agenti biologici"_s,
          u"Frequenza"_s}},
        {id::PaginaF3,
         {u"F3 - Caratteristiche strutturali"_s,
          u"Requisiti minimi degli ambienti in cui si svolgono attività a rischio, ai fini del "
          u"contenimento dell'esposizione."_s,
          u"Ambulatorio"_s, u"Presente"_s}},
        {id::PaginaF4,
         {u"F4 - Procedure operative"_s,
          u"Procedure e istruzioni operative ritenute necessarie per garantire le corrette pratiche di "
          u"svolgimento delle attività di lavoro a rischio per la mansione in esame, e loro modalità di "
          u"divulgazione."_s,
          u"Procedure operative"_s, u"Formalizzata"_s}},
        {id::PaginaF5,
         {u"F5 - DPI"_s,
          u"Tipologie di DPI necessarie per lo svolgimento in sicurezza della mansione in esame."_s, u"DPI"_s,
          u"Presente"_s}},
        {id::PaginaF6,
         {u"F6 - Formazione"_s,
          u"Percentuale del personale adibito alla mansione in esame che è stato adeguatamente formato "
          u"sul rischio biologico"_s,
          u"Formazione"_s}},
        {id::PaginaRischio, {u"Valore dei fattori F:"_s, u"Livelli di rischio:"_s, u"Rischio:"_s}},
    };

    // Controls by id: the text a button carries (empty: not a button) and its tooltip.
    struct Controllo
    {
        // The page belongs to the key, because the same control id occurs on more than one page.
        int pagina;
        int id;
        QString testo;
        QString tooltip;
    };
    // Not const: the controls that come in series are appended by the loops below.
    QList<Controllo> controlli{
        {id::PaginaValutazione,
         id::Ambulatorio,
         {},
         u"Digitare il nome dell'Ambulatorio (facoltativo) cui si riferisce la Valutazione"_s},
        {id::PaginaValutazione,
         id::Mansione,
         {},
         u"Digitare il nome della Mansione (obbligatorio) cui si riferisce la Valutazione"_s},
        {id::PaginaValutazione, id::Note, {}, u"Digitare delle Note alla Valutazione (facoltativo)"_s},
        {id::PaginaDanno, id::TestoDanno, {}, u"Visualizza una breve descrizione del Danno"_s},
        {id::PaginaDanno,
         id::TestoContaminazione,
         {},
         u"Visualizza una breve descrizione della Contaminazione"_s},
        {id::PaginaDanno, id::ApprofondimentoDanno, u"Approfondimento Danno"_s,
         u"Cliccare per visualizzare una descrizione più approfondita del Danno"_s},
        {id::PaginaDanno, id::ApprofondimentoContaminazione, u"Approfondimento Contaminazione"_s,
         u"Cliccare per visualizzare una descrizione più approfondita della Contaminazione"_s},
        {id::PaginaRischio,
         id::ListaFattori,
         {},
         u"Visualizza il valore calcolato per i Fattori di rischio"_s},
        {id::PaginaRischio,
         id::ListaLivelli,
         {},
         u"Visualizza il riepilogo dei livelli di rischio per ciascuna fonte di rischio"_s},
        {id::PaginaRischio,
         id::Risultato,
         {},
         u"Visualizza il valore da assegnare al Rischio biologico e la sua classificazione"_s},
        {id::PaginaRischio, id::PulsanteMisure, u"Misure di miglioramento..."_s,
         u"Cliccare per programmare le misure di miglioramento della valutazione (disponibile per una "
         u"valutazione già salvata)"_s},
        {id::PaginaRischio,
         id::AvvisoMisure,
         {},
         u"Fonti di rischio di classe Alto o Inaccettabile per le quali non è programmata alcuna misura di "
         u"miglioramento"_s},
    };
    // The order is the source index used in the record and the working copy: entry 2 is the
    // FDR_Check_2 of the other tests.
    const QStringList fonti{u"Pazienti - Sangue"_s,
                            u"Strumenti - Sangue"_s,
                            u"Rifiuti - Sangue"_s,
                            u"Superfici/oggetti contaminati - Sangue"_s,
                            u"Pazienti - Altri liquidi corporei"_s,
                            u"Superfici/oggetti contaminati - Altri liquidi corporei"_s,
                            u"Pazienti - Tosse/aerosol e droplet"_s,
                            u"Superfici/oggetti contaminati - Tosse/aerosol e droplet"_s,
                            u"Impianto aeraulico - Aerosol"_s};
    const int caselleFonti[9] = {1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067};
    const int listeD[9] = {1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076};
    // The ids jump from 1058 to 1077, so the button of a source cannot be computed as the first id
    // plus an index.
    const int pulsanti[9] = {1055, 1056, 1057, 1058, 1077, 1078, 1079, 1080, 1081};
    // These ids overlap with other pages: 1038 to 1043 are also F4 lists, and 1044 to 1046 are
    // also F5 boxes. A lookup needs the page as well as the id.
    const int listeC[9] = {1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046};
    // Four controls for each source, so 36 entries in all.
    for (int i = 0; i < 9; ++i) {
        controlli.append({id::PaginaFonti, caselleFonti[i], fonti[i],
                          u"Selezionare se la fonte di rischio è applicabile alla mansione in esame"_s});
        controlli.append({id::PaginaFonti,
                          listeD[i],
                          {},
                          u"Selezionare il valore del Danno per la fonte di rischio selezionata"_s});
        controlli.append(
            {id::PaginaFonti, pulsanti[i], u"<="_s,
             u"Cliccare per attribuire gli Agenti Biologici alla fonte di rischio selezionata"_s});
        controlli.append(
            {id::PaginaFonti,
             listeC[i],
             {},
             u"Selezionare il valore della Contaminazione per la fonte di rischio selezionata"_s});
    }
    struct Fasce
    {
        int pagina;
        // Id of the first button; the other two follow it directly. F1 has 1000 to 1002, F2 1003
        // to 1005 and F6 1006 to 1008.
        int primo;
        QStringList testi;
        QString tooltip;
    };
    const QList<Fasce> fasce{
        {id::PaginaF1,
         1000,
         {u"0 - 25"_s, u"26 - 75"_s, u"> 75"_s},
         u"Selezionare il numero di pazienti a settimana"_s},
        {id::PaginaF2,
         1003,
         {u"Meno di una volta a settimana"_s, u"1 o poche volte (2, 3) a settimana"_s, u"Giornaliera"_s},
         u"Selezionare la frequenza dei possibili contatti con agenti biologici pericolosi"_s},
        {id::PaginaF6,
         1006,
         {u"Tutto il personale esposto a rischio biologico ha ricevuto negli ultimi 5 anni la formazione e "
          u"informazione specifica (n = 100%) "_s,
          u"Solo parte del personale ha ricevuto negli ultimi 5 anni la formazione e informazione specifica "
          u"(100% > n > 50%)"_s,
          u"Tra il personale esposto a rischio biologico meno della metà (n < 50%) ha ricevuto negli ultimi "
          u"5 "
          u"anni la formazione e informazione specifica"_s},
         u"Selezionare la percentuale del personale adeguatamente formato"_s},
    };
    for (const Fasce& f : fasce) {
        for (int b = 0; b < 3; ++b)
            controlli.append({f.pagina, f.primo + b, f.testi[b], f.tooltip});
    }
    struct Checklist
    {
        int pagina;
        // Boxes and lists are two separate runs of ids, and item j takes position j in both. For
        // F4 item 3 that means box 1033 and list 1040.
        int primaCasella;
        int primaLista;
        QStringList voci;
        // Entries of every list on the page, in the order the stored index counts them: in F4, 0
        // is FORMALIZZATE and 2 is ASSENTI.
        QStringList stati;
        QString tooltipCasella;
        QString tooltipLista;
    };
    const QList<Checklist> checklist{
        {id::PaginaF3,
         1010,
         1020,
         {u"Pavimenti e pareti lisce e lavabili"_s, u"Superfici di lavoro lavabili e impermeabili"_s,
          u"Presenza lavandini in ogni stanza"_s, u"Adeguato ricambio di aria naturale o artificiale"_s,
          u"Illuminazione adeguata"_s, u"Armadietti con compartimenti separati"_s,
          u"Presenza di tutte le attrezzature necessarie all'interno della stanza"_s,
          u"Manutenzione adeguata impianto di condizionamento"_s, u"Possibilità di sterilizzazione in Sede"_s,
          u"Presidi di disinfezione per cute e superfici all'interno di ogni stanza"_s},
         {u"SI"_s, u"NO"_s},
         u"Selezionare se rientra tra i requisiti minimi richiesti per l'ambiente di lavoro"_s,
         u"Selezionare dalla lista SI o NO a seconda che il requisito selezionato sia soddisfatto"_s},
        {id::PaginaF4,
         1030,
         1037,
         {u"Igiene delle mani"_s, u"Uso DPI"_s, u"Gestione ricambio camici"_s,
          u"Gestione delle emergenze a rischio biologico"_s,
          u"Sanificazione periodica delle superfici e degli oggetti"_s, u"Sterilizzazione"_s,
          u"Stoccaggio e smaltimento rifiuti sanitari"_s},
         {u"FORMALIZZATE"_s, u"NON FORMALIZZATE"_s, u"ASSENTI"_s},
         u"Selezionare se rientra tra le procedure ritenute necessarie per svolgere l'attività lavorativa"_s,
         u"Selezionare dalla lista FORMALIZZATE, NON FORMALIZZATE o ASSENTI per la procedura selezionata"_s},
        {id::PaginaF5,
         1044,
         1049,
         {u"Guanti monouso"_s, u"Facciali filtranti"_s, u"Occhiali - visiere -maschere per schizzi"_s,
          u"Camici"_s, u"Altri presidi sanitari"_s},
         {u"PRESENTI E CORRETTAMENTE UTILIZZATI"_s, u"ASSENTI"_s},
         u"Selezionare se rientra tra i DPI richiesti per svolgere l'attività lavorativa"_s,
         u"Selezionare dalla lista PRESENTI E CORRETTAMENTE UTILIZZATI o ASSENTI per la tipologia di DPI "
         u"selezionata"_s},
    };
    // Ten, seven and five items, each with a box and a list, add 44 entries. A list gets an empty
    // text, so only its tooltip is compared in the walk.
    for (const Checklist& c : checklist) {
        for (int j = 0; j < c.voci.size(); ++j) {
            controlli.append({c.pagina, c.primaCasella + j, c.voci[j], c.tooltipCasella});
            controlli.append({c.pagina, c.primaLista + j, {}, c.tooltipLista});
        }
    }

    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n");
    compila(0, [&](WizardValutazione* w) {
        for (const Etichette& e : etichette) {
            // Texts are read from the page objects directly, so this part needs no page to be
            // shown and runs before the walk.
            const QStringList presenti = TestiFissi(w->page(e.pagina));
            for (const QString& t : e.testi)
                EXPECT_TRUE(presenti.contains(t)) << e.pagina << ": " << t.toStdString();
        }
        // Tooltips are answered for the page being shown: walk the pages as a user does.
        for (int pagina :
             {id::PaginaValutazione, id::PaginaDanno, id::PaginaFonti, id::PaginaF1, id::PaginaF2,
              id::PaginaF3, id::PaginaF4, id::PaginaF5, id::PaginaF6, id::PaginaRischio}) {
            // The pages are listed in wizard order, so each VaiA moves on to the page after the
            // current one.
            ASSERT_TRUE(VaiA(w, pagina));
            for (const Controllo& c : controlli) {
                if (c.pagina != pagina)
                    continue;
                SCOPED_TRACE(testing::Message() << pagina << "/" << c.id);
                auto* controllo = Su<QWidget>(w, c.pagina, c.id);
                // Stops before the pointer is used, and the trace above names the page and id that
                // were not found.
                ASSERT_NE(controllo, nullptr);
                EXPECT_EQ(controllo->toolTip(), c.tooltip);
                if (!c.testo.isEmpty()) {
                    // Check boxes, radio buttons and push buttons all derive from QAbstractButton,
                    // so one cast serves the three kinds. A null result means the id belongs to
                    // something that is not a button.
                    auto* pulsante = qobject_cast<QAbstractButton*>(controllo);
                    ASSERT_NE(pulsante, nullptr);
                    EXPECT_EQ(pulsante->text(), c.testo);
                }
            }
        }
        // The lists: entries in order, not editable, nothing else in them.
        const auto voci = [](const QComboBox* lista) {
            QStringList v;
            for (int i = 0; i < lista->count(); ++i)
                v.append(lista->itemText(i));
            return v;
        };
        for (const Checklist& c : checklist) {
            for (int j = 0; j < c.voci.size(); ++j) {
                auto* lista = Su<QComboBox>(w, c.pagina, c.primaLista + j);
                ASSERT_NE(lista, nullptr);
                // Compares the complete list, so an extra entry, a missing one or a different
                // order fails. The order matters because the record stores the position and not
                // the text.
                EXPECT_EQ(voci(lista), c.stati) << c.pagina << "/" << c.primaLista + j;
                EXPECT_FALSE(lista->isEditable());
            }
        }
        // D and C offer the same four values. The value shown is the stored index plus one.
        const QStringList uno4{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        for (int i = 0; i < 9; ++i) {
            for (const int l : {listeD[i], listeC[i]}) {
                auto* lista = Su<QComboBox>(w, id::PaginaFonti, l);
                ASSERT_NE(lista, nullptr);
                EXPECT_EQ(voci(lista), uno4) << l;
                EXPECT_FALSE(lista->isEditable());
            }
        }
        const auto intestazioni = [](const QTreeWidget* lista) {
            QStringList h;
            for (int c = 0; c < lista->columnCount(); ++c)
                h.append(lista->headerItem()->text(c));
            return h;
        };
        // Checks the number of columns too, since the headings are collected up to columnCount().
        EXPECT_EQ(intestazioni(Su<QTreeWidget>(w, id::PaginaRischio, id::ListaFattori)),
                  (QStringList{u"F1"_s, u"F2"_s, u"F3"_s, u"F4"_s, u"F5"_s, u"F6"_s}));
        EXPECT_EQ(intestazioni(Su<QTreeWidget>(w, id::PaginaRischio, id::ListaLivelli)),
                  (QStringList{u"Fonti di rischio"_s, u"D"_s, u"C"_s, u"P"_s, u"R"_s}));
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

TEST_F(WizardPagesTest, AStoredIndexOutsideItsListShowsNoSelectionAndIsStoredAsMinusOne)
{
    // A state or damage index that is none of the entries, as an older working copy may hold.
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n[FDR]\nFDR_Check_1=1\nFDR_D_Sel_1=4\nFDR_C_Sel_1=-3\n"
                     "[F3]\nF3_Check_2=1\nF3_Sel_2=2\n[F4]\nF4_Check_5=0\nF4_Sel_5=9\n");
    // The seeded indexes lie outside their lists: 4 for D with valid 0 to 3, -3 for C, 2 for an F3
    // list with only 0 and 1, and 9 for an F4 list with 0 to 2.
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        auto* d = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 1);
        auto* c = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 1);
        EXPECT_EQ(d->currentIndex(), -1);
        EXPECT_EQ(c->currentIndex(), -1);
        // The box alone decides whether the list is enabled, so the user can still pick a valid
        // value where none is selected.
        EXPECT_TRUE(d->isEnabled());
        ASSERT_TRUE(VaiA(w, id::PaginaF3));
        // Going on to F3 left the sources page, which wrote the current index of its lists. For no
        // selection that is -1, in place of the 4 and -3 that were read.
        EXPECT_EQ(RecordDiLavoro().FDR_D_Sel[1], -1);
        EXPECT_EQ(RecordDiLavoro().FDR_C_Sel[1], -1);
        // Only the index is replaced; the source itself stays ticked.
        EXPECT_EQ(RecordDiLavoro().FDR_Check[1], 1);
        EXPECT_EQ(Su<QComboBox>(w, id::PaginaF3, id::PrimaListaF3 + 2)->currentIndex(), -1);
        ASSERT_TRUE(Avanti(w));
        // The same rule for the checklists: 2 was read, nothing was selected, -1 is stored.
        EXPECT_EQ(RecordDiLavoro().F3_Sel[2], -1);
        // An unchecked item keeps its box unticked and its list disabled without a selection.
        auto* lista = Su<QComboBox>(w, id::PaginaF4, id::PrimaListaF4 + 5);
        EXPECT_EQ(lista->currentIndex(), -1);
        EXPECT_FALSE(lista->isEnabled());
        ASSERT_TRUE(Indietro(w));
        EXPECT_EQ(RecordDiLavoro().F4_Check[5], 0);
        // The index is stored for an unticked item too, so the 9 is replaced although the item
        // does not count. The page was left by Back, which stores just as Next does.
        EXPECT_EQ(RecordDiLavoro().F4_Sel[5], -1);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

TEST_F(WizardPagesTest, TheResultPageShowsOneFactorRowAndEverySourceWhole)
{
    // Every source applies: the nine rows must all be in sight, each name whole.
    QByteArray copia = "[GENERALI]\nMansione=Infermiere\n[FDR]\n";
    // Writes the keys for sources 0 to 8 and gives no D or C, since only the number of rows and
    // their names matter here.
    for (int i = 0; i < NumeroFontiRischio; ++i)
        copia += "FDR_Check_" + QByteArray::number(i) + "=1\n";
    writeFile(ini(), copia);
    compila(0, [&](WizardValutazione* w) {
        // Enters the page three times. The lists have to be filled afresh on each entry; if rows
        // were added to the old ones, the second pass would find 2 factor rows and 18 levels.
        for (int volta = 0; volta < 3; ++volta) {
            SCOPED_TRACE(volta);
            ASSERT_TRUE(VaiA(w, id::PaginaRischio));
            EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaFattori).size(), 1);
            EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaLivelli).size(), NumeroFontiRischio);
            ASSERT_TRUE(Indietro(w));
        }
        // The loop ended one page back, so the result page has to be shown again before its
        // geometry is measured.
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // Lets pending layout and resize events run, so that the rectangles and column widths
        // below are final.
        QCoreApplication::processEvents();
        for (const int lista : {id::ListaFattori, id::ListaLivelli}) {
            auto* l = Su<QTreeWidget>(w, id::PaginaRischio, lista);
            ASSERT_NE(l, nullptr);
            // The rectangle of an item is given in viewport coordinates, so the two can be
            // compared directly. A row that is only partly visible is not contained and fails.
            const QRect vista = l->viewport()->rect();
            for (int r = 0; r < l->topLevelItemCount(); ++r) {
                QTreeWidgetItem* voce = l->topLevelItem(r);
                EXPECT_TRUE(vista.contains(l->visualItemRect(voce)))
                    << lista << " row " << r << " out of sight";
                for (int c = 0; c < l->columnCount(); ++c) {
                    // The text's width in the list's font plus 6 pixels of margin must fit the
                    // column, otherwise the cell would show a shortened text.
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(voce->text(c)) + 6, l->columnWidth(c))
                        << lista << " row " << r << " column " << c
                        << " cut: " << voce->text(c).toStdString();
                }
            }
        }
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Records the documents the page asks the desktop to open.
class Visore : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of the calls, so a test can check which document was opened first.
    QList<QUrl> aperti;

public Q_SLOTS:
    // Called by name through Qt's meta-object system, so it must remain a slot that takes a QUrl.
    // After a rename the string passed to setUrlHandler would still compile and no longer find it.
    // Q_OBJECT in a source file is also why the generated moc file is included at the end.
    void apri(const QUrl& url) { aperti.append(url); }
};

TEST_F(WizardPagesTest, TheDamagePageExplainsDAndCAndOpensTheAdviceDocuments)
{
    Visore visore;
    // Takes over file addresses for the whole process: openUrl then calls visore, and no document
    // viewer is started during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &visore, "apri");
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaDanno));
        auto* danno = Su<QPlainTextEdit>(w, id::PaginaDanno, id::TestoDanno);
        auto* contaminazione = Su<QPlainTextEdit>(w, id::PaginaDanno, id::TestoContaminazione);
        ASSERT_TRUE(danno && contaminazione);
        // Read-only, so the explanations can be selected and copied but not changed.
        EXPECT_TRUE(danno->isReadOnly() && contaminazione->isReadOnly());
        EXPECT_EQ(danno->toPlainText(),
                  QStringLiteral(
                      "Per la quantificazione fare riferimento al gruppo di pericolosità  degli agenti "
                      "biologici individuati come potenzialmente presenti nell'attività lavorativa svolta "
                      "dalla mansione in esame (allegato XLVI del D. Lgs. 81/2008 e s.m.i.).\nIl valore "
                      "da considerare è quello più alto tra i valori individuali di D associati ad ogni "
                      "singolo agente biologico potenzialmente presente."));
        // The comparison is exact to the character, including the tab in the middle of the
        // sentence and the line break after it.
        EXPECT_EQ(contaminazione->toPlainText(),
                  QStringLiteral(
                      "Il grado di contaminazione presunta esprime idealmente la carica microbica totale "
                      "che si potrebbe rilevare\tsulla fonte di rischio.\nValutare in base a dati "
                      "bibliografici o all'esperienza lavorativa, secondo la classificazione riportata "
                      "nella tabella sottostante."));
        EXPECT_EQ(danno->toolTip(), QStringLiteral("Visualizza una breve descrizione del Danno"));
        QTest::mouseClick(Su<QPushButton>(w, id::PaginaDanno, id::ApprofondimentoDanno), Qt::LeftButton);
        QTest::mouseClick(Su<QPushButton>(w, id::PaginaDanno, id::ApprofondimentoContaminazione),
                          Qt::LeftButton);
        // The two buttons open a document and leave the wizard on this page.
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
    // The handler points to a local object, so it must be removed before visore goes out of scope.
    // It is done outside the callback so that a failed ASSERT in there does not skip it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // One address for each click, in click order, built from files in the test's own folder.
    EXPECT_EQ(
        visore.aperti,
        (QList<QUrl>{QUrl::fromLocalFile(cartella.file(QStringLiteral("ConsigliDanno.pdf"))),
                     QUrl::fromLocalFile(cartella.file(QStringLiteral("ConsigliContaminazione.pdf")))}));
    // Opening the documents must succeed quietly, with no message box shown to the user.
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

} // namespace
} // namespace orvane

#include "WizardPagesTest.moc"
