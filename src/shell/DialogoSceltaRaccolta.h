#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QPushButton;

namespace orvane {

// A collection as the choice lists it: its tree label and its id.
struct RaccoltaDaScegliere
{
    QString etichetta;
    int id = 0;
};

// "Duplica in...": the collections in the order given, `idProposta` selected when it is among
// them (none when it is 0); OK stays disabled until one is chosen. Returns 1 with the chosen collection's id
// in `scelta` when the user confirmed one, 0 when cancelled (or when there is no collection to choose).
int DialogoDuplicaIn(QWidget* finestra, const QList<RaccoltaDaScegliere>& raccolte, int idProposta,
                     int* scelta);

class DialogoSceltaRaccolta : public QDialog
{
    Q_OBJECT

public:
    DialogoSceltaRaccolta(QWidget* parent, const QList<RaccoltaDaScegliere>& raccolte, int idProposta);

    // The id of the selected collection, 0 when none is selected.
    int scelta() const;

private:
    void aggiornaOk();

    QListWidget* m_lista;
    QPushButton* m_ok;
};

} // namespace orvane
