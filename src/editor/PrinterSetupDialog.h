#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace orvane::editor {

// The printer's settings that the program's printing depends on: paper and
// orientation. The margins are fixed at one inch, so none are offered. Starts from
// the printer's current page layout; empty when the user cancels. F1 calls `guida` with
// the dialog.
std::optional<QPageLayout> ChiediImpostazioniStampante(QWidget* finestra, const QPrinter& stampante,
                                                       const std::function<void(QWidget*)>& guida);

} // namespace orvane::editor
