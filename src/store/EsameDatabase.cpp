/*
 * Decides whether a file is a database the program can work with and, when it is not, says why in
 * one Italian sentence. ApriInLettura yields a raw handle; the checks take a Connessione on such a
 * handle, and EsaminaDatabase runs them in a fixed order, stopping at the first that fails. The
 * schema and id checks measure the file against a reference rebuilt in memory from Schema.h at
 * each call, so the expected columns are not written down twice. The statements run on the
 * examined file only read it. Nothing is kept between calls: status, sentence and counts travel
 * through return values and arguments.
 */
#include "EsameDatabase.h"

#include "IdRighe.h"
#include "OperazioneStore.h"
#include "Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace orvane {

namespace {

// One column as the checks compare it: what the program's statements depend on besides its name.
struct Colonna
{
    QString nome;
    bool chiave = false;   // part of the primary key (an INTEGER PRIMARY KEY is the rowid)
    bool nonNullo = false; // NOT NULL: the program leaves some columns empty
    int nascosta = 0;      // generated or hidden columns, which no INSERT may set

    bool operator==(const Colonna&) const = default;
};

// Uses table_xinfo because table_info leaves out hidden and generated columns, which the
// comparison must see. The order by cid matters, since differenza compares by position. pk is the
// column's place in the key, from 1, or 0 outside it; only whether it is 0 is kept.
QList<Colonna> colonne(Connessione& c, const QString& tabella)
{
    QList<Colonna> elenco;
    c.interroga("SELECT name, pk, \"notnull\", hidden FROM pragma_table_xinfo(?) ORDER BY cid",
                [&](const Riga& r) {
                    elenco.append(Colonna{r.testo(0), r.intero(1) != 0, r.intero(2) != 0, int(r.intero(3))});
                },
                {tabella});
    return elenco;
}

QStringList nomi(const QList<Colonna>& elenco)
{
    QStringList n;
    for (const Colonna& c : elenco)
        n.append(c.nome);
    return n;
}

// The known tables, made afresh in memory from the statements in Schema.h, with their columns as
// SQLite declares them.
struct TabellaRiferimento
{
    QString nome;
    // When true, ControllaSchema refuses a file without this table; when false, the table may be
    // missing but is compared if present.
    bool spedita = false;
    QList<Colonna> colonne;
};
struct Riferimento
{
    int esito = SQLITE_OK;
    QList<TabellaRiferimento> tabelle;
};

// Runs the program's own CREATE statements in a private memory database, then reads the columns
// back with the same colonne() used on the file, so both sides are described by SQLite in the same
// terms. The first failing statement ends the work and leaves `tabelle` empty, with the status in
// `esito`.
Riferimento riferimento(const SqliteApi& api)
{
    Riferimento rif;
    sqlite3* db = nullptr;
    rif.esito = api.open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const gendb::TabellaSchema& t : gendb::TabelleNote()) {
        if (rif.esito != SQLITE_OK)
            break;
        rif.esito = api.exec(db, t.creazione.c_str(), nullptr, nullptr, nullptr);
    }
    if (rif.esito == SQLITE_OK) {
        const Segnalatore nessuno;
        Connessione c(api, db, nessuno, QString(), QStringLiteral(":memory:"));
        for (const gendb::TabellaSchema& t : gendb::TabelleNote()) {
            const QString nome = QString::fromStdString(t.nome);
            rif.tabelle.append({nome, t.spedita, colonne(c, nome)});
        }
    }
    // Reached on failure too, because sqlite3_open_v2 normally hands back a handle even when it
    // fails. The result holds copies, so it outlives the memory database.
    api.close(db);
    return rif;
}

// The match is exact, case included, although SQLite itself ignores case in table names. The
// pointer is into `rif` and lasts only as long as it does; null means an unknown table.
const TabellaRiferimento* trova(const Riferimento& rif, const QString& nome)
{
    for (const TabellaRiferimento& t : rif.tabelle) {
        if (t.nome == nome)
            return &t;
    }
    return nullptr;
}

// Returns the first difference as a sentence, or an empty string when there is none. Names go
// first, by position: with _id, Nome expected and _id, Titolo found, i=1 differs and the sentence
// speaks of column 2. Extra columns are looked for only once all the expected ones have matched.
QString differenza(const QString& tabella, const QList<Colonna>& attese, const QList<Colonna>& trovate)
{
    const QStringList a = nomi(attese), t = nomi(trovate);
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (i >= t.size())
            return QStringLiteral("alla tabella %1 manca la colonna %2.").arg(tabella, a[i]);
        if (a[i] != t[i])
            return QStringLiteral("la colonna %1 della tabella %2 è \"%3\" invece di \"%4\".")
                .arg(QString::number(i + 1), tabella, t[i], a[i]);
    }
    if (t.size() > a.size())
        return QStringLiteral("la tabella %1 ha la colonna in più %2.").arg(tabella, t[a.size()]);
    // From here both lists have the same names and length, so one index serves both.
    for (qsizetype i = 0; i < attese.size(); ++i) {
        const Colonna& attesa = attese[i];
        const Colonna& trovata = trovate[i];
        if (attesa.chiave != trovata.chiave)
            return QStringLiteral("la colonna %1 della tabella %2 %3 la chiave primaria.")
                .arg(attesa.nome, tabella, attesa.chiave ? QStringLiteral("non è") : QStringLiteral("è"));
        if (attesa.nonNullo != trovata.nonNullo)
            return QStringLiteral("la colonna %1 della tabella %2 è dichiarata NOT NULL.")
                .arg(attesa.nome, tabella);
        if (attesa.nascosta != trovata.nascosta)
            return QStringLiteral("la colonna %1 della tabella %2 è calcolata o nascosta.")
                .arg(attesa.nome, tabella);
    }
    return QString();
}

// "a, b e c"
QString elenca(const QStringList& voci)
{
    // An empty list gives an empty string, because value(0) does not fail, and a single entry is
    // returned as it is.
    if (voci.size() < 2)
        return voci.value(0);
    return voci.mid(0, voci.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + voci.last();
}

// The triggers and views of the file, each as "il trigger X sulla tabella Y" or "la vista X".
QStringList triggerEViste(Connessione& c, int* esito)
{
    QStringList voci;
    *esito = c.interroga(
        "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('trigger', 'view') "
        "ORDER BY rowid",
        [&](const Riga& r) {
            voci.append(r.testo(0) == QLatin1String("trigger")
                            ? QStringLiteral("il trigger %1 sulla tabella %2").arg(r.testo(1), r.testo(2))
                            : QStringLiteral("la vista %1").arg(r.testo(1)));
        });
    return voci;
}

// The id columns of a known table and the values the program can carry in each.
struct LimitiId
{
    QString colonna;
    qint64 minimo;
    qint64 massimo;
};

// A row's own _id starts from 1, because 0 stands for an item not yet saved. Columns that refer to
// another row accept 0, since the assessment being entered keeps its links under that working id.
// Columns with other names get no limits and are not checked.
QList<LimitiId> limitiId(const TabellaRiferimento& t)
{
    QList<LimitiId> limiti;
    for (const Colonna& col : t.colonne) {
        if (col.nome == QLatin1String("_id"))
            limiti.append({col.nome, 1, IdMassimo});
        else if (col.nome.startsWith(QLatin1String("id"))) // idLibretto, idQuestionario, idAgente
            limiti.append({col.nome, 0, IdMassimo});
    }
    return limiti;
}

// The first id of each column out of its limits, one sentence each.
QStringList idFuoriLimite(Connessione& c, const Riferimento& rif, int* esito)
{
    QStringList voci;
    // Tables that are not shipped may be absent, and a SELECT on one of them would fail, so the
    // names present are collected first.
    QSet<QString> presenti;
    *esito = c.interroga("SELECT name FROM sqlite_master WHERE type='table'",
                         [&](const Riga& r) { presenti.insert(r.testo(0)); });
    for (const TabellaRiferimento& t : rif.tabelle) {
        if (*esito != SQLITE_OK)
            break;
        if (!presenti.contains(t.nome))
            continue;
        // One query for each column, stopped at its first bad row, so a column yields at most one
        // sentence. The typeof test leaves out NULL and text, which SQLite would otherwise compare
        // by its own ordering: text sorts above any number and would pass for too large an id. An
        // _id of 3000000000 is caught, being above 2147483647.
        for (const LimitiId& l : limitiId(t)) {
            // Names from the program's own schema, numbers of its own: no text from the file.
            const QByteArray sql =
                QStringLiteral("SELECT %1 FROM %2 WHERE typeof(%1)='integer' AND (%1<%3 OR "
                               "%1>%4) LIMIT 1")
                    .arg(l.colonna, t.nome)
                    .arg(l.minimo)
                    .arg(l.massimo)
                    .toUtf8();
            *esito = c.interroga(sql, [&](const Riga& r) {
                const qint64 id = r.intero(0);
                // A 0 can only come from an _id column here, as the referring columns have 0 as
                // their minimum. In these two tables it collides with a reserved id, hence the
                // separate sentences.
                if (id == 0 && t.nome == QLatin1String("LIBRETTO"))
                    voci.append(
                        QStringLiteral("la tabella LIBRETTO ha una riga con _id 0, l'id che il programma "
                                       "riserva a \"Nuova Raccolta\""));
                else if (id == 0 && t.nome == QLatin1String("QUESTIONARIO"))
                    voci.append(QStringLiteral("la tabella QUESTIONARIO ha una riga con _id 0, l'id che il "
                                               "programma riserva a \"Nuova Valutazione\""));
                else
                    voci.append(QStringLiteral("la tabella %1 ha il valore %2 nella colonna %3, fuori "
                                               "dall'intervallo da %4 a %5 che il programma gestisce")
                                    .arg(t.nome)
                                    .arg(id)
                                    .arg(l.colonna)
                                    .arg(l.minimo)
                                    .arg(l.massimo));
            });
            // Leaves only the loop over columns; the test at the top of the outer loop then stops
            // the tables.
            if (*esito != SQLITE_OK)
                break;
        }
    }
    return voci;
}

// SQLite's text describes the latest call on the connection, so this must be read before another
// statement runs there.
QString erroreSqlite(Connessione& c)
{
    return QString::fromUtf8(c.api().errmsg(c.db()));
}

} // namespace

// On success the caller owns `*db` and must close it; on failure it stays null and `motivo` is
// set. A missing path or a directory is turned away before SQLite is involved, with a sentence of
// its own.
int ApriInLettura(const SqliteApi& api, const QString& percorso, sqlite3** db, QString* motivo,
                  bool copiaPrivata)
{
    *db = nullptr;
    const QFileInfo info(percorso);
    if (!info.isFile()) {
        *motivo = info.exists() ? QStringLiteral("non è un file.") : QStringLiteral("il file non esiste.");
        return SQLITE_CANTOPEN;
    }
    sqlite3* aperto = nullptr;
    // Neither mode includes SQLITE_OPEN_CREATE, so opening never makes a new empty file.
    int rc = api.open_v2(QFile::encodeName(percorso).constData(), &aperto,
                         copiaPrivata ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // SQLite reads the file only when asked: a text file opens, and fails here.
        const Segnalatore nessuno;
        Connessione c(api, aperto, nessuno, QString(), percorso);
        rc = c.interroga("SELECT count(*) FROM sqlite_master", [](const Riga&) {});
    }
    if (rc != SQLITE_OK) {
        // The text belongs to the handle and must be copied before the close below. Masking with
        // 0xff reduces an extended code to its primary one: 267 (SQLITE_CORRUPT_VTAB) becomes 11,
        // SQLITE_CORRUPT, and counts as damage, while SQLITE_NOTADB takes the other sentence.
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
    if (esito == QStringList{QStringLiteral("ok")})
        return SQLITE_OK;
    *motivo =
        QStringLiteral("il database è danneggiato: il controllo di integrità dà \"%1\"%2 invece di \"ok\".")
            .arg(esito.value(0),
                 esito.size() > 1 ? QStringLiteral(" e altri %1 errori").arg(esito.size() - 1) : QString());
    // The query itself succeeded, so a status has to be chosen here for callers to see a failure.
    return SQLITE_CORRUPT;
}

int ControllaSchema(Connessione& c, QString* motivo)
{
    const Riferimento rif = riferimento(c.api());
    if (rif.esito != SQLITE_OK) {
        *motivo = QStringLiteral("lo schema di riferimento non si costruisce.");
        return rif.esito;
    }
    // Everything the file holds besides the known tables: a trigger or a view runs statements of
    // its own when the program saves, an index may refuse its rows.
    QStringList estranei;
    QStringList tabelle;
    // One pass sorts the objects into known tables and strangers, and all the strangers are named
    // together. Indexes that SQLite makes by itself for a UNIQUE constraint are listed here too,
    // so such a constraint is refused at this point even though differenza does not look at it.
    int rc = c.interroga("SELECT type, name, tbl_name FROM sqlite_master ORDER BY rowid", [&](const Riga& r) {
        const QString tipo = r.testo(0), nome = r.testo(1), tabella = r.testo(2);
        if (tipo == QLatin1String("table")) {
            if (trova(rif, nome))
                tabelle.append(nome);
            else
                estranei.append(QStringLiteral("la tabella %1").arg(nome));
        } else if (tipo == QLatin1String("trigger")) {
            estranei.append(QStringLiteral("il trigger %1 sulla tabella %2").arg(nome, tabella));
        } else if (tipo == QLatin1String("view")) {
            estranei.append(QStringLiteral("la vista %1").arg(nome));
        } else if (tipo == QLatin1String("index")) {
            estranei.append(QStringLiteral("l'indice %1 sulla tabella %2").arg(nome, tabella));
        } else {
            estranei.append(QStringLiteral("l'oggetto %1 di tipo %2").arg(nome, tipo));
        }
    });
    if (rc != SQLITE_OK) {
        *motivo = QStringLiteral("l'elenco delle tabelle non si legge (%1).").arg(erroreSqlite(c));
        return rc;
    }
    if (!estranei.isEmpty()) {
        *motivo = QStringLiteral("il database contiene %1, che il programma non crea.").arg(elenca(estranei));
        return SQLITE_SCHEMA;
    }
    // By now the file has no unknown objects; what remains is whether each known table is present
    // and has the right form.
    for (const TabellaRiferimento& attesa : rif.tabelle) {
        if (!tabelle.contains(attesa.nome)) {
            if (!attesa.spedita)
                continue;
            *motivo = QStringLiteral("manca la tabella %1.").arg(attesa.nome);
            return SQLITE_SCHEMA;
        }
        // A virtual table or one without rowid gives no ids to new rows as the program expects.
        QString tipo;
        bool senzaRowid = false;
        c.interroga("SELECT type, wr FROM pragma_table_list WHERE schema='main' AND name=?",
                    [&](const Riga& r) {
                        tipo = r.testo(0);
                        senzaRowid = r.intero(1) != 0;
                    },
                    {attesa.nome});
        if (tipo == QLatin1String("virtual") || senzaRowid) {
            *motivo = QStringLiteral("la tabella %1 è %2, a differenza di quelle del programma.")
                          .arg(attesa.nome, senzaRowid ? QStringLiteral("dichiarata WITHOUT ROWID")
                                                       : QStringLiteral("una tabella virtuale"));
            return SQLITE_SCHEMA;
        }
        const QString diversa = differenza(attesa.nome, attesa.colonne, colonne(c, attesa.nome));
        if (!diversa.isEmpty()) {
            *motivo = diversa;
            return SQLITE_SCHEMA;
        }
    }
    return SQLITE_OK;
}

// Run it after ControllaSchema, since the queries name columns that must exist. Only the first
// sentence is passed on; the full stop is added here because idFuoriLimite leaves it out for
// ElementiEstranei, which uses the same sentences as list entries.
int ControllaId(Connessione& c, QString* motivo)
{
    const Riferimento rif = riferimento(c.api());
    int rc = rif.esito;
    const QStringList fuori = rc == SQLITE_OK ? idFuoriLimite(c, rif, &rc) : QStringList();
    if (rc != SQLITE_OK) {
        *motivo = QStringLiteral("gli id delle righe non si leggono (%1).").arg(erroreSqlite(c));
        return rc;
    }
    if (fuori.isEmpty())
        return SQLITE_OK;
    *motivo = fuori.first() + QLatin1Char('.');
    return SQLITE_RANGE;
}

// SQLite leaves user_version at 0 unless someone sets it, so a file whose creator never did is
// refused with "è 0, il programma usa la versione 1". Newer and older versions are refused alike.
int ControllaVersione(Connessione& c, QString* motivo)
{
    qint64 versione = -1;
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

// The joins drop links whose assessment or collection no longer exists, and DISTINCT counts an
// assessment linked to two collections once. `contenuto` may be null when only the status matters,
// and it is written only after both counts have succeeded.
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

// The order matters: damage is ruled out before anything else is believed, and the schema is
// settled before the id check and the counts name its tables and columns. `motivo` comes from the
// step that failed.
int EsaminaDatabase(Connessione& c, ContenutoDatabase* contenuto, QString* motivo)
{
    if (int rc = ControllaIntegrita(c, motivo))
        return rc;
    if (int rc = ControllaSchema(c, motivo))
        return rc;
    if (int rc = ControllaVersione(c, motivo))
        return rc;
    if (int rc = ControllaId(c, motivo))
        return rc;
    return ContaContenuto(c, contenuto, motivo);
}

// Unlike ControllaId, it keeps every sentence from idFuoriLimite, not just the first, and puts
// triggers and views before them. Unknown tables and indexes are not listed.
QStringList ElementiEstranei(Connessione& c)
{
    int rc = SQLITE_OK;
    QStringList voci = triggerEViste(c, &rc);
    const Riferimento rif = riferimento(c.api());
    if (rif.esito == SQLITE_OK)
        voci += idFuoriLimite(c, rif, &rc);
    return voci;
}

} // namespace orvane
