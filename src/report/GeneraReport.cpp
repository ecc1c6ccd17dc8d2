#include "GeneraReport.h"

#include "CompilazioneReport.h"
#include "ElencoAgentiReport.h"
#include "ElencoMisureReport.h"
#include "Misure.h"
#include "Resources.h"
#include "Segnaposto.h"
#include "Testi.h"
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

// What the report of one assessment is made from: the assessment with its names and links,
// and its programme of improvement measures.
struct DatiReport
{
    ValutazioneReport valutazione;
    ElencoMisure misure;
};

// ValutazioneAssente or ModelloMancante when the report cannot be made.
EsitoReport Prepara(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                    const QByteArray& modello, DatiReport& report)
{
    // The assessment in one store operation: one connection instead of one per query.
    report.valutazione = LeggiValutazioneReport(segnala, databasePath, idQuestionario);
    if (report.valutazione.esito != 0 || !report.valutazione.trovata)
        return EsitoReport::ValutazioneAssente;
    // A programme that cannot be read must not print as "none planned": no report instead.
    report.misure = ElencaMisure(segnala, databasePath, idQuestionario);
    if (report.misure.esito != 0)
        return EsitoReport::ValutazioneAssente;
    if (modello.isNull()) {
        if (segnala)
            segnala({QStringLiteral("TEMPLATE.RTF"), QStringLiteral("Impossibile caricare la risorsa "),
                     Gravita::Avviso});
        return EsitoReport::ModelloMancante;
    }
    return EsitoReport::Scritto;
}

bool Compila(const DatiReport& report, const QByteArray& modello, QIODevice& uscita)
{
    const ValutazioneReport& valutazione = report.valutazione;
    const auto agenti = [&] { return ElencoAgentiReport(valutazione.agenti); };
    std::vector<Segnaposto> valori = ValoriSegnaposto(
        valutazione.dati,
        IdentitaReport{valutazione.nome, valutazione.nomeRaccolta, valutazione.datiRaccolta,
                       valutazione.datiValutazione, valutazione.revisione, valutazione.revisioneSuccessiva});
    for (Segnaposto& s : valori) {
        if (s.nome == NomeElencoMisure)
            s.valore = ElencoMisureReport(valutazione.dati, report.misure.misure);
        else if (s.nome == NomeObblighiAgenti)
            s.valore = ObblighiAgentiReport(CalcolaObblighiAgenti(valutazione.agenti),
                                            DaRecord(valutazione.dati.Mansione));
    }
    return CompilaModello(modello, valori, agenti, uscita);
}

} // namespace

EsitoReport ScriviReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         QIODevice& uscita, const QByteArray& modello)
{
    DatiReport report;
    const EsitoReport pronto = Prepara(segnala, databasePath, idQuestionario, modello, report);
    if (pronto != EsitoReport::Scritto)
        return pronto;
    return Compila(report, modello, uscita) ? EsitoReport::Scritto : EsitoReport::FileNonScritto;
}

EsitoReport GeneraReport(const Segnalatore& segnala, const QString& databasePath, int idQuestionario,
                         const QString& percorso, const QByteArray& modello)
{
    DatiReport report;
    const EsitoReport pronto = Prepara(segnala, databasePath, idQuestionario, modello, report);
    if (pronto != EsitoReport::Scritto)
        return pronto;

    // QSaveFile writes beside the target and renames at the end, so a failure half-way leaves
    // neither a truncated report nor a stray file.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return EsitoReport::FileNonScritto;
    if (!Compila(report, modello, file)) {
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
