#pragma once

// "Dati dell'unità produttiva...": the company, its address, the employer and the people the
// assessment document names (RSPP, medico competente, RLS), and the date the RLS was
// consulted, of one collection. OK stores them and closes; a store failure keeps the dialog
// open with everything as typed. Annulla stores nothing.

#include "DatiRaccolta.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace orvane {

class DialogoDatiRaccolta : public QDialog
{
    Q_OBJECT

public:
    // `nomeRaccolta` names the collection in the title; `dati` are those stored so far.
    DialogoDatiRaccolta(QWidget* parent, const QString& databasePath, int idRaccolta,
                        const QString& nomeRaccolta, const DatiRaccolta& dati);

    // The data as the form holds them now (texts trimmed, the date in ISO form or empty).
    DatiRaccolta dati() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void conferma();

    QString m_db;
    int m_idRaccolta;
    QLineEdit* m_ragioneSociale = nullptr;
    QLineEdit* m_indirizzo = nullptr;
    QLineEdit* m_datore = nullptr;
    QLineEdit* m_rspp = nullptr;
    QLineEdit* m_medico = nullptr;
    QLineEdit* m_rls = nullptr;
    QCheckBox* m_consultato = nullptr;
    QDateEdit* m_dataConsultazione = nullptr;
};

// Reads the collection's data, runs the dialog and stores what OK confirms. 1 when stored, 0
// when cancelled or the data could not be read (reported).
int DialogoDatiUnitaProduttiva(QWidget* finestra, const QString& databasePath, int idRaccolta,
                               const QString& nomeRaccolta);

} // namespace orvane
