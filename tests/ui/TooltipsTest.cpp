/*
 * Checks that one dialog at a time holds tooltips. CreaTooltip starts the service, RegistraTooltip
 * makes a dialog the current one by clearing the previous dialog's tips and setting its own, and
 * DistruggiTooltip clears the last ones. The service is shared by all tests, so each starts it
 * first.
 */
#include "Tooltips.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// A dialog with controls 1, 2 and 1009, as the small dialogs of the program have.
struct Dialogo
{
    QDialog finestra;
    // The controls are children of the dialog, which deletes them. The dialog must be declared
    // above them, since members are built in that order.
    QLineEdit* campo = new QLineEdit(&finestra);
    QPushButton* ok = new QPushButton(&finestra);
    QPushButton* annulla = new QPushButton(&finestra);

    Dialogo()
    {
        // The object name is the control's number in decimal, which is how a registered id finds
        // its widget.
        campo->setObjectName(QStringLiteral("1009"));
        ok->setObjectName(QStringLiteral("1"));
        annulla->setObjectName(QStringLiteral("2"));
    }
};

// Ids and texts pair up by position: 1009 with "campo A", 1 with "ok A", 2 with "annulla A".
const QList<int> IdsA{1009, 1, 2};
const QStringList TestiA{QStringLiteral("campo A"), QStringLiteral("ok A"), QStringLiteral("annulla A")};

} // namespace

TEST(Tooltips, ANewDialogTakesTheTipsAwayFromThePreviousOne)
{
    CreaTooltip(nullptr);
    Dialogo a;
    Dialogo b;
    RegistraTooltip(&a.finestra, IdsA, TabellaTooltip(IdsA, TestiA));
    EXPECT_EQ(a.campo->toolTip(), QStringLiteral("campo A"));
    EXPECT_EQ(a.ok->toolTip(), QStringLiteral("ok A"));
    EXPECT_EQ(a.annulla->toolTip(), QStringLiteral("annulla A"));
    EXPECT_EQ(DialogoTooltipCorrente(), &a.finestra);

    // B, opened from A, registers two of its controls.
    RegistraTooltip(&b.finestra, {1, 2},
                    TabellaTooltip({1, 2}, {QStringLiteral("ok B"), QStringLiteral("annulla B")}));
    EXPECT_EQ(DialogoTooltipCorrente(), &b.finestra);
    EXPECT_TRUE(a.campo->toolTip().isEmpty());
    EXPECT_TRUE(a.ok->toolTip().isEmpty());
    EXPECT_TRUE(a.annulla->toolTip().isEmpty());
    EXPECT_EQ(b.ok->toolTip(), QStringLiteral("ok B"));
    EXPECT_TRUE(b.campo->toolTip().isEmpty());

    // B closes; A registers again and none of B's tools remain.
    RegistraTooltip(&a.finestra, IdsA, TabellaTooltip(IdsA, TestiA));
    EXPECT_EQ(a.ok->toolTip(), QStringLiteral("ok A"));
    EXPECT_TRUE(b.ok->toolTip().isEmpty());
    EXPECT_TRUE(b.annulla->toolTip().isEmpty());
}

TEST(Tooltips, OnlyRegisteredIdsWithATextGetATip)
{
    CreaTooltip(nullptr);
    Dialogo a;
    // 2 is registered but the dialog's table has no text for it; 1 is not registered.
    RegistraTooltip(&a.finestra, {1009, 2, 4711},
                    TabellaTooltip({1009, 1}, {QStringLiteral("campo"), QStringLiteral("ok")}));
    // Of the three registered ids only 1009 has both a control and a text; 4711 has neither and is
    // passed over.
    EXPECT_EQ(a.campo->toolTip(), QStringLiteral("campo"));
    EXPECT_TRUE(a.annulla->toolTip().isEmpty());
    EXPECT_TRUE(a.ok->toolTip().isEmpty());
}

TEST(Tooltips, ADestroyedDialogAndTheEndOfTheServiceAreSafe)
{
    CreaTooltip(nullptr);
    auto a = std::make_unique<Dialogo>();
    RegistraTooltip(&a->finestra, IdsA, TabellaTooltip(IdsA, TestiA));
    // Destroyed while it is still the current dialog, so the next registration must not try to
    // clear tips on its deleted controls.
    a.reset();
    Dialogo b;
    RegistraTooltip(&b.finestra, IdsA, TabellaTooltip(IdsA, TestiA));
    EXPECT_EQ(b.ok->toolTip(), QStringLiteral("ok A"));

    DistruggiTooltip();
    EXPECT_TRUE(b.ok->toolTip().isEmpty());
    EXPECT_EQ(DialogoTooltipCorrente(), nullptr);
    // With the service gone nothing is registered.
    RegistraTooltip(&b.finestra, IdsA, TabellaTooltip(IdsA, TestiA));
    EXPECT_TRUE(b.ok->toolTip().isEmpty());
    // Starts the service again, so the test does not leave it stopped for whatever runs next.
    CreaTooltip(nullptr);
}
