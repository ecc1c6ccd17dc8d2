// The working copy of the wizard's answers in the settings file.

#include "CopiaLavoro.h"
#include "Profile.h"
#include "TestSupport.h"
#include "ValutazioneDiProva.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::ProgramFolder;
using orvane::test::readFile;
using orvane::test::writeFile;

namespace {

// Checks that the wizard's answers survive a trip through the settings file. Some tests write with
// ScriviCopiaLavoro and read back with LeggiCopiaLavoro; others put hand-made bytes in the file to
// pin down what reading accepts. risposte() supplies texts that would damage a line-based file if
// stored raw, and soloRisposte() clears the computed values, which the copy does not hold, so that
// whole records can be compared.
AssessmentData risposte()
{
    // The note carries a fake section header and a fake Mansione key after real line breaks, so a
    // break written raw would add lines to the file. The literal backslash-n near the end must
    // come back as two characters, not as a line break.
    return test::ValutazioneDiProva()
        .identita("  Studio \"Rossi\" ", "'Medico' C:\\percorso\\nuovo",
                  "prima riga\nseconda riga\r\n[GENERALI]\nMansione=intrusa\n\\n letterale\n")
        .bande(2, 1, 2);
}

// Only the answers: what the working copy holds.
AssessmentData soloRisposte(AssessmentData d)
{
    for (double& v : d.F_Value)
        v = 0;
    d.MaxRisk = 0;
    d.RiskRange = 0;
    return d;
}

// GoogleTest builds a new fixture object for each test, so every test works in its own program
// folder and settings file.
class CopiaLavoro : public ::testing::Test
{
protected:
    QString ini() const { return cartella.settingsPath(); }
    ProgramFolder cartella;
};

TEST_F(CopiaLavoro, AnswersAndMultiLineTextsRoundTrip)
{
    const AssessmentData scritto = risposte();
    ASSERT_TRUE(ScriviCopiaLavoro(ini(), scritto));

    AssessmentData letto;
    // These start away from their cleared values, so a read that reset or overwrote them would
    // show.
    letto.F_Value[2] = 0.5;
    letto.MaxRisk = 7.5;
    letto.RiskRange = 4;
    LeggiCopiaLavoro(ini(), letto);
    EXPECT_EQ(letto.Ambulatorio, scritto.Ambulatorio);
    EXPECT_EQ(letto.Mansione, scritto.Mansione);
    EXPECT_EQ(letto.Note, scritto.Note);
    // The computed values are not part of the copy: they stay as they were.
    EXPECT_EQ(letto.F_Value[2], 0.5);
    EXPECT_EQ(letto.MaxRisk, 7.5);
    EXPECT_EQ(letto.RiskRange, 4);
    // Only letto goes through soloRisposte, so the comparison also relies on risposte() leaving
    // the computed values at 0.
    EXPECT_TRUE(soloRisposte(letto) == scritto);

    // Writing again over the copy changes nothing.
    const QByteArray prima = readFile(ini());
    ASSERT_TRUE(ScriviCopiaLavoro(ini(), scritto));
    EXPECT_EQ(readFile(ini()), prima);
}

TEST_F(CopiaLavoro, NewFileHoldsTheSectionsAndKeysInOrderAndNoStrayLines)
{
    // The section already there must stay first and keep its key; the answers' sections follow it.
    ASSERT_TRUE(writeFile(ini(), "[OPZIONI]\nAzzera=0\n"));
    ASSERT_TRUE(ScriviCopiaLavoro(ini(), risposte()));
    EXPECT_EQ(ElencaSezioniProfilo(ini()),
              (QStringList{QStringLiteral("OPZIONI"), QStringLiteral("GENERALI"), QStringLiteral("FDR"),
                           QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F5"),
                           QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F6")}));
    EXPECT_EQ(
        ElencaChiaviProfilo(ini(), QStringLiteral("GENERALI")),
        (QStringList{QStringLiteral("Ambulatorio"), QStringLiteral("Mansione"), QStringLiteral("Note")}));
    // Builds the numbered key names: serie("F5_Sel", 5) gives F5_Sel_0 to F5_Sel_4.
    auto serie = [](const QString& base, int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l.append(base + QLatin1Char('_') + QString::number(i));
        return l;
    };
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("FDR")), serie(QStringLiteral("FDR_Check"), 9) +
                                                                     serie(QStringLiteral("FDR_D_Sel"), 9) +
                                                                     serie(QStringLiteral("FDR_C_Sel"), 9));
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("F3")),
              serie(QStringLiteral("F3_Check"), 10) + serie(QStringLiteral("F3_Sel"), 10));
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("F4")),
              serie(QStringLiteral("F4_Check"), 7) + serie(QStringLiteral("F4_Sel"), 7));
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("F5")),
              serie(QStringLiteral("F5_Check"), 5) + serie(QStringLiteral("F5_Sel"), 5));
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("F1")), QStringList{QStringLiteral("F1_Sel")});
    EXPECT_EQ(ElencaChiaviProfilo(ini(), QStringLiteral("F6")), QStringList{QStringLiteral("F6_Sel")});
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(LeggiInteroProfilo(ini(), QStringLiteral("OPZIONI"), QStringLiteral("Azzera"), -1), 0);
    EXPECT_EQ(LeggiInteroProfilo(ini(), QStringLiteral("F4"), QStringLiteral("F4_Sel_5"), -1), 2);

    // Every line is a section, a key or blank: the multi-line note left nothing behind.
    const QList<QByteArray> righe = readFile(ini()).split('\n');
    int chiavi = 0;
    for (const QByteArray& r : righe) {
        // Trimming also drops the carriage return that splitting on the line feed leaves on an
        // otherwise empty line.
        if (r.trimmed().isEmpty() || r.startsWith('['))
            continue;
        EXPECT_TRUE(r.contains('=')) << r.constData();
        ++chiavi;
    }
    // One option, three texts, 3 x 9 keys for FDR, 2 x 10 for F3, 2 x 7 for F4, 2 x 5 for F5 and
    // one each for F1, F2 and F6 make 78. The count is needed beside the check for '=', because a
    // stray "Mansione=intrusa" line would pass that one and make 79.
    EXPECT_EQ(chiavi, 1 + 3 + 27 + 20 + 14 + 10 + 3);
}

TEST_F(CopiaLavoro, ValuesOfTheOlderProgramReadBackAsWritten)
{
    // The older program wrote texts unchanged (and a note only up to its first line break).
    ASSERT_TRUE(writeFile(ini(), "[GENERALI]\r\nAmbulatorio=  Citt\xE0 di Castello  \r\n"
                                 "Mansione=\"Medico\"\r\nNote=C:\\cartella\\file \\ prova\r\n"
                                 "[FDR]\r\nFDR_Check_3=1\r\nFDR_D_Sel_3=abc\r\nFDR_C_Sel_3= 2 \r\n"
                                 "[F6]\r\nF6_Sel=2\r\n"));
    // Starting from filled answers proves that keys absent from the file are cleared, not left at
    // their former value.
    AssessmentData letto = risposte();
    LeggiCopiaLavoro(ini(), letto);
    EXPECT_EQ(letto.Ambulatorio, "Città di Castello");
    EXPECT_EQ(letto.Mansione, "Medico");
    EXPECT_EQ(letto.Note, "C:\\cartella\\file \\ prova");
    AssessmentData atteso;
    atteso.Ambulatorio = letto.Ambulatorio;
    atteso.Mansione = letto.Mansione;
    atteso.Note = letto.Note;
    atteso.FDR_Check[3] = 1;
    // " 2 " reads as 2 despite its blanks; "abc" in FDR_D_Sel_3 reads as 0, which atteso already
    // holds.
    atteso.FDR_C_Sel[3] = 2;
    atteso.F6_Sel = 2;
    EXPECT_TRUE(letto == atteso) << "missing keys and values that are no number must read as 0";
}

TEST_F(CopiaLavoro, MissingFileReadsAsTheClearState)
{
    AssessmentData letto = risposte();
    // Reading clears the answers even without a file, but the computed risk must outlive it.
    letto.MaxRisk = 3.5;
    LeggiCopiaLavoro(cartella.file(QStringLiteral("nessuno.ini")), letto);
    AssessmentData atteso;
    atteso.MaxRisk = 3.5;
    EXPECT_TRUE(letto == atteso);
}

TEST_F(CopiaLavoro, TextsLongerThanTheRecordAreCut)
{
    // The note takes 600 characters in the file but stands for 300 line breaks. The limit of 255
    // applies after decoding: cutting the raw text at 255 would leave only about 127 breaks.
    ASSERT_TRUE(writeFile(ini(), "[GENERALI]\nAmbulatorio=" + QByteArray(200, 'a') +
                                     "\nNote=" + QByteArray("\\n").repeated(300) + "\n"));
    AssessmentData letto;
    LeggiCopiaLavoro(ini(), letto);
    EXPECT_EQ(letto.Ambulatorio, std::string(127, 'a'));
    EXPECT_EQ(letto.Note, std::string(255, '\n'));
}

TEST_F(CopiaLavoro, TextsAtTheInputLimitsSurviveEvenWhenEveryCharacterIsEscaped)
{
    AssessmentData scritto;
    // Each text is one character short of what the record keeps: 126 of 127 and 254 of 255. With
    // two characters for every escaped one, the note's value reaches 508 in the file, so neither
    // writing nor reading may limit the escaped form to the record's length. The blank before the
    // quotes must survive too.
    scritto.Ambulatorio = std::string(126, '\\');
    scritto.Mansione = " " + std::string(125, '"');
    scritto.Note = std::string(254, '\n');
    ASSERT_TRUE(ScriviCopiaLavoro(ini(), scritto));
    AssessmentData letto;
    LeggiCopiaLavoro(ini(), letto);
    EXPECT_EQ(letto.Ambulatorio, scritto.Ambulatorio);
    EXPECT_EQ(letto.Mansione, scritto.Mansione);
    EXPECT_EQ(letto.Note, scritto.Note);
}

TEST_F(CopiaLavoro, UnwritableFileIsReportedAndKept)
{
    const QByteArray contenuto = "[OPZIONI]\nAzzera=1\n";
    ASSERT_TRUE(writeFile(ini(), contenuto));
    ASSERT_TRUE(QFile::setPermissions(ini(), QFile::ReadOwner));
    EXPECT_FALSE(ScriviCopiaLavoro(ini(), risposte()));
    // The return value alone would not show a file emptied or half written before the failure.
    EXPECT_EQ(readFile(ini()), contenuto);
}

} // namespace
