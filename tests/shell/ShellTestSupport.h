#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "AlTermine.h"
#include "Modali.h"

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}
inline void PrintTo(const QStringList& testi, std::ostream* os)
{
    *os << '[' << testi.join(QStringLiteral("; ")).toStdString() << ']';
}

namespace orvane::test {

// The action with numeric id `id` (its objectName) among the actions of `dove`
// and of its children, or nullptr.
inline QAction* trovaAzione(QObject* dove, int id)
{
    const QString nome = QString::number(id);
    if (auto* widget = qobject_cast<QWidget*>(dove)) {
        const QList<QAction*> proprie = widget->actions();
        for (QAction* azione : proprie) {
            if (azione->objectName() == nome)
                return azione;
        }
    }
    return dove->findChild<QAction*>(nome);
}

// Triggers the action `id`; a missing or disabled action fails the test.
inline bool attivaAzione(QObject* dove, int id)
{
    QAction* azione = trovaAzione(dove, id);
    if (!azione) {
        ADD_FAILURE() << "no action " << id;
        return false;
    }
    if (!azione->isEnabled()) {
        ADD_FAILURE() << "action " << id << " is disabled";
        return false;
    }
    azione->trigger();
    return true;
}

// Chooses the item `id` of an open popup menu as the user does (so QMenu::exec
// returns it); a missing or disabled item fails the test and closes the menu.
inline bool scegliDalMenu(QMenu* menu, int id)
{
    QAction* azione = trovaAzione(menu, id);
    if (!azione || !azione->isEnabled()) {
        ADD_FAILURE() << "menu item " << id << (azione ? " is disabled" : " is missing");
        menu->close();
        return false;
    }
    menu->setActiveAction(azione);
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

} // namespace orvane::test
