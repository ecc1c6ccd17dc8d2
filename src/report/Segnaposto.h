#pragma once

// The placeholders of the report template and their values for one assessment.
//
// A placeholder is ">name<" in the template; the report replaces each one, in the order of
// this list, at its first occurrence after the previous replacement. Values are RTF source
// text in code page 1252: numbers with a full stop whatever the locale, program texts
// escaped (TestoRtf), empty where the value is to vanish.

#include "AssessmentData.h"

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

// Who the report is about beyond the record: the assessment's generated name (which carries
// the UTC time it was saved) and its collection's name.
struct IdentitaReport
{
    QString nomeValutazione;
    QString nomeRaccolta;
};

// The placeholders in template order, with their values for `dati`: the title page's
// assessment name, collection and date, then the record's values, per applicable source its
// D, P, R and class, and the result.
std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati, const IdentitaReport& identita = {});

// The date of the assessment as the title page shows it, "dd/mm/yyyy" in local time, from its
// generated name; empty when the name carries no date.
QString DataValutazione(const QString& nomeValutazione);

} // namespace orvane
