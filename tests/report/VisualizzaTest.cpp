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
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>

using namespace orvane;

namespace {

const QString Titolo = QStringLiteral("VALUTAZIONE DEL RISCHIO BIOLOGICO");
const QString Nessuno = QStringLiteral("Nessun file selezionato");

class Visualizza : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        MessageBoxSeam::attiva();
        FileDialogSeam::attiva();
        OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 123456);
        contesto.programFolder = archivio.cartella();
        contesto.databasePath = archivio.db();
        contesto.reportStem = archivio.cartella() + QStringLiteral("/_emplate");
        finestra = std::make_unique<QMainWindow>();
        editor = new EditorPane(contesto, finestra.get());
        finestra->setCentralWidget(editor);
        editor->ImpostaEditor();
        ASSERT_EQ(editor->InizializzaDocumento(), 0);
        stato = std::make_unique<QSignalSpy>(editor, &EditorPane::testoStatoCambiato);
        raccolta = archivio.raccolta(QStringLiteral("Ambulatorio Nord"));
    }

    void TearDown() override
    {
        stato.reset();
        finestra.reset();
        OrologioSeam::libera();
        FileDialogSeam::disattiva();
        MessageBoxSeam::disattiva();
        // Whatever a test did, no temporary report may be left in the program folder.
        QStringList file = QDir(archivio.cartella()).entryList(QDir::Files | QDir::Hidden);
        file.removeAll(QStringLiteral("orvanedb.db"));
        EXPECT_TRUE(file.isEmpty()) << file.join(QLatin1Char(' ')).toStdString();
    }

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
        stato->clear();
    }

    QString Testo() const { return editor->toPlainText(); }
    QString UltimoStato() const { return stato->isEmpty() ? QString() : stato->last().at(0).toString(); }

    test::ArchivioReport archivio;
    AppContext contesto;
    std::unique_ptr<QMainWindow> finestra;
    EditorPane* editor = nullptr;
    std::unique_ptr<QSignalSpy> stato;
    int raccolta = 0;
};

TEST_F(Visualizza, ACollectionOfThreeGivesOneDocumentWithThreeReports)
{
    const int a = Valutazione("Medico di medicina generale");
    const int b = Valutazione("Infermiere");
    const int c = Valutazione("Addetto alle pulizie");

    // The tree's children: "Nuova Valutazione" (id 0) first, then the assessments.
    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b, c});

    const QString testo = Testo();
    EXPECT_EQ(testo.count(Titolo), 3);
    const qsizetype pa = testo.indexOf(QStringLiteral("Medico di medicina generale"));
    const qsizetype pb = testo.indexOf(QStringLiteral("Infermiere"));
    const qsizetype pc = testo.indexOf(QStringLiteral("Addetto alle pulizie"));
    EXPECT_TRUE(pa >= 0 && pa < pb && pb < pc) << pa << " " << pb << " " << pc;
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(UltimoStato(), Nessuno);
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(Visualizza, AnAssessmentReplacesTheDocumentAndLeavesItUnnamed)
{
    const int a = Valutazione("Infermiere");
    editor->setPlainText(QStringLiteral("documento precedente"));
    editor->impostaModificato(false);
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
    MessageBoxSeam::impostaRisposte({Risposta::No});

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Valutazione, a, {});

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
        Bozza();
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

TEST_F(Visualizza, AMissingTemplateIsReportedForEachAssessment)
{
    const int a = Valutazione("Infermiere");
    const int b = Valutazione("Medico");
    editor->setPlainText(QStringLiteral("resta"));
    editor->impostaModificato(false);

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b},
                     QByteArray());

    const QList<MessageBoxSeam::Mostrato> box = MessageBoxSeam::mostrati();
    ASSERT_EQ(box.size(), 2);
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
    const int b = Valutazione("Medico");
    contesto.reportStem = archivio.cartella() + QStringLiteral("/manca/_emplate");
    editor->setPlainText(QStringLiteral("resta"));

    VisualizzaReport(finestra.get(), *editor, contesto, TipoVoceReport::Raccolta, raccolta, {0, a, b});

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
    EXPECT_EQ(Testo().count(Titolo), 2);
}

TEST_F(Visualizza, OtherItemsGiveNothing)
{
    const int a = Valutazione("Infermiere");
    editor->setPlainText(QStringLiteral("resta"));
    editor->impostaModificato(false);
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
    const QString firme = QStringLiteral("Rappresentante dei Lavoratori per la Sicurezza");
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
    EXPECT_EQ(conTitolo, 3);
}

// While reports are made the cursor is the busy one and, for more than one, a bar in the
// status bar counts them; both go when the work is over.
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
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        auto* barra = stato->findChild<QProgressBar*>();
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->maximum(), 3);
        EXPECT_EQ(barra->value(), 0);
        avanzamento.avanza(2);
        EXPECT_EQ(barra->value(), 2);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(stato->findChild<QProgressBar*>(), nullptr);
    {
        // One report: only the cursor.
        AvanzamentoReport avanzamento(figlio, 1);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(stato->findChild<QProgressBar*>(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
