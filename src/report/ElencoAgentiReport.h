#pragma once

// The detected agents in the report: for each risk source with agents attached to the
// assessment, its label in bold, then a table of its agents with their type, hazard group, the
// marks of the official list with their meaning, and whether an effective vaccine exists.

#include "AssessmentData.h"
#include "ValutazioneReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace orvane {

// The report labels of the risk sources (index 0-8), with the RTF en dash. The dash's control
// word takes the first blank after it as its delimiter, so a second blank keeps the space
// that the label shows after the dash.
inline constexpr std::array<const char*, NumeroFontiRischio> EtichetteReportFonti{
    "Pazienti \\endash  Sangue",
    "Strumenti \\endash  Sangue",
    "Rifiuti \\endash  Sangue",
    "Superfici/oggetti contaminati \\endash  Sangue",
    "Pazienti \\endash  Altri liquidi corporei",
    "Superfici/oggetti contaminati \\endash  Altri liquidi corporei",
    "Pazienti \\endash  Tosse/aerosol e droplet",
    "Superfici/oggetti contaminati \\endash  Tosse/aerosol e droplet",
    "Impianto aeraulico \\endash  Aerosol",
};

// The right edges of the agent table's columns (Agente, Tipo, Gruppo, Indicazioni, Vaccino), in
// twips from the left margin, within the printed width of an A4 page.
inline constexpr int BordiColonneAgenti[5] = {2700, 3600, 4450, 7540, 8640};

// The marks of an agent's note ("(**),V,D", "(b),(**),V,D", "PROP"), codes separated by commas.
struct SegniAgente
{
    bool allergico = false; // A
    bool elenco = false;    // D: list of exposed workers kept ten years
    bool tossine = false;   // T
    bool vaccino = false;   // V
    bool nonAereo = false;  // (**): limited risk, not normally airborne
    bool utente = false;    // PROP: created by the user, not in the official list
    QStringList richiami;   // footnote marks "(a)" ... "(h)" of the official list
};
SegniAgente LeggiSegniAgente(const QString& note);

// The meaning of each mark, one per line, in the order A, D, T, V, (**), notes; "nessuna" when
// the agent has none.
QString SpiegazioneSegni(const SegniAgente& segni);

// The agent's name as the report writes it in the name cell (RTF, escaped). Any qualifier of the
// name belongs here, so that every table shows it the same way.
QByteArray NomeAgenteReport(const AgenteCollegato& agente);

// The RTF of the section body from the assessment's links (LeggiValutazioneReport): sources in
// FdrCode order, within a source the types 1 to 4 and then links of any other type (an agent
// the source holds, of a type not known), within a type the links' own order. When no source
// has an agent, the sentence that none was associated. Links of a source outside 101-109 are
// not listed. Names are escaped (TestoRtf), so a brace or backslash in a name shows as typed.
QByteArray ElencoAgentiReport(const QList<AgenteCollegato>& agenti);

// What the attached agents oblige the employer to, each list the agents' names without repeats
// in the order of the links.
struct ObblighiAgenti
{
    QStringList elencoEsposti; // marked D: the list of exposed workers kept ten years (art. 280)
    QStringList gruppi3e4;     // group 3 or 4: the position on the register of exposed workers
    QStringList vaccinazione;  // marked V: the offer of vaccination (art. 279)
    QStringList emergenza;     // group 3 or 4: the emergency and post-exposure procedure (art. 277)
};
ObblighiAgenti CalcolaObblighiAgenti(const QList<AgenteCollegato>& agenti);

// The RTF of the obligations for the job role `mansione`: each duty with the agents that bring
// it, the vaccination table to complete with the occupational physician, the model of the
// emergency procedure; a sentence for each duty that no agent brings.
QByteArray ObblighiAgentiReport(const ObblighiAgenti& obblighi, const QString& mansione);

} // namespace orvane
