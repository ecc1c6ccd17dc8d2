// The installer as a user meets it, on the real payload: the folder dialog, the
// progress window and the final message, and everything a complete installation
// leaves behind.
#include "CaricoSetup.h"
#include "CartellaInstallazione.h"
#include "ChiaviUtente.h"
#include "DialogoAvanzamento.h"
#include "DialogoCartellaInstallazione.h"
#include "FinestraSetup.h"
#include "IdSetup.h"
#include "MessageBox.h"
#include "Sandbox.h"
#include "ScegliCartella.h"
#include "TestSupport.h"

#include "InstallaProgramma.h"
#include "Modali.h"
#include "UiRegistrata.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::ids::setup;

namespace {

// Fixture for the installer's windows. Each test runs in its own sandbox with the message box and
// folder chooser seams switched on, so no box waits for a person. A test queues its answers and
// registers its handler for the next modal dialog first, then starts the call that opens the
// windows, and afterwards reads back the boxes shown, in order.
class Finestre : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite: the payload registered here serves all the
    // tests that install.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(RegistraCaricoDaFile(test::ArchivioCarico())) << "the build's payload archive";
    }
    void SetUp() override
    {
        MessageBoxSeam::attiva();
        ScegliCartellaSeam::attiva();
    }
    void TearDown() override
    {
        // TearDown also runs after an ASSERT has left the test body early, so the seams are
        // switched off even for a failed test.
        MessageBoxSeam::disattiva();
        ScegliCartellaSeam::disattiva();
    }

    // Types `cartella` into the folder dialog and confirms it.
    static void confermaCartella(const QString& cartella)
    {
        // The handler is registered before the dialog exists and runs after this function has
        // returned, which is why the folder is captured by value.
        test::AlProssimoModale<DialogoCartellaInstallazione>([cartella](DialogoCartellaInstallazione* d) {
            auto* campo = test::ControlloId<QLineEdit>(d, CampoCartella);
            // A failed ASSERT leaves only this lambda, not the test, and it keeps the next line
            // from following a null pointer.
            ASSERT_NE(campo, nullptr);
            // With nothing installed in the sandbox the dialog proposes Orvane under the home
            // folder; after an installation it proposes the installed folder instead.
            EXPECT_EQ(campo->text(), QDir::homePath() + QStringLiteral("/Orvane"));
            campo->setText(cartella);
            test::ControlloId<QPushButton>(d, Ok)->click();
        });
    }

    // GoogleTest builds a new fixture object for each test, so this member gives every test a
    // fresh sandbox, made before SetUp and released after TearDown.
    test::Sandbox sandbox;
};

// Texts of the boxes shown so far, oldest first, for comparing a whole conversation at once or
// printing it when a count is wrong.
QStringList testi()
{
    QStringList t;
    const auto mostrati = MessageBoxSeam::mostrati();
    for (const auto& m : mostrati)
        t.append(m.testo);
    return t;
}

} // namespace

TEST_F(Finestre, CompleteInstallationThroughTheDialogs)
{
    // The space and the apostrophe are deliberate: the path must come through the log, the stored
    // key and the quoting of the Exec lines unchanged.
    const QString cartella = sandbox.radice() + QStringLiteral("/Programmi dell'ufficio/Orvane");
    // One answer per box, in the order they appear: Si to creating the folder, Ok to the final
    // message.
    MessageBoxSeam::impostaRisposte({Risposta::Si, Risposta::Ok});
    FinestraSetup finestra;
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Installazione di Orvane"));
    // Has to come before avvia, which opens the folder dialog and returns only when the
    // installation has ended.
    confermaCartella(cartella);
    ASSERT_EQ(finestra.avvia(), 1);

    const auto mostrati = MessageBoxSeam::mostrati();
    // ASSERT rather than EXPECT, because the lines below index both entries.
    ASSERT_EQ(mostrati.size(), 2) << testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mostrati[0].testo, QStringLiteral("La directory specificata non esiste. Creare la directory?"));
    EXPECT_EQ(mostrati[0].titolo, cartella);
    EXPECT_EQ(mostrati[1].testo, QStringLiteral("Missione compiuta, capitano Kirk!"));
    EXPECT_EQ(mostrati[1].titolo, QStringLiteral("Installazione completata con successo"));
    EXPECT_EQ(mostrati[1].icona, Icona::Nessuna);
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Tiraci su, Scotty!"));

    // The log, entry by entry, as the worked example has it for our files.
    const auto f = [&](const char* nome) { return cartella + QLatin1Char('/') + QLatin1String(nome); };
    const QString log = QString::fromUtf8(test::readFile(f("setup.log")));
    // The pattern includes the closing line break, so the length of the match is exactly where the
    // second part of the log begins.
    const QRegularExpression primaRiga(QStringLiteral("^File creato il (\\d+)-(\\d+)-(\\d+) alle ore "
                                                      "(\\d+)\\.(\\d+)\\.(\\d+)\r\n"));
    const auto trovata = primaRiga.match(log);
    ASSERT_TRUE(trovata.hasMatch()) << log.toStdString();
    // Group 0 is the whole match, so the six numbers are groups 1 to 6. A lone 0 is accepted, as
    // in 9.5.0, while 09.05.00 fails on each of its parts.
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(trovata.captured(i).size() > 1 && trovata.captured(i).startsWith(QLatin1Char('0')))
            << "no leading zeros";
    // This entry ends with a line break and each later one begins with one, so a blank line
    // separates the first entry from the second and nothing follows the last.
    QStringList voci{QStringLiteral("Copiato file di inizializzazione ") + f("setup.ini") +
                     QStringLiteral("\r\n")};
    for (const char* nome :
         {"orvane", "leggimi.txt", "orvane-guida", "orvane.qhc", "orvane.qch", "remove", "orvanedb.db",
          "ConsigliDanno.pdf", "ConsigliContaminazione.pdf", "libsqlite3.so.0", "eula.txt", "orvane.svg"})
        voci.append(QStringLiteral("\r\nCopiato il file: ") + f(nome));
    voci.append(QStringLiteral("\r\nAperta la chiave: Software\\Orvane"));
    voci.append(QStringLiteral("\r\nCreata la chiave: ") + cartella);
    // orvane-guida appears twice because two menu entries start it: the guide itself and the
    // bibliography, which passes a map id and the help collection as arguments.
    for (const char* nome : {"orvane", "orvane-guida", "orvane-guida", "remove"})
        voci.append(QStringLiteral("\r\nCreato il link: ") + f(nome));
    voci.append(QStringLiteral("\r\nCreato il link sul desktop: ") + f("orvane"));
    voci.append(QStringLiteral("\r\nCreata la chiave: UninstallString"));
    // The joined text is compared exactly, so a missing, extra or reordered entry fails. Adding a
    // file to the payload means adding it to the list above, at its place in the copying order.
    EXPECT_EQ(log.mid(trovata.capturedLength()), voci.join(QString()));
    EXPECT_EQ(finestra.posizioneFinale(), 20);

    // What was copied is what the build carries, the programs ready to run.
    EXPECT_EQ(test::readFile(f("orvanedb.db")), test::readFile(test::shippedDatabase()));
    for (const char* programma : {"orvane", "orvane-guida", "remove"})
        EXPECT_TRUE(QFileInfo(f(programma)).isExecutable()) << programma;

    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    // Comparing with a filled optional makes an absent value fail as well as a different one.
    EXPECT_EQ(chiavi::LeggiValore(utente, QStringLiteral("Software\\Orvane"), QStringLiteral("AppPath"), 259),
              std::optional<QString>(cartella));

    // Every entry passes the validator and starts what it names.
    const struct
    {
        QString file;
        QString nome;
        // The program followed by its arguments, one string each. A folder with a space that was
        // not quoted properly would come back split into more strings.
        QStringList exec;
    } attese[] = {
        {sandbox.applicazioni() + QStringLiteral("/orvane-orvane.desktop"),
         QStringLiteral("Orvane"),
         {f("orvane")}},
        {sandbox.applicazioni() + QStringLiteral("/orvane-guida-di-orvane.desktop"),
         QStringLiteral("Guida di Orvane"),
         {f("orvane-guida")}},
        {sandbox.applicazioni() + QStringLiteral("/orvane-bibliografia.desktop"),
         QStringLiteral("Bibliografia"),
         {f("orvane-guida"), QStringLiteral("-mapid"), QStringLiteral("115860"), f("orvane.qhc")}},
        {sandbox.applicazioni() + QStringLiteral("/orvane-disinstallazione-di-orvane.desktop"),
         QStringLiteral("Disinstallazione di Orvane"),
         {f("remove"), QStringLiteral("/Orvane")}},
        {sandbox.scrivania() + QStringLiteral("/orvane.desktop"), QStringLiteral("Orvane"), {f("orvane")}},
    };
    for (const auto& a : attese) {
        SCOPED_TRACE(a.file.toStdString());
        // The validator's result is empty when it has no complaint; otherwise the failure message
        // shows what it returned.
        EXPECT_EQ(test::ValidaVoce(a.file), QString());
        EXPECT_EQ(test::ValoreVoce(a.file, QStringLiteral("Name")), a.nome);
        EXPECT_EQ(test::ValoreVoce(a.file, QStringLiteral("Icon")), f("orvane.svg"));
        EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(a.file, QStringLiteral("Exec"))), a.exec);
    }
    EXPECT_EQ(test::ValidaVoce(sandbox.directory() + QStringLiteral("/orvane-orvane.directory")), QString());
    EXPECT_TRUE(QFileInfo::exists(sandbox.menu() + QStringLiteral("/orvane-orvane.menu")));
}

TEST_F(Finestre, TheFolderDialogAsksBeforeCreatingAndBeforeGivingUp)
{
    const QString cartella = sandbox.radice() + QStringLiteral("/nuova/Orvane");
    // No to creating the folder keeps the dialog open; Annulla then asks, No stays,
    // Yes gives up, and the installation ends with the failure message.
    MessageBoxSeam::impostaRisposte({Risposta::No, Risposta::No, Risposta::Si, Risposta::Ok});
    FinestraSetup finestra;
    test::AlProssimoModale<DialogoCartellaInstallazione>([cartella](DialogoCartellaInstallazione* d) {
        test::ControlloId<QLineEdit>(d, CampoCartella)->setText(cartella);
        test::ControlloId<QPushButton>(d, Ok)->click();
        // Checked inside the handler, while the dialog is still running. The second click on
        // Annulla, answered with Si, is what ends it and lets avvia go on.
        EXPECT_TRUE(d->isVisible());
        test::ControlloId<QPushButton>(d, Annulla)->click();
        EXPECT_TRUE(d->isVisible());
        test::ControlloId<QPushButton>(d, Annulla)->click();
    });
    // 0 is the result of an installation given up, where the complete one returns 1.
    EXPECT_EQ(finestra.avvia(), 0);
    EXPECT_EQ(testi(),
              (QStringList{QStringLiteral("La directory specificata non esiste. Creare la directory?"),
                           QStringLiteral("Interrompere l'installazione del software?"),
                           QStringLiteral("Interrompere l'installazione del software?"),
                           QStringLiteral("Maledetti Klingons! Signor Spock, controlli i danni "
                                          "all'Enterprise!")}));
    EXPECT_EQ(MessageBoxSeam::mostrati()[1].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(MessageBoxSeam::mostrati()[3].titolo,
              QStringLiteral("Installazione fallita o interrotta dall'utente"));
    // Giving up must leave no trace: neither the folder nor the sandbox's registry file has been
    // created.
    EXPECT_FALSE(QFileInfo::exists(cartella));
    EXPECT_FALSE(QFileInfo::exists(sandbox.registro()));
}

TEST_F(Finestre, UnfitFoldersAreRefusedInTheDialog)
{
    // This plain file serves two cases: as a folder that is not one, and further down as the
    // parent of a folder that cannot be created.
    const QString file = sandbox.radice() + QStringLiteral("/un file");
    ASSERT_TRUE(test::writeFile(file, "x"));
    // In order: the root, the home folder itself, a relative path, a name with a line break, and
    // an existing file.
    const QStringList inadatte{QStringLiteral("/"), QDir::homePath(), QStringLiteral("relativa/Orvane"),
                               sandbox.radice() + QStringLiteral("/a\ncapo"), file};
    for (const QString& cartella : inadatte) {
        SCOPED_TRACE(cartella.toStdString());
        // Each round expects exactly one box, so the record has to start empty every time.
        MessageBoxSeam::attiva();
        DialogoCartellaInstallazione dialogo(nullptr);
        test::ControlloId<QLineEdit>(&dialogo, CampoCartella)->setText(cartella);
        // show returns at once, unlike exec, so the test can click and look at the dialog from the
        // same function without a handler.
        dialogo.show();
        test::ControlloId<QPushButton>(&dialogo, Ok)->click();
        EXPECT_TRUE(dialogo.isVisible()) << "the dialog stays open for another folder";
        ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].icona, Icona::Errore);
    }

    // A missing level that cannot be made is named.
    const QString sottoFile = file + QStringLiteral("/Orvane");
    MessageBoxSeam::attiva();
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    DialogoCartellaInstallazione dialogo(nullptr);
    test::ControlloId<QLineEdit>(&dialogo, CampoCartella)->setText(sottoFile);
    dialogo.show();
    test::ControlloId<QPushButton>(&dialogo, Ok)->click();
    EXPECT_TRUE(dialogo.isVisible());
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 2);
    EXPECT_EQ(MessageBoxSeam::mostrati()[1].testo,
              QStringLiteral("Errore. Impossibile creare la directory!"));
    // Box 0 is the question about creating the folder, box 1 the failure. Its title is the path of
    // the plain file, not the full folder typed into the field: that is the level where creation
    // stopped.
    EXPECT_EQ(MessageBoxSeam::mostrati()[1].titolo, file);

    // The chooser's folder goes into the field; cancelling it leaves the field alone.
    ScegliCartellaSeam::impostaProssima(sandbox.radice());
    ScegliCartellaSeam::impostaProssima(QString());
    auto* campo = test::ControlloId<QLineEdit>(&dialogo, CampoCartella);
    test::ControlloId<QPushButton>(&dialogo, CambiaCartella)->click();
    EXPECT_EQ(campo->text(), sandbox.radice());
    test::ControlloId<QPushButton>(&dialogo, CambiaCartella)->click();
    EXPECT_EQ(campo->text(), sandbox.radice());
}

TEST_F(Finestre, TooltipsFollowTheTablesAndStaticTextsHaveNone)
{
    DialogoCartellaInstallazione cartella(nullptr);
    const struct
    {
        int id;
        const char* testo;
    } voci[] = {
        {CampoCartella, "Digitare il nome della cartella in cui si vuole installare il software"},
        {CambiaCartella, "Permette di selezionare la cartella in cui si vuole installare il software"},
        {Ok, "Chiude la finestra, confermando la cartella di installazione"},
        {Annulla, "Annulla l'installazione del software"},
    };
    for (const auto& v : voci) {
        SCOPED_TRACE(v.id);
        // The ids belong to a line edit and to buttons, so the controls are looked up as QWidget,
        // which is all toolTip needs.
        EXPECT_EQ(test::ControlloId<QWidget>(&cartella, v.id)->toolTip(), QString::fromUtf8(v.testo));
    }
    auto* versione = test::ControlloId<QLabel>(&cartella, RigaVersione);
    EXPECT_TRUE(versione->text().isEmpty()) << "the version line stays empty on this platform";
    for (const QLabel* testo : cartella.findChildren<QLabel*>())
        EXPECT_TRUE(testo->toolTip().isEmpty()) << testo->text().toStdString();

    // The progress window takes the tooltips over.
    orvane::DialogoAvanzamento avanzamento(nullptr);
    // Creating the progress window is what empties the tooltips of the folder dialog: Ok had its
    // text in the loop above and has none now, though both windows exist. The loop must therefore
    // run before this window is built.
    EXPECT_EQ(test::ControlloId<QWidget>(&avanzamento, Barra)->toolTip(),
              QStringLiteral("Visualizza graficamente la progressione dell'installazione"));
    EXPECT_TRUE(test::ControlloId<QWidget>(&cartella, Ok)->toolTip().isEmpty());
    EXPECT_TRUE(test::ControlloId<QLabel>(&avanzamento, RigaVersione)->text().isEmpty());
    // The window is never shown here, so isVisible would be false for every control. isVisibleTo
    // tells whether the button would appear once its window did.
    EXPECT_FALSE(test::ControlloId<QWidget>(&avanzamento, Annulla)->isVisibleTo(&avanzamento));
    avanzamento.avanza(QStringLiteral("/una/cartella/orvane"));
    EXPECT_EQ(avanzamento.posizione(), 1);
    EXPECT_EQ(avanzamento.testo(), QStringLiteral("/una/cartella/orvane"));
}

TEST_F(Finestre, TheMainWindowShadesFromBlackToBlue)
{
    FinestraSetup finestra;
    finestra.resize(300, 481);
    // grab renders the widget without putting it on the screen.
    const QImage immagine = finestra.grab().toImage();
    // 481 / 24 = 20 pixels a band: band i from 20 i, blue 10 i; the last pixel row
    // lies in band 24.
    const struct
    {
        int y;
        // Expected blue. The rows sit on both sides of a band's edge: 19 / 20 is band 0 and 20 /
        // 20 band 1, 239 is band 11 and 240 band 12, 479 is band 23 with blue 230.
        int blu;
    } righe[] = {{0, 0}, {19, 0}, {20, 10}, {239, 110}, {240, 120}, {479, 230}, {480, 240}};
    for (const auto& r : righe) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(immagine.pixelColor(150, r.y), QColor(0, 0, r.blu));
    }
}

TEST_F(Finestre, TheFolderDialogProposesTheInstalledFolderAndSaysWhatAnotherOneDoes)
{
    const QString installata = sandbox.radice() + QStringLiteral("/Installata/Orvane");
    ASSERT_TRUE(QDir().mkpath(installata));
    test::UiRegistrata ui(installata);
    // A real installation without windows. It must be finished before the dialog below is
    // constructed, because the dialog takes its proposal from what is installed.
    ASSERT_EQ(InstallaProgramma(ui), 1);

    const QString altra = sandbox.radice() + QStringLiteral("/Altra");
    DialogoCartellaInstallazione dialogo(nullptr);
    auto* campo = test::ControlloId<QLineEdit>(&dialogo, CampoCartella);
    EXPECT_EQ(campo->text(), installata);
    dialogo.show();

    // Its own folder asks nothing more; another one says what becomes of the installed one, and
    // No (what Enter gives) keeps the dialog open.
    const struct
    {
        const char* caso;
        QString cartella;
        QList<Risposta> risposte;
        // Titles of the expected boxes in order; comparing the whole list also checks how many
        // were shown.
        QStringList titoli;
        bool accettata;
    } casi[] = {
        {"another folder, No", altra, {Risposta::No}, {QStringLiteral("Installazione esistente")}, false},
        {"another folder, Yes",
         altra,
         {Risposta::Si, Risposta::Si},
         {QStringLiteral("Installazione esistente"), altra},
         true},
        {"the installed folder", installata, {}, {}, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessageBoxSeam::attiva();
        MessageBoxSeam::impostaRisposte(c.risposte);
        // A new dialog for each case, since an accepted one has closed and keeps its result.
        DialogoCartellaInstallazione d(nullptr);
        d.show();
        test::ControlloId<QLineEdit>(&d, CampoCartella)->setText(c.cartella);
        test::ControlloId<QPushButton>(&d, Ok)->click();
        QStringList titoli;
        for (const auto& m : MessageBoxSeam::mostrati())
            titoli.append(m.titolo);
        EXPECT_EQ(titoli, c.titoli);
        if (!titoli.isEmpty()) {
            // The question about the existing installation comes first in both cases that show a
            // box. In the Yes case the second box is the one about creating the folder, which
            // carries the path as its title because the folder does not exist yet.
            EXPECT_EQ(MessageBoxSeam::mostrati()[0].predefinita, Risposta::No);
            EXPECT_TRUE(MessageBoxSeam::mostrati()[0].testo.startsWith(
                QStringLiteral("Orvane è già installato nella cartella ") + installata));
        }
        // 1 is QDialog::Accepted. Until the dialog is accepted cartella() stays empty, whatever
        // the field holds.
        EXPECT_EQ(d.result() == 1, c.accettata);
        EXPECT_EQ(d.cartella(), c.accettata ? c.cartella : QString());
    }
}

TEST_F(Finestre, AFolderThatTakesNoFilesReturnsToTheDialogAndF1Explains)
{
    // /proc takes no new file, whoever the user is.
    MessageBoxSeam::attiva();
    DialogoCartellaInstallazione dialogo(nullptr);
    dialogo.show();
    dialogo.activateWindow();
    // The field can take the keyboard focus for the F1 check below only in an active window, so
    // the test waits for the activation and stops if it never comes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    auto* campo = test::ControlloId<QLineEdit>(&dialogo, CampoCartella);
    campo->setText(QStringLiteral("/proc"));
    test::ControlloId<QPushButton>(&dialogo, Ok)->click();
    EXPECT_TRUE(dialogo.isVisible());
    // /proc exists, so there is no question about creating it and the only box is the failure to
    // write the log there.
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_TRUE(MessageBoxSeam::mostrati()[0].testo.startsWith(
        QStringLiteral("Impossibile creare il file per il log di installazione")));
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("/proc"));

    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_F1);
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 2);
    EXPECT_EQ(MessageBoxSeam::mostrati()[1].titolo, QStringLiteral("Guida all'installazione"));
    EXPECT_TRUE(dialogo.isVisible());

    // The unattended form refuses it too, with the same words.
    const auto errore = PreparaCartella(QStringLiteral("/proc"));
    // Guards the dereference on the next line.
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->testo, MessageBoxSeam::mostrati()[0].testo);
}

TEST_F(Finestre, TheWindowsCarryTheProgramsPicture)
{
    FinestraSetup finestra;
    EXPECT_FALSE(finestra.windowIcon().isNull());
    // A QIcon can be non-null and still yield no picture, for example when its file cannot be
    // loaded, so a pixmap is requested as well.
    EXPECT_FALSE(finestra.windowIcon().pixmap(32, 32).isNull());
}

TEST_F(Finestre, F1InTheFolderChooserExplainsItAndLeavesItOpen)
{
    // The chooser itself, not its seam: F1 must reach its help while it is in front.
    ScegliCartellaSeam::disattiva();
    DialogoCartellaInstallazione dialogo(nullptr);
    // Starts false, so the check at the end also fails if the chooser never opened and the handler
    // never ran.
    bool apertoSopra = false;
    test::AlProssimoModale<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Scegli la directory dove installare il software"));
        test::PremiInFinestra(d, Qt::Key_F1);
        // Read before reject, which hides the dialog. The reject is needed too, or ScegliCartella
        // would not return.
        apertoSopra = d->isVisible();
        d->reject();
    });
    QString scelta = QDir::homePath() + QStringLiteral("/Orvane");
    EXPECT_FALSE(ScegliCartella(&dialogo, scelta));
    // A cancelled choice returns false and leaves the caller's string as it was.
    EXPECT_EQ(scelta, QDir::homePath() + QStringLiteral("/Orvane"));
    EXPECT_TRUE(apertoSopra);
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("Guida all'installazione"));
    EXPECT_TRUE(MessageBoxSeam::mostrati()[0].testo.startsWith(
        QStringLiteral("Scegliere la cartella in cui installare Orvane.")));
}
