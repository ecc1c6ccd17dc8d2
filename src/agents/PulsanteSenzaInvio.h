#pragma once

#include <QPushButton>

namespace orvane {

// A push button of the agent dialogs, named by its id. These dialogs confirm nothing on
// Enter: no button is the default one, and none becomes it when it takes the focus.
inline QPushButton* PulsanteSenzaInvio(const QString& testo, int id, QWidget* parent)
{
    auto* pulsante = new QPushButton(testo, parent);
    pulsante->setObjectName(QString::number(id));
    pulsante->setAutoDefault(false);
    pulsante->setDefault(false);
    return pulsante;
}

} // namespace orvane
