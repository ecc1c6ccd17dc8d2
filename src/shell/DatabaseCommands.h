#pragma once

#include <QDate>
#include <QString>

namespace orvane {

class MainWindow;

// "Backup del database...": the user chooses the file (proposed: NomeBackupProposto in the
// documents folder), the store writes the copy, and a message says what it holds.
void EseguiBackupDatabase(MainWindow& finestra);

// "Ripristina da backup...": the user chooses the file; a file that fails a check is refused
// with the reason, otherwise the question names the file and what it holds; on "Ripristina" the
// store replaces the database and the collections are read afresh.
void EseguiRipristinoDatabase(MainWindow& finestra);

// "orvanedb-AAAA-MM-GG.db" of the day.
QString NomeBackupProposto(const QDate& giorno);

} // namespace orvane
