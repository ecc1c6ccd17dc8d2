/*
 * Checks how the program's paths follow from the place of its executable and how the user's files
 * are prepared from them. The first tests pass plain path strings; the fixture builds a real
 * prefix on disk, because the installed layout is told apart by the share folder found there. The
 * path loader runs first and fills the context and the name of the pristine database, and the
 * preparation step then takes both. The installed case takes its expected user folders from
 * XDG_DATA_HOME and XDG_CONFIG_HOME, so these have to be set for the run.
 */
#include "AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;

TEST(AppContext, PathsAreBuiltBesideTheProgramFile)
{
    AppContext c;
    CaricaPercorsi(c, QStringLiteral("/opt/Valutazione/orvane"));
    EXPECT_EQ(c.programFolder, QStringLiteral("/opt/Valutazione"));
    EXPECT_EQ(c.databasePath, QStringLiteral("/opt/Valutazione/orvanedb.db"));
    EXPECT_EQ(c.settingsPath, QStringLiteral("/opt/Valutazione/orvanedb.ini"));
    EXPECT_EQ(c.reportStem, QStringLiteral("/opt/Valutazione/_emplate"));
    EXPECT_EQ(c.helpPath, QStringLiteral("/opt/Valutazione/orvane.qhc"));
}

TEST(AppContext, ProgramInTheRootFolderGivesAnEmptyFolder)
{
    AppContext c;
    CaricaPercorsi(c, QStringLiteral("/orvane"));
    // The folder is what stands before the last slash, which for "/orvane" is nothing; joining
    // "/orvanedb.db" to that still gives an absolute path.
    EXPECT_EQ(c.programFolder, QString());
    EXPECT_EQ(c.databasePath, QStringLiteral("/orvanedb.db"));
}

TEST(AppContext, LongFoldersAreKeptWhole)
{
    AppContext c;
    // With its slash the folder is 401 characters long, so the database path has to come out at
    // 413, with nothing cut.
    const QString deep = QStringLiteral("/") + QString(400, QLatin1Char('d'));
    CaricaPercorsi(c, deep + QStringLiteral("/orvane"));
    EXPECT_EQ(c.databasePath, deep + QStringLiteral("/orvanedb.db"));
}

TEST(AppContext, NamesAreTheProductName)
{
    AppContext c;
    CaricaNomi(c);
    EXPECT_EQ(c.windowTitle, QStringLiteral("Orvane"));
    EXPECT_EQ(c.windowClass, QStringLiteral("ORVANE"));
}

// A prefix laid out as `cmake --install` lays it out: the program in bin/, its files in share/orvane/.
class Installazione : public ::testing::Test
{
protected:
    // The folders come before the files, since QFile makes no missing folder. A failed ASSERT here
    // also keeps gtest from running the body of the test.
    void SetUp() override
    {
        ASSERT_TRUE(prefisso.isValid());
        ASSERT_TRUE(QDir().mkpath(prefisso.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(dati()));
        ASSERT_TRUE(scrivi(prefisso.filePath(QStringLiteral("bin/orvane")), "programma"));
        ASSERT_TRUE(scrivi(dati() + QStringLiteral("/orvanedb.db"), "database iniziale"));
    }
    // WriteOnly empties a file that exists, so a second call replaces the content; the test of a
    // later start uses this to put the user's own data in the database.
    static bool scrivi(const QString& percorso, const QByteArray& byte)
    {
        QFile f(percorso);
        return f.open(QIODevice::WriteOnly) && f.write(byte) == byte.size();
    }
    // A file that cannot be read gives the same empty array as an empty file, so the tests compare
    // with text that is not empty.
    static QByteArray leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString dati() const { return prefisso.filePath(QStringLiteral("share/orvane")); }
    QString programma() const { return prefisso.filePath(QStringLiteral("bin/orvane")); }

    // Each test has its own prefix, removed with the fixture, so one test may delete share/orvane
    // without touching the next.
    QTemporaryDir prefisso;
};

TEST_F(Installazione, TheProgramsFilesAreReadFromTheShareFolderAndTheUsersGoToTheXdgFolders)
{
    AppContext c;
    QString pristino;
    CaricaPercorsiDelProgramma(c, programma(), &pristino);
    const QString casaDati = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/orvane");
    const QString casaImpostazioni = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/orvane");
    EXPECT_EQ(c.programFolder, dati());
    EXPECT_EQ(c.helpPath, dati() + QStringLiteral("/orvane.qhc"));
    EXPECT_EQ(pristino, dati() + QStringLiteral("/orvanedb.db"));
    EXPECT_EQ(c.userFolder, casaDati);
    EXPECT_EQ(c.databasePath, casaDati + QStringLiteral("/orvanedb.db"));
    EXPECT_EQ(c.reportStem, casaDati + QStringLiteral("/_emplate"));
    EXPECT_EQ(c.settingsPath, casaImpostazioni + QStringLiteral("/orvanedb.ini"));
    EXPECT_EQ(c.documentsFolder, QDir::homePath());

    // The first start makes the folders and the user's database from the pristine one, for the
    // user alone; a later start keeps what the user has stored.
    QDir(casaDati).removeRecursively();
    // An empty string means success. The data folder was removed just before, so this is a first
    // start even when an earlier run left a database there.
    ASSERT_EQ(PreparaFileUtente(c, pristino), QString());
    EXPECT_TRUE(QFileInfo(casaImpostazioni).isDir());
    EXPECT_EQ(leggi(c.databasePath), QByteArray("database iniziale"));
    // The mask keeps just the bits that must be absent: 0600 leaves nothing, while 0644 would
    // leave ReadGroup and ReadOther and fail.
    EXPECT_EQ(QFileInfo(c.databasePath).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    ASSERT_TRUE(scrivi(c.databasePath, "valutazioni dell'utente"));
    ASSERT_EQ(PreparaFileUtente(c, pristino), QString());
    EXPECT_EQ(leggi(c.databasePath), QByteArray("valutazioni dell'utente"));
    // Had the user's database been a link to the pristine one, the write above would have changed
    // both.
    EXPECT_EQ(leggi(pristino), QByteArray("database iniziale"));
    // This folder is not in the temporary prefix, so the fixture's own cleanup does not reach it.
    QDir(casaDati).removeRecursively();
}

TEST_F(Installazione, AProgramFolderOfTheUsersOwnHoldsEverythingAsBefore)
{
    // Without share/orvane beside bin/ the folder of the program is the program folder.
    ASSERT_TRUE(QDir(dati()).removeRecursively());
    AppContext c;
    // Starts with some text so that the check below proves the call cleared it; an empty name says
    // that there is no pristine database to copy from.
    QString pristino = QStringLiteral("non toccato");
    CaricaPercorsiDelProgramma(c, programma(), &pristino);
    const QString bin = prefisso.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(CartellaDellUtente(bin));
    EXPECT_EQ(pristino, QString());
    for (const QString& cartella : {c.programFolder, c.userFolder, c.documentsFolder})
        EXPECT_EQ(cartella, bin);
    EXPECT_EQ(c.databasePath, bin + QStringLiteral("/orvanedb.db"));
    EXPECT_EQ(c.settingsPath, bin + QStringLiteral("/orvanedb.ini"));
    EXPECT_EQ(c.helpPath, bin + QStringLiteral("/orvane.qhc"));
    EXPECT_EQ(PreparaFileUtente(c, pristino), QString());
    EXPECT_FALSE(QFileInfo::exists(c.databasePath)) << "nothing is made up in a program folder";
}

TEST_F(Installazione, AUserFolderThatCannotBeMadeIsSaidAndNoDatabaseIsMade)
{
    AppContext c;
    QString pristino;
    CaricaPercorsiDelProgramma(c, programma(), &pristino);
    // A file where the folder would go.
    const QString file = prefisso.filePath(QStringLiteral("un-file"));
    // With a plain file as its parent a folder cannot be made by anyone, whereas a read-only
    // folder would not stop a run as root.
    ASSERT_TRUE(scrivi(file, "x"));
    // Comes after the paths are loaded, because loading sets the user's folders and would undo the
    // move.
    SpostaFileUtente(c, file + QStringLiteral("/orvane"), file + QStringLiteral("/impostazioni"),
                     QDir::homePath());
    const QString errore = PreparaFileUtente(c, pristino);
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Impossibile creare la cartella "))) << errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(c.databasePath));
    EXPECT_FALSE(CartellaDellUtente(file));
    EXPECT_TRUE(CartellaDatiInstallati(file).isEmpty());
}
