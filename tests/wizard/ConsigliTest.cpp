// The two advice documents are built into the program folder and read as written.
#include "PaginaDanno.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Has pdftotext write to standard output and reduces each run of white space to one space. The
// result is empty when the program does not start, takes over 30 seconds or fails, so the checks
// for phrases then fail as well.
QString TestoPdf(const QString& percorso)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), percorso, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    // Lines wrap where the layout breaks them: compare the words only.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

TEST(Consigli, BothDocumentsLieInTheProgramFolderWithTheirGuidance)
{
    // Without the program the test ends here, and its absence is not reported again as a list of
    // missing phrases.
    ASSERT_FALSE(orvane::test::programmaRichiesto(QStringLiteral("pdftotext")).isEmpty());
    const QDir programma(qEnvironmentVariable("ORVANE_APP_DIR"));
    struct Caso
    {
        const char* file;
        QStringList frasi;
    };
    // The phrases are searched in text with single spaces, so they must not contain line breaks or
    // double spaces themselves.
    const QList<Caso> casi{
        {DocumentoConsigliDanno,
         {QStringLiteral("Il Danno (D)"), QStringLiteral("Allegato XLVI"), QStringLiteral("art. 268"),
          QStringLiteral("3 - Medio/alto"), QStringLiteral("basta un solo agente del gruppo 3")}},
        {DocumentoConsigliContaminazione,
         {QStringLiteral("La Contaminazione presunta (C)"), QStringLiteral("Molto bassa"),
          QStringLiteral("P = C × F"), QStringLiteral("carica microbica totale")}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        const QString percorso = programma.filePath(QLatin1String(caso.file));
        QFile documento(percorso);
        ASSERT_TRUE(documento.open(QIODevice::ReadOnly)) << percorso.toStdString();
        // These five bytes open a PDF file, so a file of another kind is told apart from one that
        // merely lacks a phrase.
        EXPECT_TRUE(documento.read(5) == "%PDF-");
        const QString testo = TestoPdf(percorso);
        for (const QString& frase : caso.frasi)
            EXPECT_TRUE(testo.contains(frase)) << frase.toStdString();
    }
}

} // namespace
} // namespace orvane
