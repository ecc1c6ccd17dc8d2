// What the attached agents oblige the employer to, from their groups and the marks of the
// official list, and how the report says it.

#include "ElencoAgentiReport.h"
#include "Rtf.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Wraps the fragment in a minimal RTF header with code page 1252, because a fragment alone is no
// document for the reader. The tests can then compare plain words instead of control codes. A
// fragment that cannot be read fails the test here, but the text is still returned and the later
// checks still run.
QString Testo(const QByteArray& frammento)
{
    QTextDocument documento;
    EXPECT_TRUE(rtf::LeggiRtf("{\\rtf1\\ansi\\ansicpg1252 " + frammento + "}", &documento));
    return documento.toPlainText();
}

TEST(SegniAgente, EveryMarkOfTheListIsRead)
{
    // An initialiser names just the marks that must be set, and the fields left out keep their
    // defaults. The checks below compare every flag, so a mark read by mistake fails as surely as
    // one that is overlooked.
    const struct
    {
        const char* note;
        SegniAgente attesi;
    } casi[] = {
        {"", {}},
        {"(**),V,D", {.elenco = true, .vaccino = true, .nonAereo = true, .richiami = {}}},
        {"(b),(**),V,D",
         {.elenco = true, .vaccino = true, .nonAereo = true, .richiami = {QStringLiteral("(b)")}}},
        {"T,V", {.tossine = true, .vaccino = true, .richiami = {}}},
        {"A", {.allergico = true, .richiami = {}}},
        {" D , (d) ", {.elenco = true, .richiami = {QStringLiteral("(d)")}}},
        {"PROP", {.utente = true, .richiami = {}}},
        // Codes are whole: a "D" inside another word is no mark.
        {"DV,(dd),(**", {}},
    };
    for (const auto& c : casi) {
        // The rows show that order does not matter and that blanks around a code are dropped: " D
        // , (d) " gives the D mark and the reference "(d)". Of the codes in brackets, "(**)" sets
        // the vaccine flag no more than it enters `richiami`.
        const SegniAgente s = LeggiSegniAgente(QString::fromLatin1(c.note));
        EXPECT_EQ(s.allergico, c.attesi.allergico) << c.note;
        EXPECT_EQ(s.elenco, c.attesi.elenco) << c.note;
        EXPECT_EQ(s.tossine, c.attesi.tossine) << c.note;
        EXPECT_EQ(s.vaccino, c.attesi.vaccino) << c.note;
        EXPECT_EQ(s.nonAereo, c.attesi.nonAereo) << c.note;
        EXPECT_EQ(s.utente, c.attesi.utente) << c.note;
        EXPECT_EQ(s.richiami, c.attesi.richiami) << c.note;
    }
    // With no mark set the explanation is a word, not an empty cell.
    EXPECT_EQ(SpiegazioneSegni({}), QStringLiteral("nessuna"));
}

// Builds one link between a source and an agent. The second field is the same for every agent, so
// no expectation below can depend on it. The name goes through UTF-8 and may hold accents.
AgenteCollegato Agente(int fdr, const char* nome, int gruppo, const char* note)
{
    return AgenteCollegato{fdr, 2, QString::fromUtf8(nome), gruppo, QString::fromLatin1(note)};
}

// Each duty from the agents that bring it, without repeats, in the order of the links; an agent
// at a source that is none brings nothing.
TEST(ObblighiAgenti, FromTheGroupsAndMarksOfTheAgents)
{
    // Each agent tests another rule. The hepatitis virus carries D, V and group 3, so it belongs
    // to every list. Aspergillus, group 2 with A, belongs to none. Clostridium, group 2, comes in
    // through V alone, and Ebola, without marks, through its group alone. The last agent would
    // enter every list if its source number were accepted.
    const QList<AgenteCollegato> agenti{
        Agente(101, "Virus dell'epatite B", 3, "(**),V,D"),
        Agente(101, "Virus della immunodeficienza umana", 3, "(**),D"),
        Agente(107, "Mycobacterium tuberculosis", 3, "V"),
        Agente(107, "Aspergillus fumigatus", 2, "A"),
        Agente(102, "Virus dell'epatite B", 3, "(**),V,D"), // the same agent at another source
        Agente(104, "Clostridium tetani", 2, "T,V"),
        Agente(105, "Virus Ebola", 4, ""),
        Agente(110, "Fuori elenco", 4, "V,D"), // no such source
    };
    const ObblighiAgenti o = CalcolaObblighiAgenti(agenti);
    // The hepatitis virus is linked at 101 and again at 102, yet stands once, at the place of its
    // first link. Comparing whole lists checks order and repeats together.
    EXPECT_EQ(o.elencoEsposti, (QStringList{QStringLiteral("Virus dell'epatite B"),
                                            QStringLiteral("Virus della immunodeficienza umana")}));
    EXPECT_EQ(o.vaccinazione, (QStringList{QStringLiteral("Virus dell'epatite B"),
                                           QStringLiteral("Mycobacterium tuberculosis"),
                                           QStringLiteral("Clostridium tetani")}));
    // The register and the emergency procedure depend on the group and not on the marks, so one
    // expected list serves both. Group 3 is enough: three of the four names have it.
    const QStringList gruppi{QStringLiteral("Virus dell'epatite B"),
                             QStringLiteral("Virus della immunodeficienza umana"),
                             QStringLiteral("Mycobacterium tuberculosis"), QStringLiteral("Virus Ebola")};
    EXPECT_EQ(o.gruppi3e4, gruppi);
    EXPECT_EQ(o.emergenza, gruppi);
}

TEST(ObblighiAgenti, TheReportNamesEachDutyWithItsArticleOrSaysThereIsNone)
{
    // One agent with D, V and group 3 brings all the duties at once, so a single report can be
    // searched for every section.
    const QString conObblighi = Testo(
        ObblighiAgentiReport(CalcolaObblighiAgenti({Agente(101, "Virus dell'epatite B", 3, "(**),V,D")}),
                             QStringLiteral("Infermiere")));
    for (const char* atteso : {
             "Per gli agenti contrassegnati con D (Virus dell'epatite B) l\u2019Allegato XLVI prescrive che "
             "l\u2019elenco dei lavoratori che vi hanno operato sia conservato per almeno dieci anni dalla "
             "cessazione "
             "dell\u2019ultima attività comportante rischio di esposizione (art. 280 del D.Lgs. 81/2008)",
             "Agenti dei gruppi 3 o 4 individuati: Virus dell'epatite B. L\u2019art. 280, comma 1",
             "\u25A1 Il registro degli esposti è istituito",
             "\u25A1 Il registro non è istituito per la seguente motivazione",
             "art. 279, comma 2, lettera a)",
             "Procedura di emergenza e post-esposizione (artt. 271, comma 5, lettera e), e 277)",
             "Modello da adattare",
             "(art. 277, comma 3)",
         }) {
        // The typographic apostrophe belongs to the report's own wording, while the agent's name
        // keeps the straight one it was given. A search with the wrong one finds no match.
        EXPECT_TRUE(conObblighi.contains(QString::fromUtf8(atteso))) << atteso;
    }
    // The vaccination table: agent and job role, the rest to complete.
    EXPECT_TRUE(conObblighi.contains(QStringLiteral("Virus dell'epatite B\nInfermiere")))
        << conObblighi.toStdString();

    // The opposite case: group 2 and no marks. Each section must still appear and say that the
    // duty does not arise, so that a reader can tell "not required" from "forgotten".
    const QString senza = Testo(ObblighiAgentiReport(
        CalcolaObblighiAgenti({Agente(101, "Staphylococcus aureus", 2, "")}), QStringLiteral("X")));
    for (const char* atteso : {
             "Nessuno degli agenti individuati è contrassegnato con D.",
             "Nessuno degli agenti individuati appartiene ai gruppi 3 o 4: il registro degli esposti "
             "dell\u2019art. "
             "280 non è richiesto.",
             "Nessuno degli agenti individuati è contrassegnato con V",
             "il programma di emergenza dell\u2019art. 271, comma 5, lettera e), non è richiesto",
         }) {
        EXPECT_TRUE(senza.contains(QString::fromUtf8(atteso))) << atteso;
    }
    // The model procedure goes with agents of group 3 or 4. Here it would contradict the sentence
    // that no emergency programme is required.
    EXPECT_FALSE(senza.contains(QStringLiteral("Modello da adattare")));
}

} // namespace
