#pragma once

#include "PaginaWizard.h"

#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orvane {

// Page 3, "Fonti di rischio biologico": for each of the nine risk sources whether it applies,
// its D and its C. A source's lists and its "<=" button are enabled only while it applies, and
// keep their selections while disabled. "<=" opens the agent dialog of the source and, when it
// returns a damage, selects that damage in the D list; the record changes only when the page
// is left.
class PaginaFonti : public PaginaWizard
{
    Q_OBJECT

public:
    // Runs the agent dialog of a source over the wizard: the highest damage of its agents on
    // OK, 0 otherwise.
    using DialogoAgentiFn = std::function<int(QWidget* finestra, int fdrCode)>;

    PaginaFonti(AssessmentData& record, DialogoAgentiFn dialogoAgenti, QWidget* parent = nullptr);

    QCheckBox* casella(int fonte) const { return m_caselle.at(fonte); }
    QComboBox* listaD(int fonte) const { return m_listeD.at(fonte); }
    QComboBox* listaC(int fonte) const { return m_listeC.at(fonte); }
    QPushButton* pulsanteAgenti(int fonte) const { return m_agenti.at(fonte); }

protected:
    void carica() override;
    void salva() override;

private:
    void abilita(int fonte, bool si);
    void scegliAgenti(int fonte);

    DialogoAgentiFn m_dialogoAgenti;
    QList<QCheckBox*> m_caselle;
    QList<QComboBox*> m_listeD;
    QList<QComboBox*> m_listeC;
    QList<QPushButton*> m_agenti;
};

} // namespace orvane
