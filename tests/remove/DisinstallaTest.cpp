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

// Stands in for the user: the constructor fixes the answers, and each question is recorded as
// "text | title" in the order asked, so tests can check the wording, the order and how far the
// uninstaller got.
class Risposte : public InterfacciaRimozione
{
public:
    // The last answer defaults to no, so a test deletes the data files only if it says so
    // explicitly.
    Risposte(bool conferma, bool dati, bool confermaDati = false)
        : m_conferma(conferma), m_dati(dati), m_confermaDati(confermaDati)
    {}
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
    bool confermaCancellazioneDati(const QString& testo, const QString& titolo) override
    {
        domande.append(testo + QStringLiteral(" | ") + titolo);
        return m_confermaDati;
    }
    void errore(const QString& testo, const QString& titolo) override { errori.append({testo, titolo}); }
    // The closing message is kept without its title; `finita` stays false when the run stops
    // before reaching it.
    void completata(const QString& testo, const QString&) override
    {
        finita = true;
        ultima = testo;
    }

    QStringList domande;
    QList<QPair<QString, QString>> errori;
    bool finita = false;
    QString ultima;

private:
    bool m_conferma;
    bool m_dati;
    bool m_confermaDati;
};

// The product is passed as an argument with a leading slash. Without the slash the call returns
// -1, as a test below shows.
const QStringList Prodotto{QStringLiteral("/Orvane")};

// Each test starts from a genuine installation in a sandbox of its own, so the tests can delete
// files and keys without affecting one another.
class Disinstalla : public ::testing::Test
{
protected:
    // The payload is registered once for the whole suite, before the first SetUp, which installs
    // from it.
    static void SetUpTestSuite() { ASSERT_TRUE(RegistraCaricoDaFile(test::ArchivioCarico())); }
    void SetUp() override
    {
        test::UiRegistrata ui(cartella);
        ASSERT_TRUE(QDir().mkpath(cartella));
        // The two result conventions differ: the installer returns 1 on success, while the
        // uninstaller returns 0 both when it finishes and when the user declines, and 1 when it
        // refuses.
        ASSERT_EQ(InstallaProgramma(ui), 1);
        // What the program and its help viewer write beside themselves once used,
        // and a document of the user's.
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("welcome.rtf")), "{\\rtf1}"));
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral(".orvane/fts"))));
        ASSERT_TRUE(test::writeFile(file(QStringLiteral(".orvane/fts/indice")), "x"));
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("relazione.rtf")), "{\\rtf1}"));
    }
    QString file(const QString& nome) const { return cartella + QLatin1Char('/') + nome; }
    // Collects the files the installation leaves outside its own folder, from four sandbox
    // directories. A complete installation has seven of them, so a count of 7 means nothing was
    // removed and an empty list that everything was.
    QStringList voci() const
    {
        QStringList trovate = QDir(sandbox.applicazioni()).entryList(QDir::Files);
        trovate += QDir(sandbox.scrivania()).entryList(QDir::Files);
        trovate += QDir(sandbox.menu()).entryList(QDir::Files);
        trovate += QDir(sandbox.directory()).entryList(QDir::Files);
        return trovate;
    }
    // Hidden entries are included so that a leftover .orvane would show up, and the sorting by
    // name lets tests compare the result with a fixed list.
    QStringList contenuto() const
    {
        return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Must be declared before `cartella`, whose initializer asks it for the root; members are
    // initialized in declaration order.
    test::Sandbox sandbox;
    // The apostrophe and the spaces are deliberate test data: paths written to keys and commands
    // have to cope with both.
    QString cartella = sandbox.radice() + QStringLiteral("/L'ufficio di Anna/Orvane");
};

} // namespace

TEST_F(Disinstalla, CompleteUninstallationLeavesTheFolderWithTheDatabase)
{
    // Establishes the starting point; without it the empty list checked at the end would prove
    // little.
    ASSERT_EQ(voci().size(), 7);
    // The third answer is left at no, so all three questions are asked but the database survives.
    Risposte ui(true, true);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 0);
    EXPECT_TRUE(ui.errori.isEmpty()) << ui.errori.value(0).first.toStdString();
    EXPECT_EQ(
        ui.domande,
        (QStringList{
            QStringLiteral("Siete sicuri di voler rimuovere questo programma dal vostro computer? | "
                           "Disinstallazione di Orvane"),
            QStringLiteral("Cancellare anche i file con i dati contenuti nella cartella? | ") + cartella,
            QStringLiteral("Saranno cancellati definitivamente questi file:\n\n  %1\n\nLe raccolte e "
                           "le valutazioni che contengono andranno perse: l'operazione non può "
                           "essere annullata. Cancellare i file? | %2")
                .arg(file(QStringLiteral("orvanedb.db")), cartella)}));
    EXPECT_TRUE(ui.finita);
    // No to the second question: the data stay, and the last word says so.
    EXPECT_TRUE(ui.ultima.endsWith(QStringLiteral("resta sul disco con i file dei dati: orvanedb.db. Nella "
                                                  "cartella restano anche: relazione.rtf.")))
        << ui.ultima.toStdString();
    // The program files, welcome.rtf and the .orvane folder are gone. The database stays because
    // of the last answer, and the report because it is the user's own.
    EXPECT_EQ(contenuto(), (QStringList{QStringLiteral("orvanedb.db"), QStringLiteral("relazione.rtf")}));
    EXPECT_TRUE(voci().isEmpty()) << voci().join(QLatin1Char(' ')).toStdString();
    // The key store's file itself disappears once the keys are removed, not just the product's
    // entries in it.
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro()));

    // A second run finds no installation.
    Risposte ancora(true, false);
    // The folder still exists with the database in it, so the refusal comes from the missing
    // registration.
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ancora), 1);
    ASSERT_EQ(ancora.errori.size(), 1);
    EXPECT_EQ(ancora.errori[0],
              qMakePair(QStringLiteral(
                            "Orvane non è installato per questo utente: non c'è nulla da disinstallare."),
                        QStringLiteral("Disinstallazione di Orvane")));
}

TEST_F(Disinstalla, NoAnswerOrNoProductLeavesEverything)
{
    const QStringList prima = contenuto();
    Risposte no(false, false);
    // Declining is a normal outcome and returns 0, unlike a refusal.
    EXPECT_EQ(DisinstallaProgramma(Prodotto, no), 0);
    Risposte senzaBarra(true, true);
    EXPECT_EQ(DisinstallaProgramma({QStringLiteral("Orvane")}, senzaBarra), -1);
    // The malformed argument is turned down before the user is asked anything, even though every
    // question here would be answered.
    EXPECT_TRUE(senzaBarra.domande.isEmpty());
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(voci().size(), 7);
}

// Points the registered folder at one unsuitable place after another and expects an error each
// time, with the program, its entries, the keys and the bystander files all still present.
TEST_F(Disinstalla, AnUnsoundRegisteredFolderDeletesNothing)
{
    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    const QString chiave = QStringLiteral("Software\\Orvane");
    const QString senzaScript = sandbox.radice() + QStringLiteral("/altro");
    ASSERT_TRUE(QDir().mkpath(senzaScript));
    // A file with the program's name is not enough to make a folder count as an installation;
    // setup.ini is missing here.
    ASSERT_TRUE(test::writeFile(senzaScript + QStringLiteral("/orvane"), "di qualcun altro"));
    const QString versoCasa = sandbox.radice() + QStringLiteral("/verso-casa");
    // The link's path differs from the home folder's, and the setup.ini copied there below is
    // reachable through it, so the refusal has to look at where the link leads.
    ASSERT_TRUE(QFile::link(QDir::homePath(), versoCasa));
    const QString versoRadice = sandbox.radice() + QStringLiteral("/verso-radice");
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), versoRadice));
    const struct
    {
        const char* caso;
        QString cartella; // empty: the value is removed
        // Null means that an error must be reported but its wording is not compared.
        const char* errore;
    } casi[] = {
        {"root", QStringLiteral("/"), nullptr},
        {"home folder", QDir::homePath(), nullptr},
        {"home folder with a slash", QDir::homePath() + QLatin1Char('/'), nullptr},
        {"link to the home folder", versoCasa, nullptr},
        {"link to the root", versoRadice, nullptr},
        {"folder without setup.ini", senzaScript, nullptr},
        {"relative path", QStringLiteral("Orvane"), nullptr},
        {"no value", QString(),
         "La registrazione di Orvane per questo utente non indica la cartella di installazione: per "
         "sicurezza non viene cancellato nulla."},
    };
    // Even with a script copy there, the home folder is never cleared.
    ASSERT_TRUE(
        QFile::copy(file(QStringLiteral("setup.ini")), QDir::homePath() + QStringLiteral("/setup.ini")));
    // A witness file: if the home folder were cleared, its absence would show it.
    ASSERT_TRUE(test::writeFile(QDir::homePath() + QStringLiteral("/leggimi.txt"), "dell'utente"));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.cartella.isEmpty()) {
            // Deleting the key alone would look like a product that was never installed, which has
            // a different message. Writing an unrelated value brings the key back without AppPath.
            ASSERT_TRUE(chiavi::Cancella(utente, chiave));
            ASSERT_TRUE(chiavi::ImpostaValore(utente, chiave, QStringLiteral("Altro"), QStringLiteral("1")));
        } else {
            ASSERT_TRUE(chiavi::ImpostaValore(utente, chiave, QStringLiteral("AppPath"), c.cartella));
        }
        // The user agrees to the removal, so a refusal cannot be put down to the answers.
        Risposte ui(true, true);
        EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 1);
        // Stops here on a wrong count, because the next check reads the first element.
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

// Uses an edited setup.ini to check three things together: a list entry that climbs out of the
// folder is refused, the other entries are still handled, and documents of a registered type are
// deleted when the user agrees.
TEST_F(Disinstalla, HostileEntriesAreRefusedAndDocumentsOfRegisteredTypesGoOnRequest)
{
    // Sits one level above the installation folder, exactly where "../importante.txt" leads.
    const QString fuori = sandbox.radice() + QStringLiteral("/L'ufficio di Anna/importante.txt");
    ASSERT_TRUE(test::writeFile(fuori, "da non toccare"));
    QByteArray script = test::readFile(file(QStringLiteral("setup.ini")));
    script.prepend(
        "[DELETEFILELIST]\r\n0=../importante.txt\r\n1=orvane\r\n[EXTENSIONS]\r\n0=.ovr\r\n[.ovr]\r\n"
        "FileType=Orvane.Documento\r\nDesc=Documento di Orvane\r\nIcon=orvane.svg\r\nShellOpen=orvane\r\n");
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("setup.ini")), script));
    ASSERT_TRUE(test::writeFile(file(QStringLiteral("prova.ovr")), "documento"));
    // A folder whose name ends in the registered extension, to check that matching by extension
    // picks up files only.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("cartella.ovr"))));

    // The file type as the installer registers it.
    test::UiRegistrata installa(cartella);
    // SetUp installed with the unedited script, so the new file type has to be registered by a
    // direct call, after the script has been rewritten.
    Installazione in(installa, cartella);
    ASSERT_TRUE(RegistraEstensioni(in));
    const QString classi = QLatin1String(chiavi::RadiceClassi);
    // A missing value becomes "(manca)", so a failed comparison shows that the key was absent
    // rather than empty.
    const auto valore = [&](const QString& chiave) {
        return chiavi::LeggiValore(classi, chiave, QStringLiteral("@"), 259)
            .value_or(QStringLiteral("(manca)"));
    };
    // The class name is the script's FileType followed by the extension: "Orvane.Documento" and
    // ".ovr" give "Orvane.Documento.ovr".
    EXPECT_EQ(valore(QStringLiteral(".ovr")), QStringLiteral("Orvane.Documento.ovr"));
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr")), QStringLiteral("Documento di Orvane"));
    // The path is stored in quotes because the folder name contains spaces.
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr\\DefaultIcon")),
              QLatin1Char('"') + file(QStringLiteral("orvane.svg")) + QStringLiteral("\",0"));
    EXPECT_EQ(valore(QStringLiteral("Orvane.Documento.ovr\\Shell\\Open\\Command")),
              QLatin1Char('"') + file(QStringLiteral("orvane")) + QStringLiteral("\" %1"));

    // All three answers are yes here, which is what allows prova.ovr to go.
    Risposte ui(true, true, true);
    EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 0);
    // On failure this prints the second error, the unexpected one; value() gives an empty pair if
    // there is none.
    ASSERT_EQ(ui.errori.size(), 1) << ui.errori.value(1).second.toStdString();
    // The refused entry is reported in the title, and the run still ends with 0: one bad entry
    // does not stop the rest.
    EXPECT_EQ(ui.errori[0].second, QStringLiteral("../importante.txt"));
    EXPECT_TRUE(QFileInfo::exists(fuori));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("orvane"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("prova.ovr"))));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("cartella.ovr"))).isDir()) << "folders are never deleted";
    EXPECT_TRUE(voci().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro())) << "every key of the type went with it";
}

// Runs the uninstaller through the combinations of answers and folder contents, checking how many
// questions are asked, what is left on disk and what the closing message says about it.
TEST_F(Disinstalla, TheDataGoOnlyAfterTwoYesesAndTheLastWordSaysWhatIsLeft)
{
    struct Caso
    {
        const char* nome;
        bool prima;     // "Cancellare anche i file con i dati ...?"
        bool seconda;   // the question that names them
        bool senzaDati; // no data file in the folder at all
        int domande;    // after the first confirmation
        QStringList restano;
        bool relazione = true; // the user's report is in the folder
    };
    // Kept in name order to match contenuto(), with the report last, so that mid(0, 3) gives just
    // the three data files.
    const QStringList tutti{QStringLiteral("orvanedb.db"), QStringLiteral("orvanedb.db.prima-del-ripristino"),
                            QStringLiteral("orvanedb.ini"), QStringLiteral("relazione.rtf")};
    // The case without the report has to stay last: it deletes relazione.rtf, and the loop never
    // writes it again.
    const Caso casi[] = {
        {"no to the first", false, true, false, 1, tutti},
        {"yes then no", true, false, false, 2, tutti},
        {"yes twice", true, true, false, 2, {QStringLiteral("relazione.rtf")}},
        {"nothing to ask about", true, true, true, 0, {QStringLiteral("relazione.rtf")}},
        {"no file of the user's", true, false, false, 2, tutti.mid(0, 3), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Every round installs again, because the previous one removed the program and perhaps the
        // data too.
        test::UiRegistrata installa(cartella);
        ASSERT_EQ(InstallaProgramma(installa), 1);
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("orvanedb.db.prima-del-ripristino")), "copia"));
        ASSERT_TRUE(test::writeFile(file(QStringLiteral("orvanedb.ini")), "[OPZIONI]\r\n"));
        if (!c.relazione) {
            ASSERT_TRUE(QFile::remove(file(QStringLiteral("relazione.rtf"))));
        }
        // The database arrives with the installation, so the data files can be removed only after
        // it.
        if (c.senzaDati) {
            for (const QString& nome : tutti.mid(0, 3))
                ASSERT_TRUE(QFile::remove(file(nome)));
        }
        Risposte ui(true, c.prima, c.seconda);
        EXPECT_EQ(DisinstallaProgramma(Prodotto, ui), 0);
        // The first confirmation always counts: "yes twice" makes 1 + 2 = 3 questions, and with no
        // data files it is the only one.
        EXPECT_EQ(ui.domande.size(), 1 + c.domande);
        if (c.domande == 2) {
            for (const QString& nome : tutti.mid(0, 3))
                EXPECT_TRUE(ui.domande[2].contains(file(nome))) << nome.toStdString();
        }
        EXPECT_TRUE(ui.errori.isEmpty());
        EXPECT_EQ(contenuto(), c.restano);
        // The message speaks of a folder without data both when two yeses deleted them and when
        // there were none to begin with; "yes then no" must not say it.
        EXPECT_EQ(ui.ultima.contains(QStringLiteral("senza file con i dati")),
                  c.senzaDati || (c.prima && c.seconda));
        // The user's report is named among what stays, whatever happened to the data.
        EXPECT_EQ(ui.ultima.endsWith(QStringLiteral(" Nella cartella restano anche: relazione.rtf.")),
                  c.relazione)
            << ui.ultima.toStdString();
        // The check above would also pass for a differently worded ending, so this one makes sure
        // the phrase is wholly absent when there is no report.
        EXPECT_EQ(ui.ultima.contains(QStringLiteral("restano anche")), c.relazione);
    }
}

TEST_F(Disinstalla, TheUninstallerOfAReplacedInstallationRemovesNothing)
{
    // A later installation elsewhere took the key store: the earlier copy's uninstaller, started
    // from its own folder, would remove the later one.
    const QString dopo = sandbox.radice() + QStringLiteral("/Dopo/Orvane");
    test::UiRegistrata ui(dopo);
    ASSERT_TRUE(QDir().mkpath(dopo));
    ASSERT_EQ(InstallaProgramma(ui), 1);
    const QStringList primaDi = contenuto();
    Risposte vecchia(true, true, true);
    // The third argument is the folder the uninstaller was started from. It differs from the
    // registered one, which is now `dopo`, so the call refuses even though every answer is yes.
    EXPECT_EQ(DisinstallaProgramma(Prodotto, vecchia, cartella), 1);
    ASSERT_EQ(vecchia.errori.size(), 1);
    EXPECT_TRUE(vecchia.errori[0].first.contains(QStringLiteral("non è più quella installata")));
    // The message names the folder of the current installation, so the user can tell which copy is
    // in use.
    EXPECT_TRUE(vecchia.errori[0].first.contains(dopo));
    EXPECT_EQ(contenuto(), primaDi);
    // Still seven and not fourteen: the later installation replaced the earlier one's entries, so
    // removing them would have broken the later one.
    EXPECT_EQ(voci().size(), 7);

    // The later one's own uninstaller, and one outside any installation, go ahead.
    Risposte nuova(true, false);
    // Started from the registered folder, the same call goes through.
    EXPECT_EQ(DisinstallaProgramma(Prodotto, nuova, dopo), 0);
    EXPECT_TRUE(nuova.errori.isEmpty());
    EXPECT_TRUE(voci().isEmpty());
    // Only the registered folder is cleared, so the earlier copy remains on disk without any
    // entries of its own.
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("orvane")))) << "the earlier copy's files stay";
}
