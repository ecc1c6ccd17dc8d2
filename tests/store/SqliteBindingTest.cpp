// Binding the library at run time, the bracket of every operation, and opening the database.

#include "OpenAndExec.h"
#include "OperazioneStore.h"
#include "SqliteApi.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Adds one row to LIBRETTO, the table that raccolte() counts, so the count tells whether the
// statement took effect.
const QByteArray kInserimento =
    QByteArrayLiteral("INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) VALUES "
                      "('RaccoltaCompilata 1/1/2024-0:0', '0', 'Prova')");

// Gives each test its own program folder and its own record of reports. The SqliteSeam settings
// are static and outlive a test, so TearDown puts them back; it also checks after each test,
// failing operations included, that no binding is left.
class SqliteBinding : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QFile::exists(cartella.databasePath())); }
    void TearDown() override
    {
        SqliteSeam::ripristina();
        EXPECT_EQ(SqliteSeam::bindingAttivi(), 0) << "an operation kept the library bound";
    }
    // Counts through a connection of its own, opened and closed for each call, so it sees what was
    // committed to the file and not the state of the operation under test.
    qint64 raccolte() { return DbDiretto(cartella.databasePath()).intero("SELECT count(*) FROM LIBRETTO"); }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
};

TEST_F(SqliteBinding, OperationRunsAndReleasesTheLibrary)
{
    EXPECT_EQ(OpenAndExec(registro.segnalatore(), cartella.databasePath(), kInserimento), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(raccolte(), 1);
}

// When loading fails, the title says what could not be loaded and the text names the operation.
TEST_F(SqliteBinding, MissingLibraryIsReportedAndNothingRuns)
{
    SqliteSeam::impostaCandidati({cartella.file(QStringLiteral("nessuna/libsqlite3.so.0"))});
    EXPECT_EQ(OpenAndExec(registro.segnalatore(), cartella.databasePath(), kInserimento), 1);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("Impossibile caricare libsqlite3.so.0"));
    EXPECT_EQ(registro.voci()[0].testo, QStringLiteral("OpenAndExec"));
    EXPECT_EQ(registro.voci()[0].gravita, Gravita::Errore);
    // Undone before the rows are counted, so that the missing library is no longer the only
    // candidate.
    SqliteSeam::ripristina();
    EXPECT_EQ(raccolte(), 0);
}

// Here the library loads but lacks a function, which gives a different title from a missing file.
// The operation's body counts its own runs to show that it was never entered; TearDown checks the
// release.
TEST_F(SqliteBinding, LibraryWithoutAnEntryPointIsReportedAndReleased)
{
    SqliteSeam::impostaCandidati({QStringLiteral(ORVANE_SQLITE_INCOMPLETA)});
    int corpoEseguito = 0;
    const int esito = EseguiOperazione(registro.segnalatore(), cartella.databasePath(),
                                       QStringLiteral("CreaNuovoQuestionario"), [&](Connessione&) {
                                           ++corpoEseguito;
                                           return 0;
                                       });
    EXPECT_EQ(esito, 1);
    EXPECT_EQ(corpoEseguito, 0);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("Impossibile caricare funzioni database"));
    EXPECT_EQ(registro.voci()[0].testo, QStringLiteral("CreaNuovoQuestionario"));
    EXPECT_EQ(registro.voci()[0].gravita, Gravita::Errore);
}

// The result tells which library was taken: the incomplete copy gives the error about functions,
// while the system's would have run the statement and returned 0.
TEST_F(SqliteBinding, ProgramFolderComesBeforeTheSystemSearch)
{
    // An incomplete library beside the program must be the one bound, although the system has
    // a complete one.
    QDir(cartella.path()).mkdir(QStringLiteral("bin"));
    const QString bin = cartella.file(QStringLiteral("bin"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ORVANE_SQLITE_INCOMPLETA), bin + QStringLiteral("/libsqlite3.so.0")));
    SqliteSeam::impostaCartellaProgramma(bin);
    EXPECT_EQ(OpenAndExec(registro.segnalatore(), cartella.databasePath(), kInserimento), 1);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("Impossibile caricare funzioni database"));

    // Without a library there, the system's is found.
    registro.svuota();
    // The second call relies on the search being made again for each operation. The final count of
    // 1 also shows that the first call inserted nothing.
    ASSERT_TRUE(QFile::remove(bin + QStringLiteral("/libsqlite3.so.0")));
    EXPECT_EQ(OpenAndExec(registro.segnalatore(), cartella.databasePath(), kInserimento), 0);
    EXPECT_TRUE(registro.voci().isEmpty());
    EXPECT_EQ(raccolte(), 1);
}

// SQLite's default way of opening creates an absent file, so this holds only while the store opens
// without permission to create.
TEST_F(SqliteBinding, DatabaseThatIsNotThereIsNeverCreated)
{
    const QString manca = cartella.file(QStringLiteral("altro.db"));
    EXPECT_NE(OpenAndExec(registro.segnalatore(), manca, kInserimento), 0);
    EXPECT_FALSE(QFile::exists(manca));
    ASSERT_EQ(registro.voci().size(), 1);
    // Once the library is bound, the operation's name is the title and the details, here the path,
    // go into the text; a loading failure has the name in the text.
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("OpenAndExec"));
    EXPECT_TRUE(registro.voci()[0].testo.contains(manca)) << registro.voci()[0].testo.toStdString();
}

// SQLite accepts a file of zero bytes as an empty database, so that case must fail like the text
// file, which is repeated to well over the 100 bytes of a database header. Comparing the content
// afterwards shows that neither was written to.
TEST_F(SqliteBinding, FilesThatAreNoDatabaseAreReportedAndLeftAlone)
{
    struct Caso
    {
        const char* nome;
        QByteArray contenuto;
    };
    const Caso casi[] = {
        {"empty file", QByteArray()},
        {"text file",
         QByteArrayLiteral("questo non è un database, ma un testo abbastanza lungo da sembrarlo?\n")
             .repeated(20)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Emptied for each case, so that the single report expected below belongs to this one.
        registro.svuota();
        const QString file = cartella.file(QStringLiteral("finto.db"));
        ASSERT_TRUE(orvane::test::writeFile(file, caso.contenuto));
        EXPECT_NE(OpenAndExec(registro.segnalatore(), file, kInserimento), 0);
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_TRUE(registro.voci()[0].testo.contains(file)) << registro.voci()[0].testo.toStdString();
        EXPECT_EQ(orvane::test::readFile(file), caso.contenuto);
    }
}

TEST_F(SqliteBinding, RejectedStatementIsReportedWithSqliteText)
{
    EXPECT_NE(OpenAndExec(registro.segnalatore(), cartella.databasePath(),
                          QByteArrayLiteral("INSERT INTO TABELLA_CHE_NON_CE VALUES (1)")),
              0);
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("OpenAndExec"));
    EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("no such table: TABELLA_CHE_NON_CE")))
        << registro.voci()[0].testo.toStdString();
    EXPECT_EQ(raccolte(), 0);
}

// The first insert is valid and the second names a table that does not exist. The second's error
// code, returned from the inner function, must make inTransazione undo the first, hence no rows at
// the end.
TEST_F(SqliteBinding, FailedTransactionLeavesNothingBehind)
{
    const int esito = EseguiOperazione(
        registro.segnalatore(), cartella.databasePath(), QStringLiteral("Prova"), [&](Connessione& c) {
            return c.inTransazione([&] {
                if (int rc = c.esegui(kInserimento))
                    return rc;
                return c.esegui(QByteArrayLiteral("INSERT INTO NESSUNA VALUES (1)"));
            });
        });
    EXPECT_NE(esito, 0);
    // The error passes through inTransazione and EseguiOperazione on its way out, yet must be
    // reported just once.
    EXPECT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(raccolte(), 0);
}

} // namespace
