#include "GeneraReport.h"

#include "CompilazioneReport.h"
#include "ElencoAgentiReport.h"
#include "Resources.h"
#include "Segnaposto.h"
#include "ValutazioneReport.h"

#include <QSaveFile>

// The template is compiled into this static library; naming its initialiser keeps the linker
// from dropping it. It must be called outside any namespace.
static void InizializzaRisorsaModello()
{
    Q_INIT_RESOURCE(modello_report);
}

namespace orvane {

QByteArray CaricaModelloReport()
{
    static const bool inizializzata = [] {
        InizializzaRisorsaModello();
        return true;
    }();
    Q_UNUSED(inizializzata);
    return CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("TEMPLATE.RTF"));
}

namespace {

// What the report of one assessment is made from; ValutazioneAssente or ModelloMancante
// when it cannot be made.
EsitoReport Prepara(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                    const QByteArray& modello, ValutazioneReport& valutazione)
{
    // Everything in one store operation: one connection instead of one per query.
    valutazione = LeggiValutazioneReport(segnala, databasePath, idQuestionario);
    if (valutazione.esito != 0 || !valutazione.trovata)
        return EsitoReport::ValutazioneAssente;
    if (modello.isNull()) {
        if (segnala)
            segnala({QStringLiteral("TEMPLATE.RTF"), QStringLiteral("Impossibile caricare la risorsa "),
                     Gravita::Avviso});
        return EsitoReport::ModelloMancante;
    }
    return EsitoReport::Scritto;
}

bool Compila(const ValutazioneReport& valutazione, const QByteArray& modello, QIODevice& uscita)
{
    const auto agenti = [&] { return ElencoAgentiReport(valutazione.agenti); };
    const std::vector<Segnaposto> valori =
        ValoriSegnaposto(valutazione.dati, IdentitaReport{valutazione.nome, valutazione.nomeRaccolta});
    return CompilaModello(modello, valori, agenti, uscita);
}

} // namespace

EsitoReport ScriviReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         QIODevice& uscita, const QByteArray& modello)
{
    ValutazioneReport valutazione;
    const EsitoReport pronto = Prepara(segnala, databasePath, idQuestionario, modello, valutazione);
    if (pronto != EsitoReport::Scritto)
        return pronto;
    return Compila(valutazione, modello, uscita) ? EsitoReport::Scritto : EsitoReport::FileNonScritto;
}

EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso, const QByteArray& modello)
{
    ValutazioneReport valutazione;
    const EsitoReport pronto = Prepara(segnala, databasePath, idQuestionario, modello, valutazione);
    if (pronto != EsitoReport::Scritto)
        return pronto;

    // QSaveFile writes beside the target and renames at the end, so a failure half-way leaves
    // neither a truncated report nor a stray file.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return EsitoReport::FileNonScritto;
    if (!Compila(valutazione, modello, file)) {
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
