/*
 * Supplies the two texts that tell agents of the 2008 list from those of the list in force, both
 * driven by the soloElenco2008 flag of each link.
 */
#include "ElencoDegliAgenti.h"

#include "Agenti.h"

#include <algorithm>

namespace orvane {

QString MarcaElencoAgente(const AgenteCollegato& agente)
{
    return agente.soloElenco2008 ? QString::fromUtf16(MarcaElenco2008) : QString();
}

QString NotaElencoAgenti(const QList<AgenteCollegato>& agenti)
{
    if (agenti.isEmpty())
        return {};
    QString nota =
        QStringLiteral("Elenco di riferimento: Allegato XLVI del D.Lgs. 81/2008 nel testo vigente, "
                       "sostituito dal D.I. 27 dicembre 2021.");
    // One flagged agent is enough to add the explanation. It quotes the mark literally, so its
    // wording has to change together with MarcaElenco2008.
    if (std::any_of(agenti.begin(), agenti.end(), [](const AgenteCollegato& a) { return a.soloElenco2008; }))
        nota +=
            QStringLiteral(" Gli agenti contrassegnati \u00AB(elenco 2008)\u00BB sono riportati con la "
                           "denominazione e il gruppo dell\u2019elenco del 2008, non pi\u00F9 vigente: la "
                           "valutazione non \u00E8 stata aggiornata all\u2019elenco in vigore.");
    return nota;
}

} // namespace orvane
