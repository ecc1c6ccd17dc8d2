/*
 * Checks the dialog that asks for a collection's name, mostly through DialogoNomeRaccolta, which
 * returns 1 or 0 and hands the name back through its second argument. Each modal test registers a
 * handler first, because the call blocks until that handler has closed the dialog. The string
 * passed in starts with a known value, so a test can tell a name that was written from one left
 * alone. Refusals are read from the recorded message boxes.
 */
#include "DialogoNome.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "ShellTestSupport.h"
#include "Tooltips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvane;
using namespace orvane::test;

namespace {

class DialogoNomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before any dialog is built, as the last test reads the tooltips straight after
        // construction.
        CreaTooltip(nullptr);
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
    }
    void TearDown() override
    {
        GuidaSeam::disattiva();
        MessageBoxSeam::disattiva();
    }
};

} // namespace

TEST_F(DialogoNomeTest, AnEmptyNameIsRefusedAndTheDialogStaysOpen)
{
    QString nome = QStringLiteral("invariato");
    bool apertoDopoOk = false;
    // One handler covers both outcomes in a single run: Ok on the empty field is refused, then a
    // name is typed into the same open dialog and Ok is accepted.
    AlProssimoModale([&](QWidget* dialogo) {
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
        apertoDopoOk = dialogo->isVisible();
        // The apostrophe has to come back exactly as typed.
        QTest::keyClicks(ControlloId<QLineEdit>(dialogo, ids::CampoNome),
                         QStringLiteral("Ambulatorio l'Aquila"));
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    EXPECT_EQ(DialogoNomeRaccolta(nullptr, nome), 1);
    EXPECT_TRUE(apertoDopoOk);
    EXPECT_EQ(nome, QStringLiteral("Ambulatorio l'Aquila"));
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    // Exactly one message: the second Ok, with a name in the field, raised none.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].testo, QStringLiteral("Digitare il nome della Raccolta"));
    EXPECT_EQ(m[0].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(m[0].icona, Icona::Errore);
}

TEST_F(DialogoNomeTest, TheFieldTakesOneHundredTwentySevenCharacters)
{
    QString nome;
    AlProssimoModale([](QWidget* dialogo) {
        auto* campo = ControlloId<QLineEdit>(dialogo, ids::CampoNome);
        EXPECT_TRUE(campo->text().isEmpty());
        // Types 129 characters, 127 "x" and then "yz". The different ending shows which ones are
        // dropped: the field keeps the first 127, so neither "y" nor "z" may appear in the result.
        // Typing matters here, since it passes through the field's own length limit.
        QTest::keyClicks(campo, QString(127, QLatin1Char('x')) + QStringLiteral("yz"));
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    EXPECT_EQ(DialogoNomeRaccolta(nullptr, nome), 1);
    EXPECT_EQ(nome, QString(127, QLatin1Char('x')));
}

TEST_F(DialogoNomeTest, CancelAndEscapeGiveZeroAndLeaveTheName)
{
    for (bool escape : {false, true}) {
        QString nome = QStringLiteral("prima");
        AlProssimoModale([escape](QWidget* dialogo) {
            // Text is typed before leaving, so there is something to throw away; "prima" must
            // survive it.
            QTest::keyClicks(ControlloId<QLineEdit>(dialogo, ids::CampoNome), QStringLiteral("nuovo"));
            if (escape)
                QTest::keyClick(dialogo, Qt::Key_Escape);
            else
                ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
        });
        EXPECT_EQ(DialogoNomeRaccolta(nullptr, nome), 0);
        EXPECT_EQ(nome, QStringLiteral("prima"));
    }
    // Leaving without a name is not an error, so neither way out shows the message about a missing
    // name.
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(DialogoNomeTest, TooltipsTitleAndHelp)
{
    DialogoNome dialogo(nullptr);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Nome della Raccolta"));
    EXPECT_EQ(ControlloId(&dialogo, ids::CampoNome)->toolTip(),
              QStringLiteral("Digitare il nome da assegnare alla nuova Raccolta"));
    EXPECT_EQ(ControlloId(&dialogo, ids::Ok)->toolTip(),
              QStringLiteral("Cliccare per creare la nuova Raccolta"));
    EXPECT_EQ(ControlloId(&dialogo, ids::Annulla)->toolTip(),
              QStringLiteral("Cliccare per chiudere la finestra senza creare la nuova Raccolta"));
    EXPECT_TRUE(ControlloId(&dialogo, ids::Guida)->toolTip().isEmpty());
    // Help works on a dialog that was never shown, and the request is recorded by the seam.
    ControlloId<QPushButton>(&dialogo, ids::Guida)->click();
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100700});
}
