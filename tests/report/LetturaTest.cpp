// A filled report as readers see it: the program's own RTF reader and LibreOffice.

#include "CompilazioneReport.h"
#include "ElencoMisureReport.h"
#include "GeneraReport.h"
#include "ReportTestSupport.h"
#include "Rtf.h"

#include "AgentiTesti.h"
#include "Misure.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::readFile;

namespace {

// Every placeholder of the program's template filled with a token of its own, "Qnnn".
QByteArray ModelloConGettoni()
{
    // An empty record is enough here: the table's names and order are kept, and each value is
    // overwritten below by a token made from its index.
    std::vector<Segnaposto> segnaposto = ValoriSegnaposto(AssessmentData{});
    for (std::size_t i = 0; i < segnaposto.size(); ++i)
        segnaposto[i].valore = "Q" + QByteArray::number(int(100 + i));
    QByteArray uscita;
    // QBuffer writes straight into uscita, so the array must be declared before it and outlive it.
    QBuffer buffer(&uscita);
    buffer.open(QIODevice::WriteOnly);
    // The agents' list reaches CompilaModello through a callback, which must therefore return the
    // token of that entry's own index. In the order that ModelloTest expects, ElencoAgenti has
    // index 42, so its token is Q142.
    std::size_t agenti = 0;
    while (segnaposto[agenti].nome != NomeElencoAgenti)
        ++agenti;
    const QByteArray elenco = "Q" + QByteArray::number(int(100 + agenti));
    // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(CompilaModello(
        CaricaModelloReport(), segnaposto, [&] { return elenco; }, buffer));
    return uscita;
}

// The tokens Q102 ... must all show in the text, in order, each once: one per placeholder after
// the first two, the document's title (Q100) and its running header (Q101), which are not text.
void ControllaGettoni(const QString& testo)
{
    qsizetype da = 0;
    const int quanti = int(ValoriSegnaposto(AssessmentData{}).size());
    EXPECT_FALSE(testo.contains(QStringLiteral("Q100")));
    EXPECT_FALSE(testo.contains(QStringLiteral("Q101")));
    // With the 245 placeholders that ModelloTest counts, the tokens run from Q102 to Q344. All
    // have three digits, so none is the beginning of another and a plain text search cannot
    // confuse them.
    for (int i = 102; i < 100 + quanti; ++i) {
        const QString gettone = QStringLiteral("Q%1").arg(i);
        const qsizetype dove = testo.indexOf(gettone, da);
        // The search starts after the previous token, so one that comes too early fails as well as
        // one that is missing. The fatal failure ends this function only; the calling test goes
        // on.
        ASSERT_GE(dove, 0) << "placeholder " << i - 100 << " not shown in order";
        // Counting over the whole text also finds a second copy lying before da, which the ordered
        // search would pass over.
        EXPECT_EQ(testo.count(gettone), 1) << gettone.toStdString();
        da = dove + gettone.size();
    }
}

// What the reader of a realistic report must find in its text.
const QStringList TestiAttesi{
    QStringLiteral("VALUTAZIONE DEL RISCHIO BIOLOGICO"),
    QString::fromUtf8("Ambulatorio di Medicina Generale \"San Rocco\" – Città di Castello"),
    QStringLiteral("Infermiere professionale"),
    QString::fromUtf8("Nota {riservata}"),
    QString::fromUtf8("C:\\referti\\2024"),
    QString::fromUtf8("Pazienti – Sangue"),
    QStringLiteral("Alfa"),
    QString::fromUtf8("Virus dell'epatite (tipo {B})"),
    QString::fromUtf8("agente aggiunto dall’utente"),
    QStringLiteral("NON FORMALIZZATE"),
    QStringLiteral("PRESENTI E CORRETTAMENTE UTILIZZATI"),
    QStringLiteral("4,50"),
    QStringLiteral("Medio"),
    QString::fromUtf8("Allegato XLVI"),
    QString::fromUtf8("9. Misure di prevenzione e protezione"),
    QString::fromUtf8("Programma delle misure di miglioramento"),
    QString::fromUtf8("10. Sottoscrizione del documento"),
    QString::fromUtf8("ai soli fini della prova della data"),
    QString::fromUtf8("Contenitori rigidi {UNI} per taglienti \\ verifica già fatta"),
    QString::fromUtf8("Intera mansione"),
    QString::fromUtf8("Formazione e informazione"),
    QString::fromUtf8("31/03/2027"),
};

// Gives each test a new archive with one assessment, its agents and two measures, and the report
// generated from them. A fatal failure in SetUp keeps the test body from running.
class Lettura : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        AssessmentData d = test::ValutazioneTipica();
        // Braces and backslashes are RTF syntax and a raw newline is no line break there, so this
        // note comes through intact only if the report escapes all three.
        d.Note = "Nota {riservata}\nArchivio C:\\referti\\2024";
        const int alfa = archivio.agente(QStringLiteral("Alfa"), TipoAgente::Batteri);
        const int beta = archivio.agente(QStringLiteral("Beta"), TipoAgente::Batteri);
        const int virus =
            archivio.agente(QString::fromUtf8("Virus dell’epatite (tipo {B})"), TipoAgente::Virus);
        const int id = archivio.valutazione(
            d, archivio.raccolta(QStringLiteral("R")),
            {{101, TipoAgente::Batteri, {alfa, beta}}, {101, TipoAgente::Virus, {virus}}});
        // The measures need the assessment's id, so they come after it, and before the report that
        // must list them. One has no due date; the other's 2027-03-31 is looked for in the text as
        // 31/03/2027.
        const Misura misure[] = {
            {0, id, 0, "Contenitori rigidi {UNI} per taglienti \\ verifica già fatta", TipoMisura::Tecnica,
             StatoMisura::InCorso, "Preposto", ""},
            {0, id, FdrMansione, "Corso annuale", TipoMisura::Formazione, StatoMisura::Programmata, "RSPP",
             "2027-03-31"},
        };
        for (const Misura& m : misure)
            ASSERT_EQ(CreaMisura(archivio.segnalatore(), archivio.db(), m), 0);
        file = archivio.percorso(QStringLiteral("report.rtf"));
        ASSERT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id, file), EsitoReport::Scritto);
    }

    test::ArchivioReport archivio;
    // Path of the finished report, set and written by the last steps of SetUp.
    QString file;
};

TEST_F(Lettura, OurReaderShowsTheReport)
{
    QTextDocument documento;
    QString errore;
    ASSERT_TRUE(rtf::LeggiRtf(readFile(file), &documento, &errore)) << errore.toStdString();
    const QString testo = documento.toPlainText();
    for (const QString& atteso : TestiAttesi)
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
    // The line break of the note is a line break, not a word run together.
    EXPECT_FALSE(testo.contains(QStringLiteral("riservata}Archivio")));
    // Page furniture and picture data stay out of the text.
    EXPECT_FALSE(testo.contains(QStringLiteral("Pagina")));
    // These are the first four bytes of any PNG file in hex, the form picture data has in the RTF;
    // finding them would mean a picture was read as text.
    EXPECT_FALSE(testo.contains(QStringLiteral("89504e47")));

    QTextDocument gettoni;
    ASSERT_TRUE(rtf::LeggiRtf(ModelloConGettoni(), &gettoni));
    ControllaGettoni(gettoni.toPlainText());
    // The title, kept out of the text, must arrive as the document's metadata instead.
    EXPECT_EQ(gettoni.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Q100"));
}

TEST_F(Lettura, TheSignatureRowsLeaveRoomToSignByHand)
{
    QTextDocument documento;
    ASSERT_TRUE(rtf::LeggiRtf(readFile(file), &documento));
    const auto cima = [&documento](const QString& etichetta) {
        // Takes the first paragraph that begins with the label, so a mention of the same role in
        // the middle of a sentence does not count. Asking the layout for the rectangle gives the
        // position in the laid-out document.
        for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith(etichetta))
                return documento.documentLayout()->blockBoundingRect(b).top();
        }
        ADD_FAILURE() << etichetta.toStdString() << " not in the report";
        return 0.0;
    };
    // Each signature line is the bottom of its row: between two rows there must be room for a
    // hand's signature, a centimetre (567 twips, 37.8 px at 96 dpi) at least.
    const QStringList firmatari{
        QStringLiteral("Il datore di lavoro"),
        QStringLiteral("Il responsabile del servizio di prevenzione e protezione"),
        QStringLiteral("Il medico competente"),
        QStringLiteral("Il rappresentante dei lavoratori per la sicurezza"),
    };
    // Starts at 1 because each signer is measured against the one before: four labels give three
    // distances, and a failure names the upper row.
    for (qsizetype i = 1; i < firmatari.size(); ++i)
        EXPECT_GE(cima(firmatari[i]) - cima(firmatari[i - 1]), 37.8) << firmatari[i - 1].toStdString();
}

// LibreOffice's text export of an RTF file; empty when it could not run.
QString TestoLibreOffice(const QString& soffice, const QString& rtf, const QTemporaryDir& dir)
{
    QProcess p;
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profilo")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), dir.path(), rtf});
    // The wait is also false when the program cannot start or takes longer than three minutes.
    if (!p.waitForFinished(180000) || p.exitCode() != 0)
        return {};
    // The converter names its output after the input, so report.rtf becomes report.txt, and
    // gettoni.rtf does not overwrite it in the same directory.
    const QString txt = dir.filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".txt"));
    return QString::fromUtf8(readFile(txt));
}

TEST_F(Lettura, LibreOfficeShowsTheReport)
{
    const QString soffice = test::programmaRichiesto(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const QString testo = TestoLibreOffice(soffice, file, dir);
    ASSERT_FALSE(testo.isEmpty());
    for (const QString& atteso : TestiAttesi)
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();

    // LibreOffice reads from disk, so the filled template, held in memory for the other reader, is
    // first written to a file.
    const QString gettoni = dir.filePath(QStringLiteral("gettoni.rtf"));
    ASSERT_TRUE(test::writeFile(gettoni, ModelloConGettoni()));
    // If this conversion fails the text is empty, and the check stops at its first token, Q102.
    ControllaGettoni(TestoLibreOffice(soffice, gettoni, dir));
}

} // namespace
