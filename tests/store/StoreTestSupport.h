#pragma once

// Shared pieces of the store tests: a recorder of what the store reports, and direct access to
// a database file through the system's SQLite, independent of the store's own binding, to
// prepare fixtures and to look at what an operation left behind.

#include "Segnalazione.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace orvane::test {

class RegistroSegnalazioni
{
public:
    Segnalatore segnalatore()
    {
        return [this](const Segnalazione& s) { m_voci.append(s); };
    }
    const QList<Segnalazione>& voci() const { return m_voci; }
    void svuota() { m_voci.clear(); }

private:
    QList<Segnalazione> m_voci;
};

class DbDiretto
{
public:
    explicit DbDiretto(const QString& percorso, bool solaLettura = false);
    ~DbDiretto();
    DbDiretto(const DbDiretto&) = delete;
    DbDiretto& operator=(const DbDiretto&) = delete;

    // Runs statements; fails the current test when SQLite rejects them.
    void esegui(const QByteArray& sql);
    // Runs one statement with the texts bound to its '?' as raw bytes (to store bytes that are
    // not UTF-8, as the older program did).
    void eseguiConByte(const QByteArray& sql, const QList<QByteArray>& byte);
    // Every row of a query, each value as int, double, QByteArray (text, blob) or null.
    QList<QVariantList> righe(const QByteArray& sql);
    // The first column of the first row; an invalid QVariant when there is none.
    QVariant valore(const QByteArray& sql);
    qint64 intero(const QByteArray& sql) { return valore(sql).toLongLong(); }

private:
    sqlite3* m_db = nullptr;
};

// Overwrites the header of one b-tree page of `tabella` with garbage, as a bad sector would:
// the page read last in rowid order (`ultima`), or its root. Reading through that page then
// fails with SQLITE_CORRUPT, "database disk image is malformed". Returns the page number.
int DanneggiaPagina(const QString& percorso, const QByteArray& tabella, bool ultima);

} // namespace orvane::test
