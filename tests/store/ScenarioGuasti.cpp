/*
 * Makes repeatable test data and a repeatable sequence of saves, edits and deletions. A generation
 * number yields the answers and agent links of an assessment, and its Mansione carries the number,
 * so a listing can be mapped back to generations. Scegli picks an operation, Esegui carries it out
 * through the store and updates the map of ids, and Dopo gives the set expected afterwards without
 * touching the database.
 */
#include "ScenarioGuasti.h"

#include "Agenti.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "Testi.h"

#include <iterator>
#include <random>

namespace orvane::test::guasti {

namespace {

// Few enough that the file stays small, enough that edits and deletions find something.
constexpr std::size_t MassimoPresenti = 6;
// Agents 1..375 of the shipped catalogue; their types by id range (fungi, parasites, bacteria,
// viruses).
constexpr int NumeroAgenti = 375;

int tipoAgente(int id)
{
    return id <= 26 ? 4 : id <= 95 ? 3 : id <= 246 ? 1 : 2;
}

// Fills with consecutive values that wrap within base..base + modulo - 1. With g 3, passo 3,
// modulo 4 and base 1 the fields are 2, 3, 4, 1 and so on.
void riempi(int* campi, int quanti, int g, int passo, int modulo, int base)
{
    for (int i = 0; i < quanti; ++i)
        campi[i] = base + (g * passo + i) % modulo;
}

} // namespace

AssessmentData Valutazione(int g)
{
    AssessmentData d;
    d.Ambulatorio = ARecord(QStringLiteral("Ambulatorio %1").arg(g));
    d.Mansione = ARecord(QStringLiteral("gen %1").arg(g));
    // Long enough that a row spans a good part of a page.
    d.Note = ARecord(QStringLiteral("nota %1 ").arg(g).repeated(20).left(MaxCaratteriNote));
    riempi(d.FDR_Check, NumeroFontiRischio, g, 1, 2, 0);
    riempi(d.FDR_D_Sel, NumeroFontiRischio, g, 3, 4, 1);
    riempi(d.FDR_C_Sel, NumeroFontiRischio, g, 5, 4, 1);
    d.F1_Sel = g % 4;
    d.F2_Sel = (g / 4) % 4;
    riempi(d.F3_Check, NumeroRequisitiF3, g, 1, 2, 0);
    riempi(d.F3_Sel, NumeroRequisitiF3, g, 7, 3, 0);
    riempi(d.F4_Check, NumeroProcedureF4, g, 3, 2, 0);
    riempi(d.F4_Sel, NumeroProcedureF4, g, 5, 3, 0);
    riempi(d.F5_Check, NumeroDpiF5, g, 5, 2, 0);
    riempi(d.F5_Sel, NumeroDpiF5, g, 11, 3, 0);
    d.F6_Sel = g % 3;
    // Quarters are exact in binary floating point, so the values can be compared for equality
    // after storage.
    for (int i = 0; i < NumeroFattori; ++i)
        d.F_Value[i] = (g % 7) + i * 0.25;
    d.MaxRisk = g + 0.5;
    d.RiskRange = g % 5;
    return d;
}

QList<Link> Links(int g)
{
    QList<Link> links;
    const int quanti = 1 + g % 4;
    // Steps of 2 modulo 9 keep up to four sources distinct. Generation 1 gives agent 38 with fdr
    // 102 and agent 139 with fdr 104.
    for (int j = 0; j < quanti; ++j) {
        const int agente = 1 + (g * 37 + j * 101) % NumeroAgenti;
        links.append(Link{agente, 101 + (g + 2 * j) % 9, tipoAgente(agente)});
    }
    return links;
}

int Generazione(const QString& mansione)
{
    if (!mansione.startsWith(QLatin1String("gen ")))
        return 0;
    bool ok = false;
    const int g = mansione.mid(4).toInt(&ok);
    return ok ? g : 0;
}

Operazione Scegli(unsigned seme, int k, const std::set<int>& presenti, bool soloNuove)
{
    // Seeded from the arguments alone, so any index can be worked out again without replaying the
    // earlier ones.
    std::mt19937 caso(seme * 7919u + unsigned(k));
    const int nuova = k + 1;
    // Must come before the draw below, which would divide by zero on an empty set.
    if (soloNuove || presenti.empty())
        return {Tipo::Nuova, 0, nuova};
    const auto scelta = std::next(presenti.begin(), long(caso() % presenti.size()));
    const unsigned dado = caso() % 100;
    // When the set is full, a roll below 40 falls through to an edit.
    if (dado < 40 && presenti.size() < MassimoPresenti)
        return {Tipo::Nuova, 0, nuova};
    if (dado < 75)
        return {Tipo::Modifica, *scelta, nuova};
    return {Tipo::Elimina, *scelta, 0};
}

std::set<int> Dopo(const Operazione& op, std::set<int> presenti)
{
    if (op.tipo != Tipo::Nuova)
        presenti.erase(op.vecchia);
    if (op.tipo != Tipo::Elimina)
        presenti.insert(op.nuova);
    return presenti;
}

bool IdPerGenerazione(const Segnalatore& segnala, const QString& db, int idRaccolta, std::map<int, int>& ids)
{
    const ElencoVoci elenco = ElencaQuestionari(segnala, db, idRaccolta);
    if (elenco.esito != 0)
        return false;
    // Cleared only after a successful listing, so a failure leaves the caller's map as it was.
    ids.clear();
    for (const VoceAlbero& v : elenco.voci)
        ids[Generazione(v.etichetta.section(QStringLiteral(" | "), 1))] = v.id;
    return true;
}

int Esegui(const Segnalatore& segnala, const QString& db, int idRaccolta, const Operazione& op,
           std::map<int, int>& ids)
{
    // For an edit or a deletion the old generation must be in `ids`; at() throws otherwise.
    const int vecchio = op.tipo == Tipo::Nuova ? 0 : ids.at(op.vecchia);
    if (op.tipo == Tipo::Elimina) {
        if (int rc = EliminaQuestionario(segnala, db, vecchio))
            return rc;
        ids.erase(op.vecchia);
        return 0;
    }
    // Links left under 0 by an interrupted save would otherwise mix with this generation's.
    if (int rc = EliminaLinkABDalQuestionario(segnala, db, 0))
        return rc;
    for (const Link& l : Links(op.nuova)) {
        if (int rc = SalvaLinkABPerFDRETipo(segnala, db, l.tipo, l.fdr, {l.agente}))
            return rc;
    }
    int nuovo = 0;
    if (int rc = SalvaValutazione(segnala, db, Valutazione(op.nuova), vecchio, idRaccolta, &nuovo))
        return rc;
    // The map changes only once the store has succeeded. For a new assessment `vecchia` is 0,
    // which no generation uses.
    ids.erase(op.vecchia);
    ids[op.nuova] = nuovo;
    return 0;
}

} // namespace orvane::test::guasti
