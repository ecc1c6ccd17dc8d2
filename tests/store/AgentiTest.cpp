// The agent catalogue, its texts, and the agents attached to the risk sources.

#include "Agenti.h"
#include "SqliteApi.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Expected explanations, one for each code that has a text. They are compared whole, so a single
// different character in the program's wording fails the tests below.
const QString kA = QStringLiteral("A - possibili effetti allergici");
const QString kD =
    QStringLiteral("D - l'elenco dei lavoratori che hanno operato con questo agente dove essere "
                   "conservato per almeno 10 anni dalla cessazione dell'ultima attivita' "
                   "comportante rischio di esposizione");
const QString kT = QStringLiteral("T - produzione di tossine");
const QString kV = QStringLiteral("V - vaccino efficace disponibile");
const QString kStelle = QStringLiteral("(**) - puo' comportare un rischio di infezione limitato perche' "
                                       "normalmente non è veicolato dall'aria");

TEST(TestiAgenti, NotesAreExplainedInTheFixedOrder)
{
    const QString s = QStringLiteral(" | ");
    // The result follows the order A, D, T, V, (**), whatever the order in the note: "(**),V,D"
    // gives the texts of D, V and (**), joined by " | ". Codes without a text, such as PROP or
    // (a), are skipped and leave no empty piece or separator behind.
    const std::pair<const char*, QString> casi[] = {
        {"(**),V,D", kD + s + kV + s + kStelle},
        {"V,(a)", kV},
        {"PROP,D,V", kD + s + kV},
        {"PROP,A,D,T,V,(**)", kA + s + kD + s + kT + s + kV + s + kStelle},
        {"T,A", kA + s + kT},
        {"", QString()},
        {"PROP", QString()},
        {"(a),(b),(h)", QString()},
        {"d,v", QString()}, // codes are capital letters
    };
    for (const auto& [nota, atteso] : casi)
        EXPECT_EQ(DescriviNoteAgente(QString::fromUtf8(nota)), atteso) << nota;
}

TEST(TestiAgenti, NamesKeepEveryCharacterButTheTypographicApostrophe)
{
    // The curly apostrophe becomes the plain one in both places. Accented letters have to come
    // through untouched, and an empty name stays empty.
    EXPECT_EQ(ConvertiNomeAgente(QString::fromUtf8("Virus dell’epatite A (enterovirus dell’uomo 72)")),
              QStringLiteral("Virus dell'epatite A (enterovirus dell'uomo 72)"));
    const QString accenti = QString::fromUtf8("altre varietà; Gerstmann-Stráussler");
    EXPECT_EQ(ConvertiNomeAgente(accenti), accenti);
    EXPECT_EQ(ConvertiNomeAgente(QString()), QString());
}

TEST(TestiAgenti, TagKeepsWholeIdsAndTheLowBitsOfDanno)
{
    // The id fills the low 32 bits, the user flag is bit 32 and the damage starts at bit 40. For
    // {70000, true, 3} the packed value is 0x30100011170. 70000 does not fit in 16 bits, so a
    // shortened id would show up here.
    const AgentTag t{70000, true, 3};
    EXPECT_EQ(t.impacchettato(), quint64(70000) | (quint64(1) << 32) | (quint64(3) << 40));
    EXPECT_EQ(AgentTag::da(t.impacchettato()), t);
    // The largest positive 32-bit id and a damage with all eight bits set must not spill into the
    // neighbouring fields; the flag between them stays false.
    EXPECT_EQ(AgentTag::da(AgentTag{2147483647, false, 255}.impacchettato()),
              (AgentTag{2147483647, false, 255}));
}

// Each test works on the database of its own ProgramFolder. Rows are prepared and checked through
// DbDiretto, while the functions under test report their failures through segnala into registro.
// The library candidates are restored after every test, even one that stopped halfway with them
// emptied.
class Agenti : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QFile::exists(db())); }
    void TearDown() override { SqliteSeam::ripristina(); }
    QString db() const { return cartella.databasePath(); }
    static QByteArray n(qint64 v) { return QByteArray::number(v); }
    // Inserts the link directly, without the checks or the rewriting of the store functions. An
    // idQuestionario of 0 marks the working links, any other value those of a stored assessment.
    void collega(int idQuestionario, int idAgente, int fdr, int tipo)
    {
        DbDiretto(db()).esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                               n(idQuestionario) + "," + n(idAgente) + "," + n(fdr) + "," + n(tipo) + ")");
    }
    // Puts the whole link table into one string, with each row written as
    // assessment:agent@source/type, so "0:5@101/4" is agent 5 of type 4 at source 101 in the
    // working links. Within one assessment, source and type the rows follow _id, which makes the
    // order of insertion visible.
    QByteArray collegamenti()
    {
        return DbDiretto(db())
            .valore(
                "SELECT group_concat(idQuestionario || ':' || idAgente || '@' || fdr || '/' || Tipo, ' ') "
                "FROM (SELECT * FROM LINK_AB_CHECHED ORDER BY idQuestionario, fdr, Tipo, _id)")
            .toByteArray();
    }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    // Takes its value from registro, so it has to stay declared after it: members are initialised
    // in the order of declaration.
    Segnalatore segnala = registro.segnalatore();
};

TEST_F(Agenti, ListingOfOneTypeWithTicksTagsAndExplanations)
{
    // Viruses 247-375. Tick two at source 103; a tick of another type, source or assessment
    // must not count.
    collega(0, 313, 103, TipoAgente::Virus);
    collega(0, 375, 103, TipoAgente::Virus);
    collega(0, 250, 104, TipoAgente::Virus);
    collega(5, 251, 103, TipoAgente::Virus);
    collega(0, 252, 103, TipoAgente::Batteri);

    const ElencoAgenti e = ElencaAgentiBiologici(segnala, db(), TipoAgente::Virus, 103);
    EXPECT_EQ(e.esito, 0);
    // Ids 247 to 375 inclusive make 375 - 247 + 1 = 129 rows. Agents without a tick are listed
    // too.
    ASSERT_EQ(e.righe.size(), 129);
    QList<int> spuntati;
    for (const AgentRow& r : e.righe) {
        if (r.spuntato)
            spuntati.append(r.tag.id);
    }
    EXPECT_EQ(spuntati, (QList<int>{313, 375}));
    EXPECT_EQ(e.righe.front().tag.id, 247);

    // The rows follow the ids without gaps, so the index is the id minus 247: agent 313 is row 66.
    const AgentRow& apostrofo = e.righe[313 - 247];
    EXPECT_EQ(apostrofo.etichetta, QStringLiteral("Herpes virus dell'uomo 7"));
    EXPECT_EQ(apostrofo.tag, (AgentTag{313, false, 2}));
    // An agent whose note has no explained code gets an empty text, not a missing row.
    EXPECT_EQ(apostrofo.spiegazione, QString());

    const AgentRow& kuru = e.righe.back();
    EXPECT_EQ(kuru.etichetta, QStringLiteral("Kuru"));
    EXPECT_EQ(kuru.tag, (AgentTag{375, false, 3}));
    EXPECT_EQ(kuru.spiegazione, kD + QStringLiteral(" | ") + kStelle);
    EXPECT_EQ(e.righe[374 - 247].etichetta, QString::fromUtf8("Sindrome di Gerstmann-Stráussler-Scheinker"));
}

TEST_F(Agenti, UserAgentsCarryTheirFlagAndCanBeAddedTwice)
{
    int primo = 0, secondo = 0;
    // Apostrophe, double quotes and an accented letter together: the name must neither break the
    // SQL statement nor be changed on its way into the table and back.
    const QString nome = QStringLiteral("Batterio dell'\"ospedale\" à");
    EXPECT_EQ(CreaNuovoAgenteBiologico(segnala, db(), nome, TipoAgente::Batteri, 3,
                                       QStringLiteral("PROP,D,V"), &primo),
              0);
    EXPECT_EQ(CreaNuovoAgenteBiologico(segnala, db(), nome, TipoAgente::Batteri, 3,
                                       QStringLiteral("PROP,D,V"), &secondo),
              0);
    // The shipped catalogue ends at 375, so the new rows get the next two ids. The same name is
    // accepted twice, with a separate row for each call.
    EXPECT_EQ(primo, 376);
    EXPECT_EQ(secondo, 377);
    const ElencoAgenti e = ElencaAgentiBiologici(segnala, db(), TipoAgente::Batteri, 101);
    // The shipped bacteria are 96 to 246, which is 151 rows at indexes 0 to 150. The two new
    // agents follow at 151 and 152.
    ASSERT_EQ(e.righe.size(), 153);
    for (const AgentRow& r : {e.righe[151], e.righe[152]}) {
        EXPECT_EQ(r.etichetta, nome);
        EXPECT_TRUE(r.tag.creatoDaUtente);
        EXPECT_EQ(r.tag.danno, 3);
        EXPECT_EQ(r.spiegazione, kD + QStringLiteral(" | ") + kV);
    }
    EXPECT_FALSE(e.righe[0].tag.creatoDaUtente);
    EXPECT_EQ(DbDiretto(db()).valore("SELECT Nome FROM AGENTIBIOLOGICI WHERE _id=376").toByteArray(),
              nome.toUtf8());
}

// An agent can be deleted only while no row of LINK_AB_CHECHED names it, whichever assessment the
// row belongs to. The refusal is shown as a warning and leaves the catalogue row in place.
TEST_F(Agenti, ReferencedAgentsAreKeptOthersDeleted)
{
    int id = 0;
    ASSERT_EQ(CreaNuovoAgenteBiologico(segnala, db(), QStringLiteral("Mio"), TipoAgente::Funghi, 2,
                                       QStringLiteral("PROP"), &id),
              0);
    // A working link alone already keeps it.
    collega(0, id, 101, TipoAgente::Funghi);
    EXPECT_FALSE(EliminaAgenteBiologico(segnala, db(), id));
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(registro.voci()[0].testo, QStringLiteral("Impossibile cancellare l'agente biologico, perchè è "
                                                       "referenziato in una o più Valutazioni"));
    EXPECT_EQ(registro.voci()[0].gravita, Gravita::Avviso);
    DbDiretto diretto(db());
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE _id=" + n(id)), 1);

    // So does a link of a stored assessment; without links it goes.
    diretto.esegui("UPDATE LINK_AB_CHECHED SET idQuestionario=8");
    EXPECT_FALSE(EliminaAgenteBiologico(segnala, db(), id));
    diretto.esegui("DELETE FROM LINK_AB_CHECHED");
    // Drops the warnings of the two refusals, so that the check below speaks for the successful
    // deletion alone.
    registro.svuota();
    EXPECT_TRUE(EliminaAgenteBiologico(segnala, db(), id));
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM AGENTIBIOLOGICI"), 375);
}

TEST_F(Agenti, HighestDamageOfTheWorkingLinksOfASource)
{
    // A source without working links has damage 0, the same result as for source 109 at the end.
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 0);
    collega(0, 1, 101, TipoAgente::Funghi);   // Aspergillus fumigatus, 2
    collega(0, 96, 101, TipoAgente::Batteri); // first bacterium
    collega(0, 375, 102, TipoAgente::Virus);  // Kuru, 3, other source
    collega(4, 375, 101, TipoAgente::Virus);  // other assessment
    // The bacterium's damage is read from the catalogue instead of being fixed here; the expected
    // result is the larger of it and the 2 of agent 1. The Kuru links, with a 3, must not raise
    // it, because one is at source 102 and the other belongs to assessment 4.
    const qint64 dannoBatterio = DbDiretto(db()).intero("SELECT Danno FROM AGENTIBIOLOGICI WHERE _id=96");
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), std::max<qint64>(2, dannoBatterio));
    collega(0, 6, 101, TipoAgente::Funghi); // Coccidioides immitis, 3
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 3);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 102), 3);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 109), 0);
}

TEST_F(Agenti, RewritingTheLinksOfOneTypeAtOneSource)
{
    // Only the first two rows match all three conditions of the rewrite: working links, type 4,
    // source 101. Each of the other three differs in exactly one of them and has to survive.
    collega(0, 1, 101, 4);
    collega(0, 2, 101, 4);
    collega(0, 27, 101, 3);
    collega(0, 3, 102, 4);
    collega(6, 1, 101, 4);

    // The given ids replace the old ones instead of being added: 1 disappears, 2 is written anew.
    // They are stored in the order of the list, so 5, 2, 9 is not sorted.
    EXPECT_EQ(SalvaLinkABPerFDRETipo(segnala, db(), 4, 101, {5, 2, 9}), 0);
    EXPECT_EQ(collegamenti(), "0:27@101/3 0:5@101/4 0:2@101/4 0:9@101/4 0:3@102/4 6:1@101/4");
    // An empty list is a valid request that removes the links of that type and source.
    EXPECT_EQ(SalvaLinkABPerFDRETipo(segnala, db(), 4, 101, {}), 0);
    EXPECT_EQ(collegamenti(), "0:27@101/3 0:3@102/4 6:1@101/4");
    EXPECT_TRUE(registro.voci().isEmpty());

    // A refused insert leaves the links as they were.
    DbDiretto(db()).esegui("CREATE TRIGGER blocco BEFORE INSERT ON LINK_AB_CHECHED WHEN NEW.idAgente=8 "
                           "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    // Agent 7 could be inserted, agent 8 is stopped by the trigger. Afterwards the old link to 27
    // is still there and 7 is not, so removal and inserts have to stand in one transaction.
    EXPECT_NE(SalvaLinkABPerFDRETipo(segnala, db(), 3, 101, {7, 8}), 0);
    EXPECT_EQ(collegamenti(), "0:27@101/3 0:3@102/4 6:1@101/4");
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("SalvaLinkABPerFDRETipo"));
}

TEST_F(Agenti, ReportCountsAndNameListsOfAStoredAssessment)
{
    const int q = 3;
    collega(q, 313, 101, TipoAgente::Virus);
    collega(q, 100, 101, TipoAgente::Batteri);
    collega(q, 96, 101, TipoAgente::Batteri);
    collega(q, 9999, 101, TipoAgente::Batteri); // an agent no longer in the catalogue
    collega(q, 1, 105, TipoAgente::Funghi);
    collega(0, 97, 101, TipoAgente::Batteri);

    // Counts 313, 100 and 96. The link to 9999 has no catalogue row and is left out, and agent 97
    // belongs to the working links, not to assessment 3.
    EXPECT_EQ(ContaABPerFDR(segnala, db(), q, 101), 3);
    EXPECT_EQ(ContaABPerFDR(segnala, db(), q, 105), 1);
    EXPECT_EQ(ContaABPerFDR(segnala, db(), q, 109), 0);

    DbDiretto diretto(db());
    const QString nome100 =
        QString::fromUtf8(diretto.valore("SELECT Nome FROM AGENTIBIOLOGICI WHERE _id=100").toByteArray());
    const QString nome96 =
        QString::fromUtf8(diretto.valore("SELECT Nome FROM AGENTIBIOLOGICI WHERE _id=96").toByteArray());
    QString testo = QStringLiteral("invariato");
    // The names come in the order of the links, 100 before 96, not by id. Each name is preceded by
    // " - " after the type's heading, and the return value is the number of names, again without
    // 9999.
    EXPECT_EQ(TrovaABPerFDRETipo(segnala, db(), q, 101, TipoAgente::Batteri, testo), 2);
    EXPECT_EQ(testo, QStringLiteral("Batteri: - ") + nome100 + QStringLiteral(" - ") + nome96);
    // The same string is passed again and must be overwritten: the bacteria of the previous call
    // may not remain in front.
    EXPECT_EQ(TrovaABPerFDRETipo(segnala, db(), q, 101, TipoAgente::Virus, testo), 1);
    EXPECT_EQ(testo, QStringLiteral("Virus: - Herpes virus dell'uomo 7"));
    EXPECT_EQ(TrovaABPerFDRETipo(segnala, db(), q, 105, TipoAgente::Funghi, testo), 1);
    EXPECT_EQ(testo, QStringLiteral("Funghi: - Aspergillus fumigatus"));

    // Without a match the caller's text is left as it was, so it is the returned 0 that says there
    // is nothing to print.
    testo = QStringLiteral("invariato");
    EXPECT_EQ(TrovaABPerFDRETipo(segnala, db(), q, 101, TipoAgente::Parassiti, testo), 0);
    EXPECT_EQ(testo, QStringLiteral("invariato"));
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Agenti, WithoutLibraryNothingIsListedCountedOrChanged)
{
    // With no candidate there is no SQLite library to load, and each function falls back to its
    // own failure value: an empty list, 0, false, or 1 for the creation.
    SqliteSeam::impostaCandidati({});
    collega(0, 1, 101, 4);
    EXPECT_TRUE(ElencaAgentiBiologici(segnala, db(), 4, 101).righe.isEmpty());
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 0);
    EXPECT_EQ(ContaABPerFDR(segnala, db(), 0, 101), 0);
    QString testo;
    EXPECT_EQ(TrovaABPerFDRETipo(segnala, db(), 0, 101, 4, testo), 0);
    EXPECT_FALSE(EliminaAgenteBiologico(segnala, db(), 2));
    EXPECT_EQ(CreaNuovoAgenteBiologico(segnala, db(), QStringLiteral("X"), 4, 2, QStringLiteral("PROP")), 1);
    QStringList testi;
    for (const Segnalazione& s : registro.voci())
        testi.append(s.testo);
    // One report for each call, in calling order, with the function's name as its text. A second
    // message or a silent failure would change this list.
    EXPECT_EQ(testi, (QStringList{QStringLiteral("ElencaAgentiBiologici"), QStringLiteral("CalcolaDannoMax"),
                                  QStringLiteral("ContaABPerFDR"), QStringLiteral("TrovaABPerFDRETipo"),
                                  QStringLiteral("EliminaAgenteBiologico"),
                                  QStringLiteral("CreaNuovoAgenteBiologico")}));
    SqliteSeam::ripristina();
    // Still 375: agent 2 was not deleted and "X" was not added.
    EXPECT_EQ(DbDiretto(db()).intero("SELECT count(*) FROM AGENTIBIOLOGICI"), 375);
}

} // namespace
