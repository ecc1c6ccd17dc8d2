/*
 * Copies the database first and then its non-empty side files into the object's temporary folder,
 * where they last as long as the object, and publishes the new path once every copy has succeeded.
 */
#include "CopiaPrivata.h"

#include "SqliteApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane {

int CopiaPrivata::prepara(const QString& originale, QString* motivo)
{
    if (!QFileInfo(originale).isFile()) {
        // Nothing to copy: the one who opens says why.
        m_percorso = originale;
        return SQLITE_OK;
    }
    if (!m_cartella.isValid()) {
        *motivo = QStringLiteral("impossibile creare una cartella temporanea per esaminarlo (%1).")
                      .arg(m_cartella.errorString());
        return SQLITE_CANTOPEN;
    }
    const QString copia = m_cartella.filePath(QStringLiteral("esame.db"));
    const auto copiaFile = [&](const QString& da, const QString& a) {
        // QFile::copy does not overwrite, so a copy left by an earlier call must go first.
        QFile::remove(a);
        QFile sorgente(da);
        if (sorgente.copy(a))
            return true;
        *motivo = QStringLiteral("il file \"%1\" non si legge (%2).")
                      .arg(QDir::toNativeSeparators(da), sorgente.errorString());
        return false;
    };
    if (!copiaFile(originale, copia))
        return SQLITE_CANTOPEN;
    for (const QString& coda : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        // A missing file has size 0 too, so this one test skips absent and empty side files alike.
        if (QFileInfo(originale + coda).size() <= 0)
            continue;
        // The suffix goes on the copy's own name, since SQLite looks for "esame.db-wal" beside
        // "esame.db".
        if (!copiaFile(originale + coda, copia + coda))
            return SQLITE_CANTOPEN;
        QFile::setPermissions(copia + coda, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_accanto = coda;
    }
    // A copy of a file the user may only read is still ours to write (the journal's rollback).
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_percorso = copia;
    return SQLITE_OK;
}

} // namespace orvane
