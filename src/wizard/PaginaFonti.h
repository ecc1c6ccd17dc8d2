#pragma once

#include "ElencoVigente.h"
#include "PaginaWizard.h"

#include <QList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace orvane {

// Page 3, "Fonti di rischio biologico": for each of the nine risk sources whether it applies,
// its D and its C. A source's lists and its "<=" button are enabled only while it applies, and
// keep their selections while disabled. "<=" opens the agent dialog of the source and, when it
// returns a damage, selects that damage in the D list; the record changes only when the page
// is left. When the assessment's agents include agents of the 2008 list that the list in force
// replaced, the page says so, with the button «Aggiorna all'elenco vigente»: after the user has
// confirmed what changes, the agents are replaced and the D of each source whose agents changed
// becomes what the agent dialog's OK would give.
class PaginaFonti : public PaginaWizard
{
    Q_OBJECT

public:
    // Runs the agent dialog of a source over the wizard: the highest damage of its agents on
    // OK, 0 otherwise.
    using DialogoAgentiFn = std::function<int(QWidget* finestra, int fdrCode)>;

    PaginaFonti(AssessmentData& record, DialogoAgentiFn dialogoAgenti, QWidget* parent = nullptr);

    // The update to the list in force: what it would change for the working links, and the
    // confirmation that shows it over the wizard and, when the user agrees, applies it (true
    // then). Without them the page shows no notice.
    struct AggiornamentoElencoFn
    {
        std::function<AggiornamentoElenco()> prepara;
        std::function<bool(QWidget* finestra, const AggiornamentoElenco&,
                           const std::array<int, NumeroFontiRischio>&)>
            conferma;
    };
    void impostaAggiornamentoElenco(AggiornamentoElencoFn fn);

    QLabel* avvisoElenco() const { return m_avvisoElenco; }
    QPushButton* pulsanteAggiornaElenco() const { return m_aggiornaElenco; }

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
    void mostraAvvisoElenco();
    void aggiornaElenco();

    DialogoAgentiFn m_dialogoAgenti;
    QList<QCheckBox*> m_caselle;
    QList<QComboBox*> m_listeD;
    QList<QComboBox*> m_listeC;
    QList<QPushButton*> m_agenti;
    AggiornamentoElencoFn m_elenco;
    QLabel* m_avvisoElenco = nullptr;
    QPushButton* m_aggiornaElenco = nullptr;
};

} // namespace orvane
