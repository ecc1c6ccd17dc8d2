// "Visualizza": reports streamed into the editor pane through temporary files.

#include "VisualizzaReport.h"

#include "AppContext.h"
#include "EditorPane.h"
#include "FileDialog.h"
#include "GeneraReport.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "ReportTestSupport.h"

#include <QDir>
#include <QMainWindow>
#include <QSignalSpy>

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

} // namespace
