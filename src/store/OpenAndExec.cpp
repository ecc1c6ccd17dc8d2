/*
 * Hands the whole SQL text to SQLite's exec with no transaction around it, so statements before a
 * failing one stay done unless the text itself opens one.
 */
#include "OpenAndExec.h"

#include "OperazioneStore.h"

namespace orvane {

int OpenAndExec(const Segnalatore& segnala, const QString& databasePath, const QByteArray& sql)
{
    return EseguiOperazione(segnala, databasePath, QStringLiteral("OpenAndExec"), [&](Connessione& c) {
        const int rc = c.api().exec(c.db(), sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            c.segnalaErroreSqlite();
        return rc;
    });
}

} // namespace orvane
