#pragma once

#include "AssessmentData.h"
#include "Misura.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

// "Misure di miglioramento": the programme of measures of one stored assessment. The list shows
// the whole job role first and then each applicable source, highest risk first, with its R and
// class, and under each the measures that address it; sources of class Alto or Inaccettabile
// without a measure are named in a warning above the list. "Nuova", "Modifica" and "Elimina"
// (after a confirmation) change the store at once, each in one operation, and the list is read
// again afterwards.
//
// The risk is computed from `record`, the assessment as the caller holds it: the stored one from
// the tree, the answers being edited from the wizard's result page.
class DialogoMisure : public QDialog
{
    Q_OBJECT

public:
    DialogoMisure(QWidget* parent, const QString& databasePath, int idQuestionario,
                  const AssessmentData& record);

    QTreeWidget* elenco() const { return m_elenco; }
    QLabel* avviso() const { return m_avviso; }
    const std::vector<Misura>& misure() const { return m_misure; }

    // The measure of the selected row, or none (a source's row, or nothing selected).
    const Misura* misuraSelezionata() const;

    void nuova();
    void modifica();
    void elimina();

private:
    // The form of one measure; once it is stored, the list is read again and shows it.
    void apriModulo(const Misura& misura);

    void leggi();
    void aggiornaPulsanti();
    void seleziona(int fdr, int idMisura);
    void registraTooltip();

    QString m_db;
    int m_idValutazione;
    AssessmentData m_record;
    std::vector<Misura> m_misure;
    bool m_letto = false;
    QTreeWidget* m_elenco = nullptr;
    QLabel* m_avviso = nullptr;
    QPushButton* m_nuova = nullptr;
    QPushButton* m_modifica = nullptr;
    QPushButton* m_elimina = nullptr;
};

// Runs the dialog over `finestra` and returns when it is closed.
void DialogoMisureMiglioramento(QWidget* finestra, const QString& databasePath, int idQuestionario,
                                const AssessmentData& record);

} // namespace orvane
