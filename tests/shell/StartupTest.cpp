/*
 * Checks how the program starts, ends and warns about a database it did not make. One test runs
 * EseguiProgramma inside this process and closes its window from a timer, another starts two real
 * processes that share a runtime folder, and the last reads the startup warning through the
 * message box seam. The fixture changes the environment and the global AppContext, so both are put
 * back after each of its tests.
 */
#include "Startup.h"
#include "AppContext.h"
#include "IstanzaUnica.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "OpenAndExec.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// A runtime folder of the test's own, so that no copy of Orvane the user has open
// answers, and the splash switched off.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        precedente = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("ORVANE_SENZA_SPLASH", "1");
        // EseguiProgramma writes its paths into the global context, so a copy is kept for
        // TearDown.
        salvato = appContext();
    }
    void TearDown() override
    {
        appContext() = salvato;
        qputenv("XDG_RUNTIME_DIR", precedente);
    }

    // Environment for the child processes: the same runtime folder as this process, so both copies
    // meet on one socket, and the offscreen platform, so no display is needed.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("ORVANE_SENZA_SPLASH"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    QTemporaryDir runtime;
    QByteArray precedente;
    AppContext salvato;
};

} // namespace

TEST_F(StartupTest, ANormalCloseEndsWithExitCodeZero)
{
    ProgramFolder cartella;
    bool chiusa = false;
    // The timer can fire only once an event loop runs, which happens inside EseguiProgramma; by
    // then the main window is among the top level widgets. Closing it lets the blocked call below
    // return.
    QTimer::singleShot(0, qApp, [&chiusa] {
        const QList<QWidget*> finestre = QApplication::topLevelWidgets();
        for (QWidget* w : finestre) {
            if (auto* principale = qobject_cast<MainWindow*>(w)) {
                chiusa = principale->close();
                return;
            }
        }
    });
    EXPECT_EQ(EseguiProgramma(*qApp, cartella.file(QStringLiteral("orvane"))), 0);
    EXPECT_TRUE(chiusa);
    // The paths were filled from the program file before the window came up.
    EXPECT_EQ(appContext().databasePath, cartella.databasePath());
    EXPECT_TRUE(QFile::exists(cartella.file(QStringLiteral("welcome.rtf"))));
}

TEST_F(StartupTest, ASecondProcessRaisesTheFirstAndLeavesWithZero)
{
    // The real program, run from a program folder of its own.
    ProgramFolder cartella;
    const QString programma = cartella.file(QStringLiteral("orvane"));
    // QFile::copy carries the permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORVANE_APP_DIR") + QStringLiteral("/orvane"), programma));

    QProcess prima;
    prima.setProcessEnvironment(ambiente());
    prima.start(programma, {});
    ASSERT_TRUE(prima.waitForStarted());
    // The first copy is up once it listens.
    const QString socket = IstanzaUnica::NomeServer(QStringLiteral("ORVANE"), QStringLiteral("Orvane"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cartella.file(QStringLiteral("welcome.rtf"))), 20000);

    QProcess seconda;
    seconda.setProcessEnvironment(ambiente());
    seconda.start(programma, {});
    ASSERT_TRUE(seconda.waitForFinished(20000));
    EXPECT_EQ(seconda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(seconda.exitCode(), 0);
    // The second copy has gone while the first goes on running.
    EXPECT_EQ(prima.state(), QProcess::Running);

    prima.kill();
    prima.waitForFinished(5000);
}

TEST(AvvisoAllAvvio, NamesTriggersViewsAndIdsTheProgramCannotCarryOnce)
{
    ProgramFolder cartella;
    MessageBoxSeam::attiva();
    EXPECT_FALSE(AvvisaElementiEstranei(nullptr, cartella.databasePath()));
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    // 4294967297 is 2^32 + 1, which cut to 32 bits would read as 1. The insert goes into LIBRETTO,
    // so the trigger on QUESTIONARIO does not fire.
    ASSERT_EQ(
        OpenAndExec({}, cartella.databasePath(),
                    "CREATE TRIGGER svuota AFTER INSERT ON QUESTIONARIO BEGIN DELETE FROM QUESTIONARIO; END; "
                    "CREATE VIEW elenco AS SELECT * FROM LIBRETTO; "
                    "INSERT INTO LIBRETTO (_id, Nome, Note) VALUES (4294967297, 'R', 'Alta')"),
        0);
    EXPECT_TRUE(AvvisaElementiEstranei(nullptr, cartella.databasePath()));
    const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
    // Switched off ahead of the assertions below, which can leave the test early.
    MessageBoxSeam::disattiva();
    // All three findings share a single box.
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].icona, Icona::Avviso);
    const QString testo = mostrati[0].testo;
    for (const char* parte : {"- il trigger svuota sulla tabella QUESTIONARIO\n", "- la vista elenco\n",
                              "- la tabella LIBRETTO ha il valore 4294967297 nella colonna _id"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(parte))) << parte << "\n" << testo.toStdString();
    }
}
