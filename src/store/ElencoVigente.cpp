/*
 * Brings a database from the 2008 list of biological agents to the 2021 one, using lists built
 * into the program. AggiungiElencoVigente adds the missing agents and records in AGENTI_ELENCHI
 * which list each listed agent belongs to. PreparaAggiornamentoElenco then reads the links of
 * assessment 0 and plans which 2008-only agents give way to which successors, without writing.
 * ApplicaAggiornamentoElenco carries out such a plan. The order matters: without AGENTI_ELENCHI
 * the plan is empty, and a plan holds ids of the file it was prepared from.
 */
#include "ElencoVigente.h"

#include "AgentiTesti.h"
#include "CsvAgenti.h"
#include "IdRighe.h"
#include "Schema.h"
#include "Successori.h"
#include "TestoSql.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

// Q_INIT_RESOURCE declares a function of its own, so it has to be used outside any namespace; that
// is why this stands before orvane opens.
static void CaricaRisorseElenchi()
{
    Q_INIT_RESOURCE(elenchi_agenti);
}

namespace orvane {

namespace {

using gendb::Agente;
using gendb::EsitoElenco;
using gendb::Successione;

// The lists and the successors built into the program, read once.
struct Elenchi
{
    // Row order carries meaning: the agent with id N in the file is compared with elenco2008[N -
    // 1], and its successors are in successori[N - 1].
    std::vector<Agente> elenco2008;
    std::vector<Agente> elenco2021;
    std::vector<Successione> successori;
    // When this is not empty the three lists above are left empty.
    std::string errore;
};

// `letto` tells a resource that could not be opened from one that is empty, since both give an
// empty string.
std::string TestoRisorsa(const char* nome, bool& letto)
{
    QFile f(QStringLiteral(":/rcdata/") + QLatin1String(nome));
    letto = f.open(QIODevice::ReadOnly);
    const QByteArray b = letto ? f.readAll() : QByteArray();
    return std::string(b.constData(), std::size_t(b.size()));
}

const Elenchi& ElenchiIncorporati()
{
    // A local static is initialised once, even with several threads calling. A failure is kept as
    // well: later calls return the same error without trying again.
    static const Elenchi elenchi = [] {
        CaricaRisorseElenchi();
        Elenchi e;
        bool letti[3] = {};
        const std::string t2008 = TestoRisorsa("ELENCO2008.CSV", letti[0]);
        const std::string t2021 = TestoRisorsa("ELENCO2021.CSV", letti[1]);
        const std::string tSucc = TestoRisorsa("SUCCESSORI2008.CSV", letti[2]);
        if (!letti[0] || !letti[1] || !letti[2]) {
            e.errore = "risorse degli elenchi mancanti";
            return e;
        }
        gendb::EsitoLettura a = gendb::LeggiCatalogoDaTesto(t2008, "ELENCO2008.CSV");
        gendb::EsitoLettura b = gendb::LeggiCatalogoDaTesto(t2021, "ELENCO2021.CSV");
        gendb::EsitoSuccessori s = gendb::LeggiSuccessoriDaTesto(tSucc, "SUCCESSORI2008.CSV");
        // The first error wins, in the order 2008 list, 2021 list, successors. The cross-check of
        // the successors against both lists runs when all three were parsed without error.
        e.errore = !a.errore.empty() ? a.errore : !b.errore.empty() ? b.errore : s.errore;
        if (e.errore.empty())
            e.errore = gendb::VerificaSuccessori(a.agenti, b.agenti, s.successioni);
        if (e.errore.empty()) {
            e.elenco2008 = std::move(a.agenti);
            e.elenco2021 = std::move(b.agenti);
            e.successori = std::move(s.successioni);
        }
        return e;
    }();
    return elenchi;
}

QString Testo(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The key by which a row of the list in force is found in the file: kind and stored name.
QString Chiave(int tipo, const QString& nome)
{
    // Tipo 2 and name "X" give "2|X". The name must be in its stored form, not the one
    // ConvertiNomeAgente returns, or lookups would miss.
    return QString::number(tipo) + QLatin1Char('|') + nome;
}

} // namespace

namespace istruzioni {

// The table's existence is also the mark that the list in force has been added. On a failed query
// `esiste` stays false, so the returned status must be looked at first.
int TabellaElenchiEsiste(Connessione& c, bool& esiste)
{
    esiste = false;
    return c.interroga("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='AGENTI_ELENCHI'",
                       [&](const Riga& r) { esiste = r.intero(0) > 0; });
}

} // namespace istruzioni

// Works once per file: with AGENTI_ELENCHI present it returns 0 and changes nothing. Otherwise it
// creates the table, marks the 2008 agents still intact, then inserts the 2021 agents that none of
// them covers.
int AggiungiElencoVigente(const Segnalatore& segnala, const QString& databasePath)
{
    return EseguiOperazione(
        segnala, databasePath, QStringLiteral("AggiungiElencoVigente"), [&](Connessione& c) {
            bool esiste = false;
            if (int rc = istruzioni::TabellaElenchiEsiste(c, esiste))
                return rc;
            if (esiste)
                return 0;
            // Loaded after the check above, so a file already updated does not need the built-in
            // lists.
            const Elenchi& elenchi = ElenchiIncorporati();
            if (!elenchi.errore.empty()) {
                c.segnala(
                    QStringLiteral("L'elenco vigente degli agenti biologici incorporato nel programma non è "
                                   "leggibile (%1): il database resta con l'elenco del 2008.")
                        .arg(Testo(elenchi.errore)));
                return SQLITE_ERROR;
            }
            return c.inTransazione([&] {
                // Another program may have added it since the question above.
                bool giaAggiunto = false;
                if (int rc = istruzioni::TabellaElenchiEsiste(c, giaAggiunto))
                    return rc;
                if (giaAggiunto)
                    return 0;
                // Created inside the transaction with its rows: a table left behind by a failed
                // run would make the next one believe the work was done.
                if (int rc = c.esegui(QByteArray::fromStdString(gendb::CreazioneTabella("AGENTI_ELENCHI"))))
                    return rc;

                // The 2008 rows as the file still holds them: same id, kind, name and group, and not
                // a user agent. A row changed or removed by another program is not taken for one.
                const int n2008 = int(elenchi.elenco2008.size());
                QSet<int> presenti;
                const int letti = c.interroga(
                    ConNumeri(
                        "SELECT _id, Tipo, Nome, Danno, Note FROM AGENTIBIOLOGICI WHERE _id BETWEEN 1 AND %d",
                        {n2008}),
                    [&](const Riga& r) {
                        const int id = r.intero(0);
                        // The BETWEEN in the query keeps id within 1 and n2008, so this index is
                        // in range.
                        const Agente& a = elenchi.elenco2008[std::size_t(id - 1)];
                        if (r.intero(1) == a.tipo && r.testo(2) == Testo(a.nome) && r.intero(3) == a.gruppo &&
                            !NotaAgenteUtente(r.testo(4)))
                            presenti.insert(id);
                    });
                if (letti)
                    return letti;

                // One flag for each 2021 row, set when an intact 2008 agent already stands for it.
                std::vector<bool> coperte(elenchi.elenco2021.size(), false);
                for (int id = 1; id <= n2008; ++id) {
                    // An agent that was changed or removed gets no AGENTI_ELENCHI row and covers
                    // nothing, so its 2021 counterpart is inserted below as a new agent.
                    if (!presenti.contains(id))
                        continue;
                    const Successione& s = elenchi.successori[std::size_t(id - 1)];
                    const bool uguale = s.esito == EsitoElenco::Uguale;
                    // righe2021 counts from 1. If agent 5 is Uguale with 2021 row 7, coperte[6] is
                    // set and agent 5 is stored as (5, 1, 1); row 7 is then not inserted a second
                    // time. An agent with another outcome is stored as 2008 only.
                    if (uguale)
                        coperte[std::size_t(s.righe2021.front() - 1)] = true;
                    if (int rc = c.esegui(
                            ConNumeri("INSERT INTO AGENTI_ELENCHI (idAgente, Elenco2008, Elenco2021) "
                                      "VALUES (%d, 1, %d)",
                                      {id, uguale ? 1 : 0})))
                        return rc;
                }
                for (std::size_t k = 0; k < elenchi.elenco2021.size(); ++k) {
                    if (coperte[k])
                        continue;
                    const Agente& a = elenchi.elenco2021[k];
                    if (int rc = c.esegui(
                            "INSERT INTO AGENTIBIOLOGICI (Nome, Tipo, Danno, Note) VALUES (?, ?, ?, ?)",
                            {Testo(a.nome), a.tipo, a.gruppo, Testo(a.note)}))
                        return rc;
                    // Read before the next INSERT, which would replace the last inserted id with
                    // that of the AGENTI_ELENCHI row.
                    const qint64 nuovo = c.ultimoIdInserito();
                    if (int rc = c.esegui(
                            ConNumeri("INSERT INTO AGENTI_ELENCHI (idAgente, Elenco2008, Elenco2021) "
                                      "VALUES (%d, 0, 1)",
                                      {nuovo})))
                        return rc;
                }
                return 0;
            });
        });
}

// Builds the plan in three passes: the agents in force by key, the links of assessment 0, then for
// each link its replacement and the effect on the highest Danno of its fdr.
AggiornamentoElenco PreparaAggiornamentoElenco(const Segnalatore& segnala, const QString& databasePath)
{
    AggiornamentoElenco piano;
    piano.esito = EseguiOperazione(
        segnala, databasePath, QStringLiteral("PreparaAggiornamentoElenco"), [&](Connessione& c) {
            bool esiste = false;
            if (int rc = istruzioni::TabellaElenchiEsiste(c, esiste))
                return rc;
            if (!esiste)
                return 0;
            const Elenchi& elenchi = ElenchiIncorporati();

            // The rows of the list in force, found by kind and stored name.
            QHash<QString, AgenteElenco> vigenti;
            if (int rc = c.interroga(
                    "SELECT a._id, a.Tipo, a.Nome, a.Danno FROM AGENTIBIOLOGICI a INNER JOIN "
                    "AGENTI_ELENCHI e ON e.idAgente=a._id WHERE e.Elenco2021=1",
                    [&](const Riga& r) {
                        // Tested on the full value before the id is narrowed to int.
                        if (!IdGestito(r.intero(0)))
                            return;
                        // The key takes the stored name, the entry the converted one. If two
                        // agents share kind and name, the one read last is kept.
                        vigenti.insert(
                            Chiave(int(r.intero(1)), r.testo(2)),
                            AgenteElenco{int(r.intero(0)), ConvertiNomeAgente(r.testo(2)), int(r.intero(3))});
                    }))
                return rc;

            // Every working link with its agent's group and lists.
            struct Collegamento
            {
                int fdr, tipo, id, danno;
                QString nome;
                bool solo2008;
            };
            QList<Collegamento> collegamenti;
            // The LEFT JOIN keeps links to agents with no AGENTI_ELENCHI row, such as user agents;
            // an inner join would leave them out of the highest Danno.
            if (int rc = c.interroga(
                    "SELECT l.fdr, l.Tipo, a._id, a.Danno, a.Nome, e.Elenco2008, e.Elenco2021 FROM "
                    "LINK_AB_CHECHED l "
                    "INNER JOIN AGENTIBIOLOGICI a ON l.idAgente=a._id LEFT JOIN AGENTI_ELENCHI e ON "
                    "e.idAgente=a._id WHERE l.idQuestionario=0 ORDER BY l.fdr, l.Tipo, l._id",
                    [&](const Riga& r) {
                        // The null test keeps an agent without a list row from being judged by its
                        // flags; such an agent is not 2008-only and stays.
                        const bool solo2008 = !r.nullo(5) && r.intero(5) == 1 && r.intero(6) == 0;
                        if (!IdGestito(r.intero(2)))
                            return;
                        collegamenti.append(Collegamento{int(r.intero(0)), int(r.intero(1)), int(r.intero(2)),
                                                         int(r.intero(3)), r.testo(4), solo2008});
                    }))
                return rc;

            // An ordered map, so the variations come out by ascending fdr.
            std::map<int, VariazioneDanno> danni;
            for (const Collegamento& l : collegamenti) {
                VariazioneDanno& v = danni[l.fdr];
                v.fdr = l.fdr;
                // `prima` is the highest Danno among the linked agents now, `dopo` the highest
                // once the plan is applied. With a 2008-only agent of 3 replaced by one of 2,
                // beside an agent of 2 that stays, they are 3 and 2.
                v.prima = std::max(v.prima, l.danno);
                // Agents that stay count the same afterwards. The range test guards the index
                // below, and also sends every link this way when the built-in lists failed to load
                // and successori is empty.
                if (!l.solo2008 || l.id < 1 || l.id > int(elenchi.successori.size())) {
                    v.dopo = std::max(v.dopo, l.danno);
                    continue;
                }
                SostituzioneAgente s{
                    l.fdr, l.tipo, AgenteElenco{l.id, ConvertiNomeAgente(l.nome), l.danno}, {}};
                for (const int riga : elenchi.successori[std::size_t(l.id - 1)].righe2021) {
                    const Agente& a = elenchi.elenco2021[std::size_t(riga - 1)];
                    // The built-in row has no id of its own; the file's id comes from this lookup.
                    // A successor that is not in the file under that kind and name is left out.
                    const auto trovato = vigenti.constFind(Chiave(a.tipo, Testo(a.nome)));
                    if (trovato != vigenti.constEnd())
                        s.nuovi.append(*trovato);
                }
                if (s.nuovi.isEmpty())
                    v.dopo = std::max(v.dopo, l.danno); // the agent stays, and counts as before
                for (const AgenteElenco& n : s.nuovi)
                    v.dopo = std::max(v.dopo, n.danno);
                // Appended even with no successors, so the caller can show an agent that has no
                // replacement; ApplicaAggiornamentoElenco skips such entries.
                piano.sostituzioni.append(s);
            }
            for (const auto& [fdr, v] : danni) {
                // Named by an init-capture: clang before 16 cannot capture a structured binding.
                const bool toccata =
                    std::any_of(piano.sostituzioni.begin(), piano.sostituzioni.end(),
                                [id = fdr](const SostituzioneAgente& s) { return s.fdr == id; });
                // An fdr is reported when it has an entry in the plan, even if `prima` and `dopo`
                // are equal.
                if (toccata)
                    piano.danni.append(v);
            }
            return 0;
        });
    // A failed preparation must not leave a partial plan that could be applied.
    if (piano.esito != 0) {
        piano.sostituzioni.clear();
        piano.danni.clear();
    }
    return piano;
}

// Applies the plan as given, without working it out again, all in one transaction so that no
// factor is left with the old agent gone and its successors missing. `databasePath` must be the
// file the plan was prepared from.
int ApplicaAggiornamentoElenco(const Segnalatore& segnala, const QString& databasePath,
                               const AggiornamentoElenco& aggiornamento)
{
    return EseguiOperazione(
        segnala, databasePath, QStringLiteral("ApplicaAggiornamentoElenco"), [&](Connessione& c) {
            return c.inTransazione([&] {
                for (const SostituzioneAgente& s : aggiornamento.sostituzioni) {
                    // With no successor the old link is kept; deleting it would lose the agent
                    // from the assessment.
                    if (s.nuovi.isEmpty())
                        continue;
                    if (int rc = c.esegui(
                            ConNumeri("DELETE FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND fdr=%d AND "
                                      "Tipo=%d AND idAgente=%d",
                                      {s.fdr, s.tipo, s.vecchio.id})))
                        return rc;
                    for (const AgenteElenco& n : s.nuovi) {
                        int gia = 0;
                        if (int rc = c.interroga(
                                ConNumeri("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 "
                                          "AND fdr=%d AND Tipo=%d AND idAgente=%d",
                                          {s.fdr, s.tipo, n.id}),
                                [&](const Riga& r) { gia = r.intero(0); }))
                            return rc;
                        // A successor may be linked already, by the user or by an earlier
                        // replacement. If agents 12 and 15 share one successor under the same fdr
                        // and Tipo, the first inserts it and the second finds a count of 1, so no
                        // duplicate link arises.
                        if (gia > 0)
                            continue;
                        if (int rc = c.esegui(
                                ConNumeri("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) "
                                          "VALUES (0, %d, %d, %d)",
                                          {n.id, s.fdr, s.tipo})))
                            return rc;
                    }
                }
                return 0;
            });
        });
}

} // namespace orvane
