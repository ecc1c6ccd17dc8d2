/*
 * Decides whether a file is a database this program can use, and explains in one sentence why not.
 * ApriInLettura gives a read-only handle, which the caller must close; the checks then run on a
 * Connessione and stop at the first failure. The expected tables are not listed here: they are
 * built in memory from the creation statements and compared with those found.
 */
#include "EsameDatabase.h"

#include "OperazioneStore.h"
#include "Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace orvane {

namespace {

QStringList colonne(Connessione& c, const QString& tabella)
{
    QStringList nomi;
    c.interroga("SELECT name FROM pragma_table_info(?) ORDER BY cid",
                [&](const Riga& r) { nomi.append(r.testo(0)); }, {tabella});
    return nomi;
}

// The shipped schema, made afresh in memory from the statements that make the shipped file: the
// one place the tables and their columns are written down.
struct Riferimento
{
    int esito = SQLITE_OK;
    QList<QPair<QString, QStringList>> tabelle;
};

// Builds the schema in a private in-memory database and reads it back with the same colonne used
// on the examined file, so both sides are compared in the same form. The tables are valid only
// when esito is SQLITE_OK.
Riferimento riferimento(const SqliteApi& api)
{
    Riferimento rif;
    sqlite3* db = nullptr;
    rif.esito = api.open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const std::string& sql : gendb::CreazioneTabelle()) {
        if (rif.esito != SQLITE_OK)
            break;
        rif.esito = api.exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The block ends the life of the Connessione before the handle it uses is closed.
    if (rif.esito == SQLITE_OK) {
        const Segnalatore nessuno;
        Connessione c(api, db, nessuno, QString(), QStringLiteral(":memory:"));
        QStringList nomi;
        rif.esito = c.interroga("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid",
                                [&](const Riga& r) { nomi.append(r.testo(0)); });
        // The names are collected first, so the column queries do not run inside the query on
        // sqlite_master.
        for (const QString& nome : nomi)
            rif.tabelle.append({nome, colonne(c, nome)});
    }
    // Also runs after a failure: SQLite usually gives a handle even when opening fails, and
    // closing a null one does nothing.
    api.close(db);
    return rif;
}

// Names the first difference between two lists that must differ. With a, b expected: finding only
// a reports b as missing, finding a, x reports column 2, and finding a, b, c reports c as extra.
QString differenza(const QString& tabella, const QStringList& attese, const QStringList& trovate)
{
    for (qsizetype i = 0; i < attese.size(); ++i) {
        if (i >= trovate.size())
            return QStringLiteral("alla tabella %1 manca la colonna %2.").arg(tabella, attese[i]);
        if (attese[i] != trovate[i])
            return QStringLiteral("la colonna %1 della tabella %2 è \"%3\" invece di \"%4\".")
                .arg(QString::number(i + 1), tabella, trovate[i], attese[i]);
    }
    // Reached when every expected column matched, so the found list must be longer and this index
    // is valid; with equal lists it would be out of range.
    return QStringLiteral("la tabella %1 ha la colonna in più %2.").arg(tabella, trovate[attese.size()]);
}

} // namespace

int ApriInLettura(const SqliteApi& api, const QString& percorso, sqlite3** db, QString* motivo)
{
    *db = nullptr;
    const QFileInfo info(percorso);
    // Checked before SQLite is asked, so that a folder and a missing file each get their own
    // sentence.
    if (!info.isFile()) {
        *motivo = info.exists() ? QStringLiteral("non è un file.") : QStringLiteral("il file non esiste.");
        return SQLITE_CANTOPEN;
    }
    sqlite3* aperto = nullptr;
    int rc = api.open_v2(QFile::encodeName(percorso).constData(), &aperto, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // SQLite reads the file only when asked: a text file opens, and fails here.
        const Segnalatore nessuno;
        Connessione c(api, aperto, nessuno, QString(), percorso);
        rc = c.interroga("SELECT count(*) FROM sqlite_master", [](const Riga&) {});
    }
    if (rc != SQLITE_OK) {
        // Taken before the close, because the message belongs to the handle.
        const QString testo = QString::fromUtf8(api.errmsg(aperto));
        // A file that SQLite recognises but cannot read through is a damaged database.
        *motivo =
            (rc & 0xff) == SQLITE_CORRUPT
                ? QStringLiteral("il database è danneggiato: il controllo di integrità non si esegue (%1).")
                      .arg(testo)
                : QStringLiteral("il file non si apre come database SQLite (%1).").arg(testo);
        api.close(aperto);
        return rc;
    }
    *db = aperto;
    return SQLITE_OK;
}

int ControllaIntegrita(Connessione& c, QString* motivo)
{
    QStringList esito;
    const int rc = c.interroga("PRAGMA integrity_check", [&](const Riga& r) { esito.append(r.testo(0)); });
    if (rc != SQLITE_OK) {
        *motivo = QStringLiteral("il database è danneggiato: il controllo di integrità non si esegue (%1).")
                      .arg(QString::fromUtf8(c.api().errmsg(c.db())));
        return rc;
    }
    // The whole list is compared, so no rows at all also fails. With three rows the sentence
    // quotes the first and adds " e altri 2 errori".
    if (esito == QStringList{QStringLiteral("ok")})
        return SQLITE_OK;
    *motivo =
        QStringLiteral("il database è danneggiato: il controllo di integrità dà \"%1\"%2 invece di \"ok\".")
            .arg(esito.value(0),
                 esito.size() > 1 ? QStringLiteral(" e altri %1 errori").arg(esito.size() - 1) : QString());
    // The query itself succeeded, so rc is 0 here and the failure needs a status of its own.
    return SQLITE_CORRUPT;
}

int ControllaSchema(Connessione& c, QString* motivo)
{
    const Riferimento rif = riferimento(c.api());
    if (rif.esito != SQLITE_OK) {
        *motivo = QStringLiteral("lo schema di riferimento non si costruisce.");
        return rif.esito;
    }
    // Only the tables of the reference are looked up, which is why additional ones pass.
    for (const auto& [tabella, attese] : rif.tabelle) {
        const QStringList trovate = colonne(c, tabella);
        if (trovate.isEmpty()) {
            *motivo = QStringLiteral("manca la tabella %1.").arg(tabella);
            return SQLITE_SCHEMA;
        }
        // The comparison covers names, order and number of columns, and is case-sensitive.
        if (trovate != attese) {
            *motivo = differenza(tabella, attese, trovate);
            return SQLITE_SCHEMA;
        }
    }
    return SQLITE_OK;
}

int ControllaVersione(Connessione& c, QString* motivo)
{
    // Differs from VersioneFormato, so the check cannot pass unless a row was read.
    int versione = -1;
    const int rc = c.interroga("PRAGMA user_version", [&](const Riga& r) { versione = r.intero(0); });
    if (rc != SQLITE_OK) {
        *motivo = QStringLiteral("la versione del formato non si legge (%1).")
                      .arg(QString::fromUtf8(c.api().errmsg(c.db())));
        return rc;
    }
    if (versione == VersioneFormato)
        return SQLITE_OK;
    *motivo = QStringLiteral("la versione del formato (user_version) è %1, il programma usa la versione %2.")
                  .arg(versione)
                  .arg(VersioneFormato);
    return SQLITE_SCHEMA;
}

// Both counts go into a local first, so the caller's structure is unchanged on failure. An
// assessment linked to two collections counts once, and the joins leave out links whose assessment
// or collection is gone.
int ContaContenuto(Connessione& c, ContenutoDatabase* contenuto, QString* motivo)
{
    ContenutoDatabase conteggio;
    int rc = c.interroga("SELECT count(*) FROM LIBRETTO",
                         [&](const Riga& r) { conteggio.raccolte = r.intero(0); });
    if (rc == SQLITE_OK)
        rc = c.interroga("SELECT count(DISTINCT q._id) FROM QUESTIONARIO q "
                         "JOIN LINK_QUESTIONARIO_LIBRETTO l ON l.idQuestionario=q._id "
                         "JOIN LIBRETTO r ON r._id=l.idLibretto",
                         [&](const Riga& r) { conteggio.valutazioni = r.intero(0); });
    if (rc != SQLITE_OK) {
        *motivo = QStringLiteral("raccolte e valutazioni non si contano (%1).")
                      .arg(QString::fromUtf8(c.api().errmsg(c.db())));
        return rc;
    }
    if (contenuto)
        *contenuto = conteggio;
    return SQLITE_OK;
}

// The order matters: the count names tables that only the schema check has shown to be there.
// `contenuto` may be null, `motivo` may not.
int EsaminaDatabase(Connessione& c, ContenutoDatabase* contenuto, QString* motivo)
{
    if (int rc = ControllaIntegrita(c, motivo))
        return rc;
    if (int rc = ControllaSchema(c, motivo))
        return rc;
    if (int rc = ControllaVersione(c, motivo))
        return rc;
    return ContaContenuto(c, contenuto, motivo);
}

} // namespace orvane
