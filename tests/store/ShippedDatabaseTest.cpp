// The database the build generates: schema, file settings and the agent catalogue.

#include "CsvAgenti.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using orvane::test::DbDiretto;

namespace {

// An expected column: its name and its declared type, spelled as in the schema. It holds bare
// pointers, so the strings must outlive it; they are literals or elements of the static vector in
// colonneQuestionario.
struct Colonna
{
    const char* nome;
    const char* tipo;
};

// Gives the 88 expected columns of QUESTIONARIO in table order: six spelled out, then 82 generated
// from the numbered series and the single fields between them. The table test compares by
// position, so the order of the calls below is part of the expectation.
std::vector<Colonna> colonneQuestionario()
{
    static std::vector<std::string> nomi; // keeps the c_str() of the generated names alive
    // Filled on the first call only. Adding names again would duplicate columns, and growing the
    // vector can move the strings, which would leave pointers handed out earlier dangling.
    if (nomi.empty()) {
        // Numbers from 0: serie("F3_Check", 10) adds F3_Check_0 to F3_Check_9.
        auto serie = [](const char* base, int n) {
            for (int i = 0; i < n; ++i)
                nomi.push_back(std::string(base) + "_" + std::to_string(i));
        };
        serie("FDR_Check", 9);
        serie("FDR_D_Sel", 9);
        serie("FDR_C_Sel", 9);
        nomi.push_back("F1_Sel");
        nomi.push_back("F2_Sel");
        serie("F3_Check", 10);
        serie("F3_Sel", 10);
        serie("F4_Check", 7);
        serie("F4_Sel", 7);
        serie("F5_Check", 5);
        serie("F5_Sel", 5);
        nomi.push_back("F6_Sel");
        serie("F_Value", 6);
        nomi.push_back("MaxRisk");
        nomi.push_back("RiskRange");
    }
    std::vector<Colonna> c = {
        {"_id", "INTEGER"},           {"Nome", "TEXT(64)"},      {"DataCompilazione", "TEXT(16)"},
        {"Ambulatorio", "TEXT(127)"}, {"Mansione", "TEXT(127)"}, {"Note", "TEXT(255)"}};
    for (const std::string& n : nomi) {
        // rfind with position 0 can match only at the start, so it works as a prefix test. The six
        // F_Value columns and MaxRisk are REAL; RiskRange, despite standing next to MaxRisk, is
        // INTEGER.
        const bool reale = n.rfind("F_Value", 0) == 0 || n == "MaxRisk";
        c.push_back({n.c_str(), reale ? "REAL" : "INTEGER"});
    }
    return c;
}

// Opens the generated database anew for each test. A fatal failure in SetUp keeps the test body
// from running, so the bodies can use db without checking it.
class ShippedDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        percorso = orvane::test::shippedDatabase();
        ASSERT_TRUE(QFile::exists(percorso)) << "generated database missing: " << percorso.toStdString();
        db = std::make_unique<DbDiretto>(percorso, true);
    }
    QString percorso;
    std::unique_ptr<DbDiretto> db;
};

// Compares the schema in two passes: first the list of objects in creation order, then the columns
// of each table. Adding, renaming or reordering a table or column in the generated schema means
// changing the list here too.
TEST_F(ShippedDatabase, HoldsExactlyTheSixTablesWithTheirColumnsInOrder)
{
    const std::vector<std::pair<const char*, std::vector<Colonna>>> attese = {
        {"android_metadata", {{"locale", "TEXT"}}},
        {"LIBRETTO",
         {{"_id", "INTEGER"}, {"Nome", "TEXT(64)"}, {"DataCompilazione", "TEXT(16)"}, {"Note", "TEXT(255)"}}},
        {"QUESTIONARIO", colonneQuestionario()},
        {"LINK_QUESTIONARIO_LIBRETTO",
         {{"_id", "INTEGER"},
          {"idLibretto", "INTEGER"},
          {"idQuestionario", "INTEGER"},
          {"Note", "TEXT(255)"}}},
        {"AGENTIBIOLOGICI",
         {{"_id", "INTEGER"},
          {"Nome", "TEXT(128)"},
          {"Tipo", "INTEGER"},
          {"Danno", "INTEGER"},
          {"Note", "TEXT(255)"}}},
        {"LINK_AB_CHECHED",
         {{"_id", "INTEGER"},
          {"idQuestionario", "INTEGER"},
          {"idAgente", "INTEGER"},
          {"fdr", "INTEGER"},
          {"Tipo", "INTEGER"}}},
    };

    // Nothing but the tables: no index, trigger or view.
    const QList<QVariantList> oggetti = db->righe("SELECT type, name FROM sqlite_master ORDER BY rowid");
    // Fatal, because the loop below indexes oggetti by the expected position. An equal count also
    // rules out the objects SQLite adds by itself, such as the automatic index of a UNIQUE column.
    ASSERT_EQ(oggetti.size(), qsizetype(attese.size()));
    for (std::size_t t = 0; t < attese.size(); ++t) {
        EXPECT_EQ(oggetti[qsizetype(t)][0].toByteArray(), "table");
        EXPECT_EQ(oggetti[qsizetype(t)][1].toByteArray(), attese[t].first);
    }

    for (const auto& [tabella, colonne] : attese) {
        SCOPED_TRACE(tabella);
        // Each row of table_info holds cid, name, type, notnull, default value and pk, so r[1] to
        // r[5] are the last five of these.
        const QList<QVariantList> info = db->righe(QByteArray("PRAGMA table_info(") + tabella + ")");
        ASSERT_EQ(info.size(), qsizetype(colonne.size()));
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            const QVariantList& r = info[qsizetype(i)];
            EXPECT_EQ(r[1].toByteArray(), colonne[i].nome) << "column " << i;
            EXPECT_EQ(r[2].toByteArray(), colonne[i].tipo) << colonne[i].nome;
            EXPECT_EQ(r[3].toInt(), 0) << colonne[i].nome << " NOT NULL";
            EXPECT_TRUE(r[4].isNull()) << colonne[i].nome << " DEFAULT";
            // The condition groups as (first column and not android_metadata) ? 1 : 0. Each table
            // but android_metadata has its first column, _id, as primary key. The std::string
            // makes this a comparison of text and not of pointers.
            EXPECT_EQ(r[5].toInt(), i == 0 && std::string(tabella) != "android_metadata" ? 1 : 0)
                << colonne[i].nome;
        }
        EXPECT_EQ(db->intero(QByteArray("SELECT count(*) FROM pragma_foreign_key_list('") + tabella + "')"),
                  0);
    }
    // _id is a plain rowid alias: no AUTOINCREMENT anywhere.
    EXPECT_EQ(db->intero("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%'"), 0);
}

TEST_F(ShippedDatabase, FileSettings)
{
    EXPECT_EQ(db->intero("PRAGMA page_size"), 4096);
    EXPECT_EQ(db->valore("PRAGMA encoding").toByteArray(), "UTF-8");
    EXPECT_EQ(db->intero("PRAGMA auto_vacuum"), 1); // full
    EXPECT_EQ(db->intero("PRAGMA user_version"), 1);
    // Bytes 18 and 19 of the header are 1 for a rollback journal, 2 for WAL.
    const QByteArray testa = orvane::test::readFile(percorso).left(100);
    // Fatal, because the header bytes are indexed below.
    ASSERT_EQ(testa.size(), 100);
    // The length is given because the magic string ends in a NUL that belongs to it: 15 characters
    // and the NUL make 16 bytes.
    EXPECT_EQ(testa.left(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(int(testa[18]), 1);
    EXPECT_EQ(int(testa[19]), 1);
    // A journal left beside the file could be taken by SQLite for an unfinished transaction and
    // rolled back into the database.
    EXPECT_FALSE(QFile::exists(percorso + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(percorso + QStringLiteral(".tmp")));
}

TEST_F(ShippedDatabase, ContentOutsideTheCatalogue)
{
    const QList<QVariantList> locale = db->righe("SELECT * FROM android_metadata");
    ASSERT_EQ(locale.size(), 1);
    EXPECT_EQ(locale[0][0].toByteArray(), "it_IT");
    // The tables for the user's own data start empty; with plain rowid keys, the first row
    // inserted in each without an explicit id gets 1.
    for (const char* tabella : {"LIBRETTO", "QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED"})
        EXPECT_EQ(db->intero(QByteArray("SELECT count(*) FROM ") + tabella), 0) << tabella;
}

// Pins the totals of the catalogue, so a changed agent list needs new figures here as well as new
// bounds in tipoAgente of ScenarioGuasti.cpp.
TEST_F(ShippedDatabase, CatalogueFigures)
{
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI"), 375);
    struct Blocco
    {
        int tipo, primo, ultimo;
    };
    // The four blocks join without gaps and hold 26 + 69 + 151 + 129 = 375 agents, the whole
    // table, so no row can have another Tipo. As _id is unique, the right count between the right
    // minimum and maximum proves that a block is unbroken.
    for (const Blocco& b : {Blocco{4, 1, 26}, Blocco{3, 27, 95}, Blocco{1, 96, 246}, Blocco{2, 247, 375}}) {
        SCOPED_TRACE(b.tipo);
        const QList<QVariantList> r =
            db->righe(QByteArray("SELECT count(*), min(_id), max(_id) FROM AGENTIBIOLOGICI WHERE Tipo=") +
                      QByteArray::number(b.tipo));
        EXPECT_EQ(r[0][0].toInt(), b.ultimo - b.primo + 1);
        EXPECT_EQ(r[0][1].toInt(), b.primo);
        EXPECT_EQ(r[0][2].toInt(), b.ultimo);
    }
    // 268 + 96 + 11 = 375, so these three counts leave no row with another Danno or with NULL.
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Danno=2"), 268);
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Danno=3"), 96);
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Danno=4"), 11);
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Note=''"), 292);
    // Needed besides the count of empty notes, since Note='' is not true for NULL and would pass
    // over such rows.
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Note IS NULL"), 0);
    // A declared column type is only an affinity in SQLite, and a value of another type can still
    // be stored. typeof looks at the stored value, and gives 'null' for a NULL, which is caught
    // here too.
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE typeof(Tipo)<>'integer' OR "
                         "typeof(Danno)<>'integer' OR typeof(Nome)<>'text' OR typeof(Note)<>'text'"),
              0);
}

TEST_F(ShippedDatabase, NonAsciiNamesAreStoredAsUtf8)
{
    // Typographic apostrophe U+2019, "à" and "á" as their UTF-8 bytes; nothing else outside ASCII.
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE instr(Nome, X'E28099') > 0"), 6);
    // Six names match, so ORDER BY settles which comes first. In the literal, a \x escape swallows
    // every hex digit after it: it ends here because "u" is none, but a name going on with a to f
    // would need the literal split.
    EXPECT_EQ(db->valore("SELECT Nome FROM AGENTIBIOLOGICI WHERE instr(Nome, X'E28099') > 0 ORDER BY _id")
                  .toByteArray(),
              QByteArray("Virus dell\xE2\x80\x99uomo B-linfotropico (HBLV-HHV6)"));
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE instr(Nome, X'C3A0') > 0"), 2);
    EXPECT_EQ(db->valore("SELECT Nome FROM AGENTIBIOLOGICI WHERE instr(Nome, X'C3A1') > 0").toByteArray(),
              QByteArray("Sindrome di Gerstmann-Str\xC3\xA1ussler-Scheinker"));
    // The pattern finds names with a character outside the range from space to tilde. The 6, 2 and
    // 1 names above make up the 9, so a stray character in one more name would raise the count.
    EXPECT_EQ(db->intero("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Nome GLOB '*[^ -~]*'"), 9);
}

// Ties each row to the CSV by position: the row at index i must have _id i + 1. Links store agents
// by that id, so a line inserted in the middle of the CSV would shift the id of every agent after
// it.
TEST_F(ShippedDatabase, EveryCatalogueRowIsTheCsvRowOfTheSameRank)
{
    const orvane::gendb::EsitoLettura csv = orvane::gendb::LeggiCatalogo(ORVANE_CATALOGUE_CSV);
    ASSERT_TRUE(csv.errore.empty()) << csv.errore;
    const QList<QVariantList> righe =
        db->righe("SELECT _id, Nome, Tipo, Danno, Note FROM AGENTIBIOLOGICI ORDER BY _id");
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(righe.size(), qsizetype(csv.agenti.size()));
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const orvane::gendb::Agente& a = csv.agenti[std::size_t(i)];
        SCOPED_TRACE(a.nome);
        EXPECT_EQ(righe[i][0].toInt(), i + 1);
        EXPECT_EQ(righe[i][1].toByteArray().toStdString(), a.nome);
        EXPECT_EQ(righe[i][2].toInt(), a.tipo);
        EXPECT_EQ(righe[i][3].toInt(), a.gruppo);
        EXPECT_EQ(righe[i][4].toByteArray().toStdString(), a.note);
    }
    // A few rows spelled out, so that a parser fault shared with the generator still shows.
    EXPECT_EQ(righe[4][1].toByteArray(),
              "Cladophialophora bantiana (gi\xC3\xA0 noto come: Xylohypha bantiana, Cladosporium bantianum o "
              "trichoides)");
    // Indexes count from 0, so this is the agent with _id 375, the end of the last block in
    // CatalogueFigures.
    EXPECT_EQ(righe[374][4].toByteArray(), "(**),D,(d)");
    EXPECT_EQ(righe[0][1].toByteArray(), "Aspergillus fumigatus");
    EXPECT_EQ(righe[0][4].toByteArray(), "A");
}

} // namespace
