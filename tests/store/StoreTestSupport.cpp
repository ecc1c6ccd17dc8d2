/*
 * Gives tests their own connection to a database file and turns a refused open, statement or query
 * into a failure of the running test instead of a return code. Single values are read through the
 * row query, so both share one conversion from column types to QVariant. The page damage first
 * asks SQLite where a table lives, then closes that connection and overwrites the bytes with plain
 * file access.
 */
#include "StoreTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvane::test {

DbDiretto::DbDiretto(const QString& percorso, bool solaLettura)
{
    // Neither mode includes SQLITE_OPEN_CREATE, so a wrong path fails here instead of leaving a
    // new empty database behind.
    const int modo = solaLettura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(QFile::encodeName(percorso).constData(), &m_db, modo, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << percorso.toStdString() << ": " << sqlite3_errmsg(m_db);
}

DbDiretto::~DbDiretto()
{
    sqlite3_close(m_db);
}

void DbDiretto::esegui(const QByteArray& sql)
{
    char* errore = nullptr;
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &errore);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << sql.constData() << ": " << (errore ? errore : "?");
    sqlite3_free(errore);
}

void DbDiretto::eseguiConByte(const QByteArray& sql, const QList<QByteArray>& byte)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr);
    // Parameters count from 1, hence i + 1. The loop stops at the first refused binding, and its
    // code carries through to the failure below.
    for (int i = 0; rc == SQLITE_OK && i < byte.size(); ++i)
        rc = sqlite3_bind_text(st, i + 1, byte[i].constData(), int(byte[i].size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    if (rc != SQLITE_OK)
        ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(m_db);
    sqlite3_finalize(st);
}

QList<QVariantList> DbDiretto::righe(const QByteArray& sql)
{
    QList<QVariantList> risultato;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return risultato;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList riga;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                riga.append(QVariant(qint64(sqlite3_column_int64(st, c))));
                break;
            case SQLITE_FLOAT:
                riga.append(QVariant(sqlite3_column_double(st, c)));
                break;
            case SQLITE_NULL:
                riga.append(QVariant());
                break;
            default:
                // The explicit length keeps zero bytes inside a value.
                riga.append(QVariant(QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(st, c)),
                                                sqlite3_column_bytes(st, c))));
            }
        }
        risultato.append(riga);
    }
    sqlite3_finalize(st);
    return risultato;
}

QVariant DbDiretto::valore(const QByteArray& sql)
{
    const QList<QVariantList> r = righe(sql);
    return r.isEmpty() || r.front().isEmpty() ? QVariant() : r.front().front();
}

int DanneggiaPagina(const QString& percorso, const QByteArray& tabella, bool ultima)
{
    int pagina = 0;
    int dimensione = 0;
    {
        DbDiretto d(percorso);
        dimensione = int(d.intero("PRAGMA page_size"));
        // The braces around this lookup close the connection before the file is written behind
        // SQLite's back.
        pagina = ultima ? int(d.intero("SELECT max(pageno) FROM dbstat WHERE name='" + tabella +
                                       "' AND pagetype='leaf'"))
                        : int(d.intero("SELECT rootpage FROM sqlite_master WHERE name='" + tabella + "'"));
    }
    // Page 1 holds the file header and the schema; 0 means the table was not found.
    EXPECT_GT(pagina, 1);
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages count from 1: with 4096-byte pages, page 3 starts at byte 8192.
    EXPECT_TRUE(f.seek(qint64(pagina - 1) * dimensione));
    EXPECT_EQ(f.write(QByteArray(16, '\xFF')), 16);
    return pagina;
}

} // namespace orvane::test
