#pragma once

#include "PaginaWizard.h"

class QLineEdit;
class QSpinBox;

namespace orvane {

class CampoNote;
struct DatiValutazione;

// Page 1, "Valutazione": the clinic, the job role and the notes, and, when the wizard keeps
// them (`dati` not null), the number of exposed workers and the work phases that expose them.
// Next is offered only while the job role holds at least one character (blanks count).
class PaginaValutazione : public PaginaWizard
{
    Q_OBJECT

public:
    PaginaValutazione(AssessmentData& record, QWidget* parent = nullptr, DatiValutazione* dati = nullptr);

    bool isComplete() const override;

protected:
    void carica() override;
    void salva() override;

private:
    QLineEdit* m_ambulatorio;
    QLineEdit* m_mansione;
    CampoNote* m_note;
    DatiValutazione* m_dati;
    QSpinBox* m_lavoratori = nullptr;
    CampoNote* m_fasi = nullptr;
};

} // namespace orvane
