#pragma once

#include "PaginaWizard.h"

class QLineEdit;

namespace orvane {

class ListaReport;

// Page 10, "Rischio": the factor values, the risk of every applicable source and the result,
// computed afresh each time the page is entered. Finish saves the assessment; when saving
// fails the store has said why and the wizard stays open on this page, so nothing entered is
// lost.
class PaginaRischio : public PaginaWizard
{
    Q_OBJECT

public:
    PaginaRischio(AssessmentData& record, const QString& databasePath, int idValutazione, int idRaccolta,
                  QWidget* genitore = nullptr);

    bool validatePage() override;

    ListaReport* listaFattori() const { return m_fattori; }
    ListaReport* listaLivelli() const { return m_livelli; }
    QLineEdit* risultato() const { return m_risultato; }

protected:
    void carica() override;

private:
    QString m_db;
    int m_idValutazione;
    int m_idRaccolta;
    ListaReport* m_fattori;
    ListaReport* m_livelli;
    QLineEdit* m_risultato;
};

} // namespace orvane
