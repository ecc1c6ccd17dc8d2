// The shell's small dialogs driven from the keyboard alone.
#include "DialogoConfermaRipristino.h"
#include "DialogoImpostazioniProgramma.h"
#include "DialogoNome.h"
#include "DialogoSceltaRaccolta.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "ShellTestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace orvane;
using namespace orvane::test;

namespace {

// No context or database is set up here: the dialogs are built directly, with messages and help
// requests going to the seams.
class DialoghiTastieraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
    }
    void TearDown() override
    {
        GuidaSeam::disattiva();
        MessageBoxSeam::disattiva();
    }

    // Shows the dialog as the window in front, with the focus where it starts.
    static void davanti(QDialog* dialogo)
    {
        // Key presses are sent to the focused widget, and QApplication reports one only once a
        // window of the program is active, so showing the dialog is not enough.
        dialogo->show();
        dialogo->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo));
    }
};

// The numbers differ from the row positions, so a test can tell whether scelta() returns the
// collection's number or its row.
const QList<RaccoltaDaScegliere> Raccolte{{QStringLiteral("Alfa"), 4}, {QStringLiteral("Beta"), 9}};

TEST_F(DialoghiTastieraTest, F1DoesWhatTheHelpButtonDoes)
{
    const struct
    {
        const char* dialogo;
        // A factory and not a finished dialog, so each one is created, shown and destroyed within
        // its own turn and does not compete for the focus.
        std::function<std::unique_ptr<QDialog>()> crea;
        int argomento;
    } casi[] = {
        {"Nome della Raccolta", [] { return std::make_unique<DialogoNome>(nullptr); },
         ids::ArgomentoNomeRaccolta},
        {"Duplica in...", [] { return std::make_unique<DialogoSceltaRaccolta>(nullptr, Raccolte, 0); },
         ids::ArgomentoDuplica},
        {"Ripristina da backup",
         [] { return std::make_unique<DialogoConfermaRipristino>(nullptr, QStringLiteral("Ripristinare?")); },
         ids::ArgomentoRipristino},
        {"Impostazioni", [] { return std::make_unique<DialogoImpostazioniProgramma>(nullptr); },
         ids::ArgomentoImpostazioni},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.dialogo);
        // Clears the topics recorded in the previous turn.
        GuidaSeam::attiva();
        const std::unique_ptr<QDialog> dialogo = c.crea();
        davanti(dialogo.get());
        // F1 goes to whichever widget has the focus at the start, so the key must work from inside
        // a field or list too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{c.argomento});
        ControlloId<QPushButton>(dialogo.get(), ids::Guida)->click();
        // The button adds the same topic once more, which proves key and button equivalent.
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), (QList<int>{c.argomento, c.argomento}));
        EXPECT_TRUE(dialogo->isVisible());
    }
}

TEST_F(DialoghiTastieraTest, DuplicaInWaitsForAChosenCollection)
{
    // Enter at once confirms nothing; an arrow key chooses, and then Enter confirms.
    DialogoSceltaRaccolta dialogo(nullptr, Raccolte, 0);
    davanti(&dialogo);
    auto* lista = ControlloId<QListWidget>(&dialogo, ids::ListaRaccolte);
    auto* ok = ControlloId<QPushButton>(&dialogo, ids::Ok);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(dialogo.isVisible());
    // 0 means nothing chosen; neither collection in the list has that number.
    EXPECT_EQ(dialogo.scelta(), 0);

    // With two rows, two presses end on the last one, Beta, so scelta() gives its number 9.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialogo.scelta(), 9);
    // Enter is sent to the list, not to the button, so it must confirm from there.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

} // namespace
