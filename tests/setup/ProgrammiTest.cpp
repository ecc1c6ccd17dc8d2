// The built programs as an IT department runs them: build/bin/setup with its
// payload inside, the unattended forms, and the installed uninstaller started from
// its own menu entry.
#include "Sandbox.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

struct Esito
{
    // Stays at -100 when the program did not start or did not end in time. Unix exit codes run
    // from 0 to 255, so this value cannot be mistaken for a real one and the checks on codes fail
    // by themselves.
    int codice = -100;
    QString uscita;
    QString errori;
};

// The environment is copied when the call is made, so the program inherits the HOME and XDG
// folders of a Sandbox alive at that moment; a test has to create one first. An empty
// cartellaDiLavoro leaves the program in the test's current folder.
Esito esegui(const QString& programma, const QStringList& argomenti,
             const QString& cartellaDiLavoro = QString())
{
    QProcess p;
    p.setWorkingDirectory(cartellaDiLavoro);
    // No display: the unattended forms must not need one.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Removed as well, because a test run set to an offscreen platform would hide a program that
    // needs a display.
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(ambiente);
    p.start(programma, argomenti);
    // False after one minute or when the start failed. The empty result keeps the default -100,
    // and the QProcess destructor ends a program still running.
    if (!p.waitForFinished(60000))
        return {};
    // After a crash exitCode has no meaning, so -99 takes its place.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -99,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString setup()
{
    return qEnvironmentVariable("ORVANE_BIN_DIR") + QStringLiteral("/setup");
}

} // namespace

TEST(Programmi, UnattendedInstallationAndRemovalFromTheMenuEntry)
{
    test::Sandbox sandbox;
    // None of these folder levels exists yet, so setup has to create them; the blank and the
    // apostrophe go into the shortcuts and must come back intact.
    const QString cartella = sandbox.radice() + QStringLiteral("/livello uno/l'ufficio/Orvane");
    const Esito installa = esegui(setup(), {QStringLiteral("--cartella"), cartella});
    ASSERT_EQ(installa.codice, 0) << installa.errori.toStdString();
    EXPECT_TRUE(installa.errori.isEmpty()) << installa.errori.toStdString();

    const QString f = cartella + QLatin1Char('/');
    for (const char* nome : {"orvane", "orvane-guida", "remove"}) {
        SCOPED_TRACE(nome);
        const QByteArray programma = test::readFile(f + QLatin1String(nome));
        // The literal is split because a hexadecimal escape takes in the digits that follow it,
        // and the E of ELF is one.
        EXPECT_TRUE(programma.startsWith("\x7f"
                                         "ELF"));
        EXPECT_FALSE(programma.contains(".debug_info")) << "the payload's programs are stripped";
        EXPECT_TRUE(QFileInfo(f + QLatin1String(nome)).isExecutable());
    }
    EXPECT_EQ(test::readFile(f + QStringLiteral("orvanedb.db")), test::readFile(test::shippedDatabase()));
    // QFileInfo gives size 0 for a file that does not exist, so this checks presence and content
    // at once.
    EXPECT_TRUE(QFileInfo(f + QStringLiteral("libsqlite3.so.0")).size() > 0);
    EXPECT_TRUE(
        test::readFile(f + QStringLiteral("setup.log")).endsWith("\r\nCreata la chiave: UninstallString"));

    // The uninstall entry's own command line, run unattended.
    const QString voce =
        sandbox.applicazioni() + QStringLiteral("/orvane-disinstallazione-di-orvane.desktop");
    const QStringList exec = test::ArgomentiDaExec(test::ValoreVoce(voce, QStringLiteral("Exec")));
    ASSERT_EQ(exec, (QStringList{f + QStringLiteral("remove"), QStringLiteral("/Orvane")}));
    const Esito rimuovi = esegui(exec[0], {QStringLiteral("--si"), exec[1]});
    EXPECT_EQ(rimuovi.codice, 0) << rimuovi.errori.toStdString();
    EXPECT_TRUE(rimuovi.errori.isEmpty()) << rimuovi.errori.toStdString();
    // Hidden entries count too: the log, the library and the uninstaller itself must be gone, and
    // the database is what stays.
    EXPECT_EQ(QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("orvanedb.db")});
    EXPECT_TRUE(QDir(sandbox.applicazioni()).isEmpty());
    EXPECT_TRUE(QDir(sandbox.scrivania()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro()));

    // Nothing is installed any more: the unattended uninstaller says so and fails.
    const Esito ancora = esegui(qEnvironmentVariable("ORVANE_BIN_DIR") + QStringLiteral("/remove"),
                                {QStringLiteral("--si"), QStringLiteral("/Orvane")});
    // Run from the build folder, because the installed copy of the uninstaller was deleted with
    // the rest.
    EXPECT_EQ(ancora.codice, 1);
    EXPECT_EQ(ancora.errori, QStringLiteral("Disinstallazione di Orvane: Orvane non è installato per questo "
                                            "utente: non c'è nulla da disinstallare.\n"));
}

TEST(Programmi, UnattendedFormsReportFailuresAndHelp)
{
    // Comes before the table, because QDir::homePath() in it reads HOME, which by now names the
    // home of the sandbox and not that of the user running the tests.
    test::Sandbox sandbox;
    const QString bin = qEnvironmentVariable("ORVANE_BIN_DIR");
    const struct
    {
        const char* caso;
        QString programma;
        QStringList argomenti;
        // 0 for help, 1 for a request that was understood but refused, 2 for a wrong command line.
        int codice;
        const char* testo; // expected in standard output (help) or standard error
    } casi[] = {
        {"setup help", setup(), {QStringLiteral("--help")}, 0, "--cartella CARTELLA"},
        {"remove help", bin + QStringLiteral("/remove"), {QStringLiteral("--help")}, 0, "--si"},
        {"root folder", setup(), {QStringLiteral("--cartella"), QStringLiteral("/")}, 1, "cartella propria"},
        {"home folder", setup(), {QStringLiteral("--cartella"), QDir::homePath()}, 1, "cartella propria"},
        {"line break",
         setup(),
         {QStringLiteral("--cartella"), sandbox.radice() + QStringLiteral("/a\nb")},
         1,
         "a capo"},
        {"unknown option",
         setup(),
         {QStringLiteral("--silenzioso")},
         2,
         "Opzione non riconosciuta: --silenzioso"},
        {"folder option without a folder",
         setup(),
         {QStringLiteral("--cartella")},
         2,
         "L'opzione --cartella richiede la cartella"},
        {"folder option with an empty folder",
         setup(),
         {QStringLiteral("--cartella=")},
         2,
         "L'opzione --cartella richiede la cartella"},
        {"remove alone", bin + QStringLiteral("/remove"), {}, 2, "Manca il nome del prodotto"},
        {"remove without product",
         bin + QStringLiteral("/remove"),
         {QStringLiteral("--si")},
         2,
         "Manca il nome del prodotto"},
        {"remove unknown option",
         bin + QStringLiteral("/remove"),
         {QStringLiteral("--pippo")},
         2,
         "Opzione non riconosciuta: --pippo"},
        {"remove with nothing installed",
         bin + QStringLiteral("/remove"),
         {QStringLiteral("--si"), QStringLiteral("/Orvane")},
         1,
         "Orvane non è installato per questo utente"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Esito e = esegui(c.programma, c.argomenti);
        EXPECT_EQ(e.codice, c.codice) << e.errori.toStdString();
        // Help is expected on standard output, refusals and usage errors on standard error.
        const QString dove = c.codice == 0 ? e.uscita : e.errori;
        EXPECT_TRUE(dove.contains(QString::fromUtf8(c.testo))) << dove.toStdString();
        if (c.codice == 2) {
            EXPECT_TRUE(dove.contains(QStringLiteral("Uso: "))) << "bad usage shows the usage";
        }
    }
    // The cases share one sandbox, so these two checks at the end cover them together: no key
    // store and no folder with a line break.
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro()));
    EXPECT_FALSE(QFileInfo::exists(sandbox.radice() + QStringLiteral("/a\nb")));
}

TEST(Programmi, ARelativeFolderIsTakenFromTheCurrentFolder)
{
    test::Sandbox sandbox;
    // The working folder is the sandbox root, against which the relative path has to be resolved
    // at installation time, since an entry may later be started from some other folder.
    const Esito e =
        esegui(setup(), {QStringLiteral("--cartella"), QStringLiteral("Programmi/Orvane")}, sandbox.radice());
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_TRUE(QFileInfo(sandbox.radice() + QStringLiteral("/Programmi/Orvane/orvane")).isExecutable());
    EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(sandbox.scrivania() + QStringLiteral("/orvane.desktop"),
                                                     QStringLiteral("Exec"))),
              QStringList{sandbox.radice() + QStringLiteral("/Programmi/Orvane/orvane")})
        << "entries hold the full path";
}

TEST(Programmi, ASecondInstallationElsewhereSaysItReplacesTheFirst)
{
    test::Sandbox sandbox;
    const QString prima = sandbox.radice() + QStringLiteral("/Prima");
    const QString dopo = sandbox.radice() + QStringLiteral("/Dopo");
    ASSERT_EQ(esegui(setup(), {QStringLiteral("--cartella=") + prima}).codice, 0);
    const Esito seconda = esegui(setup(), {QStringLiteral("--cartella=") + dopo});
    ASSERT_EQ(seconda.codice, 0) << seconda.errori.toStdString();
    // The notice goes to standard error although the installation succeeds with code 0.
    EXPECT_TRUE(seconda.errori.startsWith(QStringLiteral("Orvane è già installato nella cartella ") + prima))
        << seconda.errori.toStdString();
    const QString voce =
        sandbox.applicazioni() + QStringLiteral("/orvane-disinstallazione-di-orvane.desktop");
    // Both installations write an entry of the same name, so the later one decides which
    // uninstaller it starts; value(0) gives an empty string instead of stopping when no argument
    // is found.
    EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(voce, QStringLiteral("Exec"))).value(0),
              dopo + QStringLiteral("/remove"));

    // The first copy's uninstaller refuses; the second's removes the second.
    const Esito vecchio =
        esegui(prima + QStringLiteral("/remove"), {QStringLiteral("--si"), QStringLiteral("/Orvane")});
    // The product name is the same for both copies, so the argument alone cannot tell them apart;
    // the entry of the second copy has to survive this refusal.
    EXPECT_EQ(vecchio.codice, 1);
    EXPECT_TRUE(vecchio.errori.contains(QStringLiteral("non è più quella installata")));
    EXPECT_TRUE(QFileInfo::exists(voce));
    const Esito nuovo =
        esegui(dopo + QStringLiteral("/remove"), {QStringLiteral("--si"), QStringLiteral("/Orvane")});
    EXPECT_EQ(nuovo.codice, 0) << nuovo.errori.toStdString();
    EXPECT_FALSE(QFileInfo::exists(voce));
}
