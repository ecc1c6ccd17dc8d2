#include "GeneraReport.h"

#include "CompilazioneReport.h"
#include "ElencoAgentiReport.h"
#include "ElencoMisureReport.h"
#include "Misure.h"
#include "Questionari.h"
#include "Resources.h"
#include "Segnaposto.h"

#include <QSaveFile>

// The template is compiled into this static library; naming its initialiser keeps the linker
// from dropping it. It must be called outside any namespace.
static void InizializzaRisorsaModello()
{
    Q_INIT_RESOURCE(modello_report);
}

namespace orvane {

namespace {

// The loader leaves the record as it was when no row has the id. A record that still looks
// cleared afterwards may be a blank row or no row at all; a second load into a record that no
// row can leave as it is tells which.
bool CaricaValutazione(const Segnalatore& segnala, const QString& databasePath, int id, AssessmentData& dati)
{
    dati = AssessmentData{};
    if (FromRecordToStruct(segnala, databasePath, dati, id) != 0)
        return false;
    if (dati != AssessmentData{})
        return true;
    AssessmentData prova;
    prova.RiskRange = -1;
    if (FromRecordToStruct(segnala, databasePath, prova, id) != 0)
        return false;
    return prova == dati;
}

} // namespace

QByteArray CaricaModelloReport()
{
    static const bool inizializzata = [] {
        InizializzaRisorsaModello();
        return true;
    }();
    Q_UNUSED(inizializzata);
    return CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("TEMPLATE.RTF"));
}

EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso, const QByteArray& modello)
{
    AssessmentData dati;
    if (!CaricaValutazione(segnala, databasePath, idQuestionario, dati))
        return EsitoReport::ValutazioneAssente;
    if (modello.isNull()) {
        if (segnala)
            segnala({QStringLiteral("TEMPLATE.RTF"), QStringLiteral("Impossibile caricare la risorsa "),
                     Gravita::Avviso});
        return EsitoReport::ModelloMancante;
    }

    // A programme that cannot be read must not print as "none planned": no report instead.
    const ElencoMisure misure = ElencaMisure(segnala, databasePath, idQuestionario);
    if (misure.esito != 0)
        return EsitoReport::ValutazioneAssente;
    std::vector<Segnaposto> valori = ValoriSegnaposto(dati);
    valori.push_back({NomeElencoMisure, ElencoMisureReport(dati, misure.misure)});

    // QSaveFile writes beside the target and renames at the end, so a failure half-way leaves
    // neither a truncated report nor a stray file.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return EsitoReport::FileNonScritto;
    const auto agenti = [&] { return ElencoAgentiReport(segnala, databasePath, idQuestionario); };
    if (!CompilaModello(modello, valori, agenti, file)) {
        file.cancelWriting();
        return EsitoReport::FileNonScritto;
    }
    return file.commit() ? EsitoReport::Scritto : EsitoReport::FileNonScritto;
}

EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso)
{
    return GeneraReport(segnala, databasePath, idQuestionario, percorso, CaricaModelloReport());
}

} // namespace orvane
