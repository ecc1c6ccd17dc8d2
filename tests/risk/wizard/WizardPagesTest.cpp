// The behaviour of each page: order, captions, help and buttons, the rule of page 1, the
// enabling rules of the checklists and sources, and what leaving a page computes.
#include "CompilaValutazione.h"
#include "DialogoAgentiBiologici.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

namespace orvane {
namespace {

using namespace test;
namespace id = idwizard;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class WizardPagesTest : public WizardTest
{};

// Walks the wizard forwards through all ten pages and then back again. On each page it compares
// the title, one tooltip, the state of the buttons and the help topic with the table below.
TEST_F(WizardPagesTest, TenPagesInOrderWithTheirCaptionsHelpTopicsTooltipsAndButtons)
{
    // What one page must show. The position in the list matters as much as the fields, since the
    // loop derives the expected state of Back, Next and Finish from it.
    struct Pagina
    {
        int id;
        const char* titolo;
        // Topic the page must ask for when its help button is pressed.
        int guida;
        int controllo; // one control and its tooltip
        const char* tooltip;
    };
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
    compila(0, [&](WizardValutazione* w) {
        // Button texts may contain an ampersand that marks the keyboard shortcut, so it is removed
        // before comparing.
        EXPECT_EQ(w->button(QWizard::NextButton)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Avanti >"));
        EXPECT_EQ(w->button(QWizard::BackButton)->text().remove(QLatin1Char('&')),
                  QStringLiteral("< Indietro"));
        EXPECT_EQ(w->button(QWizard::CancelButton)->text(), QStringLiteral("Annulla"));
        EXPECT_EQ(w->button(QWizard::HelpButton)->text(), QStringLiteral("?"));
        // Next stays disabled on the first page until a job role is typed, so the walk could not
        // start without this.
        QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione), QStringLiteral("Ausiliario"));
        // Collects the expected topics along the way. They are compared once, after the last page,
        // so a missing, repeated or misplaced help request shows up as well as a wrong one.
        QList<int> argomenti;
        for (int i = 0; i < pagine.size(); ++i) {
            const Pagina& p = pagine[i];
            SCOPED_TRACE(p.titolo);
            // Stops here on a mismatch, because the following checks look for controls that belong
            // to this page.
            ASSERT_EQ(w->currentId(), p.id);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(p.titolo));
            EXPECT_EQ(Su<QWidget>(w, p.id, p.controllo)->toolTip(), QString::fromUtf8(p.tooltip));
            EXPECT_EQ(w->button(QWizard::BackButton)->isEnabled(), i > 0);
            const bool ultima = i == pagine.size() - 1;
            EXPECT_EQ(w->button(QWizard::FinishButton)->isVisible(), ultima);
            // The expression as a whole must be false on the last page, so a Next button that is
            // either hidden or disabled there satisfies it.
            EXPECT_EQ(w->button(QWizard::NextButton)->isVisible() &&
                          w->button(QWizard::NextButton)->isEnabled(),
                      !ultima);
            ASSERT_TRUE(Premi(w, QWizard::HelpButton));
            argomenti.append(p.guida);
            if (!ultima) {
                ASSERT_TRUE(Avanti(w));
            }
        }
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), argomenti);
        // Back leads through the same pages in reverse.
        for (int i = pagine.size() - 2; i >= 0; --i) {
            // The walk stands on the tenth page, so the loop starts from index 8 and takes nine
            // steps to reach the first page.
            ASSERT_TRUE(Indietro(w));
            EXPECT_EQ(w->currentId(), pagine[i].id);
        }
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Covers the first page's text fields: the job role decides whether Next is enabled, each field
// has a length limit, and Enter acts as Next even in the multi-line notes.
TEST_F(WizardPagesTest, NextOnTheFirstPageOnlyWhileTheJobRoleHoldsACharacter)
{
    compila(0, [&](WizardValutazione* w) {
        auto* mansione = Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione);
        auto* ambulatorio = Su<QLineEdit>(w, id::PaginaValutazione, id::Ambulatorio);
        auto* note = Su<QPlainTextEdit>(w, id::PaginaValutazione, id::Note);
        QAbstractButton* avanti = w->button(QWizard::NextButton);
        // No job role has been supplied, so the page opens with Next disabled.
        EXPECT_FALSE(avanti->isEnabled());
        // Enter with no job role goes nowhere.
        QTest::keyClick(ambulatorio, Qt::Key_Return);
        EXPECT_EQ(w->currentId(), id::PaginaValutazione);
        // Real key events are used so that the button is checked after each single edit, first
        // with one character and then with the field empty again.
        QTest::keyClicks(mansione, QStringLiteral("a"));
        EXPECT_TRUE(avanti->isEnabled());
        QTest::keyClick(mansione, Qt::Key_Backspace);
        EXPECT_FALSE(avanti->isEnabled());
        QTest::keyClicks(mansione, QStringLiteral(" "));
        EXPECT_TRUE(avanti->isEnabled()) << "blanks count";

        // Limits: 126, 126 and 254 characters; the next one is refused, a paste keeps what fits.
        QTest::keyClicks(ambulatorio, QString(127, QLatin1Char('a')));
        EXPECT_EQ(ambulatorio->text().size(), 126);
        // The field already holds the blank typed above, so only 125 of these 130 characters fit.
        QTest::keyClicks(mansione, QString(130, QLatin1Char('m')));
        EXPECT_EQ(mansione->text().size(), 126);
        QTest::keyClicks(note, QString(253, QLatin1Char('n')));
        // Ctrl with Enter inserts a line break, while plain Enter is kept for Next. The break is
        // the 254th character and fills the field exactly.
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText().size(), 254);
        // With the notes full, neither another letter nor another line break may get in, so the
        // text still ends with the one break.
        QTest::keyClicks(note, QStringLiteral("z"));
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText(), QString(253, QLatin1Char('n')) + QLatin1Char('\n'));
        note->clear();
        // A paste does not arrive as single key presses, so the limit needs its own check: of 300
        // characters the first 254 stay.
        QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('p')));
        note->paste();
        EXPECT_EQ(note->toPlainText(), QString(254, QLatin1Char('p')));

        // Enter in the notes presses Next, as it does in the one-line fields.
        QTest::keyClick(note, Qt::Key_Return);
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        // Leaving the page has copied the fields to the working record, with the shortened texts
        // and not what was typed or pasted.
        EXPECT_EQ(RecordDiLavoro().Note, std::string(254, 'p'));
        EXPECT_EQ(RecordDiLavoro().Ambulatorio.size(), 126u);
        ASSERT_TRUE(Indietro(w));
        // Qt reports the keypad's Enter as a different key from Return, so both are tried.
        QTest::keyClick(mansione, Qt::Key_Enter);
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Goes through F3, F4 and F5, where each box controls the list beside it. The factor is recomputed
// when the page is left, whichever way the user goes.
TEST_F(WizardPagesTest, ChecklistListsFollowTheirBoxesAndLeavingRecomputesTheFactor)
{
    // A value that an empty F3 page cannot produce, so the 0.0 found after leaving proves that the
    // factor was computed anew.
    RecordDiLavoro().F_Value[2] = 0.5;
    // Supplies the job role, so that the walk can leave the first page without typing.
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaF3));
        // Nothing is stored for F3, so every box starts unticked with its list disabled but
        // already filled with its two answers.
        for (int j = 0; j < NumeroRequisitiF3; ++j) {
            EXPECT_FALSE(Su<QCheckBox>(w, id::PaginaF3, id::PrimaCasellaF3 + j)->isChecked());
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
        // Index 2 is the worst state. It is chosen because it differs from the list's first entry,
        // so a reset on unticking would be noticed.
        lista->setCurrentIndex(2);
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        Clicca(casella);
        EXPECT_FALSE(lista->isEnabled());
        // The list is disabled but not cleared, so a box unticked by mistake costs the user
        // nothing.
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        Clicca(casella);
        EXPECT_TRUE(lista->isEnabled());
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().F4_Check[3], 1);
        EXPECT_EQ(RecordDiLavoro().F4_Sel[3], 2);
        // The only ticked procedure is absent, so everything required is missing and the factor
        // reaches 1.0.
        EXPECT_EQ(RecordDiLavoro().F_Value[3], 1.0);

        // F5 left by Back recomputes just as by Next: one of two kinds missing, r = 0.5.
        Clicca(Su<QCheckBox>(w, id::PaginaF5, id::PrimaCasellaF5));
        Clicca(Su<QCheckBox>(w, id::PaginaF5, id::PrimaCasellaF5 + 4));
        // Only the second list is changed to absent; the first keeps its initial entry and counts
        // as present. One missing out of two gives 0.5.
        Su<QComboBox>(w, id::PaginaF5, id::PrimaListaF5 + 4)->setCurrentIndex(1);
        // Leaves by Back on purpose: a factor computed only on Next would not be 0.5 here.
        ASSERT_TRUE(Indietro(w));
        EXPECT_EQ(RecordDiLavoro().F_Value[4], 0.5);
        EXPECT_EQ(w->currentId(), id::PaginaF4);
        EXPECT_EQ(lista->currentText(), QStringLiteral("ASSENTI"));
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// F1 holds a valid stored band and F2 one that matches no button. The first must be shown and
// turned into its factor; the second must pass through the page unchanged.
TEST_F(WizardPagesTest, SingleChoicePagesShowTheStoredBandAndKeepAnUnknownOne)
{
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n[F1]\nF1_Sel=1\n[F2]\nF2_Sel=7\n");
    // Paired with the unknown band 7. If leaving F2 recomputed the factor or replaced the
    // selection, one of the two checks after it would fail.
    RecordDiLavoro().F_Value[1] = 0.5;
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaF1));
        EXPECT_TRUE(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 1)->isChecked());
        EXPECT_EQ(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 1)->text(),
                  QStringLiteral("26 - 75"));
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().F1_Sel, 1);
        // Nothing was clicked on F1: the stored second band alone gives 0.5 when the page is left.
        EXPECT_EQ(RecordDiLavoro().F_Value[0], 0.5);
        // No band is preselected for the unknown value, since a default would replace the stored 7
        // without the user having chosen it.
        for (int f = 0; f < 3; ++f)
            EXPECT_FALSE(Su<QRadioButton>(w, id::PaginaF2, id::PrimaFasciaF2 + f)->isChecked());
        ASSERT_TRUE(Avanti(w));
        EXPECT_EQ(RecordDiLavoro().F2_Sel, 7);
        EXPECT_EQ(RecordDiLavoro().F_Value[1], 0.5);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Follows source 2 through the sources page: its stored values, the effect of its box, the agents
// dialog that sets D, and the moment at which the record changes.
TEST_F(WizardPagesTest, SourcesEnableTheirControlsAndTakeTheAgentsDamage)
{
    // The file holds zero-based selections, so D 1 and C 2 must appear in the lists as 2 and 3.
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n[FDR]\nFDR_Check_2=1\nFDR_D_Sel_2=1\nFDR_C_Sel_2=2\n");
    // Two agents with damage 2 and 3. The source already shows D 2, so only the second agent can
    // raise it.
    const int batterio = agente(1, 2);
    const int virus = agente(2, 3);
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        auto* casella = Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 2);
        auto* d = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 2);
        auto* c = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 2);
        auto* agenti = Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[2]);
        ASSERT_TRUE(casella && d && c && agenti);
        EXPECT_EQ(casella->text(), QStringLiteral("Rifiuti - Sangue"));
        EXPECT_TRUE(casella->isChecked());
        EXPECT_EQ(d->currentText(), QStringLiteral("2"));
        EXPECT_EQ(c->currentText(), QStringLiteral("3"));
        // No other source is applicable, so none of their agent buttons may be enabled.
        for (int i = 0; i < NumeroFontiRischio; ++i) {
            if (i != 2) {
                EXPECT_FALSE(Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[i])->isEnabled());
            }
        }
        // Unticking disables all three controls but leaves D at 2, and ticking again makes them
        // usable with the same values.
        Clicca(casella);
        EXPECT_FALSE(d->isEnabled() || c->isEnabled() || agenti->isEnabled());
        EXPECT_EQ(d->currentText(), QStringLiteral("2"));
        Clicca(casella);
        EXPECT_TRUE(d->isEnabled() && c->isEnabled() && agenti->isEnabled());

        // Annulla leaves D as it was; OK with agents of damage 2 and 3 gives 3.
        for (const bool conferma : {false, true}) {
            // The handler has to be in place before the button is clicked further down, because
            // the dialog opens and is closed again within that click. The cancelled round comes
            // first, while D still shows its original 2.
            AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* dialogo) {
                EXPECT_EQ(dialogo->parentWidget(), w);
                // Agents are found by the id attached to their row, so the test does not depend on
                // sorting or on displayed names.
                for (int i = 0; i < dialogo->lista()->topLevelItemCount(); ++i) {
                    if (ListaAgenti::tagDi(dialogo->lista()->topLevelItem(i)).id == batterio)
                        dialogo->lista()->topLevelItem(i)->setCheckState(0, Qt::Checked);
                }
                auto* schede = dialogo->findChild<QTabBar*>(QStringLiteral("1099"));
                // The second agent is listed under another tab, so the tab is clicked first and
                // the list is then read again for its new rows.
                QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(1).center());
                for (int i = 0; i < dialogo->lista()->topLevelItemCount(); ++i) {
                    if (ListaAgenti::tagDi(dialogo->lista()->topLevelItem(i)).id == virus)
                        dialogo->lista()->topLevelItem(i)->setCheckState(0, Qt::Checked);
                }
                // The buttons are found by object name: 1082 confirms the dialog and 1083 cancels
                // it.
                QTest::mouseClick(dialogo->findChild<QPushButton*>(conferma ? QStringLiteral("1082")
                                                                            : QStringLiteral("1083")),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(agenti, Qt::LeftButton);
            // Both rounds tick the same agents and differ only in the button pressed. After
            // confirming, D is the highest damage among them, max(2, 3) = 3.
            EXPECT_EQ(d->currentText(), conferma ? QStringLiteral("3") : QStringLiteral("2"));
            // The page's tooltips are back after the dialog's.
            EXPECT_EQ(
                casella->toolTip(),
                QStringLiteral("Selezionare se la fonte di rischio è applicabile alla mansione in esame"));
        }
        // Only leaving the page writes the record.
        EXPECT_EQ(RecordDiLavoro().FDR_D_Sel[2], 1);
        ASSERT_TRUE(Avanti(w));
        // The list shows 3, which is stored zero-based as 2. Until Next was pressed the record
        // still held the 1 read from the file.
        EXPECT_EQ(RecordDiLavoro().FDR_D_Sel[2], 2);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
}

// Checks the result page with two applicable sources, then goes back, removes both and enters it
// again. Values kept from the first visit would show up in the second.
TEST_F(WizardPagesTest, TheResultPageRecomputesEachTimeItIsEntered)
{
    // Every factor is set to its worst answer, so F is (6 + 1) / 7 = 1 and P equals C. Source 0
    // has D 4 and C 4, hence R 16; source 6 has D 2 and C 1, hence R 2.
    writeFile(ini(),
              "[GENERALI]\nMansione=Infermiere\n[FDR]\nFDR_Check_0=1\nFDR_D_Sel_0=3\nFDR_C_Sel_0=3\n"
              "FDR_Check_6=1\nFDR_D_Sel_6=1\nFDR_C_Sel_6=0\n[F1]\nF1_Sel=2\n[F2]\nF2_Sel=2\n[F6]\nF6_Sel=2\n"
              "[F3]\nF3_Check_0=1\nF3_Sel_0=1\n[F4]\nF4_Check_0=1\nF4_Sel_0=2\n[F5]\nF5_Check_0=1\n"
              "F5_Sel_0=1\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // A single row of six columns, one for each factor, and not six rows.
        const QList<QStringList> fattori{{QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0"),
                                          QStringLiteral("1.0"), QStringLiteral("1.0"),
                                          QStringLiteral("1.0")}};
        EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaFattori), fattori);
        EXPECT_EQ(
            RigheLista(w, id::PaginaRischio, id::ListaLivelli),
            (QList<QStringList>{{QStringLiteral("Pazienti - Sangue"), QStringLiteral("4"),
                                 QStringLiteral("4"), QStringLiteral("4.00"), QStringLiteral("16.00")},
                                {QStringLiteral("Pazienti - Tosse/aerosol e droplet"), QStringLiteral("2"),
                                 QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("2.00")}}));
        // The result takes the highest R of the two rows, 16, and the class of that source.
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("16.00  - Inaccettabile"));

        // Back to the sources, source 0 no longer applies: the result follows.
        ASSERT_TRUE(Indietro(w));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // The result is the tenth page and the sources are the third, so seven steps lead back.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(Indietro(w));
        ASSERT_EQ(w->currentId(), id::PaginaFonti);
        // Both sources are unticked, here and on the next line, so none is left when the result
        // page is entered again.
        Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte));
        Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 6));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // The factors do not depend on the sources and stay at 1.0, while the levels list must
        // lose the rows of the first visit.
        EXPECT_EQ(RigheLista(w, id::PaginaRischio, id::ListaFattori), fattori);
        EXPECT_TRUE(RigheLista(w, id::PaginaRischio, id::ListaLivelli).isEmpty());
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("0.00  - Accettabile"));
        EXPECT_EQ(RecordDiLavoro().MaxRisk, 0.0);
        // Finish still saves an assessment without sources.
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });
    // Reads the saved row back from the database: risk and class are both zero, yet the factor is
    // stored with its computed value.
    EXPECT_EQ(righe("SELECT MaxRisk, RiskRange, F_Value_3 FROM QUESTIONARIO"),
              (QList<QVariantList>{{0.0, qint64(0), 1.0}}));
}

// Records the documents the page asks the desktop to open.
class Visore : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of the requests, so the test can also tell which button opened which
    // document.
    QList<QUrl> aperti;

public Q_SLOTS:
    // Has to be a slot, because Qt calls the handler through its method name given as text.
    void apri(const QUrl& url) { aperti.append(url); }
};

// Checks the two explanations on the damage page word for word, then presses both advice buttons
// and looks at which files the desktop was asked to open.
TEST_F(WizardPagesTest, TheDamagePageExplainsDAndCAndOpensTheAdviceDocuments)
{
    Visore visore;
    // Takes over file links for the duration of the test, so no real viewer starts. The name
    // passed as text must stay equal to that of the slot.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &visore, "apri");
    writeFile(ini(), "[GENERALI]\nMansione=Infermiere\n");
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaDanno));
        auto* danno = Su<QPlainTextEdit>(w, id::PaginaDanno, id::TestoDanno);
        auto* contaminazione = Su<QPlainTextEdit>(w, id::PaginaDanno, id::TestoContaminazione);
        ASSERT_TRUE(danno && contaminazione);
        EXPECT_TRUE(danno->isReadOnly() && contaminazione->isReadOnly());
        EXPECT_EQ(danno->toPlainText(),
                  QStringLiteral(
                      "Per la quantificazione fare riferimento al gruppo di pericolosità  degli agenti "
                      "biologici individuati come potenzialmente presenti nell'attività lavorativa svolta "
                      "dalla mansione in esame (allegato XLVI del D. Lgs. 81/2008 e s.m.i.).\nIl valore "
                      "da considerare è quello più alto tra i valori individuali di D associati ad ogni "
                      "singolo agente biologico potenzialmente presente."));
        // The comparison is exact, so the tab and the line break inside the text count as well.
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
        // Opening a document must not move the wizard to another page.
        EXPECT_EQ(w->currentId(), id::PaginaDanno);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
    // The handler is a local object, so it must be unregistered before the test ends; otherwise Qt
    // would keep a pointer to a destroyed object and use it for the next file link.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(
        visore.aperti,
        (QList<QUrl>{QUrl::fromLocalFile(cartella.file(QStringLiteral("ConsigliDanno.pdf"))),
                     QUrl::fromLocalFile(cartella.file(QStringLiteral("ConsigliContaminazione.pdf")))}));
    // Both requests were accepted, so the page had no reason to show a message.
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

} // namespace
} // namespace orvane

#include "WizardPagesTest.moc"
