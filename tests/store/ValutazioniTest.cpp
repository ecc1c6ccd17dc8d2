// Saving an assessment record as a QUESTIONARIO row and loading it back.

#include "CaricaValutazione.h"
#include "OpenAndExec.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "SqliteApi.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"
#include "ValutazioneDiProva.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Every answer different from its neighbours, so that a field read from the wrong column shows.
AssessmentData recordPieno()
{
    // The texts mix quotes, accents, an en dash, both kinds of line ending and a backslash
    // followed by the letter n, which has to come back as two characters and not as a line break.
    return test::ValutazioneDiProva()
        .identita("Ambulatorio \"Sant'Anna\" di Forlì", "Infermiere/a d'àrea è ò ù – 50%",
                  "prima riga\nseconda riga\r\nterza: \\n non è un a capo")
        .fonti([](int i, int& applicata, int& danno, int& contaminazione) {
            // The two selections run in opposite directions, so swapped columns show up: i = 3
            // gives applicata 1, danno 3, contaminazione 0, while i = 8 gives 0, 0 and 3.
            applicata = i % 2;
            danno = i % 4;
            contaminazione = 3 - i % 4;
        })
        .f3([](int i, int& spuntato, int& scelta) {
            // The tick starts at 1 for even i, opposite to applicata above, and the choice grows
            // by one every five entries: i = 5 gives tick 0 and choice 1, i = 9 gives 0 and 1.
            spuntato = (i + 1) % 2;
            scelta = i / 5;
        })
        .f5([](int i, int& spuntato, int& scelta) {
            // Tick and choice are complementary here, so reading one in place of the other gives
            // the wrong value at every index.
            spuntato = (i + 1) % 2;
            scelta = i % 2;
        })
        .calcolati({0.0, 0.5, 1.0, 0.5, 1.0, 0.0}, 2.2857142857, 2);
}

// gtest builds a new fixture object for each test, so rows and reports never carry over from one
// test to the next and the first assessment saved gets id 1. The tests act through the store's
// functions and check the result through DbDiretto, which does not share the store's binding.
class Questionari : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(db()));
        // An assessment is saved into a collection, so one must exist first. The value of raccolta
        // below relies on this being the first collection created in the database.
        ASSERT_EQ(CreaNuovaRaccolta(segnala, db(), QStringLiteral("R"), 0, QStringLiteral("Raccolta")), 0);
    }
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test body early, so a test may replace the
        // library candidates or fix the clock without undoing it on each way out.
        SqliteSeam::ripristina();
        OrologioSeam::libera();
    }
    QString db() const { return cartella.databasePath(); }
    static QByteArray n(qint64 v) { return QByteArray::number(v); }

    // With idModificato 0 the record is saved as a new assessment; another value names the
    // assessment being edited. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value, so a failed save is recorded as a failure and the caller goes
    // on with the id it got.
    int salva(const AssessmentData& d, int idModificato = 0)
    {
        int id = 0;
        EXPECT_EQ(SalvaValutazione(segnala, db(), d, idModificato, raccolta, &id), 0);
        return id;
    }
    // Writes a link row directly, without the store. The questionnaire id 0 holds the working
    // links, those of the assessment being compiled, which a save then hands over to the new id.
    void collega(int idQuestionario, int idAgente, int fdr, int tipo)
    {
        DbDiretto(db()).esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                               n(idQuestionario) + "," + n(idAgente) + "," + n(fdr) + "," + n(tipo) + ")");
    }
    QList<QVariantList> collegamenti(int idQuestionario)
    {
        // Ordered by agent, so that expected lists can be written in agent order whatever the
        // order of insertion.
        return DbDiretto(db()).righe("SELECT idAgente, fdr, Tipo FROM LINK_AB_CHECHED WHERE idQuestionario=" +
                                     n(idQuestionario) + " ORDER BY idAgente");
    }

    ProgramFolder cartella;
    // Must stay declared before segnala: the callback keeps a pointer to this recorder, so the
    // recorder has to be built first and destroyed last.
    RegistroSegnalazioni registro;
    Segnalatore segnala = registro.segnalatore();
    const int raccolta = 1;
};

TEST_F(Questionari, SavedRowHoldsEveryValueInItsColumn)
{
    // Fixes both values that depend on the moment of saving: the date and time appear in Nome, the
    // number in DataCompilazione.
    OrologioSeam::fissa(QDateTime(QDate(2018, 3, 14), QTime(9, 5, 30), Qt::UTC), -123456);
    const AssessmentData d = recordPieno();
    const int id = salva(d);
    ASSERT_EQ(id, 1);
    EXPECT_TRUE(registro.voci().isEmpty());

    DbDiretto diretto(db());
    // The typeof columns check how SQLite stored the values. Comparing the values alone would not
    // tell, since a QVariant holding the integer 2 equals one holding 2.0.
    const QList<QVariantList> r =
        diretto.righe("SELECT Nome, DataCompilazione, Ambulatorio, Mansione, Note, "
                      "FDR_Check_1, FDR_D_Sel_3, FDR_C_Sel_8, F1_Sel, F2_Sel, F3_Check_9, "
                      "F3_Sel_5, F4_Sel_2, F5_Check_0, F5_Sel_1, F6_Sel, F_Value_1, "
                      "F_Value_3, MaxRisk, RiskRange, typeof(MaxRisk), typeof(F6_Sel), "
                      "typeof(DataCompilazione) FROM QUESTIONARIO");
    ASSERT_EQ(r.size(), 1);
    // Follows the order of the SELECT. Day, month, hour and minute carry no leading zeros and the
    // seconds are dropped, so 09:05:30 on 14 March gives 14/3/2018-9:5. Column numbers count from
    // 0: F_Value_1 is the second calculated value, 0.5. The risk 2.2857142857 is stored rounded to
    // 2.29.
    const QVariantList atteso = {QByteArray("ValutazioneCompilata 14/3/2018-9:5"),
                                 QByteArray("-123456"),
                                 QByteArray::fromStdString(d.Ambulatorio),
                                 QByteArray::fromStdString(d.Mansione),
                                 QByteArray::fromStdString(d.Note),
                                 qint64(1),
                                 qint64(3),
                                 qint64(3 - 8 % 4),
                                 qint64(2),
                                 qint64(1),
                                 qint64(0),
                                 qint64(1),
                                 qint64(2),
                                 qint64(1),
                                 qint64(1),
                                 qint64(1),
                                 0.5,
                                 0.5,
                                 2.29,
                                 qint64(2),
                                 QByteArray("real"),
                                 QByteArray("integer"),
                                 QByteArray("text")};
    EXPECT_EQ(r[0], atteso);
    // The save also adds one membership row, which ties the assessment to its collection and
    // leaves Note NULL.
    EXPECT_EQ(diretto.righe("SELECT idLibretto, idQuestionario, Note FROM LINK_QUESTIONARIO_LIBRETTO"),
              (QList<QVariantList>{{qint64(raccolta), qint64(id), QVariant()}}));
}

TEST_F(Questionari, LoadingGivesBackTheSavedRecordWithTwoDecimals)
{
    AssessmentData d = recordPieno();
    const int id = salva(d);
    AssessmentData letto;
    EXPECT_EQ(FromRecordToStruct(segnala, db(), letto, id), 0);
    EXPECT_DOUBLE_EQ(letto.MaxRisk, 2.29);
    // Only the risk loses digits on the way. The other calculated values, 0, 0.5 and 1, fit in two
    // decimals, so the rest of the record must match exactly.
    d.MaxRisk = 2.29;
    EXPECT_TRUE(letto == d);

    // Saving the loaded record again reproduces every answer.
    const int copia = salva(letto);
    // Rounding 2.29 again gives 2.29, so a second round trip must change nothing at all.
    AssessmentData riletto;
    FromRecordToStruct(segnala, db(), riletto, copia);
    EXPECT_TRUE(riletto == letto);
}

TEST_F(Questionari, TextsAtTheInputLimitsComeBackWhole)
{
    AssessmentData d;
    // These 126 characters take 252 bytes in UTF-8, so a limit counted in bytes would cut them.
    // The quotes in the next two texts would end an SQL string early if they were not escaped or
    // bound.
    d.Ambulatorio = QString(126, QChar(0x00E0)).toStdString(); // à
    d.Mansione = std::string(125, 'm') + "'";
    d.Note = QString(253, QLatin1Char('"')).toStdString() + "\n";
    AssessmentData letto;
    FromRecordToStruct(segnala, db(), letto, salva(d));
    EXPECT_EQ(letto.Ambulatorio, d.Ambulatorio);
    EXPECT_EQ(letto.Mansione, d.Mansione);
    EXPECT_EQ(letto.Note, d.Note);
}

TEST_F(Questionari, LongerTextsAreCutToTheRecordLimitsInCharacters)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // The first text has 126 letters, the emoji and two more letters. The limit of 127 characters
    // falls just after the emoji; counted in UTF-16 units it would fall in the middle of its
    // surrogate pair. The row is written directly because its texts exceed what the record holds.
    DbDiretto(db()).eseguiConByte(
        "INSERT INTO QUESTIONARIO (_id, Ambulatorio, Mansione, Note) VALUES (9, ?, ?, ?)",
        {(QString(126, QLatin1Char('a')) + emoji + QStringLiteral("zz")).toUtf8(),
         QString(200, QChar(0x00E8)).toUtf8(), QByteArray(300, 'n')});
    AssessmentData letto;
    FromRecordToStruct(segnala, db(), letto, 9);
    EXPECT_EQ(QString::fromStdString(letto.Ambulatorio), QString(126, QLatin1Char('a')) + emoji);
    EXPECT_EQ(QString::fromStdString(letto.Mansione), QString(127, QChar(0x00E8)));
    EXPECT_EQ(letto.Note, std::string(255, 'n'));
}

TEST_F(Questionari, OlderSingleByteRowsAndNullColumns)
{
    // Windows-1252 bytes, as the older program stored them; every number left NULL.
    DbDiretto(db()).eseguiConByte(
        "INSERT INTO QUESTIONARIO (_id, Nome, Ambulatorio, Mansione) VALUES (4, ?, ?, ?)",
        {QByteArray("Vecchia"),
         QByteArray("Citt\xE0 dell\x92"
                    "Aquila"),
         QByteArray("Caposala \x80 50")});
    DbDiretto(db()).esegui(
        "INSERT INTO LINK_QUESTIONARIO_LIBRETTO (idLibretto, idQuestionario) VALUES (1, 4)");
    // Starts from a full record, so a NULL column that was skipped instead of read as 0 or as
    // empty text would leave an old answer behind.
    AssessmentData letto = recordPieno();
    EXPECT_EQ(FromRecordToStruct(segnala, db(), letto, 4), 0);
    EXPECT_EQ(letto.Ambulatorio, "Città dell’Aquila");
    EXPECT_EQ(letto.Mansione, "Caposala € 50");
    EXPECT_EQ(letto.Note, "");
    AssessmentData atteso;
    atteso.Ambulatorio = letto.Ambulatorio;
    atteso.Mansione = letto.Mansione;
    EXPECT_TRUE(letto == atteso) << "NULL numbers must read as 0";

    // The lists have to decode the single-byte texts as the load does. The label joins Nome and
    // Mansione.
    EXPECT_EQ(ElencaQuestionari(segnala, db(), 1).voci.value(0).etichetta,
              QStringLiteral("Vecchia | Caposala € 50"));
    EXPECT_EQ(EspandiQuestionario(segnala, db(), 4).voci.value(0).etichetta,
              QString::fromUtf8("Ambulatorio: Città dell’Aquila"));
}

TEST_F(Questionari, UnknownIdOrUnreadableDatabaseLeavesTheRecordUntouched)
{
    const AssessmentData prima = recordPieno();
    AssessmentData d = prima;
    // Starts as true, so the check below proves that the load cleared it.
    bool trovata = true;
    // An id that does not exist is no error: the result is 0, nothing is reported, and only
    // trovata tells the caller that the record was not filled.
    EXPECT_EQ(FromRecordToStruct(segnala, db(), d, 42, &trovata), 0);
    EXPECT_FALSE(trovata);
    EXPECT_TRUE(d == prima);
    EXPECT_TRUE(registro.voci().isEmpty());

    // A database that cannot be opened is an error instead, with a nonzero result and a single
    // report.
    EXPECT_NE(FromRecordToStruct(segnala, cartella.file(QStringLiteral("manca.db")), d, 1), 0);
    EXPECT_TRUE(d == prima);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("FromRecordToStruct"));

    // An empty candidate list leaves the store with no SQLite library to load, which gives the
    // result 1. TearDown puts the list back.
    SqliteSeam::impostaCandidati({});
    EXPECT_EQ(FromRecordToStruct(segnala, db(), d, 1), 1);
    EXPECT_TRUE(d == prima);
}

TEST_F(Questionari, SameMinuteSameNameDifferentIds)
{
    // With the clock held still both saves build the same Nome, so the name cannot serve as a key:
    // only the id tells the two rows apart.
    OrologioSeam::fissa(QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC), 1);
    AssessmentData d;
    d.Mansione = "A";
    const int primo = salva(d);
    const int secondo = salva(d);
    EXPECT_NE(primo, secondo);
    EXPECT_EQ(DbDiretto(db()).valore("SELECT count(DISTINCT Nome) FROM QUESTIONARIO").toInt(), 1);
}

// The edited version stays, read-only and out of the collection, as the earlier revision with
// its own links; the new one gets a new id and exactly the working links.
TEST_F(Questionari, EditingTheNewestKeepsItAsTheEarlierVersion)
{
    AssessmentData d;
    d.Mansione = "Medico";
    salva(d);
    const int ultimo = salva(d);
    collega(ultimo, 100, 101, 1);
    collega(ultimo, 300, 105, 2);
    // A link of an assessment that is not being edited, which must still be there at the end.
    collega(1, 200, 101, 1);

    // What the wizard does at launch: drop the working links, copy the assessment's to id 0;
    // then the agent dialog ticks one more.
    ASSERT_EQ(EliminaLinkABDalQuestionario(segnala, db(), 0), 0);
    ASSERT_EQ(OpenAndExec(segnala, db(),
                          "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,tipo) SELECT "
                          "'0',idAgente,fdr,tipo FROM LINK_AB_CHECHED WHERE (idQuestionario=" +
                              n(ultimo) + ")"),
              0);
    collega(0, 150, 101, 1);

    d.Mansione = "Medico di base";
    // The working links are now agents 100 and 300, copied, and 150, just ticked. The save moves
    // these three to the new id 3, while id 2 keeps its own two and id 0 ends up empty.
    const int nuovo = salva(d, ultimo);
    ASSERT_EQ(nuovo, ultimo + 1);
    EXPECT_EQ(collegamenti(nuovo), (QList<QVariantList>{{qint64(100), qint64(101), qint64(1)},
                                                        {qint64(150), qint64(101), qint64(1)},
                                                        {qint64(300), qint64(105), qint64(2)}}));
    EXPECT_EQ(collegamenti(ultimo), (QList<QVariantList>{{qint64(100), qint64(101), qint64(1)},
                                                         {qint64(300), qint64(105), qint64(2)}}));
    EXPECT_TRUE(collegamenti(0).isEmpty());
    EXPECT_EQ(collegamenti(1).size(), 1);
    DbDiretto diretto(db());
    const QByteArray membri = "SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=";
    EXPECT_EQ(diretto.intero(membri + n(ultimo)), 0);
    EXPECT_EQ(diretto.intero(membri + n(nuovo)), 1);
    EXPECT_EQ(diretto.valore("SELECT Mansione FROM QUESTIONARIO WHERE _id=" + n(ultimo)).toByteArray(),
              "Medico");
    EXPECT_EQ(diretto.valore("SELECT Mansione FROM QUESTIONARIO WHERE _id=" + n(nuovo)).toByteArray(),
              "Medico di base");
    // An assessment saved as new has no predecessor and number 0. The edited one points to id 2
    // and takes the next number, 1.
    EXPECT_EQ(
        diretto.righe("SELECT idQuestionario, idPrecedente, Numero FROM REVISIONI ORDER BY idQuestionario"),
        (QList<QVariantList>{{qint64(1), qint64(0), qint64(0)},
                             {qint64(ultimo), qint64(0), qint64(0)},
                             {qint64(nuovo), qint64(ultimo), qint64(1)}}));
    EXPECT_TRUE(registro.voci().isEmpty());
}

// The collection lists the new version only; the old row stays as its earlier version, and
// deleting the assessment deletes both.
TEST_F(Questionari, EditingAnOlderOneMovesItToANewId)
{
    AssessmentData d;
    d.Mansione = "Primo";
    const int vecchio = salva(d);
    salva(d);
    collega(vecchio, 100, 101, 1);
    collega(0, 100, 101, 1);
    const int nuovo = salva(d, vecchio);
    EXPECT_EQ(nuovo, 3);
    DbDiretto diretto(db());
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM QUESTIONARIO WHERE _id=" + n(vecchio)), 1);
    EXPECT_EQ(
        diretto.intero("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" + n(vecchio)),
        0);
    EXPECT_EQ(collegamenti(vecchio).size(), 1);
    EXPECT_EQ(collegamenti(nuovo).size(), 1);
    // Three rows exist, but id 1 has left the collection, so the list shows ids 2 and 3.
    EXPECT_EQ(ElencaQuestionari(segnala, db(), raccolta).voci.size(), 2);

    ASSERT_EQ(EliminaQuestionario(segnala, db(), nuovo), 0);
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM QUESTIONARIO WHERE _id IN (" + n(vecchio) + "," +
                             n(nuovo) + ")"),
              0);
    EXPECT_TRUE(collegamenti(vecchio).isEmpty());
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM REVISIONI WHERE idQuestionario IN (" + n(vecchio) + "," +
                             n(nuovo) + ")"),
              0);
}

TEST_F(Questionari, FailedSaveOfAnEditedAssessmentChangesNothing)
{
    AssessmentData d = recordPieno();
    const int id = salva(d);
    collega(id, 100, 101, 1);
    collega(0, 100, 101, 1);
    collega(0, 101, 102, 1);
    DbDiretto diretto(db());
    // Copies the full content of the four tables, ids and working links included, so that any row
    // added, lost or changed by a failed save shows in the comparison.
    auto istantanea = [&] {
        QList<QVariantList> tutto;
        for (const char* t : {"QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED", "LIBRETTO"})
            tutto += diretto.righe(QByteArray("SELECT * FROM ") + t + " ORDER BY _id");
        return tutto;
    };
    const QList<QVariantList> prima = istantanea();

    // The insert itself refused, then the membership row refused after the insert went through.
    for (const char* tabella : {"QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO"}) {
        SCOPED_TRACE(tabella);
        registro.svuota();
        // The trigger makes SQLite refuse the insert with a known text, which must then appear in
        // the report. In the second pass the questionnaire row has already gone in, so the
        // unchanged tables prove that the whole save was rolled back.
        diretto.esegui(QByteArray("CREATE TRIGGER blocco BEFORE INSERT ON ") + tabella +
                       " BEGIN SELECT RAISE(ABORT, 'inserimento bloccato'); END");
        d.Mansione = "modificata";
        // Starts at -1 to show that a failed save sets the id to 0 and does not just leave it
        // alone.
        int nuovoId = -1;
        EXPECT_NE(SalvaValutazione(segnala, db(), d, id, raccolta, &nuovoId), 0);
        EXPECT_EQ(nuovoId, 0);
        // Dropped in each pass, since the next one creates a trigger with the same name.
        diretto.esegui("DROP TRIGGER blocco");
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("CreaNuovoQuestionario"));
        EXPECT_EQ(registro.voci()[0].gravita, Gravita::Errore);
        EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("inserimento bloccato")))
            << registro.voci()[0].testo.toStdString();
        EXPECT_EQ(istantanea(), prima);
    }
}

TEST_F(Questionari, RemovingWorkingLinksTouchesNoOtherAssessment)
{
    collega(0, 1, 101, 4);
    collega(0, 2, 109, 4);
    // Same agent, source and type as the first working link, so only the questionnaire id can tell
    // them apart.
    collega(7, 1, 101, 4);
    EXPECT_EQ(EliminaLinkABDalQuestionario(segnala, db(), 0), 0);
    EXPECT_TRUE(collegamenti(0).isEmpty());
    EXPECT_EQ(collegamenti(7).size(), 1);
}

TEST_F(Questionari, SaveWithoutLibraryReportsAndStoresNothing)
{
    SqliteSeam::impostaCandidati({});
    AssessmentData d;
    d.Mansione = "X";
    // Without the library the report carries just the name of the operation as its text, and the
    // save returns 1.
    EXPECT_EQ(SalvaValutazione(segnala, db(), d, 0, raccolta), 1);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].testo, QStringLiteral("CreaNuovoQuestionario"));
    SqliteSeam::ripristina();
    EXPECT_EQ(DbDiretto(db()).intero("SELECT count(*) FROM QUESTIONARIO"), 0);
}

TEST_F(Questionari, ADamagedPageIsReportedOnceAndTheRecordStaysAsItWas)
{
    AssessmentData salvata = recordPieno();
    // Differs from the Mansione of recordPieno, so below a record loaded from the file cannot be
    // mistaken for the one left untouched.
    salvata.Mansione = "salvata";
    const int id = salva(salvata);
    bool trovata = false;
    AssessmentData d;
    EXPECT_EQ(FromRecordToStruct(segnala, db(), d, id, &trovata), 0);
    EXPECT_TRUE(trovata);
    EXPECT_EQ(d.Mansione, "salvata");

    // Passing false damages the root page of the table, through which every lookup by id has to
    // go.
    test::DanneggiaPagina(db(), "QUESTIONARIO", false);
    const AssessmentData prima = recordPieno();
    d = prima;
    // The low byte of an SQLite result is the primary code. An extended code such as 779 is 11 + 3
    // * 256, and masking it leaves 11, SQLITE_CORRUPT.
    EXPECT_EQ(FromRecordToStruct(segnala, db(), d, id, &trovata) & 0xFF, SQLITE_CORRUPT);
    EXPECT_FALSE(trovata);
    EXPECT_TRUE(d == prima);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("FromRecordToStruct"));
    EXPECT_TRUE(registro.voci()[0].testo.contains(db()));
    EXPECT_TRUE(registro.voci()[0].testo.contains(QLatin1String("database disk image is malformed")));
}

// Another program that holds the file for a moment (a reader between its statements, or a
// writer) makes a save wait, not fail.
TEST_F(Questionari, ASaveWaitsForALockHeldForAMoment)
{
    // In the first case the SELECT takes a shared lock that the open transaction keeps until
    // COMMIT; in the second the lock is exclusive from the start.
    for (const char* blocco : {"BEGIN; SELECT count(*) FROM QUESTIONARIO;", "BEGIN EXCLUSIVE;"}) {
        SCOPED_TRACE(blocco);
        std::promise<void> preso;
        std::thread altro([&] {
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(db()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            EXPECT_EQ(sqlite3_exec(h, blocco, nullptr, nullptr, nullptr), SQLITE_OK);
            // Signals only once the lock is held. Without this the save could finish before the
            // other connection had locked anything, and the test would prove nothing.
            preso.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        preso.get_future().wait();
        EXPECT_NE(salva(recordPieno()), 0);
        // The thread uses blocco and preso of this pass, so it must end before they go out of
        // scope; destroying a thread not yet joined would also terminate the program.
        altro.join();
        EXPECT_TRUE(registro.voci().isEmpty());
    }
    // One row for each kind of lock: neither save was lost or stored twice.
    EXPECT_EQ(DbDiretto(db()).intero("SELECT count(*) FROM QUESTIONARIO"), 2);
}

} // namespace
