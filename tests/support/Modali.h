#pragma once

// Driving modal dialogs and popup menus from a test. The steps are queued before the call that
// opens the window and run from inside its own event loop as soon as it is up, with the window
// as argument. Whatever the steps do, a failed assertion included, a dialog they leave open is
// closed afterwards, and a window that never comes fails the test: no test hangs on it.

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace orvane::test {

namespace dettaglio {

// The window a user would be answering now. A popup counts only when a menu is awaited: a test
// waiting for a dialog may pass through a context menu on its way there.
inline QWidget* FinestraInPrimoPiano(bool popup)
{
    if (QWidget* menu = popup ? QApplication::activePopupWidget() : nullptr)
        return menu;
    QWidget* modale = QApplication::activeModalWidget();
    return modale && modale->isVisible() ? modale : nullptr;
}

inline void Chiudi(QWidget* finestra)
{
    // done(), not reject(): a dialog that asks before giving up typed text would stay open.
    if (auto* dialogo = qobject_cast<QDialog*>(finestra))
        dialogo->done(QDialog::Rejected);
    else if (finestra)
        finestra->close();
}

} // namespace dettaglio

// Runs `passi` on the next modal dialog of kind `Finestra`, or popup menu when that is a QMenu. Windows of
// another kind are passed over while waiting (a step may open a nested one); after a few seconds without one
// the test fails and whatever is open is closed.
template <class Finestra = QWidget>
void AlProssimoModale(std::type_identity_t<std::function<void(Finestra*)>> passi)
{
    constexpr int Intervallo = 5;
    constexpr int Tentativi = 1000;
    auto* attesa = new QTimer(qApp);
    attesa->setInterval(Intervallo);
    auto fatti = std::make_shared<int>(0);
    QObject::connect(attesa, &QTimer::timeout, attesa, [attesa, passi, fatti] {
        QWidget* aperta = dettaglio::FinestraInPrimoPiano(std::is_base_of_v<QMenu, Finestra>);
        QPointer<Finestra> finestra = qobject_cast<Finestra*>(aperta);
        if (!finestra) {
            if (++*fatti < Tentativi)
                return;
            attesa->stop();
            attesa->deleteLater();
            ADD_FAILURE() << "no modal window of the expected kind opened";
            dettaglio::Chiudi(aperta);
            return;
        }
        attesa->stop();
        attesa->deleteLater();
        passi(finestra.data());
        if (finestra && finestra->isVisible() && qobject_cast<QDialog*>(finestra.data()))
            dettaglio::Chiudi(finestra.data());
    });
    attesa->start();
}

// The control with this numeric id (its objectName) inside `dentro`; fails the test when it is
// missing.
template <class Controllo = QWidget>
Controllo* ControlloId(const QWidget* dentro, int id)
{
    auto* c = dentro ? dentro->findChild<Controllo*>(QString::number(id)) : nullptr;
    EXPECT_NE(c, nullptr) << "control " << id;
    return c;
}

} // namespace orvane::test
