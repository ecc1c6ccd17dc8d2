/*
 * Lets the user pick the collection that is to receive a copy of an assessment; the copying itself
 * is left to the caller. The constructor lists the collections, and each row carries its id, which
 * scelta() reads back from the selected row. An id of 0 means "nothing selected" throughout, so a
 * real collection must not have it. The OK button, the activation of a row and DialogoDuplicaIn
 * all rely on that same test.
 */
#include "DialogoSceltaRaccolta.h"

#include "HelpViewer.h"
#include "IdShell.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

DialogoSceltaRaccolta::DialogoSceltaRaccolta(QWidget* parent, const QList<RaccoltaDaScegliere>& raccolte,
                                             int idProposta)
    : QDialog(parent)
{
    setObjectName(QString::number(ids::DialogoDuplicaIn));
    setWindowTitle(QStringLiteral("Duplica in..."));

    auto* etichetta = new QLabel(QStringLiteral("Raccolta in cui copiare la Valutazione:"), this);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QString::number(ids::ListaRaccolte));
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setMinimumWidth(420);
    etichetta->setBuddy(m_lista);
    for (const RaccoltaDaScegliere& r : raccolte) {
        auto* voce = new QListWidgetItem(r.etichetta, m_lista);
        // The id travels with the row, so the choice depends neither on the row's position nor on
        // its label, and two collections with equal labels remain distinct.
        voce->setData(Qt::UserRole, r.id);
        // In single selection mode making a row current also selects it. If no id matches the
        // proposal, no row is selected and OK starts disabled.
        if (r.id == idProposta)
            m_lista->setCurrentItem(voce);
    }

    const RigaPulsanti pulsanti =
        CreaRigaPulsanti(this, {.idOk = ids::Ok, .idGuida = ids::Guida, .idAnnulla = ids::Annulla});
    // Must be set before aggiornaOk can run, as that method uses the button without checking the
    // pointer.
    m_ok = pulsanti.ok;
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this, [this] { ApriGuida(this, ids::ArgomentoDuplica); });
    connect(m_lista, &QListWidget::itemSelectionChanged, this, &DialogoSceltaRaccolta::aggiornaOk);
    // Enter or a double click on a chosen collection confirms it; Enter on the row that merely
    // has the focus, with nothing chosen yet, does not.
    connect(m_lista, &QListWidget::itemActivated, this, [this] {
        if (scelta() != 0)
            accept();
    });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(etichetta);
    disposizione->addWidget(m_lista);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti.riga);

    const QList<int> idTooltip{ids::ListaRaccolte, ids::Ok, ids::Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(idTooltip, {QStringLiteral("Selezionare la Raccolta in cui copiare la Valutazione"),
                                   QStringLiteral("Cliccare per copiare la Valutazione nella Raccolta "
                                                  "selezionata"),
                                   QStringLiteral("Cliccare per chiudere la finestra senza copiare la "
                                                  "Valutazione")}));
    // The rows were filled and the proposal selected before the selection signal was connected, so
    // the button's first state has to be set here.
    aggiornaOk();
}

int DialogoSceltaRaccolta::scelta() const
{
    // Asks for the selected row and not the current one, since a row can have the focus without
    // being chosen.
    const QList<QListWidgetItem*> selezionate = m_lista->selectedItems();
    return selezionate.isEmpty() ? 0 : selezionate.constFirst()->data(Qt::UserRole).toInt();
}

void DialogoSceltaRaccolta::aggiornaOk()
{
    m_ok->setEnabled(scelta() != 0);
}

int DialogoDuplicaIn(QWidget* finestra, const QList<RaccoltaDaScegliere>& raccolte, int idProposta,
                     int* scelta)
{
    DialogoSceltaRaccolta dialogo(finestra, raccolte, idProposta);
    // The second test keeps an acceptance without a selection from being reported as a choice. In
    // both cases the caller's variable is left untouched; it is written only together with a
    // return of 1, and the pointer must then be valid.
    if (dialogo.exec() != QDialog::Accepted || dialogo.scelta() == 0)
        return 0;
    *scelta = dialogo.scelta();
    return 1;
}

} // namespace orvane
