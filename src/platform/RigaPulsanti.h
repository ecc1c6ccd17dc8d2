#pragma once

#include <QString>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace orvane {

// Which button of the row Enter presses. Dialogs whose confirmation is hard to undo (a restore)
// put it on Annulla; the agent dialogs confirm nothing on Enter.
enum class InvioSu
{
    Ok,
    Annulla,
    Nessuno
};

struct OpzioniRigaPulsanti
{
    int idOk = 0;
    int idGuida = 0;
    int idAnnulla = 0;
    QString testoOk = QStringLiteral("OK");
    InvioSu invio = InvioSu::Ok;
    // Whether the buttons that are not the default take Enter while they have the focus, as a
    // dialog's push buttons do unless told otherwise.
    bool altriPrendonoInvio = false;
};

// The confirm, help and cancel row at the foot of a dialog, the three buttons named by their
// ids and spread with the help button in the middle. The caller connects them.
struct RigaPulsanti
{
    QPushButton* ok = nullptr;
    QPushButton* guida = nullptr;
    QPushButton* annulla = nullptr;
    QHBoxLayout* riga = nullptr;
};

// The row's "?" also answers F1, anywhere in the dialog.
RigaPulsanti CreaRigaPulsanti(QWidget* dialogo, const OpzioniRigaPulsanti& opzioni);

// F1 in `dialogo` (while it is the active window) does what its help button does.
void CollegaTastoGuida(QWidget* dialogo, QAbstractButton* guida);

} // namespace orvane
