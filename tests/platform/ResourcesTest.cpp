/*
 * Checks CaricaRisorsa by comparing the bytes it returns with the files on disk that the resources
 * were made from. dalSorgente supplies the expected content from the folder in
 * ORVANE_RISORSE_TEST. The tests cover the lookup by type and name, the difference between a
 * missing and an empty resource, and how long the returned bytes stay valid.
 */
#include "Resources.h"

#include <QFile>
#include <QResource>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

QByteArray dalSorgente(const char* nome)
{
    // The macro must expand to a string literal, because it is joined to "/" at compile time. A
    // file that cannot be opened gives the same empty array as an empty file, so a test should
    // first make sure the expected bytes are not empty.
    QFile f(QStringLiteral(ORVANE_RISORSE_TEST "/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Risorse, NamedRcdataResourceGivesItsBytesAndSize)
{
    qint64 dimensione = -1;
    const QByteArray dati =
        CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("WELCOME.RTF"), &dimensione);
    const QByteArray atteso = dalSorgente("WELCOME.RTF");
    ASSERT_FALSE(atteso.isEmpty());
    EXPECT_EQ(dati, atteso);
    EXPECT_EQ(dimensione, atteso.size());
    EXPECT_TRUE(dati.startsWith("{\\rtf1"));
}

TEST(Risorse, CompressedResourceComesBackUncompressed)
{
    const QByteArray atteso = dalSorgente("GRANDE.TXT");
    ASSERT_GT(atteso.size(), 10000);
    // rcc compresses a file this repetitive; make sure we are testing that case.
    EXPECT_NE(QResource(QStringLiteral(":/rcdata/GRANDE.TXT")).compressionAlgorithm(),
              QResource::NoCompression);
    qint64 dimensione = 0;
    EXPECT_EQ(CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("GRANDE.TXT"), &dimensione), atteso);
    EXPECT_EQ(dimensione, atteso.size());
}

TEST(Risorse, NamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("welcome.rtf")),
              dalSorgente("WELCOME.RTF"));
    EXPECT_EQ(CaricaRisorsa(QStringLiteral("rt_rcdata"), QStringLiteral("Welcome.Rtf")),
              dalSorgente("WELCOME.RTF"));
}

TEST(Risorse, MissingResourceIsNullWithSizeZero)
{
    // Starting from 42 proves that the call itself writes the zero.
    qint64 dimensione = 42;
    const QByteArray dati =
        CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("TEMPLATE.RTF"), &dimensione);
    EXPECT_TRUE(dati.isNull());
    EXPECT_EQ(dimensione, 0);
    EXPECT_TRUE(CaricaRisorsa(QStringLiteral("RT_RCDATA"), QString()).isNull());
    EXPECT_TRUE(CaricaRisorsa(QStringLiteral("RT_BITMAP"), QStringLiteral("WELCOME.RTF")).isNull());
}

TEST(Risorse, EmptyResourceIsThereWithSizeZero)
{
    qint64 dimensione = 42;
    const QByteArray dati =
        CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("VUOTO.BIN"), &dimensione);
    // QByteArray compares null and empty as equal, so only isNull() tells a resource of no bytes
    // from a missing one.
    EXPECT_FALSE(dati.isNull());
    EXPECT_TRUE(dati.isEmpty());
    EXPECT_EQ(dimensione, 0);
}

TEST(Risorse, OtherTypeNamesAreTheirLowerCaseFolder)
{
    EXPECT_EQ(CaricaRisorsa(QStringLiteral("ALTRO"), QStringLiteral("DATI.BIN")), dalSorgente("WELCOME.RTF"));
}

TEST(Risorse, BytesStayAtTheSameAddressForTheProcess)
{
    // The temporary array dies at the semicolon. The pointer stays usable only because the array
    // refers to the resource's own bytes; an array owning a copy would leave it dangling.
    const char* primo = CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("GRANDE.TXT")).constData();
    const char* secondo =
        CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("grande.txt")).constData();
    EXPECT_EQ(primo, secondo);
    // The first copy went away at the end of its statement; the bytes are still there.
    EXPECT_EQ(QByteArray(primo, 14), QByteArray("riga 00000 del"));
}

} // namespace
