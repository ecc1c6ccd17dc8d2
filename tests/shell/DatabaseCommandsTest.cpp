// Backup and restore from the File menu: the file chosen, the question before a restore, the
// refusals and what the tree shows afterwards.

#include "DatabaseCommands.h"
#include "AlTermine.h"
#include "AlberoRaccolte.h"
#include "AppContext.h"
#include "BackupDatabase.h"
#include "DialogoConfermaRipristino.h"
#include "FileDialog.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "ShellTestSupport.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test starts from a program folder of its own whose database holds one collection, listed in
// the tree as "R | In uso", with the main window already on screen. Tests fire menu actions,
// answer the dialogs through the seams, then compare files, recorded messages and tree rows.
class DatabaseCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("ORVANE_SENZA_SPLASH", "1");
        // The context is shared by the whole process, so it is copied before the next two calls
        // change it; TearDown puts this copy back, and a later test would otherwise inherit the
        // paths of this folder.
        salvato = appContext();
        CaricaNomi(appContext());
        CaricaPercorsi(appContext(), cartella.file(QStringLiteral("orvane")));
        // The collection goes in before the window is constructed, so the tree can list it without
        // any refresh command.
        ASSERT_EQ(CreaNuovaRaccolta(nessuno(), db(), QStringLiteral("R"), 0, QStringLiteral("In uso")), 0);
        MessageBoxSeam::attiva();
        FileDialogSeam::attiva();
        GuidaSeam::attiva();
        finestra = std::make_unique<MainWindow>(appContext(), AzioniAlbero{});
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        finestra->albero()->expandItem(finestra->albero()->voceRaccolte());
    }
    void TearDown() override
    {
        // The window goes first, while the seams and the context it was built on are still in
        // place.
        finestra.reset();
        GuidaSeam::disattiva();
        FileDialogSeam::disattiva();
        MessageBoxSeam::disattiva();
        appContext() = salvato;
    }
    // A reporter for calls that are expected to succeed: an error they report becomes a test
    // failure carrying its title and text, instead of going unnoticed.
    static Segnalatore nessuno()
    {
        return
            [](const Segnalazione& s) { ADD_FAILURE() << s.titolo.toStdString() << s.testo.toStdString(); };
    }
    const QString& db() const { return appContext().databasePath; }
    // Reads the rows from the live tree and not from the database, so a comparison also shows
    // whether the window was refreshed after a command.
    QStringList raccolteMostrate() const
    {
        QStringList testi;
        QTreeWidgetItem* raccolte = finestra->albero()->voceRaccolte();
        for (int i = 0; i < raccolte->childCount(); ++i)
            testi.append(raccolte->child(i)->text(0));
        return testi;
    }
    // Builds a database that can be told from the one in use: the collection has the same name "R"
    // but the description "Dal backup", and there is one assessment instead of none. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    QString backupConUnaValutazione()
    {
        const QString percorso = cartella.file(QStringLiteral("backup.db"));
        // QFile::copy does not overwrite, so a second call in the same test would fail here.
        EXPECT_TRUE(QFile::copy(shippedDatabase(), percorso));
        EXPECT_EQ(
            CreaNuovaRaccolta(nessuno(), percorso, QStringLiteral("R"), 0, QStringLiteral("Dal backup")), 0);
        AssessmentData d;
        d.Mansione = "Medico";
        EXPECT_EQ(SalvaValutazione(nessuno(), percorso, d, 0, 1), 0);
        return percorso;
    }

    // Members are destroyed in reverse order, so the folder outlives the window even if the window
    // were still held at that point.
    ProgramFolder cartella;
    AppContext salvato;
    std::unique_ptr<MainWindow> finestra;
};

} // namespace

TEST_F(DatabaseCommandsTest, BackupWritesTheChosenFileAndSaysWhatItHolds)
{
    // A fixed date pins the format: month and day are padded to two digits, so 5 January 2026
    // gives 2026-01-05 and names sort by date.
    EXPECT_EQ(NomeBackupProposto(QDate(2026, 1, 5)), QStringLiteral("orvanedb-2026-01-05.db"));

    // Cancelled: nothing written, nothing said.
    ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::BackupDatabase));
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    const QString file = cartella.file(QStringLiteral("orvanedb-copia.db"));
    // The first command ran with no file set, which the seam treats as a cancelled dialog; setting
    // one here makes the second command go through. Both dialogs are recorded, hence the title
    // twice below.
    FileDialogSeam::impostaProssimoFile(file);
    ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::BackupDatabase));
    EXPECT_EQ(FileDialogSeam::titoliMostrati(),
              (QStringList{QStringLiteral("Backup del database"), QStringLiteral("Backup del database")}));
    const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
    // Stops the test when the count is wrong, since indexing an empty list below would crash.
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].titolo, QStringLiteral("Backup del database"));
    // The counts come from the fixture, one collection and no assessments, and cover both the
    // singular "1 raccolta" and the plural "0 valutazioni".
    EXPECT_EQ(
        mostrati[0].testo,
        QStringLiteral("Backup completato.\n\nFile: %1\nContenuto: 1 raccolta e 0 valutazioni.").arg(file));
    EXPECT_EQ(mostrati[0].icona, Icona::Informazione);
    // Runs the written copy through the backup examination, so the success message is not taken at
    // its word.
    EXPECT_EQ(EsaminaBackup(nessuno(), file).esito, 0);
}

TEST_F(DatabaseCommandsTest, RestoreAsksNamingTheFileAndShowsTheRestoredCollections)
{
    const QString backup = backupConUnaValutazione();
    // Used twice: the database must still have these bytes after Annulla, and the copy set aside
    // by the restore must have them after Ripristina.
    const QByteArray prima = readFile(db());
    const QString attesa = TestoDomandaRipristino(backup, 1, 1, PercorsoPrimaDelRipristino(db()));
    // The expected question is built by TestoDomandaRipristino itself, so this literal checks
    // independently that the two counts reach the text.
    EXPECT_TRUE(attesa.contains(QStringLiteral("Il backup contiene 1 raccolta e 1 valutazione.")));

    // First "?" and Annulla, then Ripristina.
    for (const bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        QString domanda;
        // The handler is registered before the action fires, because the action does not return
        // until the modal dialog closes. Capturing locals by reference works for the same reason:
        // they are still alive when it runs.
        AlProssimoModale([&](QWidget* dialogo) {
            EXPECT_EQ(dialogo->objectName(), QStringLiteral("171"));
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Ripristina da backup"));
            if (auto* testo = ControlloId<QLabel>(dialogo, ids::TestoRipristino))
                domanda = testo->text();
            // Annulla is the default button: Enter alone restores nothing.
            EXPECT_TRUE(ControlloId<QPushButton>(dialogo, ids::Annulla)->isDefault());
            // Guida is pressed in the first turn alone, which is why exactly one help topic is
            // expected after the loop. The click on Annulla that follows needs the dialog to be
            // still open.
            if (!conferma)
                ControlloId<QPushButton>(dialogo, ids::Guida)->click();
            ControlloId<QPushButton>(dialogo, conferma ? ids::Ok : ids::Annulla)->click();
        });
        FileDialogSeam::impostaProssimoFile(backup);
        ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::RipristinaBackup));
        // If the dialog never appeared or had no such label, domanda is still empty and this
        // fails.
        EXPECT_EQ(domanda, attesa);
        // These checks hold only because the refusing turn comes first; after the confirming turn
        // the database and the tree have changed.
        if (!conferma) {
            EXPECT_EQ(readFile(db()), prima);
            EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
            EXPECT_EQ(raccolteMostrate(), QStringList{QStringLiteral("R | In uso")});
        }
    }
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100820});
    EXPECT_EQ(raccolteMostrate(), QStringList{QStringLiteral("R | Dal backup")});
    EXPECT_EQ(readFile(PercorsoPrimaDelRipristino(db())), prima);
    const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
    // One message over both turns: the cancelled restore said nothing and the confirmed one spoke
    // once.
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].testo,
              QStringLiteral("Ripristino completato: il database contiene ora 1 raccolta e 1 "
                             "valutazione.\n\nIl database precedente è conservato in\n%1")
                  .arg(PercorsoPrimaDelRipristino(db())));
    // A backup from before the list of agents in force gets it, as the program's file did.
    EXPECT_EQ(test::DbDiretto(db()).intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2021=1"), 509);
}

// DividiMotivo takes a bracketed library message off the end of a reason and keeps the full stop:
// "... SQLite (file is not a database)." becomes "... SQLite." with "file is not a database" as
// details. The third case has brackets in mid-sentence, which must stay where they are; with
// nothing to split off, the details are empty.
TEST_F(DatabaseCommandsTest, TheLibrarysWordsAreSplitFromTheReason)
{
    const struct
    {
        const char* motivo;
        const char* italiano;
        const char* dettagli;
    } casi[] = {
        {"il file non si apre come database SQLite (file is not a database).",
         "il file non si apre come database SQLite.", "file is not a database"},
        {"raccolte e valutazioni non si contano (no such table: LIBRETTO).",
         "raccolte e valutazioni non si contano.", "no such table: LIBRETTO"},
        {"la versione del formato (user_version) è 7, il programma usa la versione 1.",
         "la versione del formato (user_version) è 7, il programma usa la versione 1.", ""},
        {"il file non esiste.", "il file non esiste.", ""},
    };
    for (const auto& c : casi) {
        const MotivoRifiuto diviso = DividiMotivo(QString::fromUtf8(c.motivo));
        EXPECT_EQ(diviso.motivo, QString::fromUtf8(c.italiano));
        EXPECT_EQ(diviso.dettagli, QString::fromUtf8(c.dettagli));
    }
}

TEST_F(DatabaseCommandsTest, BothDialogsOpenInTheDocumentsFolder)
{
    // A private home: with a documents folder there, both dialogs start in it, the restore with no
    // name; without one, in the home folder itself.
    const QString casa = cartella.file(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/Documenti")));
    ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/.config")));
    ASSERT_TRUE(writeFile(casa + QStringLiteral("/.config/user-dirs.dirs"),
                          "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n"));
    const QByteArray casaPrima = qgetenv("HOME");
    const QByteArray configPrima = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + QStringLiteral("/.config")));
    // Runs when the test function is left, including through a failed ASSERT in the loop, so later
    // tests do not see the private home.
    const AlTermine ripristina([&] {
        qputenv("HOME", casaPrima);
        qputenv("XDG_CONFIG_HOME", configPrima);
    });
    // The turn with the folder has to come first, because the other one deletes it.
    for (const bool documenti : {true, false}) {
        SCOPED_TRACE(documenti);
        if (!documenti) {
            ASSERT_TRUE(QDir(casa + QStringLiteral("/Documenti")).removeRecursively());
        }
        const QString attesa = documenti ? casa + QStringLiteral("/Documenti") : casa;
        // Starts the recording afresh, so each turn expects just its own two folders. With no file
        // set both dialogs end as cancelled, and nothing is backed up or restored.
        FileDialogSeam::attiva();
        ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::BackupDatabase));
        ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::RipristinaBackup));
        // The backup dialog gets folder plus proposed name, the restore dialog the bare folder.
        // The name uses the local date, which near midnight can differ from the UTC one.
        EXPECT_EQ(FileDialogSeam::cartelleMostrate(),
                  (QStringList{QDir(attesa).filePath(NomeBackupProposto(AdessoUtc().toLocalTime().date())),
                               attesa}));
    }
}

TEST_F(DatabaseCommandsTest, ARefusedFileIsNamedWithTheFailedCheckAndNothingChanges)
{
    const QString testo = cartella.file(QStringLiteral("note.db"));
    ASSERT_TRUE(writeFile(testo, "appunti, non un database\n"));
    const QByteArray prima = readFile(db());
    // Two kinds of refusal: a file that is not SQLite at all, and a valid database that is the
    // very one in use.
    for (const QString& file : {testo, db()}) {
        SCOPED_TRACE(file.toStdString());
        // Empties the recorded messages, so that exactly one is expected for each file.
        MessageBoxSeam::attiva();
        FileDialogSeam::impostaProssimoFile(file);
        ASSERT_TRUE(attivaAzione(finestra->menuBar(), ids::RipristinaBackup));
        const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
        ASSERT_EQ(mostrati.size(), 1);
        EXPECT_EQ(mostrati[0].titolo, QStringLiteral("Ripristina da backup"));
        EXPECT_EQ(mostrati[0].icona, Icona::Errore);
        // Italian alone in the text; the library's English in the details.
        const QString motivo = file == db() ? QStringLiteral("è il database in uso.")
                                            : QStringLiteral("il file non si apre come database SQLite.");
        EXPECT_EQ(mostrati[0].testo,
                  QStringLiteral("Il file\n%1\nnon può essere ripristinato: %2\n\nIl database in "
                                 "uso non è stato modificato.")
                      .arg(file, motivo));
        // The refusal of the database in use is the program's own, with no library message behind
        // it, so its details are empty.
        EXPECT_EQ(mostrati[0].dettagli, file == db() ? QString()
                                                     : QStringLiteral("Messaggio della libreria SQLite: file "
                                                                      "is not a database"));
    }
    EXPECT_EQ(readFile(db()), prima);
    // No copy set aside means the refusal came before the restore touched the current database.
    EXPECT_FALSE(QFile::exists(PercorsoPrimaDelRipristino(db())));
    EXPECT_EQ(raccolteMostrate(), QStringList{QStringLiteral("R | In uso")});
}
