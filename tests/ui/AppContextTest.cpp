/*
 * Checks how the program's file paths and window names are worked out. CaricaPercorsi splits the
 * path of the program file at its last slash and hangs the database, settings, report and help
 * names on the folder part, while CaricaNomi fills in the window title and class.
 */
#include "AppContext.h"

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
    // Split at its only slash, "/orvane" leaves an empty folder, and "" + "/orvanedb.db" is still
    // a path in the root.
    EXPECT_EQ(c.programFolder, QString());
    EXPECT_EQ(c.databasePath, QStringLiteral("/orvanedb.db"));
}

TEST(AppContext, LongFoldersAreKeptWhole)
{
    AppContext c;
    // The folder comes to 1 + 400 = 401 characters, so a fixed buffer of 260 would cut it.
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
