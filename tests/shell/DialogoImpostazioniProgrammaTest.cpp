/*
 * Checks the settings dialog against a real settings file: what the box shows on opening, what Ok
 * writes, and what stays untouched on Annulla or Escape. Most tests write the file byte by byte,
 * run the modal dialog through apriEChiudi and then compare the bytes again. The handler that
 * operates the dialog has to be registered before the dialog is opened, since opening it blocks
 * until it is closed. The last test looks at texts and help on a dialog that is never shown.
 */
#include "DialogoImpostazioniProgramma.h"
#include "AppContext.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::test;

namespace {

class DialogoImpostazioniProgrammaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before CaricaPercorsi points the shared context at the test folder, and put back
        // in TearDown.
        salvato = appContext();
        CaricaPercorsi(appContext(), cartella.file(QStringLiteral("orvane")));
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
    }
    void TearDown() override
    {
        GuidaSeam::disattiva();
        MessageBoxSeam::disattiva();
        appContext() = salvato;
    }

    QString ini() const { return cartella.settingsPath(); }

    // Opens the dialog, reads the box, and leaves with `pulsante`.
    bool apriEChiudi(int pulsante, bool spunta = false, bool cambia = false, int* risultato = nullptr)
    {
        // The state is read before any change, so the return value is what the dialog loaded from
        // the file, not what it was left with. `spunta` counts only when `cambia` is true;
        // otherwise the box stays as loaded.
        bool spuntata = false;
        AlProssimoModale([&](QWidget* dialogo) {
            auto* casella = ControlloId<QCheckBox>(dialogo, ids::CasellaAzzera);
            spuntata = casella->isChecked();
            if (cambia)
                casella->setChecked(spunta);
            ControlloId<QPushButton>(dialogo, pulsante)->click();
        });
        // Returns only after the handler above has clicked a button; the result is 1 for Ok and 0
        // for Annulla.
        const int r = DialogoImpostazioni(nullptr);
        if (risultato)
            *risultato = r;
        return spuntata;
    }

    ProgramFolder cartella;
    AppContext salvato;
};

} // namespace

TEST_F(DialogoImpostazioniProgrammaTest, TheBoxShowsTheStoredOption)
{
    // A missing key and an empty file both read as off. The last case shows that section and key
    // match whatever their case, that spaces around the equals sign are accepted, and that a value
    // other than 1, here 7, counts as on.
    const struct
    {
        QByteArray file;
        bool spuntata;
    } casi[] = {
        {"[OPZIONI]\r\nAzzera=1\r\n", true},   {"[OPZIONI]\r\nAzzera=0\r\n", false},
        {"[OPZIONI]\r\nAltro=1\r\n", false},   {"", false},
        {"[opzioni]\r\nazzera = 7\r\n", true},
    };
    for (const auto& caso : casi) {
        // The file is rewritten for each case, and leaving with Annulla keeps the dialog from
        // altering it.
        ASSERT_TRUE(writeFile(ini(), caso.file));
        EXPECT_EQ(apriEChiudi(ids::Annulla), caso.spuntata) << caso.file.constData();
    }
}

TEST_F(DialogoImpostazioniProgrammaTest, OkWritesOneOrZero)
{
    ASSERT_TRUE(writeFile(ini(), "[GENERALI]\r\nMansione=Infermiere\r\n[OPZIONI]\r\nAzzera=7\r\n"));
    int risultato = -1;
    // The box is not touched, so this shows what Ok alone does to a value that is neither 0 nor 1.
    EXPECT_TRUE(apriEChiudi(ids::Ok, false, false, &risultato));
    EXPECT_EQ(risultato, 1);
    // The value 7 counts as set and comes back as 1; the other lines stay.
    EXPECT_EQ(readFile(ini()), QByteArray("[GENERALI]\r\nMansione=Infermiere\r\n[OPZIONI]\r\nAzzera=1\r\n"));

    // Now the box is cleared, starting from the file the first Ok left; only the digit may differ.
    apriEChiudi(ids::Ok, false, true);
    EXPECT_EQ(readFile(ini()), QByteArray("[GENERALI]\r\nMansione=Infermiere\r\n[OPZIONI]\r\nAzzera=0\r\n"));
}

TEST_F(DialogoImpostazioniProgrammaTest, OkCreatesTheFileWhenMissing)
{
    // Makes sure the folder starts without a settings file, or the test would prove nothing about
    // creating one.
    ASSERT_FALSE(QFile::exists(ini()));
    apriEChiudi(ids::Ok, true, true);
    const QByteArray scritto = readFile(ini());
    EXPECT_TRUE(scritto.contains("[OPZIONI]")) << scritto.constData();
    EXPECT_TRUE(scritto.contains("Azzera=1")) << scritto.constData();
}

TEST_F(DialogoImpostazioniProgrammaTest, CancelAndEscapeLeaveTheFileByteIdentical)
{
    // The comment, the spaces around 7 and the blank line at the end would be likely to change if
    // the file were rewritten, so equal bytes mean it was not written.
    const QByteArray prima = "; note\r\n[OPZIONI]\r\nAzzera = 7 \r\n\r\n";
    ASSERT_TRUE(writeFile(ini(), prima));
    int risultato = -1;
    apriEChiudi(ids::Annulla, false, true, &risultato);
    EXPECT_EQ(risultato, 0);
    EXPECT_EQ(readFile(ini()), prima);

    AlProssimoModale([](QWidget* dialogo) {
        // The box is changed before Escape, so there is a real edit to discard.
        ControlloId<QCheckBox>(dialogo, ids::CasellaAzzera)->setChecked(false);
        QTest::keyClick(dialogo, Qt::Key_Escape);
    });
    EXPECT_EQ(DialogoImpostazioni(nullptr), 0);
    EXPECT_EQ(readFile(ini()), prima);

    // Without a file, Annulla creates none.
    QFile::remove(ini());
    apriEChiudi(ids::Annulla, true, true);
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(DialogoImpostazioniProgrammaTest, AFileThatCannotBeWrittenIsSaidAndTheDialogStaysOpen)
{
    const QByteArray prima = "[OPZIONI]\r\nAzzera=0\r\n";
    ASSERT_TRUE(writeFile(ini(), prima));
    // Makes the write fail while the dialog can still read the stored option.
    QFile::setPermissions(ini(), QFile::ReadOwner);

    bool apertoDopoOk = false;
    AlProssimoModale([&](QWidget* dialogo) {
        ControlloId<QCheckBox>(dialogo, ids::CasellaAzzera)->setChecked(true);
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
        apertoDopoOk = dialogo->isVisible();
        // After the failed Ok the dialog is still open, so the handler has to close it itself or
        // the call below would not return.
        ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
    });
    // The result is that of Annulla: the failed Ok does not count as a confirmation.
    EXPECT_EQ(DialogoImpostazioni(nullptr), 0);
    EXPECT_TRUE(apertoDopoOk);
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    // The message has to name the file, so the user knows which one could not be written.
    EXPECT_TRUE(MessageBoxSeam::mostrati()[0].testo.contains(ini()));
    QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile(ini()), prima);
}

TEST_F(DialogoImpostazioniProgrammaTest, TooltipsAndHelp)
{
    // Constructed but not shown: title, texts and tooltips must be in place once the constructor
    // returns.
    DialogoImpostazioniProgramma dialogo(nullptr);
    EXPECT_EQ(ControlloId(&dialogo, ids::CasellaAzzera)->toolTip(),
              QStringLiteral("Selezionare per azzerare tutti i campi quando si crea una nuova Valutazione"));
    EXPECT_EQ(ControlloId(&dialogo, ids::Ok)->toolTip(),
              QStringLiteral("Cliccare per confermare le modifiche alle Impostazioni"));
    EXPECT_EQ(ControlloId(&dialogo, ids::Annulla)->toolTip(),
              QStringLiteral("Cliccare per chiudere la finestra senza modificare le Impostazioni"));
    EXPECT_TRUE(ControlloId(&dialogo, ids::Guida)->toolTip().isEmpty());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Impostazioni"));
    EXPECT_EQ(ControlloId<QCheckBox>(&dialogo, ids::CasellaAzzera)->text(),
              QStringLiteral("Azzera tutti i campi quando si compila un nuova Valutazione"));

    ControlloId<QPushButton>(&dialogo, ids::Guida)->click();
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100600});
}
