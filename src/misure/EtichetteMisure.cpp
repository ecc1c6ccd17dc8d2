/*
 * Builds the display labels of risk sources, converting the program's UTF-8 texts to QString on
 * the way.
 */
#include "EtichetteMisure.h"

#include "RiskComputation.h"

namespace orvane {

QString Utf8(std::string_view testo)
{
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(testo.data(), qsizetype(testo.size()));
}

QString EtichettaFonteConRischio(const GruppoMisure& gruppo)
{
    const QString nome = Utf8(NomeFonteMisura(gruppo.fdr));
    if (!gruppo.applicabile)
        return nome + QStringLiteral(" (fonte non applicabile)");
    // One arg() call with three values fills the markers in a single pass, so a "%" inside a name
    // is not taken for a marker.
    return QStringLiteral("%1 (R %2 - %3)")
        .arg(nome, Utf8(FormattaProbabilitaRischio(gruppo.R)), Utf8(NomeClasseRischio(gruppo.classe)));
}

} // namespace orvane
