// "Visualizza": reports streamed into the editor pane through temporary files.

#include "VisualizzaReport.h"

#include "AppContext.h"
#include "AvanzamentoReport.h"
#include "EditorPane.h"
#include "FileDialog.h"
#include "GeneraReport.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace orvane;

namespace {

// The heading of a report. The tests count it to know how many reports the document holds.
const QString Titolo = QStringLiteral("VALUTAZIONE DEL RISCHIO BIOLOGICO");
// The status text expected when the document belongs to no file.
const QString Nessuno = QStringLiteral("Nessun file selezionato");

// Gives each test a real editor in a window, a store in a temporary folder, and scripted message
// boxes, file dialogs and clock. A test stores assessments, calls VisualizzaReport and then looks
// at the editor's text, its modified flag, the status signals and the boxes shown. TearDown checks
// in addition that no file was left behind.
class Visualizza : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, but TearDown still runs,
        // so it must cope with members that were never set.
        ASSERT_TRUE(archivio.valido());
        // In place before any action that could open a dialog, since a real one would wait for a
        // user.
        MessageBoxSeam::attiva();
        FileDialogSeam::attiva();
        OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 123456);
        contesto.programFolder = archivio.cartella();
        contesto.databasePath = archivio.db();
        // The temporary reports are named from this stem. It lies in the program folder, the one
        // TearDown searches for leftovers.
        contesto.reportStem = archivio.cartella() + QStringLiteral("/_emplate");
        finestra = std::make_unique<QMainWindow>();
        // The window is the editor's parent and deletes it, which is why the fixture holds a plain
        // pointer.
        editor = new EditorPane(contesto, finestra.get());
        finestra->setCentralWidget(editor);
        editor->ImpostaEditor();
        ASSERT_EQ(editor->InizializzaDocumento(), 0);
        // Created after the editor is set up, so that signals from the preparation are not taken
        // for those of a test.
        stato = std::make_unique<QSignalSpy>(editor, &EditorPane::testoStatoCambiato);
        raccolta = archivio.raccolta(QStringLiteral("Ambulatorio Nord"));
    }

    void TearDown() override
    {
        // The spy goes first because it watches the editor, which is destroyed together with the
        // window. The dialog and clock replacements are removed last, when no window is left to
        // use them.
        stato.reset();
        finestra.reset();
        OrologioSeam::libera();
        FileDialogSeam::disattiva();
        MessageBoxSeam::disattiva();
        // Whatever a test did, no temporary report may be left in the program folder.
        QStringList file = QDir(archivio.cartella()).entryList(QDir::Files | QDir::Hidden);
        // The store's database belongs there; whatever else remains is named in the failure
        // message.
        file.removeAll(QStringLiteral("orvanedb.db"));
        EXPECT_TRUE(file.isEmpty()) << file.join(QLatin1Char(' ')).toStdString();
    }

    // Stores the typical assessment in the fixture's collection under a job title of its own, by
    // which its report can be found in the text. Returns the new id.
    int Valutazione(const char* mansione)
    {
        AssessmentData d = test::ValutazioneTipica();
        d.Mansione = mansione;
        return archivio.valutazione(d, raccolta);
    }

    // The text typed by the user, as typing leaves it: modified.
    void Bozza()
    {
        editor->setPlainText(QStringLiteral("bozza da non perdere"));
        editor->impostaModificato(true);
        // Forgets the signals caused by setting the draft, so that a later check sees just those
        // of the action.
        stato->clear();
    }

    QString Testo() const { return editor->toPlainText(); }
    // The text carried by the latest status signal, or an empty string when there was none, since
    // last() may not be called on an empty list.
    QString UltimoStato() const { return stato->isEmpty() ? QString() : stato->last().at(0).toString(); }

    // Declared first and so destroyed last: the folder and its database outlive the window and the
    // editor.
    test::ArchivioReport archivio;
    AppContext contesto;
    std::unique_ptr<QMainWindow> finestra;
    EditorPane* editor = nullptr;
    std::unique_ptr<QSignalSpy> stato;
    int raccolta = 0;
};

// One document: a cover with the index and the summary, the method once, the three job roles
// in tree order, one signature page.
TEST_F(Visualizza, ACollectionOfThreeGivesOneDocumentWithThreeReports)
{
    const int a = Valutazione("Medico di medicina generale");
    const int b = Valutazione("Infermiere");
    const int c = Valutazione("Addetto alle pulizie");

    // The tree's children: "Nuova Valutazione" (id 0) first, then the assessments.
    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b, c});

    const QString testo = Testo();
    EXPECT_EQ(testo.count(Titolo), 4);
    EXPECT_EQ(testo.count(QStringLiteral("Riepilogo delle mansioni valutate")), 2); // index and heading
    EXPECT_EQ(testo.count(QStringLiteral("2. Premessa e metodo")), 1);
    EXPECT_EQ(testo.count(QStringLiteral("8. Esito della valutazione")), 3);
    EXPECT_EQ(testo.count(QStringLiteral("10. Sottoscrizione del documento")), 1);
    const qsizetype metodo = testo.indexOf(QStringLiteral("2. Premessa e metodo"));
    qsizetype prima = metodo;
    for (const char* mansione : {"Medico di medicina generale", "Infermiere", "Addetto alle pulizie"}) {
        // Each role's own title page after the method, in tree order.
        const qsizetype dove =
            testo.indexOf(QStringLiteral("Mansione\n") + QString::fromUtf8(mansione), metodo);
        EXPECT_GT(dove, prima) << mansione;
        prima = dove;
    }
    EXPECT_LT(prima, testo.indexOf(QStringLiteral("10. Sottoscrizione del documento")));
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(Visualizza, AnAssessmentReplacesTheDocumentAndLeavesItUnnamed)
{
    const int a = Valutazione("Infermiere");
    editor->setPlainText(QStringLiteral("documento precedente"));
    editor->impostaModificato(false);
    // A document that had a file, so that the status text checked below shows that the link to it
    // is gone.
    contesto.CurrentFileName = archivio.percorso(QStringLiteral("precedente.rtf"));

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Valutazione, a, {});

    EXPECT_EQ(Testo().count(Titolo), 1);
    EXPECT_FALSE(Testo().contains(QStringLiteral("documento precedente")));
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty()); // nothing to save was pending
}

TEST_F(Visualizza, NoToTheSaveQuestionLosesTheChanges)
{
    const int a = Valutazione("Infermiere");
    Bozza();
    // Without a scripted answer the question about the draft would not be answered with No.
    MessageBoxSeam::impostaRisposte({Risposta::No});

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Valutazione, a, {});

    // An assertion, because the next line reads the first element.
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].testo,
              QString::fromUtf8("Il documento è stato modificato. Salvare le modifiche?"));
    EXPECT_EQ(Testo().count(Titolo), 1);
    EXPECT_FALSE(Testo().contains(QStringLiteral("bozza")));
}

TEST_F(Visualizza, CancellingTheQuestionOrTheSaveLeavesEverythingAsItWas)
{
    const int a = Valutazione("Infermiere");
    const QList<Risposta> risposte[] = {{Risposta::Si}, {Risposta::Annulla}};
    for (const QList<Risposta>& r : risposte) {
        // Set anew in each round, so that the second starts from the same unsaved draft as the
        // first.
        Bozza();
        // Activated again to begin a new record of boxes: the count expected below is one for each
        // round, not a running total.
        MessageBoxSeam::attiva();
        MessageBoxSeam::impostaRisposte(r);
        // Yes asks for a file name; none is scripted, so the save dialog is cancelled.
        VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Valutazione, a, {});

        EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
        EXPECT_EQ(Testo(), QStringLiteral("bozza da non perdere"));
        EXPECT_TRUE(editor->modificato());
        EXPECT_TRUE(stato->isEmpty());
    }
}

// The collection is one document: the missing template is said once.
TEST_F(Visualizza, AMissingTemplateIsReportedOnceForACollection)
{
    const int a = Valutazione("Infermiere");
    const int b = Valutazione("Medico");
    editor->setPlainText(QStringLiteral("resta"));
    editor->impostaModificato(false);

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b},
                     QByteArray());

    const QList<MessageBoxSeam::Mostrato> box = MessageBoxSeam::mostrati();
    ASSERT_EQ(box.size(), 1);
    for (const MessageBoxSeam::Mostrato& m : box) {
        EXPECT_EQ(m.testo, QStringLiteral("Impossibile caricare la risorsa "));
        EXPECT_EQ(m.titolo, QStringLiteral("TEMPLATE.RTF"));
        EXPECT_EQ(m.icona, Icona::Avviso);
    }
    // No report came, yet the document counts as a report that was shown.
    EXPECT_EQ(Testo(), QStringLiteral("resta"));
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
}

TEST_F(Visualizza, AnUnwritableFolderGivesNoReportAndLeavesNoFile)
{
    const int a = Valutazione("Infermiere");
    contesto.reportStem = archivio.cartella() + QStringLiteral("/manca/_emplate");
    editor->setPlainText(QStringLiteral("resta"));

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Valutazione, a, {});

    EXPECT_EQ(Testo(), QStringLiteral("resta"));
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
}

TEST_F(Visualizza, AMissingAssessmentIsSkipped)
{
    const int a = Valutazione("Infermiere");
    const int b = Valutazione("Medico");
    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta,
                     {0, b + 100, a, b});
    EXPECT_EQ(Testo().count(Titolo), 3); // the cover and the two that are there
}

TEST_F(Visualizza, OtherItemsGiveNothing)
{
    const int a = Valutazione("Infermiere");
    editor->setPlainText(QStringLiteral("resta"));
    editor->impostaModificato(false);
    // Kinds that are neither an assessment nor a collection. The id is a valid one, so the kind
    // alone must decide that nothing happens.
    for (int tipo : {0, 3, 86})
        VisualizzaReport(finestra.get(), *editor, contesto, tipo, a, {a});
    EXPECT_EQ(Testo(), QStringLiteral("resta"));
    EXPECT_FALSE(editor->modificato());
    EXPECT_TRUE(stato->isEmpty());
}

// Printed, each report of a collection begins on a page of its own, and after the action the
// reader is at the start of the first.
TEST_F(Visualizza, EachReportStartsAPageAndTheViewStartsAtTheFirst)
{
    const int a = Valutazione("Medico di medicina generale");
    const int b = Valutazione("Infermiere");
    const int c = Valutazione("Addetto alle pulizie");
    finestra->resize(900, 700);
    finestra->show();
    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b, c});

    EXPECT_EQ(editor->textCursor().position(), 0);
    EXPECT_EQ(editor->verticalScrollBar()->value(), 0);
    // The work is over: no busy cursor, no progress bar.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(finestra->findChild<QProgressBar*>(), nullptr);

    const QString pdf = archivio.percorso(QStringLiteral("raccolta.pdf"));
    QString errore;
    ASSERT_TRUE(editor->EsportaPdf(pdf, QStringLiteral("Prova"), &errore)) << errore.toStdString();
    const QString pdftotext = test::programmaRichiesto(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty());
    // Only what lies in the printed area of A4 (whole inches, one-inch margins: 6 x 9 inches
    // from (1, 1), in points): printing draws each page's band with a clip, and the text
    // outside the clip is in the file too.
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"),
                        QStringLiteral("72"), QStringLiteral("-y"), QStringLiteral("72"),
                        QStringLiteral("-W"), QStringLiteral("432"), QStringLiteral("-H"),
                        QStringLiteral("648"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    QFile::remove(pdf);
    const QStringList pagine = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // No empty first page: the first report's page break before its title starts none.
    ASSERT_FALSE(pagine.isEmpty());
    EXPECT_TRUE(pagine.first().contains(Titolo));
    int conTitolo = 0;
    const QString firme = QStringLiteral("Il rappresentante dei lavoratori per la sicurezza");
    for (const QString& pagina : pagine) {
        const qsizetype titolo = pagina.indexOf(Titolo);
        if (titolo < 0)
            continue;
        ++conTitolo;
        EXPECT_EQ(pagina.count(Titolo), 1);
        // Nothing of the report before: its last lines are the signatures.
        EXPECT_FALSE(pagina.left(titolo).contains(firme)) << pagina.left(titolo).toStdString();
        EXPECT_FALSE(pagina.left(titolo).contains(QStringLiteral("Esito della valutazione")));
    }
    EXPECT_EQ(conTitolo, 4); // the cover and the three job roles
}

// How the user stops a collection's reports half way.
enum class Arresto
{
    Pulsante,
    Esc,
    Chiusura
};

// Stopped after the first report, by each of the user's ways: the editor is as it was before
// "Visualizza" (text, modified flag, status text), keys typed meanwhile did not reach it, the
// bar and the button are gone, and closing the window closes it once the work is over.
TEST_F(Visualizza, StoppingHalfWayLeavesTheEditorAsItWas)
{
    const QList<int> figli{0, Valutazione("Medico"), Valutazione("Infermiere"), Valutazione("Ausiliario"),
                           Valutazione("Fisioterapista")};
    finestra->setStatusBar(new QStatusBar(finestra.get()));
    finestra->resize(900, 700);
    for (const bool modificato : {false, true}) {
        for (const Arresto arresto : {Arresto::Pulsante, Arresto::Esc, Arresto::Chiusura}) {
            SCOPED_TRACE(testing::Message() << "modificato " << modificato << ", arresto " << int(arresto));
            finestra->show();
            editor->setPlainText(QStringLiteral("documento precedente"));
            editor->impostaModificato(modificato);
            // A modified document would be asked about first: answered No.
            if (modificato)
                MessageBoxSeam::impostaRisposte({Risposta::No});
            stato->clear();
            int visto = -1;
            // Runs at the first turn of the event loop within the work.
            QTimer::singleShot(0, editor, [&] {
                auto* barra = finestra->findChild<QProgressBar*>(QStringLiteral("AvanzamentoReport"));
                auto* pulsante = finestra->findChild<QPushButton*>(QStringLiteral("InterrompiReport"));
                if (!barra || !pulsante)
                    return;
                visto = barra->value();
                QTest::keyClicks(editor, QStringLiteral("zzz"));
                if (arresto == Arresto::Pulsante)
                    QTest::mouseClick(pulsante, Qt::LeftButton);
                else if (arresto == Arresto::Esc)
                    QTest::keyClick(editor, Qt::Key_Escape);
                else
                    finestra->close();
            });
            VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, figli);

            EXPECT_EQ(visto, 1) << "the work did not let the event loop run after the first report";
            EXPECT_EQ(Testo(), QStringLiteral("documento precedente"));
            EXPECT_EQ(editor->modificato(), modificato);
            EXPECT_TRUE(stato->isEmpty());
            EXPECT_EQ(finestra->findChild<QProgressBar*>(), nullptr);
            EXPECT_EQ(finestra->findChild<QPushButton*>(QStringLiteral("InterrompiReport")), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(finestra->isVisible());
            QCoreApplication::processEvents();
            EXPECT_EQ(finestra->isVisible(), arresto != Arresto::Chiusura);
        }
    }
}

// Not stopped: the window's events are handled after every report, the bar rising, while the
// keys typed into the window do not reach it; the document is the reports' alone.
TEST_F(Visualizza, TheWindowHandlesItsEventsWhileTheReportsAreMade)
{
    const QList<int> figli{0, Valutazione("Medico"), Valutazione("Infermiere"), Valutazione("Ausiliario")};
    finestra->setStatusBar(new QStatusBar(finestra.get()));
    finestra->resize(900, 700);
    finestra->show();
    QList<int> valori;
    QTimer battito;
    battito.setInterval(0);
    QObject::connect(&battito, &QTimer::timeout, editor, [&] {
        if (auto* barra = finestra->findChild<QProgressBar*>(QStringLiteral("AvanzamentoReport"))) {
            valori.append(barra->value());
            QTest::keyClicks(editor, QStringLiteral("zzz"));
            finestra->resize(finestra->width() + 1, finestra->height());
        }
    });
    battito.start();
    const int larghezza = finestra->width();
    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, figli);
    battito.stop();

    // The cover, three job roles and the signature page.
    EXPECT_EQ(valori, (QList<int>{1, 2, 3, 4, 5, 5}))
        << "one turn after each part and one before it is shown";
    EXPECT_EQ(finestra->width(), larghezza + 6);
    EXPECT_EQ(Testo().count(Titolo), 4);
    EXPECT_FALSE(Testo().contains(QStringLiteral("zzz")));
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
}

// While reports are made the cursor is the busy one and, for more than one, a bar in the
// status bar counts them beside the button that stops them; all go when the work is over.
TEST(AvanzamentoReport, BusyCursorAndProgressBarForTheTimeOfTheWork)
{
    QMainWindow finestra;
    auto* stato = new QStatusBar(&finestra);
    finestra.setStatusBar(stato);
    auto* figlio = new QWidget(&finestra);
    finestra.setCentralWidget(figlio);
    {
        AvanzamentoReport avanzamento(figlio, 3);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        // The cursor that still points, at the button among others.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        auto* barra = stato->findChild<QProgressBar*>();
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->maximum(), 3);
        EXPECT_EQ(barra->value(), 0);
        auto* pulsante = stato->findChild<QPushButton*>();
        ASSERT_NE(pulsante, nullptr);
        EXPECT_EQ(pulsante->text(), QStringLiteral("Interrompi"));
        avanzamento.avanza(2);
        EXPECT_EQ(barra->value(), 2);
        EXPECT_FALSE(avanzamento.interrotto());
        pulsante->click();
        EXPECT_TRUE(avanzamento.interrotto());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(stato->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(stato->findChild<QPushButton*>(), nullptr);
    {
        // One report: only the cursor.
        AvanzamentoReport avanzamento(figlio, 1);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(stato->findChild<QProgressBar*>(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
