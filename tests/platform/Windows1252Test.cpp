/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. It starts with
 * all 256 byte values and the table behind the upper half, then goes on to chosen pairs and
 * characters that have no byte. The last cases cover the decoder that takes text as UTF-8 when it
 * is valid and as the code page otherwise.
 */
#include "Windows1252.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Names each case of a table after its `nome`.
struct NomeCaso
{
    // A template, so that any parameter type with a `nome` fits. GoogleTest accepts only letters,
    // digits and underscores in these names and wants them unique, hence spellings such as
    // "truncatedUtf8".
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& caso) const
    {
        return caso.param.nome;
    }
};

TEST(Codepage, EveryByteRoundTrips)
{
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) {
        const QByteArray uno(1, static_cast<char>(b));
        const QString c = DaWindows1252(uno);
        ASSERT_EQ(c.size(), 1) << b;
        // Starts out false, so a true afterwards proves that the conversion set it.
        bool ok = false;
        EXPECT_EQ(AWindows1252(c, &ok), uno) << b;
        EXPECT_TRUE(ok) << b;
        tutti.append(uno);
    }
    bool ok = false;
    EXPECT_EQ(AWindows1252(DaWindows1252(tutti), &ok), tutti);
    EXPECT_TRUE(ok);
}

TEST(Codepage, TableMatchesTheDecoder)
{
    // The table begins at byte 0x80: the entry for 0x92 is at index 0x12.
    const char16_t* tabella = tabellaWindows1252();
    for (int b = 0x80; b < 0x100; ++b)
        EXPECT_EQ(DaWindows1252(QByteArray(1, static_cast<char>(b))).at(0).unicode(), tabella[b - 0x80]) << b;
    for (int b = 0xA0; b < 0x100; ++b)
        EXPECT_EQ(tabella[b - 0x80], char16_t(b)) << "Latin-1 row " << b;
}

struct Speciale
{
    unsigned char byte;
    char16_t carattere;
};

class CodepageSpeciali : public ::testing::TestWithParam<Speciale>
{};

TEST_P(CodepageSpeciali, MapsBothWays)
{
    const Speciale s = GetParam();
    const QByteArray b(1, static_cast<char>(s.byte));
    EXPECT_EQ(DaWindows1252(b), QString(QChar(s.carattere)));
    EXPECT_EQ(AWindows1252(QString(QChar(s.carattere))), b);
}

// 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no printable character in the code page; they map to the
// control character of the same number, which is what lets every byte survive the round trip.
INSTANTIATE_TEST_SUITE_P(Windows, CodepageSpeciali,
                         ::testing::Values(Speciale{0x80, u'\u20AC'}, Speciale{0x85, u'\u2026'},
                                           Speciale{0x92, u'\u2019'}, Speciale{0x91, u'\u2018'},
                                           Speciale{0x93, u'\u201C'}, Speciale{0x96, u'\u2013'},
                                           Speciale{0x9F, u'\u0178'}, Speciale{0x8C, u'\u0152'},
                                           Speciale{0x81, u'\u0081'}, Speciale{0x8D, u'\u008D'},
                                           Speciale{0x8F, u'\u008F'}, Speciale{0x90, u'\u0090'},
                                           Speciale{0x9D, u'\u009D'}, Speciale{0xE0, u'\u00E0'},
                                           Speciale{0xE8, u'\u00E8'}, Speciale{0xA0, u'\u00A0'}));

TEST(Codepage, UnrepresentableCharactersBecomeQuestionMarks)
{
    bool ok = true;
    // U+0100, Greek omega, U+0080 (a C1 control the code page uses for €'s byte),
    // and one character outside the BMP: one '?' each.
    const QString testo =
        QStringLiteral("a\u20AC\u0100\u03A9\u0080") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    // The euro sign gives 0x80, then come four question marks. The last stands for a character
    // that takes two UTF-16 units, so replacement goes by character and not by unit. U+0080 cannot
    // become 0x80, since that byte reads back as the euro sign.
    EXPECT_EQ(AWindows1252(testo, &ok), QByteArray("a\x80????b"));
    EXPECT_FALSE(ok);

    ok = false;
    EXPECT_EQ(AWindows1252(QStringLiteral("città è"), &ok), QByteArray("citt\xE0 \xE8"));
    EXPECT_TRUE(ok);

    const QChar solo(char16_t(0xD800)); // a lone surrogate
    EXPECT_EQ(AWindows1252(QString(solo), &ok), QByteArray("?"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(AWindows1252(QString()), QByteArray());
}

struct Decodifica
{
    const char* nome;
    QByteArray byte;
    QString atteso;
};

class CodepageDecodifica : public ::testing::TestWithParam<Decodifica>
{};

TEST_P(CodepageDecodifica, DecodificaTesto)
{
    EXPECT_EQ(DecodificaTesto(GetParam().byte), GetParam().atteso);
}

// One invalid sequence sends the whole text to the code page: "a\xC3" lacks its continuation byte
// and reads "aÃ", and the encoded surrogate ED A0 80 becomes three separate characters. A byte
// order mark stays in the text. The zero byte case passes its length, because a plain C string
// would end after the "a".
INSTANTIATE_TEST_SUITE_P(
    Testi, CodepageDecodifica,
    ::testing::Values(Decodifica{"ascii", QByteArray("Pazienti - Sangue"),
                                 QStringLiteral("Pazienti - Sangue")},
                      Decodifica{"empty", QByteArray(), QString()},
                      Decodifica{"utf8", QByteArray("citt\xC3\xA0 \xE2\x82\xAC"), QStringLiteral("città €")},
                      Decodifica{"cp1252", QByteArray("citt\xE0 \x80 \x92"), QStringLiteral("città € ’")},
                      Decodifica{"truncatedUtf8", QByteArray("a\xC3"), QStringLiteral("aÃ")},
                      Decodifica{"overlong", QByteArray("\xC0\xAF"), QStringLiteral("À¯")},
                      Decodifica{"encodedSurrogate", QByteArray("\xED\xA0\x80"), QStringLiteral("í\u00A0€")},
                      Decodifica{"bomKept", QByteArray("\xEF\xBB\xBFx"), QStringLiteral("\uFEFFx")},
                      Decodifica{"zeroByte", QByteArray("a\0b", 3),
                                 QString(QStringLiteral("a")) + QChar(0) + QLatin1Char('b')}),
    NomeCaso());

TEST(Codepage, Utf8Valido)
{
    EXPECT_TRUE(UTF8Valido("abc"));
    EXPECT_TRUE(UTF8Valido("\xC3\xA0"));
    // 0xE0 announces two continuation bytes and 0xC3 one; both strings end before them.
    EXPECT_FALSE(UTF8Valido("\xE0"));
    EXPECT_FALSE(UTF8Valido("\xC3"));
}

} // namespace
