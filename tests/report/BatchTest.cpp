// orvane-report: reports of stored assessments from the command line, as RTF and as PDF, and
// the failures that must leave no file and say why.

#include "ReportTestSupport.h"
#include "Rtf.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Runs orvane-report as a separate process and judges it by what a caller sees: exit code,
// standard error and the file left on disk. The fixture stores one collection of two assessments
// and one empty collection; the tests pass the database, an id or --collection with an id, and an
// output path. RTF output is read back with the program's own reader, PDF output through the
// external pdftotext. The title below works as a counter: its occurrences tell how many covers and
// reports a document holds.
const QString Titolo = QStringLiteral("VALUTAZIONE DEL RISCHIO BIOLOGICO");

struct Esito
{
    // Stays -1 when the process did not end in time or crashed; no test expects that value, so
    // such a run fails its comparison.
    int codice = -1;
    QString errori;
};

// The program is built beside the tests; its folder comes from CTest, or from the build tree
// when a test binary is run by hand.
QString Programma()
{
    // A variable that is set but empty counts as absent, so the path compiled in is used then too.
    const QString cartella = qEnvironmentVariableIsEmpty("ORVANE_BIN_DIR")
                                 ? QStringLiteral(ORVANE_BIN_DIR_DEFAULT)
                                 : qEnvironmentVariable("ORVANE_BIN_DIR");
    return cartella + QStringLiteral("/orvane-report");
}

// Waits for the program to end and keeps its exit code and standard error; standard output is not
// read. A program that cannot be started makes waitForFinished return false, so it gives the same
// result as a timeout: -1 and no text.
Esito Esegui(const QStringList& argomenti)
{
    QProcess p;
    // Run as from a plain terminal, whatever the test's session has.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // On Unix, Qt writes a QStandardPaths warning to standard error when this variable is not set.
    // Removing it here brings that condition about on every machine, so the failure test can check
    // that the warning does not reach the user.
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(Programma(), argomenti);
    Esito e;
    // After the two minutes the destructor of QProcess kills a program still running, so it does
    // not outlive the test.
    if (!p.waitForFinished(120000))
        return e;
    // exitCode has a meaning only after a normal exit; a crash is turned into -1 here.
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.errori = QString::fromLocal8Bit(p.readAllStandardError());
    return e;
}

class Batch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so a program that was not built
        // is reported once with its path.
        ASSERT_TRUE(QFileInfo(Programma()).isExecutable()) << Programma().toStdString();
        ASSERT_TRUE(archivio.valido());
        raccolta = archivio.raccolta(QStringLiteral("Ambulatorio Nord"));
        // The two saved records differ in the job role alone, which is how the tests tell one
        // report from the other.
        AssessmentData d = test::ValutazioneTipica();
        d.Mansione = "Infermiere";
        primo = archivio.valutazione(d, raccolta);
        d.Mansione = "Medico";
        secondo = archivio.valutazione(d, raccolta);
        vuota = archivio.raccolta(QStringLiteral("Vuota"));
    }

    // The text of an RTF file as the editor reads it.
    static QString Testo(const QString& file)
    {
        QTextDocument documento;
        // A file that is missing or is not RTF gives an empty text, which the counts of the title
        // then refuse.
        return rtf::LeggiRtf(test::readFile(file), &documento) ? documento.toPlainText() : QString();
    }

    test::ArchivioReport archivio;
    int raccolta = 0, primo = 0, secondo = 0, vuota = 0;
};

TEST_F(Batch, WritesTheReportOfAnAssessmentOrOfACollectionAsRtf)
{
    const QString uno = archivio.percorso(QStringLiteral("uno.rtf"));
    Esito e = Esegui({archivio.db(), QString::number(secondo), uno});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    // Success must be silent: even a harmless warning on standard error fails here.
    EXPECT_EQ(e.errori, QString());
    QString testo = Testo(uno);
    EXPECT_EQ(testo.count(Titolo), 1);
    EXPECT_TRUE(testo.contains(QStringLiteral("Medico")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Ambulatorio Nord")));

    const QString tutti = archivio.percorso(QStringLiteral("raccolta.doc"));
    // The name ends in .doc, yet the content has to be RTF, as the check of the first bytes shows.
    e = Esegui({archivio.db(), QStringLiteral("--collection"), QString::number(raccolta), tutti});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(test::readFile(tutti).startsWith("{\\rtf1"));
    testo = Testo(tutti);
    // One document: the cover, then each job role in tree order.
    EXPECT_EQ(testo.count(Titolo), 3);
    EXPECT_LT(testo.indexOf(QStringLiteral("Mansione: Infermiere")),
              testo.indexOf(QStringLiteral("Mansione: Medico")));
    // The two reports share one signature section, which appears once for the whole collection.
    EXPECT_EQ(testo.count(QStringLiteral("10. Sottoscrizione del documento")), 1);
}

TEST_F(Batch, WritesPdfForANameEndingInPdfEachReportNumberedAndNamedOnItsOwn)
{
    // A third report: from the third on, reports used to start lower on their first page.
    AssessmentData d = test::ValutazioneTipica();
    d.Mansione = "Ausiliario";
    archivio.valutazione(d, raccolta);
    // The capital letters of the ending check that the format is chosen without regard to case.
    const QString pdf = archivio.percorso(QStringLiteral("Raccolta.PDF"));
    const Esito e = Esegui({archivio.db(), QStringLiteral("--collection"), QString::number(raccolta), pdf});
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(test::readFile(pdf).startsWith("%PDF"));
    const QString pdftotext = test::programmaRichiesto(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty());
    // The final "-" sends the text to standard output. A timeout gives an empty string, hence no
    // pages, and the check on their number stops the test.
    auto testoPdf = [&](const QStringList& opzioni) {
        QProcess p;
        p.start(pdftotext, opzioni + QStringList{pdf, QStringLiteral("-")});
        return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    // pdftotext ends each page with a form feed.
    QStringList pagine = testoPdf({}).split(u'\f');
    // Splitting "a\fb\f" gives "a", "b" and an empty piece; that last piece is no page.
    pagine.removeLast();
    ASSERT_GE(pagine.size(), 3);

    // The collection's own pages and each report: numbered from 1 to their own count, each
    // page headed as the first of its part, a report's with its job role and clinic.
    struct Parte
    {
        // Taken from the page numbered 1 of the part: its first line and the total it declares.
        // The following pages must repeat both.
        QString intestazione;
        int pagine = 0;
    };
    QList<Parte> parti;
    const QRegularExpression numero(QStringLiteral("Pagina (\\d+) di (\\d+)"));
    // A page numbered 1 opens a part. With parts of 2 and 3 pages, the fourth page has p = 3 and
    // prima = 2, so it must be numbered 3 + 1 - 2 = 2.
    for (int p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QRegularExpressionMatch n = numero.match(pagine[p]);
        ASSERT_TRUE(n.hasMatch()) << pagine[p].toStdString();
        const QString intestazione = pagine[p].section(u'\n', 0, 0);
        if (n.captured(1).toInt() == 1)
            parti.append({intestazione, n.captured(2).toInt()});
        // If the first page were not numbered 1, the list would still be empty and last() could
        // not be called.
        ASSERT_FALSE(parti.isEmpty());
        EXPECT_EQ(intestazione, parti.last().intestazione);
        EXPECT_EQ(n.captured(2).toInt(), parti.last().pagine);
        // Adds up the pages of the parts already closed; the bound r + 1 leaves out the current
        // one.
        int prima = 0;
        for (qsizetype r = 0; r + 1 < parti.size(); ++r)
            prima += parti[r].pagine;
        EXPECT_EQ(n.captured(1).toInt(), p + 1 - prima);
    }
    // Anchored at both ends, so the heading of the collection's own pages does not match. The
    // clinic is escaped because its name may hold characters special to an expression. \w+ takes a
    // single word, which is enough for the three roles used here.
    const QRegularExpression delReport(QStringLiteral("^Valutazione del rischio biologico – (\\w+) – ") +
                                       QRegularExpression::escape(QString::fromStdString(d.Ambulatorio)) +
                                       u'$');
    QStringList mansioni;
    int tutte = 0;
    for (const Parte& r : parti) {
        const QRegularExpressionMatch m = delReport.match(r.intestazione);
        if (m.hasMatch())
            mansioni << m.captured(1);
        tutte += r.pagine;
    }
    // Sorted, so this check does not depend on the order of the reports in the file.
    mansioni.sort();
    EXPECT_EQ(mansioni, (QStringList{QStringLiteral("Ausiliario"), QStringLiteral("Infermiere"),
                                     QStringLiteral("Medico")}));
    // The totals declared by the parts must add up to the real number of pages, otherwise a part
    // lost or gained some.
    EXPECT_EQ(tutte, pagine.size());

    // The title stands as high on the first page of every part.
    const QStringList parole = testoPdf({QStringLiteral("-bbox")}).split(QStringLiteral("<page "));
    QList<double> altezze;
    // [^>]* keeps the match inside one word element, so the height read belongs to the word
    // VALUTAZIONE itself. Pages without that word in capitals give no height.
    const QRegularExpression titolo(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>VALUTAZIONE<"));
    for (const QString& pagina : parole) {
        const QRegularExpressionMatch m = titolo.match(pagina);
        if (m.hasMatch())
            altezze.append(m.captured(1).toDouble());
    }
    // The collection's cover and the three reports.
    ASSERT_EQ(altezze.size(), 4);
    for (double altezza : altezze)
        EXPECT_NEAR(altezza, altezze[0], 0.5);
}

TEST_F(Batch, FailuresAreSaidAndLeaveNoFile)
{
    // One case below uses this name as its output path, so the folder has to exist before the
    // loop.
    ASSERT_TRUE(QDir(archivio.cartella()).mkdir(QStringLiteral("cartella.rtf")));
    const QString out = archivio.percorso(QStringLiteral("out.rtf"));
    // Each row is one run: a label for the trace, the arguments, a piece of the expected message
    // and the exit code. Code 2 is for a wrong command line, 1 for the other failures. Ids 50 past
    // the last one made have no row.
    const struct
    {
        const char* caso;
        QStringList argomenti;
        const char* messaggio;
        int codice;
    } casi[] = {
        {"missing database",
         {archivio.percorso(QStringLiteral("manca.db")), QStringLiteral("1"), out},
         "database non trovato",
         1},
        {"missing assessment", {archivio.db(), QString::number(secondo + 50), out}, "nessuna valutazione", 1},
        {"id that is no number", {archivio.db(), QStringLiteral("uno"), out}, "non valido", 1},
        {"missing collection",
         {archivio.db(), QStringLiteral("--collection"), QString::number(vuota + 50), out},
         "nessuna raccolta",
         1},
        {"empty collection",
         {archivio.db(), QStringLiteral("--collection"), QString::number(vuota), out},
         "non contiene valutazioni",
         1},
        {"folder where the file should be",
         {archivio.db(), QString::number(primo), archivio.percorso(QStringLiteral("cartella.rtf"))},
         "impossibile scrivere",
         1},
        {"folder that does not exist",
         {archivio.db(), QString::number(primo), archivio.percorso(QStringLiteral("manca/out.pdf"))},
         "impossibile scrivere",
         1},
        {"wrong arguments",
         {archivio.db(), QStringLiteral("--raccolta"), QStringLiteral("1"), out},
         "uso:",
         2},
        {"no arguments", {}, "uso:", 2},
        {"an output that is neither RTF nor PDF",
         {archivio.db(), QString::number(primo), archivio.percorso(QStringLiteral("out.docx"))},
         "deve terminare in .pdf, .rtf o .doc",
         1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Esito e = Esegui(c.argomenti);
        EXPECT_EQ(e.codice, c.codice) << e.errori.toStdString();
        EXPECT_TRUE(e.errori.contains(QString::fromUtf8(c.messaggio))) << e.errori.toStdString();
        // Looked at after every case, so the label in the trace names the first run that left a
        // file behind.
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_FALSE(QFileInfo::exists(archivio.percorso(QStringLiteral("out.docx"))));
        // The tool's own messages, for people: no internal names, nothing of Qt's.
        EXPECT_FALSE(e.errori.contains(QStringLiteral("QStandardPaths"))) << e.errori.toStdString();
        EXPECT_FALSE(e.errori.contains(QStringLiteral("LeggiValutazione"))) << e.errori.toStdString();
    }
    // The case that writes to manca/out.pdf must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(archivio.percorso(QStringLiteral("manca"))));
}

} // namespace
