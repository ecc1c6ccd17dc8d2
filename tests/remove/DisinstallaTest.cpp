// The uninstaller after a real installation (the build's payload): what it removes,
// what it keeps, and when it refuses to delete anything.
#include "CaricoSetup.h"
#include "ChiaviUtente.h"
#include "DisinstallaProgramma.h"
#include "InstallaProgramma.h"
#include "TestSupport.h"

#include "../setup/Sandbox.h"
#include "../setup/UiRegistrata.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

class Risposte : public InterfacciaRimozione
{
public:
    Risposte(bool conferma, bool dati) : m_conferma(conferma), m_dati(dati) {}
    bool confermaRimozione(const QString& testo, const QString& titolo) override
    {
        domande.append(testo + QStringLiteral(" | ") + titolo);
        return m_conferma;
    }
    bool cancellaDati(const QString& testo, const QString& titolo) override
    {
        domande.append(testo + QStringLiteral(" | ") + titolo);
        return m_dati;
    }
    void errore(const QString& testo, const QString& titolo) override { errori.append({testo, titolo}); }
    void completata(const QString&, const QString&) override { finita = true; }

    QStringList domande;
    QList<QPair<QString, QString>> errori;
    bool finita = false;

private:
    bool m_conferma;
    bool m_dati;
};

const QStringList Prodotto{QStringLiteral("/Orvane")};

class Disinstalla : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegistraCaricoDaFile(test::ArchivioCarico())); }
    void SetUp() override
    {
        test::UiRegistrata ui(cartella);
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_EQ(InstallaProgramma(ui), 1);
        // What the program and its help viewer write beside themselves once used,
        // and a document of the user's.
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("welcome.rtf")), "{\\rtf1}"));
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral(".orvane/fts"))));
        ASSERT_TRUE(test::writeFile(file(QStringLiteral(".orvane/fts/indice")), "x"));
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("relazione.rtf")), "{\\rtf1}"));
    }
    QString file(const QString& nome) const { return cartella + QLatin1Char('/') + nome; }
    QStringList voci() const
    {
        QStringList trovate = QDir(sandbox.applicazioni()).entryList(QDir::Files);
        trovate += QDir(sandbox.scrivania()).entryList(QDir::Files);
        trovate += QDir(sandbox.menu()).entryList(QDir::Files);
        trovate += QDir(sandbox.directory()).entryList(QDir::Files);
        return trovate;
    }
    QStringList contenuto() const
    {
        return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    test::Sandbox sandbox;
    QString cartella = sandbox.radice() + QStringLiteral("/L'ufficio di Anna/Orvane");
};

} // namespace

TEST_F(Disinstalla, CompleteUninstallationLeavesTheFolderWithTheDatabase)
{
    ASSERT_EQ(voci().size(), 7);
    Risposte ui(true, true);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 0);
    EXPECT_TRUE(ui.errori.isEmpty()) << ui.errori.value(0).first.toStdString();
    EXPECT_EQ(
        ui.domande,
        (QStringList{QStringLiteral("Siete sicuri di voler rimuovere questo programma dal vostro computer? | "
                                    "Disinstallazione di Orvane"),
                     QStringLiteral("Cancellare anche i file con i dati contenuti nella cartella? | ") +
                         cartella}));
    EXPECT_TRUE(ui.finita);
    // The shipped script registers no file type: the data question deletes nothing.
    EXPECT_EQ(contenuto(), (QStringList{QStringLiteral("orvanedb.db"), QStringLiteral("relazione.rtf")}));
    EXPECT_TRUE(voci().isEmpty()) << voci().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro()));

    // A second run finds no installation.
    Risposte ancora(true, false);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ancora), 1);
    ASSERT_EQ(ancora.errori.size(), 1);
    EXPECT_EQ(ancora.errori[0],
              qMakePair(QStringLiteral("Impossibile aprire la chiave"), QStringLiteral("Software\\Orvane")));
}

TEST_F(Disinstalla, NoAnswerOrNoProductLeavesEverything)
{
    const QStringList prima = contenuto();
    Risposte no(false, false);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, no), 0);
    Risposte senzaBarra(true, true);
    EXPECT_EQ(DisinstallaProgramma({QStringLiteral("Orvane")}, senzaBarra), -1);
    EXPECT_TRUE(senzaBarra.domande.isEmpty());
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(voci().size(), 7);
}

TEST_F(Disinstalla, AnUnsoundRegisteredFolderDeletesNothing)
{
    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    const QString chiave = QStringLiteral("Software\\Orvane");
    const QString senzaScript = sandbox.radice() + QStringLiteral("/altro");
    ASSERT_TRUE(QDir().mkpath(senzaScript));
    ASSERT_TRUE(test::writeFile(senzaScript + QStringLiteral("/orvane"), "di qualcun altro"));
    const QString versoCasa = sandbox.radice() + QStringLiteral("/verso-casa");
    ASSERT_TRUE(QFile::link(QDir::homePath(), versoCasa));
    const QString versoRadice = sandbox.radice() + QStringLiteral("/verso-radice");
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), versoRadice));
    const struct
    {
        const char* caso;
        QString cartella; // empty: the value is removed
        const char* errore;
    } casi[] = {
        {"root", QStringLiteral("/"), nullptr},
        {"home folder", QDir::homePath(), nullptr},
        {"home folder with a slash", QDir::homePath() + QLatin1Char('/'), nullptr},
        {"link to the home folder", versoCasa, nullptr},
        {"link to the root", versoRadice, nullptr},
        {"folder without setup.ini", senzaScript, nullptr},
        {"relative path", QStringLiteral("Orvane"), nullptr},
        {"no value", QString(), "Impossibile recuperare il percorso"},
    };
    // Even with a script copy there, the home folder is never cleared.
    ASSERT_TRUE(
        QFile::copy(file(QStringLiteral("setup.ini")), QDir::homePath() + QStringLiteral("/setup.ini")));
    ASSERT_TRUE(test::writeFile(QDir::homePath() + QStringLiteral("/leggimi.txt"), "dell'utente"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.cartella.isEmpty()) {
            ASSERT_TRUE(chiavi::Cancella(utente, chiave));
            ASSERT_TRUE(chiavi::ImpostaValore(utente, chiave, QStringLiteral("Altro"), QStringLiteral("1")));
        } else {
            ASSERT_TRUE(chiavi::ImpostaValore(utente, chiave, QStringLiteral("AppPath"), c.cartella));
        }
        Risposte ui(true, true);
        EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 1);
        ASSERT_EQ(ui.errori.size(), 1);
        if (c.errore) {
            EXPECT_EQ(ui.errori[0].first, QLatin1String(c.errore));
        }
        EXPECT_FALSE(ui.finita);
        EXPECT_EQ(voci().size(), 7);
        EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("orvane"))));
        EXPECT_TRUE(QFileInfo::exists(senzaScript + QStringLiteral("/orvane")));
        EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/leggimi.txt")));
        EXPECT_TRUE(chiavi::Esiste(utente, chiave));
    }
}

TEST_F(Disinstalla, HostileEntriesAreRefusedAndDocumentsOfRegisteredTypesGoOnRequest)
{
    const QString fuori = sandbox.radice() + QStringLiteral("/L'ufficio di Anna/importante.txt");
    ASSERT_TRUE(test::writeFile(fuori, "da non toccare"));
    QByteArray script = test::readFile(file(QStringLiteral("setup.ini")));
    script.prepend(
        "[DELETEFILELIST]\r\n0=../importante.txt\r\n1=orvane\r\n[EXTENSIONS]\r\n0=.ovr\r\n[.ovr]\r\n"
        "FileType=Orvane.Documento\r\nDesc=Documento di Orvane\r\nIcon=orvane.svg\r\nShellOpen=orvane\r\n");
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("setup.ini")), script));
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("prova.ovr")), "documento"));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("cartella.ovr"))));

    // The file type as the installer registers it.
    test::UiRegistrata installa(cartella);
    Installazione in(installa, cartella);
    ASSERT_TRUE(RegistraEstensioni(in));
    const QString classi = QLatin1String(chiavi::RadiceClassi);
    const auto valore = [&](const QString& chiave) {
        return chiavi::LeggiValore(classi, chiave, QStringLiteral("@"), 259)
            .value_or(QStringLiteral("(manca)"));
    };
    EXPECT_EQ(valore(QStringLiteral(".ovr")), QStringLiteral("Orvane.Documento.ovr"));
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr")), QStringLiteral("Documento di Orvane"));
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr\\DefaultIcon")),
              QLatin1Char('"') + file(QStringLiteral("orvane.svg")) + QStringLiteral("\",0"));
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr\\Shell\\Open\\Command")),
              QLatin1Char('"') + file(QStringLiteral("orvane")) + QStringLiteral("\" %1"));

    Risposte ui(true, true);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 0);
    ASSERT_EQ(ui.errori.size(), 1) << ui.errori.value(1).second.toStdString();
    EXPECT_EQ(ui.errori[0].second, QStringLiteral("../importante.txt"));
    EXPECT_TRUE(QFileInfo::exists(fuori));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("orvane"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("prova.ovr"))));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("cartella.ovr"))).isDir()) << "folders are never deleted";
    EXPECT_TRUE(voci().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro())) << "every key of the type went with it";
}
