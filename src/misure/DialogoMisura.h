#pragma once

#include "AssessmentData.h"
#include "Misura.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvane {

// The form of one improvement measure: the source it addresses (the whole job role or one of
// the applicable sources, each shown with its R and class), what is to be done, its kind and
// state, who is responsible and, if set, the deadline. OK stores it (a new one when its id is 0)
// and closes the dialog with Accepted; an empty or over-long description, or a failed store
// operation, keeps the dialog open with everything as typed. Annulla (or Escape) stores nothing,
// after asking when the form holds changes.
//
// A value that the form has no entry for (a source that no longer applies, a kind or a deadline
// written elsewhere) is offered as it is and kept unless the user changes it.
class DialogoMisura : public QDialog
{
    Q_OBJECT

public:
    DialogoMisura(QWidget* parent, const QString& databasePath, const AssessmentData& record,
                  const Misura& misura);

    // The measure as the form holds it now.
    Misura misura() const;
    // The id of the measure stored by OK: its own for an edit, the new row's for a new one.
    int idRegistrato() const { return m_idRegistrato; }
    // Whether the form differs from the measure it was opened with.
    bool modificata() const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void conferma();
    void aggiornaCaratteri();

    QString m_db;
    Misura m_originale;
    QComboBox* m_fonte = nullptr;
    QPlainTextEdit* m_descrizione = nullptr;
    QLabel* m_caratteri = nullptr;
    QComboBox* m_tipo = nullptr;
    QComboBox* m_stato = nullptr;
    QLineEdit* m_responsabile = nullptr;
    QCheckBox* m_conScadenza = nullptr;
    QDateEdit* m_scadenza = nullptr;
    bool m_scadenzaToccata = false;
    int m_idRegistrato = 0;
};

} // namespace orvane
