#pragma once

#include "AssessmentData.h"

#include <QMap>
#include <QWizard>

namespace orvane {

class PaginaWizard;
struct DatiValutazione;

// The ten-page wizard in which an assessment is entered or changed. The pages follow one
// another in a fixed line; each is told when it becomes the current page and when it stops
// being it, by Next, Back or Cancel alike, so that it loads its controls from the working
// record and stores them back. The caption is the title of the current page.
class WizardValutazione : public QWizard
{
    Q_OBJECT

public:
    struct Impostazioni
    {
        QString databasePath;
        QString cartellaProgramma;
        int idValutazione = 0; // 0 for a new assessment
        int idRaccolta = 0;
        // The exposed workers and phases the first page edits and Finish saves; none in a
        // wizard that does not keep them.
        DatiValutazione* datiValutazione = nullptr;
    };

    WizardValutazione(QWidget* parent, AssessmentData& record, const Impostazioni& impostazioni);

    PaginaWizard* pagina(int id) const;
    PaginaWizard* paginaCorrente() const;

public Q_SLOTS:
    void reject() override;

private:
    void paginaCambiata(int id);
    void guida();

    int m_paginaAttiva = -1;
};

} // namespace orvane
