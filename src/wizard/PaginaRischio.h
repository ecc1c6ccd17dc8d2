#pragma once

#include "PaginaWizard.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class ListaReport;

// Page 10, "Rischio": the factor values, the risk of every applicable source and the result,
// computed afresh each time the page is entered. Finish saves the assessment; when saving
// fails the store has said why and the wizard stays open on this page, so nothing entered is
// lost.
//
// Below the result, sources of class Alto or Inaccettabile without an improvement measure are
// named, and for an assessment already stored "Misure di miglioramento..." opens its programme
// of measures against the answers as they are now. A new assessment has no measures until it
// is saved; they move with an edited one to its new id when it is saved again.
struct DatiValutazione;

class PaginaRischio : public PaginaWizard
{
    Q_OBJECT

public:
    // `dati`, when given, are the exposed workers and phases the first page edits; they are
    // saved with the assessment in place of those it had.
    PaginaRischio(AssessmentData& record, const QString& databasePath, int idValutazione, int idRaccolta,
                  QWidget* parent = nullptr, const DatiValutazione* dati = nullptr);

    bool validatePage() override;

    ListaReport* listaFattori() const { return m_fattori; }
    ListaReport* listaLivelli() const { return m_livelli; }
    QLineEdit* risultato() const { return m_risultato; }
    QPushButton* pulsanteMisure() const { return m_pulsanteMisure; }
    QLabel* avvisoMisure() const { return m_avvisoMisure; }
    QLineEdit* motivo() const { return m_motivo; }

protected:
    void carica() override;

private:
    void apriMisure();
    void aggiornaAvviso();

    QString m_db;
    int m_idValutazione;
    int m_idRaccolta;
    const DatiValutazione* m_dati;
    QLineEdit* m_motivo = nullptr;
    ListaReport* m_fattori;
    ListaReport* m_livelli;
    QLineEdit* m_risultato;
    QPushButton* m_pulsanteMisure;
    QLabel* m_avvisoMisure;
};

} // namespace orvane
