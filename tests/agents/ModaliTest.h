#pragma once

// Driving modal dialogs from a test: the steps are queued before the call that opens the
// dialog and run as soon as its own event loop turns, with the dialog as argument. Whatever
// the steps do, a failed assertion included, the dialog is closed afterwards, so no test hangs
// on a window left open.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvane::test {

template <class Dialogo>
void AlProssimoModale(std::function<void(Dialogo*)> passi)
{
    QTimer::singleShot(0, qApp, [passi] {
        QWidget* attivo = QApplication::activeModalWidget();
        QPointer<Dialogo> dialogo = qobject_cast<Dialogo*>(attivo);
        if (!dialogo) {
            ADD_FAILURE() << "no modal dialog of the expected kind is open";
            if (auto* altro = qobject_cast<QDialog*>(attivo))
                altro->reject();
            return;
        }
        passi(dialogo.data());
        if (dialogo && dialogo->isVisible())
            dialogo->reject();
    });
}

// The control with this numeric id inside `dentro`; fails the test when it is missing.
template <class Controllo>
Controllo* ControlloId(const QWidget* dentro, int id)
{
    auto* c = dentro ? dentro->findChild<Controllo*>(QString::number(id)) : nullptr;
    EXPECT_NE(c, nullptr) << "control " << id;
    return c;
}

} // namespace orvane::test
