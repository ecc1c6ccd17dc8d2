#pragma once

// The work that the fault-injection test interrupts, shared by the child that does it and the
// test that checks what is left. Every assessment is made from one generation number, so each
// field, the membership and every agent link tell which generation they belong to: a row that
// mixes two generations, or lacks a part of its own, is half-written.

#include "AssessmentData.h"
#include "Segnalazione.h"

#include <QList>
#include <QString>

#include <map>
#include <set>

namespace orvane::test::guasti {

// One agent link: LINK_AB_CHECHED.idAgente, fdr, Tipo.
struct Link
{
    int agente = 0;
    int fdr = 0;
    int tipo = 0;
    auto operator<=>(const Link&) const = default;
};

// The assessment of generation `g`: its Mansione is "gen <g>", every other answer follows from g.
AssessmentData Valutazione(int g);
// Its agent links, in the order they are made, each (fdr, Tipo) once.
QList<Link> Links(int g);
// The generation a Mansione names, or 0 when it names none.
int Generazione(const QString& mansione);

enum class Tipo
{
    Nuova,    // saves generation `nuova`
    Modifica, // replaces generation `vecchia` by `nuova`, as the wizard saves an edited one
    Elimina,  // deletes generation `vecchia`
};

struct Operazione
{
    Tipo tipo = Tipo::Nuova;
    int vecchia = 0;
    int nuova = 0;
};

// The operation of index `k` (from 0) of the sequence `seme`, done on the generations
// `presenti`; every index makes a generation of its own (k + 1), so no two rows ever share one.
// With `soloNuove` every operation saves a new one.
Operazione Scegli(unsigned seme, int k, const std::set<int>& presenti, bool soloNuove = false);
// The generations after the operation.
std::set<int> Dopo(const Operazione& op, std::set<int> presenti);

// The ids of the assessments of the collection, by generation, as the tree lists them. False
// when the listing failed.
bool IdPerGenerazione(const Segnalatore& segnala, const QString& db, int idRaccolta, std::map<int, int>& ids);

// Does the operation through the store as the program does it: for a save, the working links
// are cleared and made source by source, then the assessment is saved (replacing the old one for
// an edit). Returns 0, or the result of the first store operation that failed.
int Esegui(const Segnalatore& segnala, const QString& db, int idRaccolta, const Operazione& op,
           std::map<int, int>& ids);

} // namespace orvane::test::guasti
