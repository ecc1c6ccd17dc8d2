// The orvane-rtf tool, as the tests, the benchmark and people checking a file run it.

#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the orvane-rtf program as a child process and checks its exit code, standard output and
// standard error. The tests put their RTF input in the fixture's temporary folder, pass its path
// to tool() and look at the ToolRun that comes back. The program is taken from the folder
// ORVANE_BIN_DIR names, so SetUp stops a test before its body when that variable is unset or
// empty.
struct ToolRun
{
    int exitCode = -1;
    QString out, err;
};

ToolRun tool(const QStringList& args)
{
    ToolRun r;
    const QString bin = qEnvironmentVariable("ORVANE_BIN_DIR") + QStringLiteral("/orvane-rtf");
    QProcess p;
    p.start(bin, args);
    // False also when the program never started: either way the caller gets -1 and empty texts.
    // The limit is in milliseconds.
    if (!p.waitForFinished(60000))
        return r;
    // exitCode() means nothing after a crash, so -2 marks one and a check for 0 fails.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

class Tool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("ORVANE_BIN_DIR"));
        ASSERT_TRUE(dir.isValid());
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        orvane::test::writeFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

const QByteArray kReport = "{\\rtf1\\ansi\\ansicpg1252 Citt\\'e0 \\u937?\\par"
                           "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                           "\\pard fine\\par}";

TEST_F(Tool, SaysWhenTextNestedTooDeepWasNotRead)
{
    // With the document's own group the word sits at level 1201, past the 1000 that the message
    // names.
    const QByteArray deep =
        "{\\rtf1 prima " + QByteArray(1200, '{') + "profondo" + QByteArray(1200, '}') + " dopo}";
    const ToolRun r = tool({QStringLiteral("to-text"), file(QStringLiteral("d.rtf"), deep)});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("oltre 1000 livelli"))) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("profondo")));
    // A file read whole says nothing.
    const ToolRun whole = tool({QStringLiteral("to-text"), file(QStringLiteral("r.rtf"), kReport)});
    EXPECT_FALSE(whole.err.contains(QStringLiteral("livelli"))) << whole.err.toStdString();
}

TEST_F(Tool, PrintsTheTextOneParagraphOrCellALine)
{
    const ToolRun r = tool({QStringLiteral("to-text"), file(QStringLiteral("r.rtf"), kReport)});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Città Ω\na\nb\nfine\n"));
}

TEST_F(Tool, WritesWhatItReadBack)
{
    const QString in = file(QStringLiteral("in.rtf"), kReport);
    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    const ToolRun r = tool({QStringLiteral("roundtrip"), in, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(orvane::test::readFile(out).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_EQ(tool({QStringLiteral("to-text"), out}).out, tool({QStringLiteral("to-text"), in}).out);
}

TEST_F(Tool, FailsWithAMessage)
{
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    ToolRun r = tool({QStringLiteral("to-text"), missing});
    EXPECT_NE(r.exitCode, 0);
    // A run that never started is nonzero too; the path in the message shows that the tool itself
    // answered.
    EXPECT_TRUE(r.err.contains(missing)) << r.err.toStdString();

    r = tool({QStringLiteral("to-text"), file(QStringLiteral("plain.txt"), "just text")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("RTF"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // The input is good RTF, so the failure comes from the output folder, which does not exist.
    r = tool({QStringLiteral("roundtrip"), file(QStringLiteral("ok.rtf"), kReport),
              dir.filePath(QStringLiteral("no/such/folder/out.rtf"))});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(r.err.isEmpty());

    r = tool({QStringLiteral("convert")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("usage")));
}

} // namespace
