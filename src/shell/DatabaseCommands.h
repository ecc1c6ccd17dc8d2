#pragma once

#include <QDate>
#include <QString>

namespace orvane {

class MainWindow;

// "Backup del database...": the user chooses the file (proposed: NomeBackupProposto in the
// documents folder), the store writes the copy, and a message says what it holds.
void EseguiBackupDatabase(MainWindow& finestra);

// "Ripristina da backup...": the user chooses the file (the dialog opens in the documents folder,
// no name given); a file that fails a check is refused with the reason in Italian, the database
// library's own words apart in the box's details, otherwise the question names the file and what it holds; on
// "Ripristina" the store replaces the database and the collections are read afresh.
void EseguiRipristinoDatabase(MainWindow& finestra);

// A refusal's sentence split from the database library's words that end it in brackets; the
// sentence whole, with no details, when it has none.
struct MotivoRifiuto
{
    QString motivo;
    QString dettagli;
};
MotivoRifiuto DividiMotivo(const QString& motivo);

// "orvanedb-AAAA-MM-GG.db" of the day.
QString NomeBackupProposto(const QDate& giorno);

} // namespace orvane
