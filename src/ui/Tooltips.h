#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orvane {

// The shared tooltip service. One dialog at a time owns the tooltips: registering a
// dialog's controls gives exactly those controls their texts and takes the texts away
// from the controls registered before, so a dialog that opened another one registers
// again when that one has closed.

// A dialog's answer to "what is the text of control `id`": empty for an id it does
// not know, which leaves that control without a tooltip.
using RispostaTooltip = std::function<QString(int id)>;

// The common answer: the text at the position of the id in `ids`.
RispostaTooltip TabellaTooltip(const QList<int>& ids, const QStringList& testi);

// Makes `dialogo` the current dialog and registers its controls with these ids
// (objectName = the id) as the tools; `risposta` gives each one its text. Ids with
// no control in the dialog are skipped.
void RegistraTooltip(QWidget* dialogo, const QList<int>& ids, const RispostaTooltip& risposta);

// The service lives from the main window's creation to its destruction. Before the
// first CreaTooltip it is already on, so dialogs built on their own (tests, tools)
// get their tooltips too; after DistruggiTooltip registrations do nothing.
bool CreaTooltip(QWidget* finestraPrincipale);
void DistruggiTooltip();

// The dialog registered last, or none.
QWidget* DialogoTooltipCorrente();

} // namespace orvane
