#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvane {

// "Nuovo agente biologico": name, type, classification and note codes of an agent the user
// adds to the catalogue. Its note always starts with "PROP", which marks it as the user's own
// (and so deletable). OK with an empty name is refused with a message; otherwise the agent is
// created and the dialog ends with its AgentType. Annulla, Escape and the close box end it
// with 0 and store nothing.
class DialogoNuovo : public QDialog
{
    Q_OBJECT

public:
    DialogoNuovo(QWidget* parent, const QString& databasePath);

    // The note the ticked boxes make: "PROP", then ",A", ",D", ",T", ",V", ",(**)" as ticked.
    QString nota() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void conferma();

    QString m_db;
    QLineEdit* m_nome = nullptr;
    QComboBox* m_tipo = nullptr;
    QComboBox* m_classificazione = nullptr;
    QCheckBox* m_note[5] = {};
};

// Runs the dialog over `finestra` on that database: the new agent's AgentType (1 to 4), or
// 0 when the user cancelled.
int DialogoNuovoAgente(QWidget* finestra, const QString& databasePath);

} // namespace orvane
