// The catalogue reader of the database generator, and the generator's all-or-nothing output.

#include "CsvAgenti.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using orvane::gendb::LeggiCatalogoDaTesto;

namespace {

const std::string kIntestazione = "tipo,nome,gruppo,note\n";

TEST(GeneratoreCsv, ReadsQuotedFieldsDoubledQuotesAndCrLf)
{
    // Mixes CRLF and LF line ends. In the second name the three closing quotes are one doubled
    // quote, kept as a single character, and the end of the field.
    const std::string testo = "tipo,nome,gruppo,note\r\n"
                              "4,\"Nome, con virgola\",3,\r\n"
                              "4,\"Detto \"\"il grande\"\"\",2,\"(**),V,D\"\r\n"
                              "1,Semplice,2,A\n";
    const auto esito = LeggiCatalogoDaTesto(testo, "prova.csv");
    ASSERT_TRUE(esito.errore.empty()) << esito.errore;
    ASSERT_EQ(esito.agenti.size(), 3u);
    EXPECT_EQ(esito.agenti[0].nome, "Nome, con virgola");
    EXPECT_EQ(esito.agenti[0].note, "");
    EXPECT_EQ(esito.agenti[1].nome, "Detto \"il grande\"");
    EXPECT_EQ(esito.agenti[1].note, "(**),V,D");
    EXPECT_EQ(esito.agenti[2].tipo, 1);
    EXPECT_EQ(esito.agenti[2].gruppo, 2);
    EXPECT_EQ(esito.agenti[2].note, "A");
}

TEST(GeneratoreCsv, ErrorsNameTheLine)
{
    struct Caso
    {
        std::string testo;
        std::string atteso; // file:line: prefix of the message
    };
    const Caso casi[] = {
        {"tipo;nome;gruppo;note\n4,A,2,\n", "prova.csv:1:"},
        {kIntestazione + "4,A,2,\n4,B,2\n", "prova.csv:3:"},
        {kIntestazione + "4,A,2,\n5,B,2,\n", "prova.csv:3:"},
        {kIntestazione + "4,A,x,\n", "prova.csv:2:"},
        {kIntestazione + "4,A,2,\n4,\"B,2,\n4,C,2,\n", "prova.csv:3:"},
        {kIntestazione + "4,A,2,\n4,B\"x,2,\n", "prova.csv:3:"},
        {kIntestazione + "4,,2,\n", "prova.csv:2:"},
        {kIntestazione + "4,A,2,\n\n4,B,2,\n", "prova.csv:3:"},
        // Kinds must come in blocks, fungi first: a fungus after a parasite is out of order.
        {kIntestazione + "4,A,2,\n3,B,2,\n4,C,2,\n", "prova.csv:4:"},
        {kIntestazione + "4," + std::string(128, 'x') + ",2,\n", "prova.csv:2:"},
        {kIntestazione + "4,Gi\xE0,2,\n", "prova.csv:1:"}, // Windows-1252, not UTF-8
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.testo);
        const auto esito = LeggiCatalogoDaTesto(caso.testo, "prova.csv");
        // An error discards the valid agents read before it as well.
        EXPECT_TRUE(esito.agenti.empty());
        // rfind from position 0 tests for a prefix, leaving the rest of the message free.
        EXPECT_EQ(esito.errore.rfind(caso.atteso, 0), 0u) << esito.errore;
    }
}

class Generatore : public ::testing::Test
{
protected:
    int genera(const QByteArray& csv, QString* errori = nullptr)
    {
        EXPECT_TRUE(orvane::test::writeFile(cartella.filePath(QStringLiteral("agenti.csv")), csv));
        QProcess p;
        p.start(QStringLiteral(ORVANE_GENDB),
                {cartella.filePath(QStringLiteral("agenti.csv")), destinazione()});
        EXPECT_TRUE(p.waitForFinished(30000));
        if (errori)
            *errori = QString::fromUtf8(p.readAllStandardError());
        // The exit code means something only after a normal exit; -1 keeps a crash apart from the
        // 0 and 1 the tests expect.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString destinazione() const { return cartella.filePath(QStringLiteral("orvanedb.db")); }
    QTemporaryDir cartella;
};

TEST_F(Generatore, FailedRunLeavesThePreviousFileAndNoTemporary)
{
    const QByteArray vecchio = "il database di prima";
    ASSERT_TRUE(orvane::test::writeFile(destinazione(), vecchio));
    QString errori;
    EXPECT_EQ(genera("tipo,nome,gruppo,note\n4,A,2,\n4,B,9,\n", &errori), 1);
    EXPECT_TRUE(errori.contains(QStringLiteral("agenti.csv:3:"))) << errori.toStdString();
    EXPECT_EQ(orvane::test::readFile(destinazione()), vecchio);
    EXPECT_FALSE(QFile::exists(destinazione() + QStringLiteral(".tmp")));
}

TEST_F(Generatore, SuccessfulRunReplacesTheFile)
{
    // The old content is no database, so the run has to replace it rather than open it.
    ASSERT_TRUE(orvane::test::writeFile(destinazione(), "il database di prima"));
    ASSERT_EQ(genera("tipo,nome,gruppo,note\n4,Fungo,2,A\n3,Parassita,3,\n"), 0);
    orvane::test::DbDiretto db(destinazione(), true);
    const QList<QVariantList> righe = db.righe("SELECT _id, Nome, Tipo, Danno, Note FROM AGENTIBIOLOGICI");
    ASSERT_EQ(righe.size(), 2);
    // Ids follow the file's order from 1, gruppo ends up in Danno, and an empty note is stored as
    // empty text, not NULL.
    EXPECT_EQ(righe[1],
              (QVariantList{qint64(2), QByteArray("Parassita"), qint64(3), qint64(3), QByteArray("")}));
    EXPECT_FALSE(QFile::exists(destinazione() + QStringLiteral(".tmp")));
}

} // namespace
