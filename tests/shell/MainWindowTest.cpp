/*
 * Drives the real main window through its menus, toolbar, tree, keyboard and close button, and
 * checks what the user would see. The fixture gives each test its own program folder and replaces
 * message boxes, file dialogs and the help viewer with seams that record requests and hand back
 * prepared answers. Answers, file names and handlers for modal dialogs must be set before the
 * action that needs them, since that action runs to its end before the test goes on. Tests that
 * need collections write them to the database first and then expand the tree to read them.
 */
#include "MainWindow.h"
#include "AlberoRaccolte.h"
#include "AppContext.h"
#include "CompilaValutazione.h"
#include "Disposizione.h"
#include "EditorPane.h"
#include "FileDialog.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Printing.h"
#include "Raccolte.h"
#include "Resources.h"
#include "SalvaValutazione.h"
#include "ShellTestSupport.h"
#include "Startup.h"
#include "Subsystems.h"
#include "TestSupport.h"
#include "TreeImages.h"
#include "WizardValutazione.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

using namespace orvane;
using namespace orvane::test;

namespace {

// Holds at most one window, built on request by apri, so a test can prepare files and database
// rows before the program starts.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("ORVANE_SENZA_SPLASH", "1");
        salvato = appContext();
        CaricaNomi(appContext());
        CaricaPercorsi(appContext(), cartella.file(QStringLiteral("orvane")));
        // The seams go in before any window exists, so a box shown while the window is being built
        // is recorded too.
        MessageBoxSeam::attiva();
        FileDialogSeam::attiva();
        GuidaSeam::attiva();
    }
    void TearDown() override
    {
        // The window goes first, while the seams and the test's paths are still in place for
        // whatever it does on its way out.
        finestra.reset();
        GuidaSeam::disattiva();
        FileDialogSeam::disattiva();
        MessageBoxSeam::disattiva();
        appContext() = salvato;
    }

    // The window with the tree actions of a test (none by default) or of the program.
    MainWindow& apri(const AzioniAlbero& azioni = {})
    {
        // The new window is built before the assignment destroys an old one, so a test that opens
        // several in turn releases each one first.
        finestra = std::make_unique<MainWindow>(appContext(), azioni);
        finestra->show();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        return *finestra;
    }

    // Makes the document modified, with or without text.
    void modifica(bool conTesto = true)
    {
        EditorPane* editor = finestra->editor();
        editor->clear();
        if (conTesto)
            editor->setPlainText(QStringLiteral("referto da salvare"));
        // Set by hand and last, so the document counts as modified even when it was left empty.
        editor->impostaModificato(true);
    }

    ProgramFolder cartella;
    AppContext salvato;
    std::unique_ptr<MainWindow> finestra;
};

} // namespace

TEST_F(MainWindowTest, ChildrenMenusAndStatusBar)
{
    MainWindow& f = apri();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Orvane"));
    // The program's picture, given once the window is on the screen.
    const QImage picture = IconaSvg(QStringLiteral(":/pictures/orvane.svg")).pixmap(32, 32).toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture is compared on the widget and, below, on its native window, since the two hold
    // their icons separately.
    EXPECT_EQ(f.windowIcon().pixmap(32, 32).toImage(), picture);
    EXPECT_EQ(f.windowHandle()->icon().pixmap(32, 32).toImage(), picture);
    // The children are named by their numeric ids: 12 toolbar, 13 editor, 14 tree and 15 status
    // bar.
    EXPECT_EQ(f.findChild<QToolBar*>(QStringLiteral("12")), f.barraStrumenti());
    EXPECT_EQ(f.findChild<EditorPane*>(QStringLiteral("13")), f.editor());
    EXPECT_EQ(f.findChild<AlberoRaccolte*>(QStringLiteral("14")), f.albero());
    EXPECT_EQ(f.findChild<QStatusBar*>(QStringLiteral("15")), f.barraStato());
    ASSERT_EQ(f.albero()->topLevelItemCount(), 2);

    QStringList menu;
    const QList<QAction*> voci = f.menuBar()->actions();
    for (QAction* voce : voci)
        menu.append(voce->text());
    EXPECT_EQ(menu, (QStringList{QStringLiteral("&File"), QStringLiteral("&Modifica"),
                                 QStringLiteral("&Valutazione"), QStringLiteral("&Formato"),
                                 QStringLiteral("&?")}));

    const struct
    {
        int id;
        const char* testo;
    } comandi[] = {{151, "&Nuovo"},
                   {110, "&Apri..."},
                   {101, "&Salva"},
                   {102, "Sa&lva con nome..."},
                   {157, "&Imposta pagina..."},
                   {158, "Antep&rima di stampa..."},
                   {103, "Stam&pa"},
                   {159, "Esporta P&DF..."},
                   {152, "Impos&tazioni..."},
                   {162, "&Backup del database..."},
                   {163, "Ripristina da bac&kup..."},
                   {105, "&Esci"},
                   {40027, "&Taglia  SHIFT+CANC"},
                   {40025, "&Copia  CTRL+INS"},
                   {40024, "&Incolla  SHIFT+INS"},
                   {134, "&Visualizza"},
                   {160, "&Duplica"},
                   {161, "Duplica &in..."},
                   {180, "&Misure di miglioramento..."},
                   {136, "&Elimina"},
                   {156, "&Rinomina"},
                   {154, "&Help..."},
                   {104, "&Informazioni su..."}};
    // The texts include the ampersands, so a changed access key fails here as well as a changed
    // word.
    for (const auto& c : comandi) {
        QAction* azione = f.azioneMenu(c.id);
        ASSERT_NE(azione, nullptr) << c.id;
        EXPECT_EQ(azione->text(), QString::fromUtf8(c.testo)) << c.id;
    }
    // Each menu holds its commands in this order, 0 standing for a separator.
    const QList<QList<int>> ordine = {
        {151, 110, 101, 102, 0, 157, 158, 103, 159, 0, 152, 0, 162, 163, 0, 105},
        {40027, 40025, 40024},
        {134, 160, 161, 180, 0, 136, 156, 181},
        {32806, -1, 0, 32799, 32800, 32802, 0, 32808, 32809, 0, -1, 32810, 0, 32777},
        {154, 104},
    };
    // The loop below uses the same index for both lists, so their sizes must agree before it
    // starts.
    ASSERT_EQ(voci.size(), ordine.size());
    for (int m = 0; m < voci.size(); ++m) {
        SCOPED_TRACE(m);
        ASSERT_NE(voci.at(m)->menu(), nullptr);
        QList<int> visti;
        const QList<QAction*> azioni = voci.at(m)->menu()->actions();
        // A submenu is written as -1, since only its place in the order is checked; other entries
        // are known by the number in their object name.
        for (const QAction* azione : azioni)
            visti.append(azione->isSeparator() ? 0 : azione->menu() ? -1 : azione->objectName().toInt());
        EXPECT_EQ(visti, ordine.at(m));
    }

    // The pictures of the commands that have one.
    for (int id : {151, 110, 101, 103, 40025, 40024, 40027, 104, 154})
        EXPECT_FALSE(f.azioneMenu(id)->icon().isNull()) << id;

    EXPECT_EQ(f.testoStato(0), QStringLiteral("Nessun file selezionato"));
    EXPECT_FALSE(f.testoStato(1).isEmpty());
}

TEST_F(MainWindowTest, TheOtherWindowsGetTheProgramsPictureOnceTheMainWindowIsShown)
{
    // A variable that is not set comes back as a null array, which differs from one set to an
    // empty value. The test uses this further down to leave the environment as it found it.
    const QByteArray splash = qgetenv("ORVANE_SENZA_SPLASH");
    qputenv("ORVANE_SENZA_SPLASH", "1");
    // This window belongs to the test and not to the fixture, so it is destroyed at the end of the
    // test body, before TearDown removes the seams.
    const std::unique_ptr<MainWindow> f = CreaFinestraPrincipale(appContext());
    if (splash.isNull())
        qunsetenv("ORVANE_SENZA_SPLASH");
    else
        qputenv("ORVANE_SENZA_SPLASH", splash);
    ASSERT_TRUE(f->isVisible());
    const QImage picture = IconaSvg(QStringLiteral(":/pictures/orvane.svg")).pixmap(32, 32).toImage();
    // The application's icon is the one that windows without an icon of their own take over.
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(), picture);
    EXPECT_EQ(f->windowIcon().pixmap(32, 32).toImage(), picture);
}

TEST_F(MainWindowTest, TheLayoutFollowsEverySizeChange)
{
    // Across, the client area is as wide as the window, so every x and width is worked out
    // by hand: the tree W / 3 wide, the editor from W / 3 + 1 to one pixel short of the right
    // edge. Down, the bars' heights come from the style and the font, so they are measured
    // and the rest follows: toolbar Th + 1 high, content from Th + 1 to 4 pixels short of
    // the status bar, status bar on the bottom edge.
    const struct
    {
        QSize finestra;
        int larghezzaAlbero;
        int xEditor;
        int larghezzaEditor;
    } casi[] = {
        {QSize(900, 600), 300, 301, 598},
        {QSize(1001, 701), 333, 334, 666},
        {QSize(1100, 720), 366, 367, 732},
        {QSize(640, 480), 213, 214, 425},
    };
    MainWindow& f = apri();
    // Two rows worked through: 1100 / 3 = 366, so the editor starts at 367 and is 1100 - 367 - 1 =
    // 732 wide; 640 / 3 = 213, so it starts at 214 and is 640 - 214 - 1 = 425 wide.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.finestra.width());
        f.resize(caso.finestra);
        QApplication::processEvents();
        const QRect area = f.centralWidget()->rect();
        // The expected numbers hold only for the width asked for, so the row stops here if the
        // window did not get it.
        ASSERT_EQ(area.width(), caso.finestra.width());
        const int th = f.barraStrumenti()->sizeHint().height();
        const int sbh = f.barraStato()->sizeHint().height();
        const int w = caso.finestra.width();
        const int h = area.height();
        // With h = 600, th = 26 and sbh = 20 this gives 550: the content covers rows 27 to 576 and
        // the status bar begins at row 580.
        const int altezzaContenuto = h - th - sbh - 4;
        EXPECT_EQ(f.barraStrumenti()->geometry(), QRect(0, 0, w, th + 1));
        EXPECT_EQ(f.albero()->geometry(), QRect(0, th + 1, caso.larghezzaAlbero, altezzaContenuto));
        EXPECT_EQ(f.editor()->geometry(),
                  QRect(caso.xEditor, th + 1, caso.larghezzaEditor, altezzaContenuto));
        EXPECT_EQ(f.barraStato()->geometry(), QRect(0, h - sbh, w, sbh));
    }
}

TEST_F(MainWindowTest, TheStartPageIsRewrittenAtEveryStart)
{
    const QString pagina = cartella.file(QStringLiteral("welcome.rtf"));
    // Written before the window is opened, because the page is restored during the start.
    ASSERT_TRUE(writeFile(pagina, "{\\rtf1 pagina modificata dall'utente}"));
    MainWindow& f = apri();
    const QByteArray risorsa = CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("WELCOME.RTF"));
    // With an empty resource, an empty page would pass the comparison below.
    ASSERT_FALSE(risorsa.isEmpty());
    EXPECT_EQ(readFile(pagina), risorsa);
    EXPECT_TRUE(f.editor()->toPlainText().contains(QStringLiteral("Benvenuti in Orvane")));
    EXPECT_TRUE(f.editor()->toPlainText().contains(QStringLiteral("Come iniziare")));
    // Loading the start page does not count as a change, so closing the program straight away asks
    // nothing.
    EXPECT_FALSE(f.editor()->modificato());
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    // Shown with the window, though the window goes to the screen first.
    EXPECT_TRUE(f.editor()->isVisible());
}

// A start page that already holds the program's bytes is left as it is, not written anew.
TEST_F(MainWindowTest, AStartPageAlreadyUpToDateIsNotRewritten)
{
    const QString pagina = cartella.file(QStringLiteral("welcome.rtf"));
    const QByteArray risorsa = CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("WELCOME.RTF"));
    ASSERT_TRUE(writeFile(pagina, risorsa));
    // A date long past, so any new write would show. It has no fraction of a second, which a file
    // system with coarse times could drop.
    const QDateTime vecchia(QDate(2020, 1, 2), QTime(3, 4), Qt::UTC);
    {
        // The inner block closes the file before the window opens, so the test holds no handle on
        // the page while the program reads it.
        QFile file(pagina);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(vecchia, QFileDevice::FileModificationTime));
    }
    MainWindow& f = apri();
    EXPECT_EQ(readFile(pagina), risorsa);
    // The content is the same whether the page was rewritten or not; only the time of the last
    // change tells the two apart.
    EXPECT_EQ(QFileInfo(pagina).lastModified(), vecchia);
    EXPECT_TRUE(f.editor()->toPlainText().contains(QStringLiteral("Benvenuti in Orvane")));
}

TEST_F(MainWindowTest, CloseQuestionPaths)
{
    const struct
    {
        const char* caso;
        bool modificato;
        bool conTesto;
        // Handed to the boxes in order. In the row that answers Yes no file name is prepared, so
        // the save dialog counts as cancelled: one question, and the window stays open.
        QList<Risposta> risposte;
        bool chiusa;
        int domande;
    } casi[] = {
        {"not modified", false, true, {}, true, 0},
        {"Annulla", true, true, {Risposta::Annulla}, false, 1},
        {"Yes, save dialog cancelled", true, true, {Risposta::Si}, false, 1},
        {"No", true, true, {Risposta::No}, true, 1},
        {"modified but empty", true, false, {Risposta::Annulla}, false, 1},
    };
    for (const auto& c : casi) {
        // Each row counts its own boxes from zero, so the seam is started afresh. Otherwise the
        // fourth row would also find the questions of the second and third.
        MessageBoxSeam::attiva();
        MainWindow& f = apri();
        if (c.modificato)
            modifica(c.conTesto);
        MessageBoxSeam::impostaRisposte(c.risposte);
        // close() returns false when the window refuses to close, which is how Annulla and a
        // cancelled save show up.
        EXPECT_EQ(f.close(), c.chiusa) << c.caso;
        EXPECT_EQ(f.isVisible(), !c.chiusa) << c.caso;
        const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
        ASSERT_EQ(m.size(), c.domande) << c.caso;
        if (c.domande) {
            EXPECT_EQ(m[0].testo,
                      QStringLiteral("Il documento \u00e8 stato modificato. Salvare le modifiche?"));
            EXPECT_EQ(m[0].titolo, QStringLiteral("Attenzione"));
            EXPECT_EQ(m[0].pulsanti, Pulsanti::SiNoAnnulla);
        }
        if (!c.chiusa) {
            // A refused close must leave the changes marked as unsaved, or the next attempt would
            // close without asking.
            EXPECT_TRUE(f.editor()->modificato()) << c.caso;
        }
        // Released here because apri builds the next window before it lets go of the old one.
        finestra.reset();
    }
}

TEST_F(MainWindowTest, YesSavesAndThenCloses)
{
    MainWindow& f = apri();
    modifica();
    const QString file = cartella.file(QStringLiteral("referto.rtf"));
    // The name is new in this folder, which is why saving asks a second question and two answers
    // are prepared.
    FileDialogSeam::impostaProssimoFile(file);
    // Yes to saving, then yes to creating the new file.
    MessageBoxSeam::impostaRisposte({Risposta::Si, Risposta::Si});
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(readFile(file).startsWith("{\\rtf"));
}

TEST_F(MainWindowTest, EsciAsksLikeClosingTheWindow)
{
    MainWindow& f = apri();
    modifica();
    MessageBoxSeam::impostaRisposte({Risposta::Annulla});
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Esci));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.editor()->modificato());
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);

    MessageBoxSeam::impostaRisposte({Risposta::No});
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Esci));
    EXPECT_FALSE(f.isVisible());
    // Setting new answers does not clear the record, so the count covers both attempts.
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 2);
}

TEST_F(MainWindowTest, ToolbarTipsComeFromTheWindowsTable)
{
    MainWindow& f = apri();
    QToolBar* barra = f.barraStrumenti();
    // A button for a command the table does not know gets no tip, whatever its own.
    auto* estranea = new QAction(QStringLiteral("estranea"), barra);
    // The tip is looked up by the number in the object name, and 4242 is not in the table.
    estranea->setObjectName(QStringLiteral("4242"));
    estranea->setToolTip(QStringLiteral("testo proprio"));
    // Placed at the front, because a toolbar hides the buttons at its end when they do not fit.
    barra->insertAction(barra->actions().constFirst(), estranea);
    // The bar has one more button than at the last layout, and a button must have its place before
    // a tip can be asked for at its centre.
    f.DisponiFinestra();
    QApplication::processEvents();

    // Asks for a tip as the mouse would, with a help event sent to the bar itself at the centre of
    // the button. A hidden button gives a text of its own, so it is not mistaken for one without a
    // tip.
    const auto suggerimento = [barra](QAction* azione) {
        // Qt takes a tip away after a short delay, so an earlier one may still be visible when the
        // next is asked for. For this reason the button that must have no tip is tried before the
        // others.
        QToolTip::hideText();
        QWidget* pulsante = barra->widgetForAction(azione);
        if (!pulsante || !pulsante->isVisible())
            return QStringLiteral("<hidden button>");
        const QPoint punto = pulsante->geometry().center();
        QHelpEvent evento(QEvent::ToolTip, punto, barra->mapToGlobal(punto));
        QApplication::sendEvent(barra, &evento);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    // First, while no tip has been shown yet.
    EXPECT_EQ(suggerimento(estranea), QString());

    int pulsanti = 0;
    const QList<QAction*> azioni = barra->actions();
    for (QAction* azione : azioni) {
        if (azione->isSeparator() || azione == estranea)
            continue;
        const int id = azione->objectName().toInt();
        // If the table had an empty text, a missing tip would compare equal to it below.
        EXPECT_FALSE(MainWindow::TestoTooltipBarra(id).isEmpty()) << id;
        EXPECT_EQ(suggerimento(azione), MainWindow::TestoTooltipBarra(id)) << id;
        ++pulsanti;
    }
    // Makes sure the loop really met the buttons and did not pass by skipping them.
    EXPECT_EQ(pulsanti, 21);
    EXPECT_EQ(MainWindow::TestoTooltipBarra(32799), QStringLiteral("Carattere grassetto  (CTRL+G)"));
    EXPECT_EQ(MainWindow::TestoTooltipBarra(154), QStringLiteral("Aiuto..."));
}

TEST_F(MainWindowTest, AltQuestionMarkAndAltSlashOpenTheAboutBox)
{
    MainWindow& f = apri();
    f.activateWindow();
    // Shortcuts are delivered only in the active window, so the keys must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    int attese = 0;
    // The casts give both entries one type, which the braced list needs. Two widgets and two keys
    // make four presses, and each must add exactly one box.
    for (QWidget* fuoco : {static_cast<QWidget*>(f.albero()), static_cast<QWidget*>(f.editor())}) {
        for (Qt::Key tasto : {Qt::Key_Question, Qt::Key_Slash}) {
            fuoco->setFocus();
            QTest::keyClick(fuoco, tasto, Qt::AltModifier);
            ++attese;
            const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
            ASSERT_EQ(m.size(), attese) << fuoco->objectName().toStdString() << " " << tasto;
            EXPECT_EQ(m.constLast().titolo, QStringLiteral("Informazioni su Orvane"));
        }
    }
}

TEST_F(MainWindowTest, MenuCommandsReachTheirActions)
{
    MainWindow& f = apri();
    // The help seam records the topic asked for instead of opening a viewer.
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Aiuto));
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100100});

    MessageBoxSeam::impostaRisposte({Risposta::No});
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Informazioni));
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("Informazioni su Orvane"));

    bool impostazioni = false;
    // Registered before the command, which does not return while the settings dialog is open.
    // Pressing Annulla closes the dialog.
    AlProssimoModale([&impostazioni](QWidget* dialogo) {
        impostazioni = dialogo->objectName() == QStringLiteral("153");
        ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
    });
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Impostazioni));
    EXPECT_TRUE(impostazioni);

    // New: an empty document that counts as modified, with no file.
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Nuovo));
    EXPECT_TRUE(f.editor()->DocumentoVuoto());
    // Unlike the start page, a new document counts as modified from the beginning, even though it
    // is empty.
    EXPECT_TRUE(f.editor()->modificato());
    EXPECT_EQ(f.testoStato(0), QStringLiteral("Nessun file selezionato"));

    // The toolbar's document buttons go through the same dispatcher.
    f.editor()->setPlainText(QStringLiteral("abc"));
    f.editor()->selectAll();
    ASSERT_TRUE(attivaAzione(f.barraStrumenti(), ids::Copia));
    // Moving the cursor also drops the selection. Otherwise the paste would replace the selected
    // text with itself and leave "abc" instead of "abcabc".
    f.editor()->moveCursor(QTextCursor::End);
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::Incolla));
    EXPECT_EQ(f.editor()->toPlainText(), QStringLiteral("abcabc"));
}

TEST_F(MainWindowTest, PageSetupPointsToTheControlPanelOnlyWhenThePrinterCannotBeSet)
{
    MainWindow& f = apri();
    // Without any default printer there is nothing to set and nothing to say.
    {
        // The replacement printer holds only while this object lives, so the block limits it to a
        // single command.
        const editor::StampanteSeam::Attivo stampante([] { return std::unique_ptr<QPrinter>(); });
        ASSERT_TRUE(attivaAzione(f.menuBar(), ids::ImpostaPagina));
    }
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    // A default printer that exists but cannot be used: its settings cannot be made.
    // A PDF printer whose file would go into a folder that is not there stands for
    // it on any machine, with or without a printing system.
    const QString fileMancante = cartella.file(QStringLiteral("manca/stampa.pdf"));
    // Returns a new printer at each call and keeps its own copy of the path, so it does not depend
    // on the variable outside.
    auto inutilizzabile = [fileMancante] {
        auto stampante = std::make_unique<QPrinter>();
        stampante->setOutputFormat(QPrinter::PdfFormat);
        stampante->setOutputFileName(fileMancante);
        return stampante;
    };
    bool attivata = false;
    {
        const editor::StampanteSeam::Attivo stampante(inutilizzabile);
        attivata = attivaAzione(f.menuBar(), ids::ImpostaPagina);
    }
    ASSERT_TRUE(attivata);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    // The first half left no box behind, so this one can only come from the second command.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].testo, QStringLiteral("Per l'impostazione usare Pannello di Controllo!"));
    EXPECT_EQ(m[0].titolo, QStringLiteral("Imposta stampante. Attenzione:"));
    EXPECT_EQ(m[0].pulsanti, Pulsanti::Ok);
}

TEST_F(MainWindowTest, ExportPdfWritesTheDocumentToTheChosenFile)
{
    MainWindow& f = apri();
    f.editor()->setPlainText(QStringLiteral("Valutazione del rischio biologico"));
    const QString pdf = cartella.file(QStringLiteral("referto.pdf"));
    // The name serves one dialog only, so the second export below finds none and counts as
    // cancelled.
    FileDialogSeam::impostaProssimoFile(pdf);
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::EsportaPdf));
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    // Cancelling the file dialog writes nothing.
    QFile::remove(pdf);
    ASSERT_TRUE(attivaAzione(f.menuBar(), ids::EsportaPdf));
    // The first export's file was removed beforehand, so a file found here would have been written
    // by the cancelled one.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MainWindowTest, TheFirstStatusPartKeepsItsWidth)
{
    MainWindow& f = apri();
    QWidget* parte0 = f.barraStato()->findChild<QWidget*>(QStringLiteral("parte0"));
    ASSERT_NE(parte0, nullptr);
    const int larghezza = parte0->width();
    // A part without any width would keep it trivially, so that case is ruled out first.
    EXPECT_GT(larghezza, 0);
    f.resize(f.width() + 300, f.height());
    QApplication::processEvents();
    EXPECT_EQ(parte0->width(), larghezza);
}

TEST_F(MainWindowTest, VisualizzaShowsTheReportsInTheEditor)
{
    // Any problem reported while the data is being prepared fails the test with its text, so a
    // later mismatch is not blamed on the window.
    const Segnalatore nessuno = [](const Segnalazione& s) { ADD_FAILURE() << s.testo.toStdString(); };
    const QString& db = appContext().databasePath;
    ASSERT_EQ(CreaNuovaRaccolta(nessuno, db, QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), 1,
                                QStringLiteral("Alfa")),
              0);
    // value(0) gives a default entry when the list is empty, where an index would go out of range.
    const int raccolta = ElencaRaccolte(nessuno, db).voci.value(0).id;
    for (const char* mansione : {"Infermiere di sala prelievi", "Medico di medicina generale"}) {
        AssessmentData dati;
        dati.Mansione = mansione;
        ASSERT_EQ(CreaNuovoQuestionario(nessuno, db, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), 1,
                                        dati, raccolta),
                  0);
    }

    // The default is a window without tree actions; here the program's own are needed to produce
    // the reports.
    MainWindow& f = apri(AzioniDelProgramma());
    AlberoRaccolte* albero = f.albero();
    // Each level is expanded before its children are read, as the tree must have filled it first.
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alfa = albero->voceRaccolte()->child(0);
    ASSERT_NE(alfa, nullptr);
    albero->expandItem(alfa);
    // Two assessments and one other entry. The other entry comes first, so the assessments are at
    // 1 and 2.
    ASSERT_EQ(alfa->childCount(), 3);

    // One assessment.
    albero->VisualizzaVoce(alfa->child(1));
    const QString uno = f.editor()->toPlainText();
    EXPECT_FALSE(uno.contains(QStringLiteral("Benvenuti in Orvane")));
    // Each contains gives 0 or 1, so a sum of 1 means exactly one of the two reports. Which one
    // comes first in the tree is left open.
    EXPECT_EQ(uno.contains(QStringLiteral("Infermiere di sala prelievi")) +
                  uno.contains(QStringLiteral("Medico di medicina generale")),
              1);
    // The report is a modified document without a file, so showing the next one asks about saving
    // and needs the No set below.
    EXPECT_TRUE(f.editor()->modificato());
    EXPECT_EQ(f.testoStato(0), QStringLiteral("Nessun file selezionato"));

    // The whole collection; the editor's changes are given up first.
    MessageBoxSeam::impostaRisposte({Risposta::No});
    albero->VisualizzaVoce(alfa);
    const QString tutti = f.editor()->toPlainText();
    EXPECT_TRUE(tutti.contains(QStringLiteral("Infermiere di sala prelievi")));
    EXPECT_TRUE(tutti.contains(QStringLiteral("Medico di medicina generale")));
    // No temporary report file stays in the program folder.
    EXPECT_TRUE(QDir(cartella.path()).entryList({QStringLiteral("_emplate*")}).isEmpty());
}

TEST_F(MainWindowTest, ADoubleClickOpensTheWizardOnTheItem)
{
    const Segnalatore nessuno = [](const Segnalazione& s) { ADD_FAILURE() << s.testo.toStdString(); };
    const QString& db = appContext().databasePath;
    for (const QString& nome : {QStringLiteral("Alfa"), QStringLiteral("Beta")})
        ASSERT_EQ(CreaNuovaRaccolta(nessuno, db, QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), 1, nome),
                  0);
    const QList<VoceAlbero> raccolte = ElencaRaccolte(nessuno, db).voci;
    ASSERT_EQ(raccolte.size(), 2);
    // The second collection in tree order, with two assessments: the wizard must get the second.
    const int raccolta = raccolte[1].id;
    // Links each new id to its text, so the test can tell which assessment it clicked without
    // assuming how the tree sorts them.
    QMap<int, std::string> mansioni;
    for (const char* mansione : {"Infermiere di sala prelievi", "Medico di medicina generale"}) {
        AssessmentData dati;
        dati.Mansione = mansione;
        int id = 0;
        ASSERT_EQ(CreaNuovoQuestionario(nessuno, db, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), 1,
                                        dati, raccolta, &id),
                  0);
        mansioni.insert(id, mansione);
    }

    MainWindow& f = apri(AzioniDelProgramma());
    AlberoRaccolte* albero = f.albero();
    albero->expandItem(albero->voceRaccolte());
    // Entry 1 of the tree must be the collection at index 1 of the list read above, since the
    // handler compares the open collection with that id.
    QTreeWidgetItem* beta = albero->voceRaccolte()->child(1);
    ASSERT_NE(beta, nullptr);
    albero->expandItem(beta);
    ASSERT_EQ(beta->childCount(), 3);
    QTreeWidgetItem* seconda = beta->child(2);
    const DatiVoce voce = DatiDellaVoce(seconda);
    // value() would return an empty text for an unknown id, and the comparison in the handler
    // would then say little.
    ASSERT_TRUE(mansioni.contains(voce.id));
    const std::string mansione = mansioni.value(voce.id);

    bool aperto = false;
    // Runs while the wizard is open, when the current collection and the working record must
    // already be those of the item clicked. Rejecting closes the wizard, and the double click can
    // return.
    AlProssimoModale<WizardValutazione>([&](WizardValutazione* w) {
        aperto = true;
        EXPECT_EQ(CurrentCollectionId(), raccolta);
        EXPECT_EQ(RecordDiLavoro().Mansione, mansione);
        w->reject();
    });
    // The rectangle is in the viewport's coordinates, so the mouse events go to the viewport and
    // not to the tree.
    const QRect riga = albero->visualItemRect(seconda);
    const QPoint suIcona(riga.left() + 10, riga.center().y());
    // A real double click starts with a single one, so the item is first clicked once.
    QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, suIcona);
    QTest::mouseDClick(albero->viewport(), Qt::LeftButton, {}, suIcona);
    EXPECT_TRUE(aperto);
    // The collection was read again once the wizard closed.
    EXPECT_TRUE(beta->isExpanded());
    // Reading the collection again must neither double its entries nor lose them.
    EXPECT_EQ(beta->childCount(), 3);
}

TEST_F(MainWindowTest, AltFReachesFileThenFormatoInTurn)
{
    // "&File" and "&Formato" share the letter: each press of Alt+F opens the next of the two,
    // from the window as from the menu already open.
    MainWindow& f = apri();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.albero()->setFocus();
    QStringList aperti;
    for (int i = 0; i < 4; ++i) {
        // An open menu takes the keyboard, so from the second press on the key goes to the menu
        // and not to the widget with the focus.
        QWidget* bersaglio = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::focusWidget();
        QTest::keyClick(bersaglio, Qt::Key_F, Qt::AltModifier);
        // Gives the old menu time to close and the new one to open before the active popup is
        // read.
        QTest::qWait(50);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A press that opens nothing leaves a dash, so the list still shows which of the four
        // failed.
        aperti.append(menu ? menu->title() : QStringLiteral("-"));
    }
    EXPECT_EQ(aperti, (QStringList{QStringLiteral("&File"), QStringLiteral("&Formato"),
                                   QStringLiteral("&File"), QStringLiteral("&Formato")}));
    // The last press leaves a menu open, and an open popup would take the input meant for later
    // tests.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

TEST_F(MainWindowTest, TheValutazioneMenuActsOnTheTreesItemFromTheKeyboard)
{
    // A collection in the tree, selected, with the focus in the editor: Alt+V and the letter of
    // "Elimina" ask about that collection; F1 in the window opens the help's first page.
    const Segnalatore nessuno;
    // Stored before the window opens, so the collection is there when the tree is expanded below.
    ASSERT_EQ(CreaNuovaRaccolta(nessuno, appContext().databasePath,
                                QStringLiteral("RaccoltaCompilata 1/1/2024-8:0"), 1, QStringLiteral("Alfa")),
              0);
    MainWindow& f = apri();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.albero()->expandItem(f.albero()->voceRaccolte());
    ASSERT_EQ(f.albero()->voceRaccolte()->childCount(), 1);
    // The menu command works on the tree's current item, which stays set when the focus moves to
    // the editor.
    f.albero()->setCurrentItem(f.albero()->voceRaccolte()->child(0));
    f.editor()->setFocus();
    QTest::keyClick(f.editor(), Qt::Key_F1);
    // The whole list is compared, so a key press that asked for help twice would fail too.
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{ids::ArgomentoGuida});

    MessageBoxSeam::impostaRisposte({Risposta::No});
    QTest::keyClick(f.editor(), Qt::Key_V, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The next key is sent to this menu, so the test cannot go on without it.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Valutazione"));
    // E is the access key of "Elimina". The answer is already prepared, because the question comes
    // up while the key is being handled.
    QTest::keyClick(menu, Qt::Key_E);
    QApplication::processEvents();
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("Confermi la cancellazione?"));
    EXPECT_EQ(f.albero()->voceRaccolte()->childCount(), 1) << "No keeps it";
}
