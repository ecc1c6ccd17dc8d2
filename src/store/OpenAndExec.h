#pragma once

#include "Segnalazione.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// Runs program-made statement text (no user text: that goes through bound parameters) in one
// store operation named "OpenAndExec". Used for deletions, insertions and the copy of agent
// links. Returns 1 when the library could not be bound, the open status when the database could
// not be opened, SQLite's result code when the text failed (reported with SQLite's error text;
// a multi-statement text stops at the failing statement), otherwise the close status (0).
int OpenAndExec(const Segnalatore& segnala, const QString& databasePath, const QByteArray& sql);

} // namespace orvane
