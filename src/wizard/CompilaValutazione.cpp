#include "CompilaValutazione.h"

#include "AppContext.h"
#include "CaricaValutazione.h"
#include "CopiaLavoro.h"
#include "DatiValutazione.h"
#include "MessageBox.h"
#include "Profile.h"
#include "SalvaValutazione.h"
#include "WizardValutazione.h"

namespace orvane {

namespace {

int& RaccoltaCorrente()
{
    static int id = 0;
    return id;
}

} // namespace

AssessmentData& RecordDiLavoro()
{
    static AssessmentData record;
    return record;
}

DatiValutazione& DatiDiLavoro()
{
    static DatiValutazione dati;
    return dati;
}

int CurrentCollectionId()
{
    return RaccoltaCorrente();
}

int CompilaValutazione(QWidget* finestra, int idRaccolta, int idValutazione)
{
    const AppContext& contesto = appContext();
    const Segnalatore segnala = segnalatoreFinestra(finestra);
    AssessmentData& record = RecordDiLavoro();

    RaccoltaCorrente() = idRaccolta;
    // Each step that fails has been reported by the store. The wizard then does not open: the
    // links left under the working id would be saved with the assessment, and a stored
    // assessment edited from stale answers or without its agents would replace the real one.
    if (EliminaLinkABDalQuestionario(segnala, contesto.databasePath, 0) != 0)
        return 0;

    if (idValutazione != 0) {
        bool trovata = false;
        if (FromRecordToStruct(segnala, contesto.databasePath, record, idValutazione, &trovata) != 0)
            return 0;
        // Gone from the file since the tree listed it: the wizard would show the answers of the
        // last run as if they were this assessment's.
        if (!trovata) {
            segnala(Segnalazione{QStringLiteral("FromRecordToStruct"),
                                 QStringLiteral("La valutazione non è più presente nel database \"%1\".")
                                     .arg(contesto.databasePath),
                                 Gravita::Avviso});
            return 0;
        }
        // The exposed workers and phases are the assessment's own: a failed read would save it
        // without them.
        const LetturaDatiValutazione dati =
            LeggiDatiValutazione(segnala, contesto.databasePath, idValutazione);
        if (dati.esito != 0)
            return 0;
        if (CopiaLinkABSulLavoro(segnala, contesto.databasePath, idValutazione) != 0)
            return 0;
        DatiDiLavoro() = dati.dati;
    } else if (LeggiInteroProfilo(contesto.settingsPath, QStringLiteral("OPZIONI"), QStringLiteral("Azzera"),
                                  0) != 0) {
        AzzeraValutazione(record);
        DatiDiLavoro() = {};
    } else {
        LeggiCopiaLavoro(contesto.settingsPath, record);
    }

    {
        WizardValutazione wizard(
            finestra, record,
            {contesto.databasePath, contesto.programFolder, idValutazione, idRaccolta, &DatiDiLavoro()});
        wizard.exec();
    }

    ScriviCopiaLavoro(contesto.settingsPath, record);
    return 0;
}

} // namespace orvane
