#pragma once

// The placeholders of the report template and their values for one assessment.
//
// A placeholder is ">name<" in the template; the report replaces each one, in the order of
// this list, at its first occurrence after the previous replacement. Values are RTF source
// text in code page 1252: numbers with the Italian decimal comma whatever the locale, program
// texts escaped (TestoRtf), empty where the value is to vanish.

#include "AssessmentData.h"
#include "DatiRaccolta.h"
#include "DatiValutazione.h"
#include "Revisioni.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orvane {

struct Segnaposto
{
    QByteArray nome;   // without ">" and "<"
    QByteArray valore; // empty for the agent list, which the report fills from the links
};

// The one placeholder whose value comes from the links, not from the record.
inline constexpr char NomeElencoAgenti[] = "ElencoAgenti";

// The placeholder of the agents' obligations, which the report fills from the links.
inline constexpr char NomeObblighiAgenti[] = "ObblighiAgenti";

// Who the report is about beyond the record: the assessment's generated name (which carries
// the UTC time it was saved), its collection's name, the production unit and its people, and
// the job role's exposed workers and phases.
struct IdentitaReport
{
    QString nomeValutazione;
    QString nomeRaccolta;
    DatiRaccolta raccolta;
    DatiValutazione valutazione;
    Revisione revisione;
    int revisioneSuccessiva = 0; // for an earlier version, the revision that replaced it
};

// The revision as the report names it: "n. 2 del 05/03/2026 (motivo)", or "n. 0" alone when its
// date is not known.
QString TestoRevisione(const Revisione& revisione);

// The placeholders in template order, with their values for `dati`: the document's title and
// running header, the title page's assessment name, collection, date, company and people, then
// the record's values, per source its D, P, R and class ("non applicabile" where it does not
// apply), the result with the highest class among the sources, and the signature page.
std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati, const IdentitaReport& identita = {});

// The date and time of the assessment as the title page shows them, "dd/mm/yyyy, ore hh:mm" in
// local time, from its generated name (which holds UTC); empty when the name carries no date.
QString DataValutazione(const QString& nomeValutazione);

// A number of the program's "%.Nf" texts with the Italian decimal comma: "5.79" gives "5,79".
QByteArray Decimale(const std::string& numero);

// A source's label with the en dash, as the report writes it ("Pazienti – Sangue").
QString EtichettaFonteReport(int fonte);

} // namespace orvane
