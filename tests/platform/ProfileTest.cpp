/*
 * Checks the reading, writing and listing of profiles, which are INI files of sections and
 * `key=value` lines, down to the exact bytes left on disk. The one-call functions take the path
 * each time, while FileProfilo loads a file, changes it in memory and writes it only on salva();
 * both must follow the same rules. Most tests put raw bytes into a temporary file through
 * ProfileFixture, call the function and compare either the result or the whole file. The rules for
 * reading, cutting, integers, writing and lists are held in tables, and the separate tests after
 * them cover refused writes, permissions, the size limit and stored inputs.
 */
#include "Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>

using namespace orvane;

namespace {

// Names each case of a table after its `nome`.
struct NomeCaso
{
    // A template, so one functor serves every table whose case type has a `nome`. GoogleTest
    // accepts only letters, digits and underscores in these names, and they must differ within a
    // table.
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& caso) const
    {
        return caso.param.nome;
    }
};

// A file that cannot be opened gives an empty array, which compares equal to the content of an
// empty file.
QByteArray leggiByte(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The file is closed when `f` goes out of scope, so a reader that
// opens it after the return sees all the bytes.
bool scriviByte(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(byte) == byte.size();
}

// A plain object rather than a GoogleTest fixture, so table tests can use it and one test can hold
// two. Each has its own folder, removed together with the object.
class ProfileFixture
{
public:
    ProfileFixture() : m_file(m_dir.filePath(QStringLiteral("orvanedb.ini"))) {}
    const QString& file() const { return m_file; }
    QString percorso(const QString& nome) const { return m_dir.filePath(nome); }
    // A fatal failure here leaves only this function; the calling test goes on.
    void contenuto(const QByteArray& byte) const { ASSERT_TRUE(scriviByte(m_file, byte)); }
    QByteArray contenuto() const { return leggiByte(m_file); }

private:
    // Must stay above m_file: members are initialized in order of declaration, and the constructor
    // builds m_file from this folder.
    QTemporaryDir m_dir;
    QString m_file;
};

// --- Reading strings -------------------------------------------------------------

struct CasoLettura
{
    const char* nome;
    // Raw bytes and not a QString, because the cases mix encodings and line ends.
    QByteArray file;
    const char* sezione;
    const char* chiave;
    // An empty string means that the key was found with an empty value; DEF means that it was not
    // found.
    QString atteso;
};

class LetturaProfilo : public ::testing::TestWithParam<CasoLettura>
{};

TEST_P(LetturaProfilo, LeggiStringaProfilo)
{
    const CasoLettura& c = GetParam();
    ProfileFixture f;
    f.contenuto(c.file);
    // The names are decoded as UTF-8, so a case can ask for `città`. The limit of 255 is longer
    // than any value in the table, so nothing is cut here.
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QString::fromUtf8(c.sezione), QString::fromUtf8(c.chiave),
                                  QStringLiteral("DEF"), 255),
              c.atteso);
}

// Equal to the default passed in the test above, so a case expecting it says that the lookup must
// fail.
const QString DEF = QStringLiteral("DEF");

// Blanks around names and values are dropped, then one pair of matching quotes: `""x""` gives
// `"x"`, while a lone or mismatched quote stays. Names ignore case. The first of two equal keys or
// sections wins, and the search does not go on into the second section: in `[S] A=1 [T] [S] B=3`,
// asking for B gives the default. An unclosed `[T` does not end the section before it. Bytes that
// are not valid UTF-8 are read as Windows-1252, where E0 is `à`, 80 is `€` and 92 is `’`.
INSTANTIATE_TEST_SUITE_P(
    Regole, LetturaProfilo,
    ::testing::Values(
        CasoLettura{"blanksAroundValue", "[S]\nK =  valore  \n", "S", "K", QStringLiteral("valore")},
        CasoLettura{"tabsAroundNamesAndValue", "[S]\n\tK\t=\tv w\t\n", "S", "K", QStringLiteral("v w")},
        CasoLettura{"blanksAroundSectionName", "  [ S ]  \nK=1\n", "S", "K", QStringLiteral("1")},
        CasoLettura{"blanksInTheAskedNames", "[S]\nK=1\n", " S ", " K\t", QStringLiteral("1")},
        CasoLettura{"doubleQuotes", "[S]\nK=\"  q  \"\n", "S", "K", QStringLiteral("  q  ")},
        CasoLettura{"singleQuotes", "[S]\nK='x'\n", "S", "K", QStringLiteral("x")},
        CasoLettura{"quotesInsideBlanks", "[S]\nK=  \"a b\"  \n", "S", "K", QStringLiteral("a b")},
        CasoLettura{"onlyOnePairOfQuotes", "[S]\nK=\"\"x\"\"\n", "S", "K", QStringLiteral("\"x\"")},
        CasoLettura{"mismatchedQuotesKept", "[S]\nK=\"x'\n", "S", "K", QStringLiteral("\"x'")},
        CasoLettura{"loneQuoteKept", "[S]\nK=\"\n", "S", "K", QStringLiteral("\"")},
        CasoLettura{"emptyQuotes", "[S]\nK=\"\"\n", "S", "K", QString()},
        CasoLettura{"caseInsensitiveSection", "[GeNeRaLi]\nk=1\n", "generali", "K", QStringLiteral("1")},
        CasoLettura{"caseInsensitiveKey", "[S]\nmAnSiOnE=x\n", "S", "MANSIONE", QStringLiteral("x")},
        CasoLettura{"duplicatedKeyFirstWins", "[S]\nK=primo\nk=secondo\n", "S", "K", QStringLiteral("primo")},
        CasoLettura{"duplicatedSectionFirstWins", "[S]\nA=1\n[T]\n[s]\nA=2\n", "S", "A", QStringLiteral("1")},
        CasoLettura{"duplicatedSectionOnlyFirstSearched", "[S]\nA=1\n[T]\n[S]\nB=3\n", "S", "B", DEF},
        CasoLettura{"keyOfAnotherSection", "[S]\nA=1\n[T]\nB=2\n", "S", "B", DEF},
        CasoLettura{"crlfFile", "[S]\r\nK=v\r\nL=w\r\n", "S", "K", QStringLiteral("v")},
        CasoLettura{"lfFile", "[S]\nK=v\nL=w\n", "S", "L", QStringLiteral("w")},
        CasoLettura{"noFinalLineEnd", "[S]\nK=v", "S", "K", QStringLiteral("v")},
        CasoLettura{"missingKey", "[S]\nK=v\n", "S", "X", DEF},
        CasoLettura{"missingSection", "[S]\nK=v\n", "X", "K", DEF},
        CasoLettura{"emptyFile", "", "S", "K", DEF},
        CasoLettura{"lineWithoutEqualsIgnored", "[S]\nsolo testo\nK=v\n", "S", "solo testo", DEF},
        CasoLettura{"lineWithoutEqualsSkipped", "[S]\nsolo testo\nK=v\n", "S", "K", QStringLiteral("v")},
        CasoLettura{"commentIgnored", "[S]\n;K=commento\n  ; K=altro\nK=v\n", "S", "K", QStringLiteral("v")},
        CasoLettura{"commentIsNoKey", "[S]\n;K=commento\n", "S", ";K", DEF},
        CasoLettura{"keyBeforeFirstSection", "K=fuori\n[S]\nX=1\n", "S", "K", DEF},
        CasoLettura{"emptyValueIsNotMissing", "[S]\nK=\n", "S", "K", QString()},
        CasoLettura{"blankValueIsNotMissing", "[S]\nK=   \n", "S", "K", QString()},
        CasoLettura{"equalsInValue", "[S]\nK=a=b\n", "S", "K", QStringLiteral("a=b")},
        CasoLettura{"textAfterSectionBracket", "[S] ; nota\nK=v\n", "S", "K", QStringLiteral("v")},
        CasoLettura{"unclosedSectionIsNoSection", "[S]\n[T\nK=v\n", "S", "K", QStringLiteral("v")},
        CasoLettura{"windows1252File", "[GENERALI]\nAmbulatorio=Citt\xE0 \x80\x92\n", "GENERALI",
                    "Ambulatorio", QStringLiteral("Città €’")},
        CasoLettura{"utf8File", "[GENERALI]\nAmbulatorio=Citt\xC3\xA0 \xE2\x82\xAC\n", "GENERALI",
                    "Ambulatorio", QStringLiteral("Città €")},
        CasoLettura{"utf8SectionName", "[CITT\xC3\x80]\nK=v\n", "città", "K", QStringLiteral("v")},
        CasoLettura{"utf8Bom", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", QStringLiteral("v")}),
    NomeCaso());

// A missing file acts as an empty one: the strings and integers give their defaults and the lists
// are empty.
TEST(Profilo, MissingFileGivesTheDefault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("manca.ini"));
    EXPECT_EQ(LeggiStringaProfilo(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d"), 10),
              QStringLiteral("d"));
    EXPECT_EQ(LeggiInteroProfilo(file, QStringLiteral("S"), QStringLiteral("K"), 7), 7);
    EXPECT_TRUE(ElencaChiaviProfilo(file, QStringLiteral("S")).isEmpty());
    EXPECT_TRUE(ElencaSezioniProfilo(file).isEmpty());
    // Reading must not create the file.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Only the end of the default is trimmed: ` a b ` followed by a tab and a blank becomes ` a b`,
// with its leading blank kept.
TEST(Profilo, DefaultLosesItsTrailingBlanks)
{
    ProfileFixture f;
    f.contenuto("[S]\n");
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("K"),
                                  QStringLiteral(" a b \t "), 255),
              QStringLiteral(" a b"));
}

struct CasoLunghezza
{
    int massimo;
    // What is left of `abcdef`, the value of K, after the cut.
    QString valore;
    // What is left of the default `123456`, asked for through the missing key X.
    QString predefinito;
};

class LunghezzaProfilo : public ::testing::TestWithParam<CasoLunghezza>
{};

TEST_P(LunghezzaProfilo, ValueAndDefaultAreCutToTheMaximum)
{
    ProfileFixture f;
    f.contenuto("[S]\nK=abcdef\nA=citt\xC3\xA0\n");
    const CasoLunghezza& c = GetParam();
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("K"), QString(), c.massimo),
              c.valore);
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("X"),
                                  QStringLiteral("123456"), c.massimo),
              c.predefinito);
}

// The limit applies to values and defaults alike. 3 gives `abc` and `123`, 6 is an exact fit and
// 127 changes nothing. Zero and negative limits give an empty string, even for the default.
INSTANTIATE_TEST_SUITE_P(
    Massimo, LunghezzaProfilo,
    ::testing::Values(CasoLunghezza{0, QString(), QString()}, CasoLunghezza{-1, QString(), QString()},
                      CasoLunghezza{1, QStringLiteral("a"), QStringLiteral("1")},
                      CasoLunghezza{3, QStringLiteral("abc"), QStringLiteral("123")},
                      CasoLunghezza{6, QStringLiteral("abcdef"), QStringLiteral("123456")},
                      CasoLunghezza{127, QStringLiteral("abcdef"), QStringLiteral("123456")}));

// The value has 6 characters in 8 bytes, as each `à` takes two. A limit of 5 keeps `città`;
// counting bytes would stop halfway through the first `à`.
TEST(Profilo, MaximumCountsCharactersNotBytes)
{
    ProfileFixture f;
    f.contenuto("[S]\nA=citt\xC3\xA0\xC3\xA0\nB=\"  x  \"\n");
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("A"), QString(), 5),
              QStringLiteral("città"));
    // The cut is made after the quotes are dropped.
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("B"), QString(), 3),
              QStringLiteral("  x"));
}

// --- Reading integers ------------------------------------------------------------

struct CasoIntero
{
    const char* nome;
    QByteArray riga; // the key line of K, or nothing for a missing key
    int atteso;
};

class InteroProfilo : public ::testing::TestWithParam<CasoIntero>
{};

TEST_P(InteroProfilo, LeggiInteroProfilo)
{
    ProfileFixture f;
    // The line is placed inside [S], so a case without K still has the section and tests the
    // missing key alone.
    f.contenuto("[S]\n" + GetParam().riga + "\n");
    // Section and key are asked for in lower case, so each case also depends on names ignoring
    // case. 99 appears only when K is missing.
    EXPECT_EQ(LeggiInteroProfilo(f.file(), QStringLiteral("s"), QStringLiteral("k"), 99), GetParam().atteso);
}

// The default is for a missing key only: an empty value or one without leading digits gives 0.
// Reading takes an optional sign and then digits, and stops at the first other character, so
// `12abc` gives 12 and `0x10` gives 0. Larger numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and
// gives 1, while 2147483648 is 2^31 and gives the lowest int. That one is written as `-2147483647
// - 1` because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    RegolaWindows, InteroProfilo,
    ::testing::Values(CasoIntero{"missingKeyGivesDefault", "X=1", 99}, CasoIntero{"plain", "K=12", 12},
                      CasoIntero{"trailingText", "K=12abc", 12}, CasoIntero{"noDigits", "K=abc", 0},
                      CasoIntero{"negative", "K=-5", -5}, CasoIntero{"plusSign", "K=+7", 7},
                      CasoIntero{"empty", "K=", 0}, CasoIntero{"blanks", "K=   42  ", 42},
                      CasoIntero{"quoted", "K=\"15\"", 15}, CasoIntero{"digitsThenBlank", "K=1 2", 1},
                      CasoIntero{"hexIsNotRead", "K=0x10", 0}, CasoIntero{"signThenBlank", "K=- 5", 0},
                      CasoIntero{"signAlone", "K=-", 0}, CasoIntero{"leadingZeros", "K=007", 7},
                      CasoIntero{"decimalPoint", "K=3.9", 3},
                      CasoIntero{"maxInt", "K=2147483647", 2147483647},
                      CasoIntero{"wrapsAt32Bits", "K=4294967297", 1},
                      CasoIntero{"wrapsToNegative", "K=2147483648", -2147483647 - 1}),
    NomeCaso());

// --- Writing ---------------------------------------------------------------------

struct CasoScrittura
{
    const char* nome;
    QByteArray prima; // nothing: no file
    const char* sezione;
    const char* chiave;
    QString valore;
    // The whole file expected after the write, so a change to any other line fails the case.
    QByteArray dopo;
};

class ScritturaProfilo : public ::testing::TestWithParam<CasoScrittura>
{};

TEST_P(ScritturaProfilo, ScriviStringaProfilo)
{
    const CasoScrittura& c = GetParam();
    ProfileFixture f;
    // A null array means that no file is created, while `QByteArray("")` is empty but not null and
    // creates an empty file. Testing isEmpty() would merge the two cases.
    if (!c.prima.isNull())
        f.contenuto(c.prima);
    ASSERT_TRUE(
        ScriviStringaProfilo(f.file(), QString::fromUtf8(c.sezione), QString::fromUtf8(c.chiave), c.valore));
    EXPECT_EQ(f.contenuto(), c.dopo);
    // What was written reads back (up to its first line break).
    const QString letto = LeggiStringaProfilo(f.file(), QString::fromUtf8(c.sezione),
                                              QString::fromUtf8(c.chiave), QStringLiteral("MANCA"), 1000);
    // Applies the rule for written values to the input: `riga1\r\nriga2` is cut at the LF, then at
    // the CR, and `riga1` is left. The default MANCA would show a key that cannot be found again.
    EXPECT_EQ(letto, c.valore.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0).trimmed());
}

// A rewrite replaces one line, keeping the key's spelling in the file but not the blanks around
// it; other lines keep their bytes, even when their encoding differs from the UTF-8 being written.
// A new key goes after the last non-blank line of the first matching section: adding z to `[A]`,
// `x=1` and two blank lines puts it right below `x=1`. A missing section is appended at the end of
// the file. Added lines use CR LF if the file does, otherwise LF. A last line without a line end
// gets one before anything is added after it.
INSTANTIATE_TEST_SUITE_P(
    Regole, ScritturaProfilo,
    ::testing::Values(
        CasoScrittura{"newFileIsLf", QByteArray(), "OPZIONI", "Azzera", QStringLiteral("1"),
                      "[OPZIONI]\nAzzera=1\n"},
        CasoScrittura{"emptyFile", QByteArray(""), "S", "K", QStringLiteral("v"), "[S]\nK=v\n"},
        CasoScrittura{
            "rewriteKeepsEveryOtherLineByteForByte",
            "; intestazione  \r\n[GENERALI]\r\n  Ambulatorio =  vecchio  \r\nMansione=x\r\n\r\n[ALTRO]\r\n"
            "K = 1 \r\n   strano    spazio\t\r\n;;; =\r\n",
            "generali", "AMBULATORIO", QStringLiteral("nuovo"),
            "; intestazione  \r\n[GENERALI]\r\nAmbulatorio=nuovo\r\nMansione=x\r\n\r\n[ALTRO]\r\n"
            "K = 1 \r\n   strano    spazio\t\r\n;;; =\r\n"},
        CasoScrittura{"rewriteLastLineWithoutLineEnd", "[S]\nA=1\nK=v", "S", "K", QStringLiteral("w"),
                      "[S]\nA=1\nK=w"},
        CasoScrittura{"rewriteKeepsTheKeysSpelling", "[Opzioni]\nAZZERA=0\n", "OPZIONI", "Azzera",
                      QStringLiteral("1"), "[Opzioni]\nAZZERA=1\n"},
        CasoScrittura{"rewriteFirstOfDuplicatedKeys", "[S]\nK=1\nK=2\n", "S", "K", QStringLiteral("nuovo"),
                      "[S]\nK=nuovo\nK=2\n"},
        CasoScrittura{"rewriteEmptyValue", "[S]\nK=1\n", "S", "K", QString(), "[S]\nK=\n"},
        CasoScrittura{"newKeyBeforeClosingBlankLines", "[A]\nx=1\n\n  \n[B]\ny=2\n", "A", "z",
                      QStringLiteral("3"), "[A]\nx=1\nz=3\n\n  \n[B]\ny=2\n"},
        CasoScrittura{"newKeyAfterTrailingComment", "[A]\nx=1\n; nota\n\n[B]\n", "A", "z",
                      QStringLiteral("3"), "[A]\nx=1\n; nota\nz=3\n\n[B]\n"},
        CasoScrittura{"newKeyInEmptySection", "[A]\n\n[B]\n", "a", "z", QStringLiteral("3"),
                      "[A]\nz=3\n\n[B]\n"},
        CasoScrittura{"newKeyInLastSectionWithoutLineEnd", "[A]\r\nx=1", "A", "z", QStringLiteral("3"),
                      "[A]\r\nx=1\r\nz=3\r\n"},
        CasoScrittura{"newKeyInFirstOfDuplicatedSections", "[S]\na=1\n[T]\n[S]\nb=2\n", "S", "c",
                      QStringLiteral("3"), "[S]\na=1\nc=3\n[T]\n[S]\nb=2\n"},
        CasoScrittura{"newKeyIgnoresSameKeyInOtherSection", "[S]\na=1\n[T]\nk=2\n", "S", "k",
                      QStringLiteral("3"), "[S]\na=1\nk=3\n[T]\nk=2\n"},
        CasoScrittura{"newSectionAtTheEndCrlf", "[A]\r\nx=1\r\n\r\n", "B", "k", QStringLiteral("v"),
                      "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        CasoScrittura{"newSectionAfterLastLineWithoutLineEnd", "[A]\nx=1", "B", "k", QStringLiteral("v"),
                      "[A]\nx=1\n[B]\nk=v\n"},
        CasoScrittura{"keyBeforeAnySectionIsNotRewritten", "k=fuori\n", "S", "k", QStringLiteral("v"),
                      "k=fuori\n[S]\nk=v\n"},
        CasoScrittura{"windows1252LinesKept", "[S]\nA=citt\xE0\nB=x\n", "S", "B", QStringLiteral("è"),
                      "[S]\nA=citt\xE0\nB=\xC3\xA8\n"},
        CasoScrittura{"bomKept", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", QStringLiteral("2"),
                      "\xEF\xBB\xBF[S]\nK=2\n"},
        CasoScrittura{"valueEndsAtItsFirstLineBreak", "[S]\n", "S", "Note", QStringLiteral("riga1\nK=riga2"),
                      "[S]\nNote=riga1\n"},
        CasoScrittura{"valueEndsAtCarriageReturn", "[S]\n", "S", "Note", QStringLiteral("riga1\r\nriga2"),
                      "[S]\nNote=riga1\n"},
        CasoScrittura{"blanksInNamesDropped", "[S]\n", " S ", " K ", QStringLiteral("v"), "[S]\nK=v\n"},
        // A last line whose CR LF lost its LF: the CR still ends the line and stays in the file.
        CasoScrittura{"newKeyAfterLastLineEndingInCr", "[S]\nA=1\r", "S", "B", QStringLiteral("2"),
                      "[S]\nA=1\r\nB=2\n"},
        CasoScrittura{"newKeyAfterLastLineEndingInCrCrlf", "[S]\r\nA=1\r", "S", "B", QStringLiteral("2"),
                      "[S]\r\nA=1\r\nB=2\r\n"},
        CasoScrittura{"newSectionAfterLastLineEndingInCr", "[S]\nA=1\r", "T", "B", QStringLiteral("2"),
                      "[S]\nA=1\r\n[T]\nB=2\n"},
        CasoScrittura{"rewriteLastLineEndingInCr", "[S]\nA=1\r", "S", "A", QStringLiteral("2"), "[S]\nA=2\r"},
        // Comments and blank lines mixed: the key goes after the last line that is not blank.
        CasoScrittura{"newKeyAmongCommentsAndBlankLines", "[A]\r\nx=1\r\n; a\r\n\r\n; b\r\n  \r\n\r\n[B]\r\n",
                      "A", "z", QStringLiteral("3"),
                      "[A]\r\nx=1\r\n; a\r\n\r\n; b\r\nz=3\r\n  \r\n\r\n[B]\r\n"},
        CasoScrittura{"newKeyAfterCommentEndingInCr", "[A]\n\n;c\r", "A", "z", QStringLiteral("3"),
                      "[A]\n\n;c\r\nz=3\n"},
        CasoScrittura{"newKeyAfterLinesBeforeAnySection", "; testa\n\nk=fuori\n\n[S]\n\n", "S", "k",
                      QStringLiteral("v"), "; testa\n\nk=fuori\n\n[S]\nk=v\n\n"}),
    NomeCaso());

TEST(Profilo, CrEndingTheLastLineIsNotPartOfTheValue)
{
    ProfileFixture f;
    f.contenuto("[S]\nA=1\r");
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("A"), QString(), 100),
              QStringLiteral("1"));
    // Adding B completes the lone CR to CR LF, so the file becomes `[S]\nA=1\r\nB=2\n`. A must
    // read as `1` both before and after that.
    ASSERT_TRUE(
        ScriviStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("2")));
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("A"), QString(), 100),
              QStringLiteral("1"));
}

// Many keys changed in memory and written once give the same file, byte for byte, as the same
// keys written one call each; and the file is read as the one-call functions read it.
TEST(FileProfilo, OneWriteOfManyKeysEqualsOneCallPerKey)
{
    // Combines the awkward parts in one file: a BOM, a comment, blanks and quotes around a value,
    // a key with a byte that is not UTF-8, and a last line without a line end.
    const QByteArray prima =
        "\xEF\xBB\xBF; nota\r\n[GENERALI]\r\n  Ambulatorio = \"vecchio\" \r\n\r\n[FDR]\r\n"
        "fdr_check_0=1\r\ncitt\xE0=x\r\n[F1]\r\nF1_Sel=3";
    // In order: a rewrite, a new key with blanks around its value, a key spelled in another case,
    // a new key, a rewrite of the last line, a new section, a value with a line break, and a
    // second write to a key added earlier in the list.
    const QList<std::array<const char*, 3>> chiavi = {
        {{"GENERALI", "Ambulatorio", "nuovo"}},
        {{"GENERALI", "Mansione", " infermiere "}},
        {{"FDR", "FDR_Check_0", "0"}},
        {{"FDR", "FDR_Check_1", "1"}},
        {{"F1", "F1_Sel", "2"}},
        {{"F6", "F6_Sel", "1"}},
        {{"GENERALI", "Note", "riga\naltra"}},
        {{"fdr", "FDR_Check_1", "2"}},
    };
    // Two files with the same start: one gets all the changes in a single save, the other gets one
    // call per key.
    ProfileFixture unaVolta;
    ProfileFixture perChiave;
    unaVolta.contenuto(prima);
    perChiave.contenuto(prima);
    {
        FileProfilo profilo(unaVolta.file());
        ASSERT_TRUE(profilo.leggibile());
        // The stored 3 must be found through lower-case names; -1 would mean that the lookup
        // failed.
        EXPECT_EQ(profilo.leggiIntero(QStringLiteral("f1"), QStringLiteral("f1_sel"), -1), 3);
        EXPECT_EQ(
            profilo.leggiStringa(QStringLiteral("GENERALI"), QStringLiteral("Ambulatorio"), QString(), 100),
            QStringLiteral("vecchio"));
        for (const auto& [sezione, chiave, valore] : chiavi)
            ASSERT_TRUE(
                profilo.scrivi(QLatin1String(sezione), QLatin1String(chiave), QString::fromUtf8(valore)));
        // Nothing reaches the file before salva().
        EXPECT_EQ(unaVolta.contenuto(), prima);
        // Reads see changes not yet saved, with the value already trimmed from ` infermiere `.
        EXPECT_EQ(
            profilo.leggiStringa(QStringLiteral("GENERALI"), QStringLiteral("Mansione"), QString(), 100),
            QStringLiteral("infermiere"));
        // The file on disk has no F6 yet, so its list needs F6 added to match the list in memory.
        EXPECT_EQ(profilo.sezioni(), ElencaSezioniProfilo(unaVolta.file()) << QStringLiteral("F6"));
        ASSERT_TRUE(profilo.salva());
    }
    for (const auto& [sezione, chiave, valore] : chiavi)
        ASSERT_TRUE(ScriviStringaProfilo(perChiave.file(), QLatin1String(sezione), QLatin1String(chiave),
                                         QString::fromUtf8(valore)));
    // Comparing bytes also covers line ends, the BOM and the place of each new line.
    EXPECT_EQ(unaVolta.contenuto(), perChiave.contenuto());
    EXPECT_EQ(FileProfilo(unaVolta.file()).chiavi(QStringLiteral("FDR")),
              ElencaChiaviProfilo(unaVolta.file(), QStringLiteral("FDR")));
}

// A failed salva() must leave the old content whole, not a truncated or half-written file.
TEST(FileProfilo, SaveRefusedLeavesTheFileAsItWas)
{
    ProfileFixture f;
    const QByteArray prima = "[S]\nK=1\n";
    f.contenuto(prima);
    FileProfilo profilo(f.file());
    // A section name of blanks is empty once trimmed, so it is refused before anything changes in
    // memory.
    EXPECT_FALSE(profilo.scrivi(QStringLiteral(" "), QStringLiteral("K"), QStringLiteral("2")));
    ASSERT_TRUE(profilo.scrivi(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    // Set after the change was accepted in memory, so that salva() is the step that meets the
    // read-only file.
    ASSERT_TRUE(QFile::setPermissions(f.file(), QFileDevice::ReadOwner));
    EXPECT_FALSE(profilo.salva());
    QFile::setPermissions(f.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(f.contenuto(), prima);
    // A missing file is an empty profile, written as a new file.
    FileProfilo nuovo(f.percorso(QStringLiteral("nuovo.ini")));
    // A missing file counts as readable; it just has no sections, so the integer below gives its
    // default of 7.
    EXPECT_TRUE(nuovo.leggibile());
    EXPECT_EQ(nuovo.leggiIntero(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
    ASSERT_TRUE(nuovo.scrivi(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_TRUE(nuovo.salva());
    EXPECT_EQ(leggiByte(f.percorso(QStringLiteral("nuovo.ini"))), QByteArray("[S]\nK=1\n"));
}

// After the write the file holds two encodings: A still has the single byte E0 and B is UTF-8.
// Decoding the whole file with either one would garble the other line, so each must be read by its
// own bytes.
TEST(ScritturaProfilo, Windows1252LineStillReadsAfterARewrite)
{
    ProfileFixture f;
    f.contenuto("[S]\r\nA=citt\xE0\r\nB=x\r\n");
    ASSERT_TRUE(
        ScriviStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("più")));
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("A"), {}, 127),
              QStringLiteral("città"));
    EXPECT_EQ(LeggiStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("B"), {}, 127),
              QStringLiteral("più"));
}

// Builds a file one key at a time from four sections missing at the start. New sections must
// follow OPZIONI in the order of their first write, and keys in the order they were added.
TEST(ScritturaProfilo, WorkingCopySectionsFollowInWritingOrder)
{
    ProfileFixture f;
    f.contenuto("[OPZIONI]\r\nAzzera=0\r\n");
    const QStringList sezioni = {QStringLiteral("GENERALI"), QStringLiteral("FDR"), QStringLiteral("F3"),
                                 QStringLiteral("F1")};
    for (const QString& s : sezioni) {
        // Gives the keys GENERALI_0 to GENERALI_2 and so on, with the index as the value: 12
        // writes in each pass.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(
                ScriviStringaProfilo(f.file(), s, s + QStringLiteral("_%1").arg(i), QString::number(i)));
    }
    // A second pass rewrites in place: nothing moves.
    const QByteArray primaPassata = f.contenuto();
    for (const QString& s : sezioni) {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(
                ScriviStringaProfilo(f.file(), s, s + QStringLiteral("_%1").arg(i), QString::number(i)));
    }
    // The second pass writes the same values, so even a moved line or an extra blank one would
    // show here.
    EXPECT_EQ(f.contenuto(), primaPassata);
    EXPECT_EQ(ElencaSezioniProfilo(f.file()), QStringList({QStringLiteral("OPZIONI")}) + sezioni);
    EXPECT_EQ(ElencaChiaviProfilo(f.file(), QStringLiteral("fdr")),
              QStringList({QStringLiteral("FDR_0"), QStringLiteral("FDR_1"), QStringLiteral("FDR_2")}));
    // The added lines take the CR LF of the two lines the file started with.
    EXPECT_TRUE(f.contenuto().startsWith("[OPZIONI]\r\nAzzera=0\r\n[GENERALI]\r\nGENERALI_0=0\r\n"));
    EXPECT_FALSE(f.contenuto().contains("\n\n"));
    EXPECT_EQ(LeggiInteroProfilo(f.file(), QStringLiteral("F3"), QStringLiteral("F3_2"), -1), 2);
}

// Guards against a save that puts a new file with default permissions in place of the old one.
TEST(ScritturaProfilo, PermissionsOfTheFileAreKept)
{
    ProfileFixture f;
    f.contenuto("[S]\nK=1\n");
    // Read for the group but not for others, so a mode reset to owner-only or opened to all would
    // differ.
    const auto permessi = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(f.file(), permessi));
    ASSERT_TRUE(
        ScriviStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    // permissions() also reports what the current user may do, in bits of its own. The mask keeps
    // the nine owner, group and other bits, so that the comparison does not depend on who runs the
    // test.
    const QFileDevice::Permissions bitModo =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(f.file()).permissions() & bitModo, permessi);
}

// --- Files that cannot be written -------------------------------------------------

TEST(ScritturaProfilo, FolderThatDoesNotExist)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("manca/orvanedb.ini"));
    EXPECT_FALSE(ScriviStringaProfilo(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    // The write must fail without creating the missing folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("manca"))));
}

TEST(ScritturaProfilo, PathThatIsAFolder)
{
    QTemporaryDir dir;
    const QString cartella = dir.filePath(QStringLiteral("orvanedb.ini"));
    ASSERT_TRUE(QDir().mkdir(cartella));
    EXPECT_FALSE(
        ScriviStringaProfilo(cartella, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo(cartella).isDir());
    // Nothing may be left inside the folder either, such as a temporary file.
    EXPECT_TRUE(QDir(cartella).isEmpty());
}

// A name made only of blanks counts as empty, because names are trimmed. Both refusals must leave
// the file unchanged.
TEST(ScritturaProfilo, EmptySectionOrKeyNameIsRefused)
{
    ProfileFixture f;
    const QByteArray prima = "[S]\nK=1\n";
    f.contenuto(prima);
    EXPECT_FALSE(ScriviStringaProfilo(f.file(), QString(), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_FALSE(
        ScriviStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("  "), QStringLiteral("2")));
    EXPECT_EQ(f.contenuto(), prima);
}

// The read-only mark is honoured for root too, so this runs under root as well.
TEST(ScritturaProfilo, ReadOnlyFileIsLeftUntouched)
{
    ProfileFixture f;
    const QByteArray prima = "[S]\r\nK=1\r\n";
    f.contenuto(prima);
    ASSERT_TRUE(QFile::setPermissions(f.file(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Tried both ways: this call would rewrite a line, the next would append a section.
    EXPECT_FALSE(
        ScriviStringaProfilo(f.file(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_FALSE(
        ScriviStringaProfilo(f.file(), QStringLiteral("T"), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_EQ(f.contenuto(), prima);
    QFile::setPermissions(f.file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Root writes into any folder, so under root the write is made by a child process that runs
// as "nobody"; the folder refuses it either way.
TEST(ScritturaProfilo, ReadOnlyFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("orvanedb.ini"));
    ASSERT_TRUE(scriviByte(file, "[S]\nK=1\n"));
    const auto leggibile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The file stays writable for its owner, so in a run without root it is the folder that makes
    // the write fail.
    ASSERT_TRUE(QFile::setPermissions(file, leggibile | QFileDevice::WriteOwner));
    // Everyone may list and enter the folder but nobody may write in it. The execute bits are
    // needed for the child, running as another user, to reach the file at all.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), leggibile | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                      QFileDevice::ExeOther));
    bool scritto = true;
    if (::geteuid() != 0) {
        scritto = ScriviStringaProfilo(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    } else {
        // Changing user cannot be undone in the same process, so a child does it and the test
        // keeps its own rights.
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        // The child must leave through _exit(), which runs no destructors or exit handlers.
        // Otherwise it would remove the parent's temporary folder and go on with the test run.
        if (figlio == 0) {
            // The group goes first, because after setuid() the process no longer has the right to
            // change it. Exit code 3 means that the switch failed, 1 that the file was written and
            // 0 that the write was refused.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            ::_exit(ScriviStringaProfilo(file, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"))
                        ? 1
                        : 0);
        }
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        // The exit code has a meaning only if the child ended normally and not by a signal.
        ASSERT_TRUE(WIFEXITED(stato));
        // Kept apart from the result: a child that never changed user says nothing about the
        // folder.
        ASSERT_NE(WEXITSTATUS(stato), 3) << "could not run as nobody";
        scritto = WEXITSTATUS(stato) != 0;
    }
    // Gives the owner write access again before the checks, as the temporary folder cannot be
    // emptied without it.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(scritto);
    EXPECT_EQ(leggiByte(file), QByteArray("[S]\nK=1\n"));
    // Hidden files are listed too, so a leftover with a dot name would also be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("orvanedb.ini")})
        << "no temporary file left behind";
}

// --- Lists -------------------------------------------------------------------------

struct CasoElenco
{
    const char* nome;
    QByteArray file;
    const char* sezione;
    QStringList attese;
};

class ElencoChiavi : public ::testing::TestWithParam<CasoElenco>
{};

TEST_P(ElencoChiavi, ElencaChiaviProfilo)
{
    ProfileFixture f;
    f.contenuto(GetParam().file);
    EXPECT_EQ(ElencaChiaviProfilo(f.file(), QString::fromUtf8(GetParam().sezione)), GetParam().attese);
}

// Keys come in file order and not sorted. A repeated key is listed once, in its first spelling and
// place: `b`, `A`, `a` gives `b`, `A`. Comments and lines without `=` are left out, blanks around
// a name are dropped, and only the first of two equal sections is listed. A missing section and an
// empty one both give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Liste, ElencoChiavi,
    ::testing::Values(
        CasoElenco{"fileOrder",
                   "[LINKLIST]\r\na=x\r\n7=y\r\n0=\r\n",
                   "linklist",
                   {QStringLiteral("a"), QStringLiteral("7"), QStringLiteral("0")}},
        CasoElenco{"duplicatedOnce", "[L]\nb=1\nA=2\na=3\n", "L", {QStringLiteral("b"), QStringLiteral("A")}},
        CasoElenco{
            "commentsAndStrayLinesLeftOut", "[L]\n;0=x\nriga\n 1 = y \n\n", "L", {QStringLiteral("1")}},
        CasoElenco{"firstOfDuplicatedSections", "[L]\na=1\n[M]\nz=0\n[L]\nb=2\n", "L", {QStringLiteral("a")}},
        CasoElenco{"missingSection", "[L]\na=1\n", "X", {}},
        CasoElenco{"emptySection", "[L]\n[M]\na=1\n", "L", {}}),
    NomeCaso());

TEST(ElencoSezioni, FileOrderEachOnce)
{
    ProfileFixture f;
    // A, b and C remain: `k=fuori` stands before any section, `; [Z]` is a comment, `[a]` repeats
    // A in another case, `[ C ]` loses its blanks and `[D` is never closed.
    f.contenuto("k=fuori\n[A]\nx=1\n[b]\n; [Z]\n[a]\n[ C ]\r\n[D\n");
    EXPECT_EQ(ElencaSezioniProfilo(f.file()),
              QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")}));
}

} // namespace

TEST(Profilo, AFileLargerThanAProfileMayBeIsNeitherReadNorWrittenAndSaidOnce)
{
    ProfileFixture f;
    QByteArray byte = "[OPZIONI]\nAzzera=1\n";
    // Pads with line ends to one byte over the limit: the text takes 19 bytes, so 16777198 are
    // added and the file has 16777217. The content stays valid, which leaves the size as the only
    // reason to refuse it.
    byte += QByteArray(DimensioneMassimaProfilo - byte.size() + 1, '\n');
    f.contenuto(byte);
    QStringList avvisi;
    // The callback holds a reference to `avvisi`, so it must be removed before this test returns.
    ImpostaAvvisoProfilo([&](const Segnalazione& s) { avvisi.append(s.testo); });

    // The file says 1, so getting the default of 7 shows that it was not read.
    EXPECT_EQ(LeggiInteroProfilo(f.file(), QStringLiteral("OPZIONI"), QStringLiteral("Azzera"), 7), 7);
    EXPECT_EQ(ElencaSezioniProfilo(f.file()), QStringList());
    EXPECT_FALSE(ScriviStringaProfilo(f.file(), QStringLiteral("OPZIONI"), QStringLiteral("Azzera"),
                                      QStringLiteral("0")));
    EXPECT_EQ(f.contenuto(), byte);
    // Removed before the fatal assertion below, which could end the test while the callback still
    // pointed at a dead local.
    ImpostaAvvisoProfilo({});
    // Three calls met the same oversized file, but only one notice may come.
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(
        avvisi[0].startsWith(QStringLiteral("Il file \"%1\" è di 16777217 byte, oltre i 16777216 byte")
                                 .arg(QDir::toNativeSeparators(f.file()))))
        << avvisi[0].toStdString();

    // One byte less is a profile like any other.
    byte.chop(1);
    // Now exactly 16777216 bytes: the limit itself is still allowed, and the stored 1 is read.
    f.contenuto(byte);
    EXPECT_EQ(LeggiInteroProfilo(f.file(), QStringLiteral("OPZIONI"), QStringLiteral("Azzera"), 7), 1);
}

// Inputs that once broke the reader, found by the profile fuzzer and kept in its input format:
// the file's bytes, then NUL, section, NUL, key, NUL, value (defaults as the fuzzer's). Each
// listed key reads back, and a key written reads back as written.
TEST(Profilo, FilesThatOnceBrokeTheReader)
{
    const QDir cartella(QStringLiteral(ORVANE_TEST_DATA "/profile"));
    const QStringList nomi = cartella.entryList(QDir::Files, QDir::Name);
    // An empty folder would let the loop pass without checking anything.
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& nome : nomi) {
        // Adds the input's file name to any failure inside the loop.
        SCOPED_TRACE(nome.toStdString());
        // Parts may be missing at the end. The value() calls below then use their defaults, while
        // a part that is present but empty stays empty.
        const QList<QByteArray> parti = leggiByte(cartella.filePath(nome)).split('\0');
        ProfileFixture f;
        f.contenuto(parti.value(0));
        // Used as the default to detect a failed lookup. It starts with a control character so
        // that it is not mistaken for an ordinary value.
        const QString mancante = QStringLiteral("\x01mancante");
        {
            // Checked on the content as it stands, before the write further down changes it.
            const FileProfilo profilo(f.file());
            for (const QString& sezione : profilo.sezioni()) {
                // A name taken from the lists must find its key when passed back, even if the file
                // holds odd bytes. The limit of 1 << 20 characters leaves room for long values.
                for (const QString& chiave : profilo.chiavi(sezione))
                    EXPECT_NE(profilo.leggiStringa(sezione, chiave, mancante, 1 << 20), mancante)
                        << sezione.toStdString() << " " << chiave.toStdString();
            }
        }
        const QString sezione = QString::fromUtf8(parti.value(1, "Sezione"));
        const QString chiave = QString::fromUtf8(parti.value(2, "Chiave"));
        const QString valore = QString::fromUtf8(parti.value(3, "valore"));
        // An empty section or key name is refused.
        const bool conNomi = !sezione.trimmed().isEmpty() && !chiave.trimmed().isEmpty();
        // The write must succeed exactly when both names have something left after trimming.
        EXPECT_EQ(ScriviStringaProfilo(f.file(), sezione, chiave, valore), conNomi);
        if (conNomi) {
            // Compared without trimming, so a stored input whose names are accepted needs a value
            // without outer blanks or line breaks, which do not survive a write.
            EXPECT_EQ(LeggiStringaProfilo(f.file(), sezione, chiave, mancante, 1 << 20), valore);
        }
    }
}
