// Collections and assessments as the tree lists them, and their creation, renaming and deletion.

#include "Raccolte.h"
#include "ErroriDatabase.h"
#include "Orologio.h"
#include "SalvaValutazione.h"
#include "SqliteApi.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Exercises the store functions that create, rename, list and delete collections and their
// assessments, working on a real SQLite file. The fixture holds the program folder with the
// database and a log of reported failures. Rows are mostly made through the store, then checked
// through its listings and through direct SQL that bypasses it. Later tests provoke failures (a
// refusing trigger, ids too large, no library, no file, a damaged page) and expect an error result
// with a report. The clock and the SQLite loader are replaced through seams, which teardown resets
// so that no test inherits them.
class Raccolte : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // database.
    void SetUp() override { ASSERT_TRUE(QFile::exists(db())); }
    void TearDown() override
    {
        SqliteSeam::ripristina();
        OrologioSeam::libera();
    }
    QString db() const { return cartella.databasePath(); }

    int nuovaRaccolta(const QString& nomeGenerato, const QString& nome)
    {
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns int.
        EXPECT_EQ(CreaNuovaRaccolta(segnala, db(), nomeGenerato, 1234, nome), 0);
        // The store call gives back no id here, so it is read from the table. This holds as long
        // as the new row has the highest id.
        return int(DbDiretto(db()).intero("SELECT max(_id) FROM LIBRETTO"));
    }
    int nuovaValutazione(int raccolta, const std::string& mansione, double maxRisk = 0)
    {
        AssessmentData d;
        d.Mansione = mansione;
        d.MaxRisk = maxRisk;
        int id = 0;
        // The generated name is the same for every assessment made here, so among them the list
        // order depends on the Mansione alone.
        EXPECT_EQ(CreaNuovoQuestionario(segnala, db(), QStringLiteral("ValutazioneCompilata 1/1/2024-0:0"), 0,
                                        d, raccolta, &id),
                  0);
        return id;
    }
    static QStringList etichette(const ElencoVoci& e)
    {
        QStringList l;
        for (const VoceAlbero& v : e.voci)
            l.append(v.etichetta);
        return l;
    }

    ProgramFolder cartella;
    // Must stay above `segnala`: members are initialised in the order of declaration, and
    // `segnala` is made from this log.
    RegistroSegnalazioni registro;
    Segnalatore segnala = registro.segnalatore();
};

TEST(NomiCompilati, DayMonthYearHourMinuteWithoutLeadingZeros)
{
    // The 59 seconds are dropped, not rounded: the name ends in 9:7, not 9:8.
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7, 59), Qt::UTC);
    EXPECT_EQ(NomeRaccoltaCompilata(t), QStringLiteral("RaccoltaCompilata 5/3/2024-9:7"));
    EXPECT_EQ(NomeValutazioneCompilata(QDateTime(QDate(2018, 3, 14), QTime(9, 5), Qt::UTC)),
              QStringLiteral("ValutazioneCompilata 14/3/2018-9:5"));
    // A local time is named by its UTC time.
    const QDateTime roma(QDate(2024, 12, 31), QTime(23, 30), QTimeZone(3600));
    // The zone is a fixed 3600 seconds ahead of UTC, so 23:30 becomes 22:30 and the date stays
    // 31/12.
    EXPECT_EQ(NomeRaccoltaCompilata(roma), QStringLiteral("RaccoltaCompilata 31/12/2024-22:30"));
}

TEST_F(Raccolte, EmptyDatabaseListsNothingAndNewCollectionOnlyNuovaValutazione)
{
    const ElencoVoci raccolte = ElencaRaccolte(segnala, db());
    // Result 0 with an empty list means there is nothing to list; the failure tests below expect a
    // non-zero result with their empty lists.
    EXPECT_EQ(raccolte.esito, 0);
    EXPECT_TRUE(raccolte.voci.isEmpty());

    const int id = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 5/3/2024-9:7"), QStringLiteral("Studio"));
    const ElencoVoci valutazioni = ElencaQuestionari(segnala, db(), id);
    EXPECT_EQ(valutazioni.esito, 0);
    EXPECT_TRUE(valutazioni.voci.isEmpty()) << "the tree adds its own Nuova Valutazione";
    // Also for an id that has no collection.
    const ElencoVoci nessuna = ElencaQuestionari(segnala, db(), 999);
    EXPECT_EQ(nessuna.esito, 0);
    EXPECT_TRUE(nessuna.voci.isEmpty());
    // Neither the empty listings nor the unknown id count as errors, so nothing may be reported to
    // the user.
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Raccolte, CollectionsAreStoredAsTypedAndListedInTreeOrder)
{
    // Fixes both the time that goes into the generated name and the tick count. The negative tick
    // shows below that the sign survives storage.
    OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), -5);
    const QString adesso = NomeRaccoltaCompilata(AdessoUtc());
    // Called directly because the helper passes a tick of 1234, while this row needs the fixed
    // one. It is the first row, so the SQL below finds it as _id 1.
    ASSERT_EQ(
        CreaNuovaRaccolta(segnala, db(), adesso, TickMillisecondi(), QStringLiteral("l'ambulatorio \"Blu\"")),
        0);
    nuovaRaccolta(adesso, QStringLiteral("Ambulatorio"));
    nuovaRaccolta(adesso, QStringLiteral("ambulatorio"));
    nuovaRaccolta(QStringLiteral("RaccoltaCompilata 10/3/2024-9:7"), QStringLiteral("Zeta"));
    // Each of these characters takes two bytes in UTF-8, 254 in all, so a limit counted in bytes
    // instead of characters would show up as a shortened label.
    const QString lungo(127, QChar(0x00E8)); // è
    nuovaRaccolta(adesso, lungo);

    const ElencoVoci e = ElencaRaccolte(segnala, db());
    EXPECT_EQ(e.esito, 0);
    // The generated name decides first ("1" before "5"), then the typed name without regard to
    // case, and "A" before "a" only as the last resort.
    EXPECT_EQ(etichette(e), (QStringList{
                                QStringLiteral("RaccoltaCompilata 10/3/2024-9:7 | Zeta"),
                                QStringLiteral("RaccoltaCompilata 5/3/2024-9:7 | Ambulatorio"),
                                QStringLiteral("RaccoltaCompilata 5/3/2024-9:7 | ambulatorio"),
                                QStringLiteral("RaccoltaCompilata 5/3/2024-9:7 | l'ambulatorio \"Blu\""),
                                QStringLiteral("RaccoltaCompilata 5/3/2024-9:7 | ") + lungo,
                            }));
    for (const VoceAlbero& v : e.voci) {
        EXPECT_EQ(v.tipo, TipoVoce::Raccolta);
        EXPECT_EQ(v.icona, 9);
        EXPECT_EQ(v.iconaSelezionata, 9);
        EXPECT_TRUE(v.haFigli);
    }
    DbDiretto d(db());
    EXPECT_EQ(d.valore("SELECT DataCompilazione FROM LIBRETTO WHERE _id=1").toByteArray(), "-5");
    // The value is kept as text, so a change to an integer column value would fail here even
    // though it reads the same.
    EXPECT_EQ(d.valore("SELECT typeof(DataCompilazione) FROM LIBRETTO WHERE _id=1").toByteArray(), "text");
    EXPECT_EQ(d.valore("SELECT Note FROM LIBRETTO WHERE _id=1").toByteArray(),
              QByteArray("l'ambulatorio \"Blu\""));
    // The long name was created fifth and is also listed fifth. Zeta, created fourth, comes first,
    // so an id must travel with its row and not follow the list position.
    EXPECT_EQ(e.voci[4].id, 5);
}

TEST_F(Raccolte, RenameChangesOnlyTheTypedName)
{
    const int id = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2023-4:5"), QStringLiteral("Prima"));
    // The quote would end an SQL string literal and the rest would run as a statement. The name
    // must come back unchanged, and the listing that follows also needs the table to be there
    // still.
    EXPECT_EQ(RinominaRaccolta(segnala, db(), id, QStringLiteral("Dell'Orto; DROP TABLE LIBRETTO; --")), 0);
    EXPECT_EQ(
        etichette(ElencaRaccolte(segnala, db())),
        QStringList{QStringLiteral("RaccoltaCompilata 1/2/2023-4:5 | Dell'Orto; DROP TABLE LIBRETTO; --")});
    // 1234 is the tick the helper stored at creation; renaming must not touch it.
    EXPECT_EQ(DbDiretto(db()).valore("SELECT DataCompilazione FROM LIBRETTO").toByteArray(), "1234");
    // An id without a row changes nothing and is no failure.
    EXPECT_EQ(RinominaRaccolta(segnala, db(), id + 1, QStringLiteral("Altro")), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Raccolte, AssessmentsListedInTreeOrder)
{
    const int a = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    const int b = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("B"));
    // The ids are 1 for infermiere, 2 for medico and 3 for Cardiologo. Placing medico in the other
    // collection between the two shows that the listing filters by membership.
    nuovaValutazione(a, "infermiere");
    nuovaValutazione(b, "medico");
    nuovaValutazione(a, "Cardiologo");
    const ElencoVoci e = ElencaQuestionari(segnala, db(), a);
    EXPECT_EQ(etichette(e), (QStringList{QStringLiteral("ValutazioneCompilata 1/1/2024-0:0 | Cardiologo"),
                                         QStringLiteral("ValutazioneCompilata 1/1/2024-0:0 | infermiere")}));
    // Listed first but created last, hence id 3.
    EXPECT_EQ(e.voci[0], (VoceAlbero{QStringLiteral("ValutazioneCompilata 1/1/2024-0:0 | Cardiologo"),
                                     TipoVoce::Valutazione, 3, 7, 1, true}));
    EXPECT_EQ(e.voci[1].id, 1);
}

TEST_F(Raccolte, DetailLinesOfAnAssessment)
{
    const int r = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    AssessmentData d;
    d.Ambulatorio = "Sant'Anna";
    d.Mansione = "Medico";
    d.Note = "riga 1\nriga 2";
    // Shown with two decimals, so 2.2857142857 becomes 2.29.
    d.MaxRisk = 2.2857142857;
    int id = 0;
    ASSERT_EQ(CreaNuovoQuestionario(segnala, db(), QStringLiteral("V"), 0, d, r, &id), 0);
    const int vuota = nuovaValutazione(r, "Tecnico");

    // The detail lines carry the id of their assessment, not one of their own, and have no
    // children. The line break in the note stays inside a single label.
    EXPECT_EQ(EspandiQuestionario(segnala, db(), id).voci,
              (QList<VoceAlbero>{
                  {QStringLiteral("Ambulatorio: Sant'Anna"), TipoVoce::Ambulatorio, id, 23, 23, false},
                  {QStringLiteral("Mansione: Medico"), TipoVoce::Mansione, id, 16, 16, false},
                  {QStringLiteral("Note: riga 1\nriga 2"), TipoVoce::Note, id, 20, 20, false},
                  {QStringLiteral("Rischio: 2.29"), TipoVoce::Rischio, id, 15, 15, false},
              }));
    const ElencoVoci zero = EspandiQuestionario(segnala, db(), vuota);
    // Fatal because the next checks index the list. Empty fields still get their line, and a zero
    // risk is written 0.00.
    ASSERT_EQ(zero.voci.size(), 4);
    EXPECT_EQ(zero.voci[0].etichetta, QStringLiteral("Ambulatorio: "));
    EXPECT_EQ(zero.voci[3].etichetta, QStringLiteral("Rischio: 0.00"));
    // No assessment has id 77, so not even lines with empty values may appear.
    EXPECT_TRUE(EspandiQuestionario(segnala, db(), 77).voci.isEmpty());
}

TEST_F(Raccolte, DeletingACollectionTakesItsAssessmentsLinksAndMembershipsOnly)
{
    const int a = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    const int b = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("B"));
    const int qa1 = nuovaValutazione(a, "uno");
    const int qa2 = nuovaValutazione(a, "due");
    const int qb = nuovaValutazione(b, "tre");
    DbDiretto d(db());
    // One link for each assessment, plus one with idQuestionario 0, which belongs to the working
    // set. After collection A is deleted, agents 102 (the other collection's) and 103 (the working
    // link's) must be left.
    d.esegui(QByteArray("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES ") + "(" +
             QByteArray::number(qa1) + ",100,101,1),(" + QByteArray::number(qa2) + ",101,102,1),(" +
             QByteArray::number(qb) + ",102,103,1),(0,103,104,1)");

    EXPECT_EQ(EliminaRaccolta(segnala, db(), a), 0);
    EXPECT_EQ(d.intero("SELECT count(*) FROM LIBRETTO"), 1);
    // With a single row left, group_concat gives just that row's id, so this checks which
    // assessment survived.
    EXPECT_EQ(d.intero("SELECT group_concat(_id) FROM QUESTIONARIO"), qb);
    EXPECT_EQ(
        d.intero("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idLibretto=" + QByteArray::number(a)),
        0);
    // The other collection's links and the working links stay.
    EXPECT_EQ(d.valore("SELECT group_concat(idAgente) FROM LINK_AB_CHECHED ORDER BY idAgente").toByteArray(),
              "102,103");
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Raccolte, DeletingAnAssessmentAndReusingItsId)
{
    const int r = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    nuovaValutazione(r, "uno");
    const int ultimo = nuovaValutazione(r, "due");
    DbDiretto d(db());
    // Gives the doomed assessment a link; without it the later check on the reused id would pass
    // even if deletion left links behind.
    d.esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
             QByteArray::number(ultimo) + ",100,101,1)");

    EXPECT_EQ(EliminaQuestionario(segnala, db(), ultimo), 0);
    EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" +
                       QByteArray::number(ultimo)),
              0);
    EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_AB_CHECHED"), 0);

    // SQLite gives the highest id again; the new assessment has none of the old one's links.
    const int nuovo = nuovaValutazione(r, "tre");
    // The check after this one means something only if the id really is reused.
    EXPECT_EQ(nuovo, ultimo);
    EXPECT_EQ(
        d.intero("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=" + QByteArray::number(nuovo)),
        0);
    // "uno" and "tre" remain; "due" is gone.
    EXPECT_EQ(ElencaQuestionari(segnala, db(), r).voci.size(), 2);
}

TEST_F(Raccolte, FailedDeletionsChangeNothing)
{
    const int r = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    const int q = nuovaValutazione(r, "uno");
    DbDiretto d(db());
    // The trigger used below fires per deleted row, so LINK_AB_CHECHED needs a row for the
    // deletion of the assessment to be refused.
    d.esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
             QByteArray::number(q) + ",100,101,1)");

    // The last statement of each deletion is refused: the earlier ones must be undone with it.
    struct Caso
    {
        const char* nome;
        // The table the last statement deletes from. If the order of the deletions in the store
        // changes, this must follow, or the test no longer covers undoing the earlier ones.
        const char* tabellaUltima;
        std::function<int()> elimina;
    };
    const Caso casi[] = {
        {"EliminaRaccolta", "LIBRETTO", [&] { return EliminaRaccolta(segnala, db(), r); }},
        {"EliminaQuestionario", "LINK_AB_CHECHED", [&] { return EliminaQuestionario(segnala, db(), q); }},
    };
    // Both cases use the same rows: the second relies on the first having left everything in
    // place.
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        registro.svuota();
        // RAISE(ABORT) undoes only the statement that hit it and leaves an open transaction open.
        // The rows removed by earlier statements come back only if the store rolls back.
        d.esegui(QByteArray("CREATE TRIGGER blocco BEFORE DELETE ON ") + caso.tabellaUltima +
                 " BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
        EXPECT_NE(caso.elimina(), 0);
        // Dropped before the checks so that the next case can create a trigger of the same name on
        // its own table.
        d.esegui("DROP TRIGGER blocco");
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_EQ(registro.voci()[0].titolo, QLatin1String(caso.nome));
        EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("bloccato")));
        // Each table held one row before the attempt, so a count of 0 would reveal a deletion that
        // was not undone.
        EXPECT_EQ(d.intero("SELECT count(*) FROM QUESTIONARIO"), 1);
        EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO"), 1);
        EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_AB_CHECHED"), 1);
        EXPECT_EQ(d.intero("SELECT count(*) FROM LIBRETTO"), 1);
    }
}

TEST_F(Raccolte, IdsAnIntCannotHoldAreLeftOutAndNeverGivenToNewRows)
{
    // 4294967297 is 1 in 32 bits: read as an int it would stand for collection 1.
    DbDiretto(db()).esegui(
        "INSERT INTO LIBRETTO (_id, Nome, Note) VALUES (1, 'A', 'Uno'), (4294967297, 'B', 'Alta'); "
        "INSERT INTO QUESTIONARIO (_id, Nome, Mansione) VALUES (2147483647, 'V', 'Ultima'); "
        "INSERT INTO LINK_QUESTIONARIO_LIBRETTO (idLibretto, idQuestionario) VALUES "
        "(4294967297, 2147483647)");
    const ElencoVoci raccolte = ElencaRaccolte(segnala, db());
    // The collection with the large id is left out altogether rather than listed with a shortened
    // id.
    ASSERT_EQ(raccolte.voci.size(), 1);
    EXPECT_EQ(raccolte.voci[0].etichetta, QStringLiteral("A | Uno"));
    EXPECT_EQ(raccolte.voci[0].id, 1);
    const ElencoVoci valutazioni = ElencaQuestionari(segnala, db(), 1);
    EXPECT_EQ(valutazioni.esito, 0);
    EXPECT_TRUE(valutazioni.voci.isEmpty()) << "the assessment with the highest id is not in collection 1";

    // SQLite would give the next rows 4294967298 and 2147483648.
    const QByteArray prima = test::readFile(db());
    // The highest _id present is 4294967297, so the next would be 4294967298, which does not fit
    // in an int.
    EXPECT_NE(CreaNuovaRaccolta(segnala, db(), QStringLiteral("C"), 0, QStringLiteral("Nuova")), 0);
    AssessmentData d;
    // Starts at -1 so that the 0 expected below can only have been written by the failed call.
    int id = -1;
    EXPECT_NE(CreaNuovoQuestionario(segnala, db(), QStringLiteral("V"), 0, d, 1, &id), 0);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(registro.voci().size(), 2);
    EXPECT_EQ(registro.voci()[0].testo,
              QStringLiteral("Il salvataggio non è avvenuto: la nuova riga avrebbe l'id "
                             "4294967298, oltre 2147483647, il massimo che il programma "
                             "gestisce."));
    EXPECT_TRUE(registro.voci()[1].testo.contains(QStringLiteral("l'id 2147483648, oltre 2147483647")));
    // Comparing the whole file shows that neither refused creation left a row or any other change
    // behind.
    EXPECT_EQ(test::readFile(db()), prima);
}

TEST_F(Raccolte, MissingLibraryOrDatabaseListsNothingNotEvenNuovaValutazione)
{
    // Made while the library can still be loaded, so the failures below come from the loader and
    // not from a collection that does not exist.
    const int r = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));

    // With no candidate to load, the library cannot be found even though it is installed.
    SqliteSeam::impostaCandidati({});
    const ElencoVoci senzaLibreria = ElencaQuestionari(segnala, db(), r);
    EXPECT_EQ(senzaLibreria.esito, 1);
    EXPECT_TRUE(senzaLibreria.voci.isEmpty());
    EXPECT_TRUE(ElencaRaccolte(segnala, db()).voci.isEmpty());
    ASSERT_EQ(registro.voci().size(), 2);
    // The title tells what went wrong and the text which operation needed the library, once for
    // each call.
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("Impossibile caricare libsqlite3.so.0"));
    EXPECT_EQ(registro.voci()[0].testo, QStringLiteral("ElencaQuestionari"));
    EXPECT_EQ(registro.voci()[1].testo, QStringLiteral("ElencaRaccolte"));
    // Restored here and not just in teardown: otherwise the next part would fail for lack of the
    // library and never reach the removed file.
    SqliteSeam::ripristina();

    registro.svuota();
    ASSERT_TRUE(QFile::remove(db()));
    const ElencoVoci senzaDatabase = ElencaQuestionari(segnala, db(), r);
    EXPECT_NE(senzaDatabase.esito, 0);
    EXPECT_TRUE(senzaDatabase.voci.isEmpty());
    EXPECT_NE(CreaNuovaRaccolta(segnala, db(), QStringLiteral("R"), 0, QStringLiteral("B")), 0);
    // SQLite can create a file that is not there when it opens it. A failed creation must not
    // leave a new, empty database in place of the lost one.
    EXPECT_FALSE(QFile::exists(db()));
    ASSERT_EQ(registro.voci().size(), 2);
    EXPECT_EQ(registro.voci()[1].titolo, QStringLiteral("CreaNuovaRaccolta"));
    EXPECT_TRUE(registro.voci()[1].testo.contains(db()));
}

// A damaged page of the file. A listing that meets it says so once, naming the database and
// SQLite's own text, and lists nothing: a branch cut short at the damage would pass for a
// complete one, and an empty one for lost data.
struct CasoDanno
{
    // Becomes the end of the test name, so it must be unique and use only letters, digits and
    // underscores.
    const char* nome;
    // Selects the call to make and is also the title expected in the report.
    const char* operazione;
    QByteArray tabella;
    bool ultimaFoglia; // damage the last leaf (rows before it are read first), else the root
};

class DannoLettura : public Raccolte, public ::testing::WithParamInterface<CasoDanno>
{};

TEST_P(DannoLettura, ReportedOnceAndNothingListed)
{
    const CasoDanno& caso = GetParam();
    const int r = nuovaRaccolta(QStringLiteral("R"), QStringLiteral("A"));
    // Enough assessments for several leaf pages.
    for (int i = 0; i < 40; ++i)
        nuovaValutazione(r, "Mansione " + std::to_string(i) + std::string(300, 'x'));
    // The highest id lies in the last leaf of the table, the one damaged for the "details" case,
    // so that lookup must run into the damage.
    const int ultima = int(DbDiretto(db()).intero("SELECT max(_id) FROM QUESTIONARIO"));
    // Done after all rows are written, since the inserts themselves could fail on a damaged page.
    test::DanneggiaPagina(db(), caso.tabella, caso.ultimaFoglia);
    registro.svuota();
    if (caso.ultimaFoglia) {
        // The fixture is what the case says: rows come before the damage does.
        sqlite3* h = nullptr;
        sqlite3_stmt* st = nullptr;
        // Opened read-only with SQLite directly, so this check neither alters the file nor adds a
        // report to the log.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT _id FROM QUESTIONARIO", -1, &st, nullptr), SQLITE_OK);
        int prima = 0;
        int rc = SQLITE_ROW;
        // `rc` keeps the code that ended the loop: SQLITE_DONE would mean the damage was never
        // met.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            ++prima;
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(st);
        sqlite3_close(h);
        EXPECT_GT(prima, 0);
        EXPECT_EQ(rc, SQLITE_CORRUPT);
    }

    ElencoVoci e;
    const QByteArray operazione(caso.operazione);
    if (operazione == "ElencaRaccolte")
        e = ElencaRaccolte(segnala, db());
    else if (operazione == "ElencaQuestionari")
        e = ElencaQuestionari(segnala, db(), r);
    else
        e = EspandiQuestionario(segnala, db(), ultima);

    // The low byte holds the primary code. An extended code such as 779 (11 + 3 * 256) still gives
    // 11, SQLITE_CORRUPT.
    EXPECT_EQ(e.esito & 0xFF, SQLITE_CORRUPT);
    EXPECT_TRUE(e.voci.isEmpty()) << e.voci.size() << " items listed from a damaged file";
    ASSERT_EQ(registro.voci().size(), 1);
    const Segnalazione& s = registro.voci().front();
    EXPECT_EQ(s.titolo, QLatin1String(caso.operazione));
    EXPECT_EQ(s.gravita, Gravita::Errore);
    EXPECT_TRUE(s.testo.contains(db())) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains(FraseErroreSqlite(SQLITE_CORRUPT))) << s.testo.toStdString();
    EXPECT_TRUE(s.testo.contains(QLatin1String("database disk image is malformed"))) << s.testo.toStdString();
}

// ElencaQuestionari appears twice: with the last leaf of QUESTIONARIO damaged it fails after
// reading some rows, with the root of the link table damaged it fails before any.
INSTANTIATE_TEST_SUITE_P(
    Raccolte, DannoLettura,
    ::testing::Values(CasoDanno{"collections", "ElencaRaccolte", "LIBRETTO", false},
                      CasoDanno{"assessmentsCutShort", "ElencaQuestionari", "QUESTIONARIO", true},
                      CasoDanno{"assessmentsAtOnce", "ElencaQuestionari", "LINK_QUESTIONARIO_LIBRETTO",
                                false},
                      CasoDanno{"details", "EspandiQuestionario", "QUESTIONARIO", true}),
    [](const ::testing::TestParamInfo<CasoDanno>& caso) { return std::string(caso.param.nome); });

} // namespace
