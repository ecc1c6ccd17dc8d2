/*
 * Turns an SQLite failure into the text shown to the user. FraseErroreSqlite picks an Italian
 * sentence from the result code, and TestoErroreDatabase joins it to the path and to SQLite's own
 * message.
 */
#include "ErroriDatabase.h"

#include <sqlite3.h>

namespace orvane {

// For example, SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10, SQLITE_IOERR, so it gets the disk
// sentence.
QString FraseErroreSqlite(int codice)
{
    // Extended codes (SQLITE_IOERR_WRITE, SQLITE_BUSY_SNAPSHOT, ...) carry the primary code in
    // their low byte.
    switch (codice & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("il database è in uso da un altro programma. Chiudere l'altro programma "
                              "e riprovare.");
    case SQLITE_READONLY:
        return QStringLiteral("il database è in sola lettura e non può essere modificato. Verificare i "
                              "permessi del file e della cartella che lo contiene.");
    case SQLITE_CORRUPT:
        return QStringLiteral("il file del database è danneggiato. Ripristinare una copia di sicurezza.");
    case SQLITE_NOTADB:
        return QStringLiteral("il file non è un database del programma.");
    case SQLITE_FULL:
        return QStringLiteral("il disco è pieno. Liberare spazio e riprovare.");
    case SQLITE_IOERR:
        return QStringLiteral("errore di lettura o scrittura sul disco.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("impossibile aprire il file del database. Verificare che il file e la "
                              "cartella che lo contiene esistano e siano accessibili.");
    // The empty result is a signal to TestoErroreDatabase, not a text to show.
    default:
        return QString();
    }
}

QString TestoErroreDatabase(const QString& percorso, int codice, const QString& testoSqlite)
{
    const QString frase = FraseErroreSqlite(codice);
    const QString inizio = QStringLiteral("Errore nel database \"%1\": ").arg(percorso);
    if (frase.isEmpty())
        return inizio + testoSqlite;
    // The parts are joined with + and not by another arg on the whole, so a "%1" inside the path
    // is not taken for a placeholder.
    return inizio + frase + QStringLiteral(" (SQLite: %1)").arg(testoSqlite);
}

} // namespace orvane
