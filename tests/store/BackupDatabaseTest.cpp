// Backing up the database and restoring it: a consistent copy while the file is in use, the
// checks that refuse a file that is not a database of the program, and the replacement that
// keeps the previous database.

#include "BackupDatabase.h"
#include "DuplicaValutazione.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "Schema.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::readFile;
using orvane::test::RegistroSegnalazioni;
using orvane::test::writeFile;

namespace {

// Each test works in a program folder of its own, whose database holds one collection noted "In
// uso" and no assessment. Backups made by backupValido hold "Dal backup" instead, so the notes
// alone tell which database is in place after a restore. Errors reach registro through segnala,
// and an empty registro means nothing was reported.
class Backup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(db()));
        // Id 0 asks for a new collection; it is the first one, so it gets _id 1, the id the tests
        // pass later.
        ASSERT_EQ(CreaNuovaRaccolta(segnala, db(), QStringLiteral("R"), 0, QStringLiteral("In uso")), 0);
    }
    QString db() const { return cartella.databasePath(); }
    QString file(const char* nome) const { return cartella.file(QString::fromLatin1(nome)); }
    // A database of the program holding one collection with one assessment.
    QString backupValido(const char* nome = "copia.db")
    {
        const QString percorso = file(nome);
        // QFile::copy does not overwrite, so the name must be free when this is called.
        EXPECT_TRUE(QFile::copy(test::shippedDatabase(), percorso));
        EXPECT_EQ(CreaNuovaRaccolta(segnala, percorso, QStringLiteral("R"), 0, QStringLiteral("Dal backup")),
                  0);
        AssessmentData d;
        d.Mansione = "Medico";
        // Assessment id 0 stores a new assessment, here in collection 1. The backup therefore
        // counts as {1, 1}: one collection, one assessment.
        EXPECT_EQ(SalvaValutazione(segnala, percorso, d, 0, 1), 0);
        return percorso;
    }
    // Notes of the collections in _id order, which makes the lists comparable with the order of
    // insertion.
    QStringList note(const QString& percorso)
    {
        QStringList nomi;
        for (const QVariantList& r :
             DbDiretto(percorso, true).righe("SELECT Note FROM LIBRETTO ORDER BY _id"))
            nomi.append(QString::fromUtf8(r.value(0).toByteArray()));
        return nomi;
    }
    // Sorted by name, so a test can compare the whole folder with a fixed list and notice a
    // leftover journal or temporary file.
    QStringList fileDellaCartella() const { return QDir(cartella.path()).entryList(QDir::Files, QDir::Name); }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    // Built from registro, so it has to stay declared after it: members are initialised in order
    // of declaration.
    Segnalatore segnala = registro.segnalatore();
};

TEST_F(Backup, CopyWhileAnotherConnectionWritesHoldsTheCommittedData)
{
    DbDiretto scrittore(db());
    // BEGIN IMMEDIATE takes SQLite's write lock but still lets others read, so the backup runs
    // beside an open transaction whose row is not committed.
    scrittore.esegui("BEGIN IMMEDIATE; INSERT INTO LIBRETTO (Nome, Note) VALUES ('R', 'Non confermata')");

    // Starts at -1 so that the expected 0 assessments can only come from the call.
    ContenutoDatabase contenuto{-1, -1};
    const QString copia = file("backup.db");
    ASSERT_EQ(BackupDatabase(segnala, db(), copia, &contenuto), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(contenuto, (ContenutoDatabase{1, 0}));
    // The commit comes after the copy: the new row must reach the database, and the copy must stay
    // without it.
    scrittore.esegui("COMMIT");

    const EsameBackup esame = EsaminaBackup(segnala, copia);
    EXPECT_EQ(esame.esito, 0) << esame.motivo.toStdString();
    EXPECT_EQ(note(copia), QStringList{QStringLiteral("In uso")});
    EXPECT_EQ(note(db()), (QStringList{QStringLiteral("In uso"), QStringLiteral("Non confermata")}));
    // Nothing but the database and its copy: no temporary file or journal left.
    EXPECT_EQ(fileDellaCartella(), (QStringList{QStringLiteral("backup.db"), QStringLiteral("orvanedb.db")}));
}

TEST_F(Backup, CopyReplacesAnOlderFileAndCountsWhatItHolds)
{
    const QString copia = file("backup.db");
    // The old destination is plain text, so it has to be replaced as a file and cannot be updated
    // as a database.
    ASSERT_TRUE(writeFile(copia, "versione precedente"));
    AssessmentData d;
    d.Mansione = "Infermiere";
    // Id 0 adds a row each time, so the two equal calls leave two assessments in collection 1.
    ASSERT_EQ(SalvaValutazione(segnala, db(), d, 0, 1), 0);
    ASSERT_EQ(SalvaValutazione(segnala, db(), d, 0, 1), 0);
    // An assessment without a collection is not shown, so it is not counted.
    DbDiretto(db()).esegui("INSERT INTO QUESTIONARIO (Mansione) VALUES ('orfana')");

    ContenutoDatabase contenuto;
    ASSERT_EQ(BackupDatabase(segnala, db(), copia, &contenuto), 0);
    // QUESTIONARIO now has three rows, two in the collection and one orphan; the count is 2, both
    // here and when the copy is examined.
    EXPECT_EQ(contenuto, (ContenutoDatabase{1, 2}));
    EXPECT_EQ(EsaminaBackup(segnala, copia).contenuto, (ContenutoDatabase{1, 2}));
}

TEST_F(Backup, FailedCopiesAreReportedAndLeaveTheDestinationAlone)
{
    // The database itself as destination, and a folder that does not exist.
    const QString altrove = file("manca/backup.db");
    for (const QString& destinazione : {db(), altrove}) {
        SCOPED_TRACE(destinazione.toStdString());
        // Emptied in each round, so the size check sees one report per failure and the check after
        // the loop reads the one for the folder that does not exist.
        registro.svuota();
        const QByteArray prima = readFile(db());
        EXPECT_NE(BackupDatabase(segnala, db(), destinazione), 0);
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("BackupDatabase"));
        // With the database as its own destination, unchanged bytes show that the refusal comes
        // before anything is written.
        EXPECT_EQ(readFile(db()), prima);
    }
    EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("manca")))
        << registro.voci()[0].testo.toStdString();
    EXPECT_FALSE(QFile::exists(altrove));
    EXPECT_EQ(fileDellaCartella(), QStringList{QStringLiteral("orvanedb.db")});
}

// Each case builds a file, which must be refused with the expected reason both when examined and
// when restored, leaving that file and the database in use byte for byte as they were.
TEST_F(Backup, RestoreRefusesFilesThatAreNotDatabasesOfTheProgram)
{
    struct Caso
    {
        const char* nome;
        // Receives the path to create and a valid backup to start from. An ASSERT that fails
        // inside it leaves only the preparation, not the test.
        void (*prepara)(const QString& percorso, const QString& valido);
        // Compared as a prefix, because some reasons go on with text that comes from SQLite.
        QString motivo;
    };
    const QList<Caso> casi = {
        {"text file",
         [](const QString& p, const QString&) { ASSERT_TRUE(writeFile(p, "Valutazione del rischio\n")); },
         QStringLiteral("il file non si apre come database SQLite (")},
        {"truncated database",
         [](const QString& p, const QString& valido) {
             // Keeps the first 5 * 4096 = 20480 bytes, so the start of the file is intact and the
             // refusal has to come from the integrity check.
             ASSERT_TRUE(writeFile(p, readFile(valido).left(5 * 4096)));
         },
         QStringLiteral("il database è danneggiato: il controllo di integrità")},
        {"damaged page",
         [](const QString& p, const QString& valido) {
             // Bytes of the last page overwritten; the schema on the first page stays readable.
             QByteArray byte = readFile(valido);
             // Replaces 64 bytes with 64, so the length stays the same. In a file of 40960 bytes
             // the range would be 36872 to 36935, inside the last 4096 bytes.
             byte.replace(byte.size() - 4096 + 8, 64, QByteArray(64, '\x7f'));
             ASSERT_TRUE(writeFile(p, byte));
         },
         QStringLiteral("il database è danneggiato: il controllo di integrità dà \"")},
        {"other schema",
         [](const QString& p, const QString&) {
             // SQLite takes an empty file for a new, empty database, so the table below is the
             // only thing in it.
             ASSERT_TRUE(writeFile(p, QByteArray()));
             DbDiretto(p).esegui("CREATE TABLE LIBRETTO (_id INTEGER PRIMARY KEY, Nome TEXT)");
         },
         QStringLiteral("manca la tabella android_metadata.")},
        {"column renamed",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // The position in the message counts from 1: _id, idQuestionario, idAgente, fdr, so
             // the renamed column is number 4.
             DbDiretto(p).esegui("ALTER TABLE LINK_AB_CHECHED RENAME COLUMN fdr TO fonte");
         },
         QStringLiteral("la colonna 4 della tabella LINK_AB_CHECHED è \"fonte\" invece di \"fdr\".")},
        {"other user_version",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             DbDiretto(p).esegui("PRAGMA user_version=2");
         },
         QStringLiteral("la versione del formato (user_version) è 2, il programma usa la versione 1.")},
        {"missing file", [](const QString&, const QString&) {}, QStringLiteral("il file non esiste.")},
        // Files made to change what the program does to the data once restored.
        {"trigger",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // Once restored, this trigger would delete all other assessments whenever one is
             // added.
             DbDiretto(p).esegui("CREATE TRIGGER svuota AFTER INSERT ON QUESTIONARIO BEGIN "
                                 "DELETE FROM QUESTIONARIO WHERE _id<>new._id; END");
         },
         QStringLiteral(
             "il database contiene il trigger svuota sulla tabella QUESTIONARIO, che il programma non "
             "crea.")},
        {"view in place of a table, with its trigger",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // The name LIBRETTO still exists but is now a view, and adding a collection through
             // it would empty QUESTIONARIO. A check for the name alone would pass; the reason must
             // list the table, the view and the trigger together.
             DbDiretto(p).esegui("ALTER TABLE LIBRETTO RENAME TO VECCHIO; "
                                 "CREATE VIEW LIBRETTO AS SELECT * FROM VECCHIO; "
                                 "CREATE TRIGGER inserisci INSTEAD OF INSERT ON LIBRETTO BEGIN "
                                 "DELETE FROM QUESTIONARIO; END");
         },
         QStringLiteral(
             "il database contiene la tabella VECCHIO, la vista LIBRETTO e il trigger inserisci sulla "
             "tabella LIBRETTO, che il programma non crea.")},
        {"unknown table",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             DbDiretto(p).esegui("CREATE TABLE ALTRO (x)");
         },
         QStringLiteral("il database contiene la tabella ALTRO, che il programma non crea.")},
        {"index",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // A unique index holds no data of its own, yet it would make a second collection with
             // the same Nome fail.
             DbDiretto(p).esegui("CREATE UNIQUE INDEX unico ON LIBRETTO (Nome)");
         },
         QStringLiteral("il database contiene l'indice unico sulla tabella LIBRETTO, che il programma non "
                        "crea.")},
        {"unknown column",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // ADD COLUMN appends at the end, so the known columns keep their positions and only
             // the surplus one is reported.
             DbDiretto(p).esegui("ALTER TABLE LIBRETTO ADD COLUMN Extra TEXT");
         },
         QStringLiteral("la tabella LIBRETTO ha la colonna in più Extra.")},
        {"a table of the program without one of its columns",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // A valid backup may lack MISURE, as the CREATE here shows by succeeding, but when
             // the table is present it must have its columns. The first one not found, fdr, is
             // named.
             DbDiretto(p).esegui("CREATE TABLE MISURE (_id INTEGER PRIMARY KEY, idQuestionario INTEGER)");
         },
         QStringLiteral("alla tabella MISURE manca la colonna fdr.")},
        {"_id that is not the row id",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // Names and order of the columns are right; only PRIMARY KEY is gone. Without it _id
             // is an ordinary column that SQLite does not fill, so new rows would get NULL as
             // their id.
             DbDiretto(p).esegui("DROP TABLE LINK_AB_CHECHED; CREATE TABLE LINK_AB_CHECHED (_id INTEGER, "
                                 "idQuestionario INTEGER, idAgente INTEGER, fdr INTEGER, Tipo INTEGER)");
         },
         QStringLiteral("la colonna _id della tabella LINK_AB_CHECHED non è la chiave primaria.")},
        {"table without rowid",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // The column has its usual name, so the refusal rests on how the table is stored.
             DbDiretto(p).esegui("DROP TABLE android_metadata; "
                                 "CREATE TABLE android_metadata (locale TEXT PRIMARY KEY) WITHOUT ROWID");
         },
         QStringLiteral("la tabella android_metadata è dichiarata WITHOUT ROWID, a differenza di quelle del "
                        "programma.")},
        {"huge id",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // 4294967297 is 2^32 + 1 and would become 1 in a 32-bit integer, the id of another
             // row. The table has one row, so the UPDATE without WHERE cannot clash.
             DbDiretto(p).esegui("UPDATE LIBRETTO SET _id=4294967297");
         },
         QStringLiteral(
             "la tabella LIBRETTO ha il valore 4294967297 nella colonna _id, fuori dall'intervallo da "
             "1 a 2147483647 che il programma gestisce.")},
        {"reference to a huge id",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // -4294967295 is 1 - 2^32, which also becomes 1 when cut to 32 bits. For a column
             // that refers to another table the range starts at 0, while for _id it starts at 1.
             DbDiretto(p).esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) VALUES "
                                 "(1, -4294967295, 101, 1)");
         },
         QStringLiteral("la tabella LINK_AB_CHECHED ha il valore -4294967295 nella colonna idAgente, fuori "
                        "dall'intervallo da 0 a 2147483647 che il programma gestisce.")},
        {"id 0",
         [](const QString& p, const QString& valido) {
             ASSERT_TRUE(QFile::copy(valido, p));
             // Id 0 gets a reason of its own, since to the program it means an assessment not
             // stored yet.
             DbDiretto(p).esegui("UPDATE QUESTIONARIO SET _id=0");
         },
         QStringLiteral(
             "la tabella QUESTIONARIO ha una riga con _id 0, l'id che il programma riserva a \"Nuova "
             "Valutazione\".")},
    };
    const QString valido = backupValido();
    const QByteArray prima = readFile(db());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString percorso = file("rifiutato.db");
        // The name is used again in every round and QFile::copy refuses an existing target; the
        // case of the file that does not exist also needs it gone.
        QFile::remove(percorso);
        caso.prepara(percorso, valido);
        const QByteArray rifiutato = readFile(percorso);

        const EsameBackup esame = EsaminaBackup(segnala, percorso);
        EXPECT_NE(esame.esito, 0);
        EXPECT_TRUE(esame.motivo.startsWith(caso.motivo)) << esame.motivo.toStdString();
        // Examining must not alter the file, not even to repair it.
        EXPECT_EQ(readFile(percorso), rifiutato);

        registro.svuota();
        EXPECT_NE(RipristinaDatabase(segnala, db(), percorso), 0);
        ASSERT_EQ(registro.voci().size(), 1);
        // The report wraps the very reason EsaminaBackup gave, so the two functions have to apply
        // the same checks.
        EXPECT_EQ(registro.voci()[0].testo,
                  QStringLiteral("Il file \"%1\" non è stato ripristinato: %2").arg(percorso, esame.motivo));
        EXPECT_EQ(readFile(db()), prima);
        // The previous database is set aside only for a restore that goes ahead; a refusal leaves
        // no such copy.
        EXPECT_FALSE(QFile::exists(PercorsoPrimaDelRipristino(db())));
    }
    QFile::remove(file("rifiutato.db"));
    // After all the cases only the valid backup and the database remain, so neither function left
    // working files behind.
    EXPECT_EQ(fileDellaCartella(), (QStringList{QStringLiteral("copia.db"), QStringLiteral("orvanedb.db")}));
}

TEST_F(Backup, RestoreAcceptsTheTablesTheProgramAddsItself)
{
    const QString backup = backupValido();
    {
        DbDiretto diretto(backup);
        // Runs the program's own creation statements, so a table added to TabelleNote is covered
        // here without changing the test.
        for (const gendb::TabellaSchema& t : gendb::TabelleNote())
            diretto.esegui(QByteArray::fromStdString(t.creazione));
        diretto.esegui("INSERT INTO MISURE (idQuestionario, fdr, Descrizione) VALUES (1, 101, 'Guanti')");
    }
    const EsameBackup esame = EsaminaBackup(segnala, backup);
    EXPECT_EQ(esame.esito, 0) << esame.motivo.toStdString();
    EXPECT_EQ(RipristinaDatabase(segnala, db(), backup), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
}

// Each case puts a backup beside its SQLite side files, then checks that examining adds, removes
// and changes nothing in the folder, and that the restored database has the expected rows.
TEST_F(Backup, AJournalOrWalBesideTheBackupIsReadOnACopyAndLeftAlone)
{
    struct Caso
    {
        const char* nome;
        void (*prepara)(const QString& percorso);
        ContenutoDatabase contenuto;
        QStringList note;
    };
    const QStringList dalBackup{QStringLiteral("Dal backup")};
    const QList<Caso> casi = {
        // A file in WAL mode: reading it makes -shm and -wal beside it.
        {"WAL mode",
         [](const QString& p) { DbDiretto(p).valore("PRAGMA journal_mode=WAL"); },
         {1, 1},
         dalBackup},
        // A committed collection still in the -wal only, as a copy taken while the file was in
        // use leaves it: it is part of the backup.
        {"WAL with a commit not yet in the file",
         [](const QString& p) {
             // The pair is copied under other names while the connection is open, because closing
             // the last connection moves the WAL into the database and deletes it. The copies then
             // take the original names, which gives a file whose latest commit is only in its
             // -wal.
             const QString file = p + QStringLiteral(".file"), wal = p + QStringLiteral(".wal");
             {
                 DbDiretto d(p);
                 d.valore("PRAGMA journal_mode=WAL");
                 // Without automatic checkpoints the new row stays in the -wal. If it were ignored
                 // the count would be {1, 1} rather than {2, 1}.
                 d.esegui("PRAGMA wal_autocheckpoint=0; INSERT INTO LIBRETTO (Nome, Note) VALUES ('R', 'Nel "
                          "WAL')");
                 ASSERT_TRUE(QFile::copy(p, file));
                 ASSERT_TRUE(QFile::copy(p + QStringLiteral("-wal"), wal));
             }
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QFile::rename(file, p));
             ASSERT_TRUE(QFile::rename(wal, p + QStringLiteral("-wal")));
         },
         {2, 1},
         {QStringLiteral("Dal backup"), QStringLiteral("Nel WAL")}},
        // Bytes under the journal's name that are no journal: SQLite takes them for a hot journal,
        // which a read-only reader cannot roll back ("attempt to write a readonly database").
        {"garbage journal",
         [](const QString& p) {
             ASSERT_TRUE(writeFile(p + QStringLiteral("-journal"), QByteArray(3000, 'x')));
         },
         {1, 1},
         dalBackup},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString backup = backupValido("accanto.db");
        caso.prepara(backup);
        // Listed after the preparation, so the side files of the case belong to the expected
        // state.
        const QStringList presenti = fileDellaCartella();
        const QByteArray byte = readFile(backup);

        const EsameBackup esame = EsaminaBackup(segnala, backup);
        EXPECT_EQ(esame.esito, 0) << esame.motivo.toStdString();
        EXPECT_EQ(esame.contenuto, caso.contenuto);
        EXPECT_EQ(fileDellaCartella(), presenti);
        EXPECT_EQ(readFile(backup), byte);

        EXPECT_EQ(RipristinaDatabase(segnala, db(), backup), 0);
        EXPECT_TRUE(registro.voci().isEmpty());
        EXPECT_EQ(note(db()), caso.note);
        // The journal mode is stored in the database file, so a backup in WAL mode would carry it
        // over; the restored database must be back in delete mode.
        EXPECT_EQ(DbDiretto(db()).valore("PRAGMA journal_mode").toByteArray(), QByteArray("delete"));
        EXPECT_EQ(readFile(backup), byte);
        // Clears the folder, side files included, so backupValido can use the same name again. The
        // shipped database then takes the place of the restored one.
        for (const QString& f : fileDellaCartella())
            QFile::remove(file(f.toUtf8().constData()));
        ASSERT_TRUE(QFile::copy(test::shippedDatabase(), db()));
    }
}

// When a file is refused and a journal lies beside it, the reason has two parts: why the file was
// refused, and the full name of the journal with the advice to move it. The journal itself stays
// as it was.
TEST_F(Backup, ARefusalNamesTheJournalBesideTheFile)
{
    const QString percorso = file("rifiutato.db");
    ASSERT_TRUE(writeFile(percorso, "Valutazione del rischio\n"));
    ASSERT_TRUE(writeFile(percorso + QStringLiteral("-journal"), QByteArray(3000, 'x')));
    const EsameBackup esame = EsaminaBackup(segnala, percorso);
    EXPECT_NE(esame.esito, 0);
    EXPECT_TRUE(esame.motivo.startsWith(QStringLiteral("il file non si apre come database SQLite (")))
        << esame.motivo.toStdString();
    EXPECT_TRUE(esame.motivo.endsWith(QStringLiteral(" Il file \"%1-journal\" accanto al backup fa parte del "
                                                     "database: se non gli appartiene, spostarlo altrove e "
                                                     "riprovare.")
                                          .arg(percorso)))
        << esame.motivo.toStdString();
    EXPECT_EQ(readFile(percorso + QStringLiteral("-journal")), QByteArray(3000, 'x'));
}

TEST_F(Backup, RestoreKeepsThePreviousDatabaseAndTheRestoredDataWork)
{
    const QString backup = backupValido();
    const QByteArray prima = readFile(db());
    const QByteArray bytesBackup = readFile(backup);

    ContenutoDatabase contenuto;
    ASSERT_EQ(RipristinaDatabase(segnala, db(), backup, &contenuto), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(contenuto, (ContenutoDatabase{1, 1}));
    EXPECT_EQ(note(db()), QStringList{QStringLiteral("Dal backup")});
    // The previous database is kept byte for byte, not rebuilt from its rows.
    EXPECT_EQ(readFile(PercorsoPrimaDelRipristino(db())), prima);
    EXPECT_EQ(readFile(backup), bytesBackup);

    // The restored data take a duplicate like any other.
    int copia = 0;
    // The restored collection and assessment both have id 1; after the duplicate the list holds
    // two entries.
    ASSERT_EQ(DuplicaValutazione(segnala, db(), 1, 1, &copia), 0);
    const ElencoVoci elenco = ElencaQuestionari(segnala, db(), 1);
    EXPECT_EQ(elenco.voci.size(), 2);

    // The kept copy undoes the restore.
    ASSERT_EQ(RipristinaDatabase(segnala, db(), PercorsoPrimaDelRipristino(db())), 0);
    EXPECT_EQ(note(db()), QStringList{QStringLiteral("In uso")});
    // The kept copy is now the database just replaced: one collection, and two assessments because
    // of the duplicate.
    EXPECT_EQ(EsaminaBackup(segnala, PercorsoPrimaDelRipristino(db())).contenuto, (ContenutoDatabase{1, 2}));
    EXPECT_EQ(fileDellaCartella(), (QStringList{QStringLiteral("copia.db"), QStringLiteral("orvanedb.db"),
                                                QStringLiteral("orvanedb.db.prima-del-ripristino")}));
}

// The restore does not block until the writer has finished: it returns an error, and the caller
// has to try again once the transaction is over.
TEST_F(Backup, RestoreWaitsForATransactionOnTheDatabaseToEnd)
{
    const QString backup = backupValido();
    {
        // Another connection in the middle of a write: replacing the file now would lose it.
        DbDiretto scrittore(db());
        scrittore.esegui("BEGIN IMMEDIATE; INSERT INTO LIBRETTO (Nome, Note) VALUES ('R', 'In scrittura')");
        // Makes sure the case is real: the transaction must already have a journal with content on
        // disk when the restore is tried.
        ASSERT_GT(QFileInfo(db() + QStringLiteral("-journal")).size(), 0);
        EXPECT_NE(RipristinaDatabase(segnala, db(), backup), 0);
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("è aperta una transazione")))
            << registro.voci()[0].testo.toStdString();
        scrittore.esegui("COMMIT");
    }
    // The writer's commit succeeded after the refusal, so both collections are there and nothing
    // was set aside.
    EXPECT_EQ(note(db()), (QStringList{QStringLiteral("In uso"), QStringLiteral("In scrittura")}));
    EXPECT_FALSE(QFile::exists(PercorsoPrimaDelRipristino(db())));

    // An empty journal left behind holds nothing and does not stand in the way.
    ASSERT_TRUE(writeFile(db() + QStringLiteral("-journal"), QByteArray()));
    registro.svuota();
    EXPECT_EQ(RipristinaDatabase(segnala, db(), backup), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(note(db()), QStringList{QStringLiteral("Dal backup")});
}

TEST_F(Backup, RestoreWithoutADatabaseKeepsNoCopy)
{
    const QString backup = backupValido();
    // Removed only after the backup is ready. With no database to set aside, the restore still
    // succeeds and creates the file.
    ASSERT_TRUE(QFile::remove(db()));
    EXPECT_EQ(RipristinaDatabase(segnala, db(), backup), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(note(db()), QStringList{QStringLiteral("Dal backup")});
    EXPECT_FALSE(QFile::exists(PercorsoPrimaDelRipristino(db())));
}

TEST_F(Backup, RestoreOfTheDatabaseItselfIsRefused)
{
    const QByteArray prima = readFile(db());
    // Source and destination are the same file, so the call must stop before it moves or
    // overwrites anything; the unchanged bytes and the absence of a kept copy show that it did.
    EXPECT_NE(RipristinaDatabase(segnala, db(), db()), 0);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_TRUE(registro.voci()[0].testo.endsWith(QStringLiteral("è il database in uso.")));
    EXPECT_EQ(readFile(db()), prima);
    EXPECT_FALSE(QFile::exists(PercorsoPrimaDelRipristino(db())));
}

} // namespace
