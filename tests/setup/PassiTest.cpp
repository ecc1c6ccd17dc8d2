// The installation sequence on a small script of its own (resources of this test):
// the log, the key store, the shortcuts, the packed data file, replacing files and
// the failures that stop it.
#include "ChiaviUtente.h"
#include "InstallaProgramma.h"
#include "Sandbox.h"
#include "TestSupport.h"
#include "UiRegistrata.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

QString leggi(const QString& percorso)
{
    return QString::fromUtf8(test::readFile(percorso));
}

class Passi : public ::testing::Test
{
protected:
    // Has to stay declared before cartella: members are initialized in order of declaration, and
    // the initializer of cartella asks the sandbox for its root. HOME and the XDG folders are thus
    // redirected before SetUp runs.
    test::Sandbox sandbox;
    // Blanks, an apostrophe and the characters the key store and desktop entries
    // must escape.
    QString cartella = sandbox.radice() + QStringLiteral("/L'uno e l'altro; a=b 100% \"x\" $y/Orvane");
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(cartella)); }
    QString file(const QString& nome) const { return cartella + QLatin1Char('/') + nome; }
};

} // namespace

TEST_F(Passi, InstallationWritesLogKeysShortcutsAndPackedFiles)
{
    test::UiRegistrata ui(cartella);
    // The result is 1 when the sequence reaches its end and 0 when it is cancelled or stopped, as
    // the tests below show. A refused record of the packed file is reported yet still gives 1.
    ASSERT_EQ(InstallaProgramma(ui), 1);
    EXPECT_TRUE(ui.aperto);

    // The packed file's records, its hostile one refused by name.
    ASSERT_EQ(ui.errori.size(), 1);
    // UiRegistrata stores a report as text and title, so second is the title; here it carries the
    // name of the refused record.
    EXPECT_EQ(ui.errori[0].second, QStringLiteral("../fuori.txt"));
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/../fuori.txt")));
    EXPECT_EQ(test::readFile(file(QStringLiteral("uno.txt"))), "primo");
    // The length is given because the content holds NUL bytes: built from the literal alone, the
    // QByteArray would end at the first one and hold just "a".
    EXPECT_EQ(test::readFile(file(QStringLiteral("due.bin"))), QByteArray("a\0b\0", 4));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("dati.pack"))))
        << "the packed file is deleted once unpacked";

    const QString log = leggi(file(QStringLiteral("setup.log")));
    // This test does not fix the clock, so the first line is checked by its form and the rest of
    // the log by its exact text.
    const QRegularExpression primaRiga(QStringLiteral("^File creato il \\d{1,2}-\\d{1,2}-\\d{4} alle ore "
                                                      "\\d{1,2}\\.\\d{1,2}\\.\\d{1,2}\r\n"));
    ASSERT_TRUE(primaRiga.match(log).hasMatch()) << log.toStdString();
    // Entries begin with a line break instead of ending with one; the setup.ini line has its own
    // break as well, which leaves a blank line below it. The order is that of the sequence: files,
    // AppPath key, shortcuts, packed file with its two good records, uninstall key. The refused
    // record has no line.
    const QString atteso =
        QStringLiteral("Copiato file di inizializzazione ") + file(QStringLiteral("setup.ini")) +
        QStringLiteral("\r\n") + QStringLiteral("\r\nCopiato il file: ") + file(QStringLiteral("orvane")) +
        QStringLiteral("\r\nCopiato il file: ") + file(QStringLiteral("leggimi.txt")) +
        QStringLiteral("\r\nCopiato il file: ") + file(QStringLiteral("orvanedb.db")) +
        QStringLiteral("\r\nAperta la chiave: Software\\Orvane") + QStringLiteral("\r\nCreata la chiave: ") +
        cartella + QStringLiteral("\r\nCreato il link: ") + file(QStringLiteral("orvane")) +
        QStringLiteral("\r\nCreato il link: sh") + QStringLiteral("\r\nCreato il link sul desktop: ") +
        file(QStringLiteral("orvane")) + QStringLiteral("\r\nCopiato il file: ") +
        file(QStringLiteral("dati.pack")) + QStringLiteral("\r\nCopiato il file: ") +
        file(QStringLiteral("uno.txt")) + QStringLiteral("\r\nCopiato il file: ") +
        file(QStringLiteral("due.bin")) + QStringLiteral("\r\nCreata la chiave: UninstallString");
    EXPECT_EQ(log.mid(primaRiga.match(log).capturedLength()), atteso);

    EXPECT_TRUE(QFileInfo(file(QStringLiteral("orvane"))).isExecutable());
    EXPECT_FALSE(QFileInfo(file(QStringLiteral("leggimi.txt"))).isExecutable());

    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    EXPECT_EQ(chiavi::LeggiValore(utente, QStringLiteral("Software\\Orvane"), QStringLiteral("AppPath"), 259),
              std::optional<QString>(cartella));
    const QString disinstalla = QLatin1String(chiavi::Disinstallazione) + QStringLiteral("\\Orvane");
    EXPECT_EQ(chiavi::LeggiValore(utente, disinstalla, QStringLiteral("DisplayName"), 1023),
              std::optional<QString>(QStringLiteral("Orvane - prova")));
    const auto comando = chiavi::LeggiValore(utente, disinstalla, QStringLiteral("UninstallString"), 1023);
    ASSERT_TRUE(comando.has_value());
    // The value comes from the key store and not from a desktop entry, so false keeps its
    // backslashes for the shell to interpret. Two arguments must result in spite of the blanks in
    // the path.
    EXPECT_EQ(test::ArgomentiDaExec(*comando, false),
              (QStringList{file(QStringLiteral("remove")), QStringLiteral("/Orvane")}));

    // The shortcuts, in list order b, a; NoPath keeps "sh" as it is, Args without File
    // gives exactly those arguments.
    const QString orvane = sandbox.applicazioni() + QStringLiteral("/orvane-orvane.desktop");
    const QString sulPercorso = sandbox.applicazioni() + QStringLiteral("/orvane-sul-percorso.desktop");
    const QString scrivania = sandbox.scrivania() + QStringLiteral("/orvane.desktop");
    for (const QString& voce : {orvane, sulPercorso, scrivania}) {
        SCOPED_TRACE(voce.toStdString());
        // ValidaVoce gives an empty string for a valid entry and a text otherwise, also when
        // desktop-file-validate could not be run, so the test needs that tool installed.
        EXPECT_EQ(test::ValidaVoce(voce), QString());
    }
    EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(orvane, QStringLiteral("Exec"))),
              QStringList{file(QStringLiteral("orvane"))});
    EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(sulPercorso, QStringLiteral("Exec"))),
              (QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("true")}));
    EXPECT_TRUE(QFileInfo(scrivania).isExecutable());
    EXPECT_EQ(test::ValidaVoce(sandbox.directory() + QStringLiteral("/orvane-orvane.directory")), QString());
    const QString menu = leggi(sandbox.menu() + QStringLiteral("/orvane-orvane.menu"));
    EXPECT_TRUE(menu.contains(QLatin1String("<Filename>orvane-orvane.desktop</Filename>")));
    EXPECT_TRUE(menu.contains(QLatin1String("<Filename>orvane-sul-percorso.desktop</Filename>")));
}

TEST_F(Passi, InstallingAgainReplacesProgramsKeepsTheDatabaseAndRewritesTheLog)
{
    // An earlier, longer log and changed files: the log starts afresh, the program is
    // replaced, and the assessments in the database survive.
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("setup.log")), QByteArray(100000, '#')));
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("orvane")), "vecchio"));
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("orvanedb.db")), "le valutazioni dell'utente"));
    // A link planted in the folder must not lead the copy outside it.
    const QString fuori = sandbox.radice() + QStringLiteral("/fuori.txt");
    // A copy that opened leggimi.txt for writing would follow the link and overwrite this file, so
    // its content is checked after the run.
    ASSERT_TRUE(test::writeFile(fuori, "fuori"));
    ASSERT_TRUE(QFile::link(fuori, file(QStringLiteral("leggimi.txt"))));
    // The second round starts from what the first one left, so replacing and keeping are also
    // checked against the installer's own files, with a log that is no longer made of '#'.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        test::UiRegistrata ui(cartella);
        ASSERT_EQ(InstallaProgramma(ui), 1);
        EXPECT_EQ(test::readFile(file(QStringLiteral("orvane"))), "#!/bin/sh\nexit 0\n");
        EXPECT_EQ(test::readFile(file(QStringLiteral("orvanedb.db"))), "le valutazioni dell'utente");
        EXPECT_EQ(test::readFile(fuori), "fuori");
        EXPECT_FALSE(QFileInfo(file(QStringLiteral("leggimi.txt"))).isSymLink());
        const QString log = leggi(file(QStringLiteral("setup.log")));
        EXPECT_FALSE(log.contains(QLatin1Char('#'))) << "no tail of the earlier log";
        EXPECT_TRUE(
            log.contains(QStringLiteral("\r\nConservato il file: ") + file(QStringLiteral("orvanedb.db"))));
        EXPECT_TRUE(log.endsWith(QLatin1String("\r\nCreata la chiave: UninstallString")));
    }
}

TEST_F(Passi, LinksAtTheLogKeyStoreMenuAndDesktopEntriesAreReplacedNotWrittenThrough)
{
    const QString fuori = sandbox.radice() + QStringLiteral("/fuori.txt");
    const QString chiaviFuori = sandbox.radice() + QStringLiteral("/chiavi-fuori.ini");
    const QByteArray altreChiavi = "[HKEY_CURRENT_USER\\Software\\Altro]\nAppPath=\"/opt/altro\"\n";
    ASSERT_TRUE(test::writeFile(fuori, "fuori"));
    ASSERT_TRUE(test::writeFile(chiaviFuori, altreChiavi));
    const QStringList collegamenti = {
        file(QStringLiteral("setup.log")),
        sandbox.applicazioni() + QStringLiteral("/orvane-orvane.desktop"),
        sandbox.scrivania() + QStringLiteral("/orvane.desktop"),
        sandbox.directory() + QStringLiteral("/orvane-orvane.directory"),
        sandbox.menu() + QStringLiteral("/orvane-orvane.menu"),
    };
    // Apart from cartella, these folders do not exist yet in a new sandbox, and a link cannot be
    // made without its folder. The shared target lets a single read of fuori.txt cover the five
    // links.
    for (const QString& c : collegamenti) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c).absolutePath()));
        ASSERT_TRUE(QFile::link(fuori, c)) << c.toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sandbox.registro()).absolutePath()));
    // Has a target of its own, since the content behind this link must be carried over into the
    // new store while the target itself stays as it was.
    ASSERT_TRUE(QFile::link(chiaviFuori, sandbox.registro()));

    test::UiRegistrata ui(cartella);
    ASSERT_EQ(InstallaProgramma(ui), 1);
    EXPECT_EQ(test::readFile(fuori), "fuori");
    EXPECT_EQ(test::readFile(chiaviFuori), altreChiavi);
    for (const QString& c : collegamenti + QStringList{sandbox.registro()}) {
        SCOPED_TRACE(c.toStdString());
        // isFile follows links, so on its own it would also accept a link to a file.
        EXPECT_FALSE(QFileInfo(c).isSymLink());
        EXPECT_TRUE(QFileInfo(c).isFile());
    }
    EXPECT_TRUE(leggi(file(QStringLiteral("setup.log"))).startsWith(QLatin1String("File creato il ")));
    // The key store keeps what the link showed, beside the new keys.
    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    EXPECT_EQ(chiavi::LeggiValore(utente, QStringLiteral("Software\\Altro"), QStringLiteral("AppPath"), 259),
              std::optional<QString>(QStringLiteral("/opt/altro")));
    EXPECT_EQ(chiavi::LeggiValore(utente, QStringLiteral("Software\\Orvane"), QStringLiteral("AppPath"), 259),
              std::optional<QString>(cartella));
}

TEST_F(Passi, AFileThatCannotBeReplacedFailsTheInstallation)
{
    const struct
    {
        const char* caso;
        void (*prepara)(const QString& bersaglio);
    } casi[] = {
        {"read-only file",
         [](const QString& b) {
             // On Unix a file can be replaced with the rights of its folder alone, so the expected
             // failure means that the installer respects the file's own read-only permission.
             test::writeFile(b, "sola lettura");
             QFile::setPermissions(b, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         }},
        {"a folder in its place", [](const QString& b) { QDir().mkpath(b + QStringLiteral("/dentro")); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const QString bersaglio = file(QStringLiteral("leggimi.txt"));
        c.prepara(bersaglio);
        test::UiRegistrata ui(cartella);
        EXPECT_EQ(InstallaProgramma(ui), 0);
        ASSERT_EQ(ui.errori.size(), 1);
        EXPECT_EQ(ui.errori[0], qMakePair(QStringLiteral("Impossibile copiare il file"), bersaglio));
        // Nothing is rolled back: orvane precedes leggimi.txt in the sequence and orvanedb.db
        // follows it, so the stop falls between the two.
        EXPECT_TRUE(QFile::exists(file(QStringLiteral("orvane")))) << "files before it stay";
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("orvanedb.db")))) << "nothing after it is written";
        // The keys come after these files in the sequence, so a failed copy leaves no AppPath for
        // a product that is not there.
        EXPECT_FALSE(
            chiavi::Esiste(QLatin1String(chiavi::UtenteCorrente), QStringLiteral("Software\\Orvane")));
        QFile::setPermissions(bersaglio, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(bersaglio).removeRecursively();
        QFile::remove(bersaglio);
        // Removed so that in the next case its presence again proves a copy made by that run.
        QFile::remove(file(QStringLiteral("orvane")));
    }
}

TEST_F(Passi, CancelledFolderChoiceWritesNothing)
{
    // An empty folder makes chiediCartella return false, which stands for a cancelled choice. The
    // braces are needed: with parentheses the line would declare a function.
    test::UiRegistrata ui{QString()};
    EXPECT_EQ(InstallaProgramma(ui), 0);
    // Cancelling gives 0 like a failure, but without a message.
    EXPECT_TRUE(ui.errori.isEmpty());
    EXPECT_TRUE(QDir(cartella).isEmpty());
}
