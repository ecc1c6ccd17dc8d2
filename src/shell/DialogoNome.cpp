/*
 * Asks for a collection name and hands it back, without storing anything itself. OK runs conferma,
 * which refuses an empty field and otherwise copies the text to m_nome and closes with 1.
 * DialogoNomeRaccolta then reads the name through nome(), which stays empty until a confirmation
 * has succeeded.
 */
#include "DialogoNome.h"

#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

DialogoNome::DialogoNome(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(ids::DialogoNomeRaccolta));
    setWindowTitle(QStringLiteral("Nome della Raccolta"));

    auto* etichetta = new QLabel(QStringLiteral("Nome della Raccolta:"), this);
    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QString::number(ids::CampoNome));
    // Typing and pasting stop at this limit: of a pasted text of 130 characters the first 127
    // remain.
    m_campo->setMaxLength(LunghezzaNomeRaccolta);
    m_campo->setMinimumWidth(320);
    etichetta->setBuddy(m_campo);

    const RigaPulsanti pulsanti =
        CreaRigaPulsanti(this, {.idOk = ids::Ok, .idGuida = ids::Guida, .idAnnulla = ids::Annulla});
    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoNome::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, ids::ArgomentoNomeRaccolta); });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(etichetta);
    disposizione->addWidget(m_campo);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti.riga);

    const QList<int> idTooltip{ids::CampoNome, ids::Ok, ids::Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(idTooltip, {QStringLiteral("Digitare il nome da assegnare alla nuova Raccolta"),
                                   QStringLiteral("Cliccare per creare la nuova Raccolta"),
                                   QStringLiteral("Cliccare per chiudere la finestra senza creare la nuova "
                                                  "Raccolta")}));
}

void DialogoNome::conferma()
{
    // Cuts to the same limit as the field, so the length of the result does not depend on the
    // widget's setting. The text is otherwise kept as typed, spaces included.
    const QString testo = m_campo->text().left(LunghezzaNomeRaccolta);
    if (testo.isEmpty()) {
        MostraMessaggio(this, QStringLiteral("Digitare il nome della Raccolta"), QStringLiteral("Attenzione"),
                        Pulsanti::Ok, Icona::Errore);
        // Leaves the dialog open for another attempt, with m_nome unchanged.
        return;
    }
    m_nome = testo;
    done(1);
}

int DialogoNomeRaccolta(QWidget* finestra, QString& nome)
{
    DialogoNome dialogo(finestra);
    if (dialogo.exec() != 1)
        return 0;
    // The caller's string is written only on confirmation; after a cancel it keeps whatever it
    // held before.
    nome = dialogo.nome();
    return 1;
}

} // namespace orvane
