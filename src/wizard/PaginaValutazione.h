#pragma once

#include "PaginaWizard.h"

class QLineEdit;

namespace orvane {

class CampoNote;

// Page 1, "Valutazione": the clinic, the job role and the notes. Next is offered only while
// the job role holds at least one character (blanks count).
class PaginaValutazione : public PaginaWizard
{
    Q_OBJECT

public:
    PaginaValutazione(AssessmentData& record, QWidget* parent = nullptr);

    bool isComplete() const override;

protected:
    void carica() override;
    void salva() override;

private:
    QLineEdit* m_ambulatorio;
    QLineEdit* m_mansione;
    CampoNote* m_note;
};

} // namespace orvane
