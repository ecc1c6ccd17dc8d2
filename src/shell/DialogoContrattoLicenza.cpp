/*
 * Shows the licence agreement, read from eula.txt in the program folder, in a modal read-only
 * viewer. The constructor builds the whole window before it reads the file, so a missing text
 * still leaves a dialog that can be shown and closed. The result comes from the acceptance button,
 * which is checked and locked here.
 */
#include "DialogoContrattoLicenza.h"

#include "AppContext.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Windows1252.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

DialogoContrattoLicenza::DialogoContrattoLicenza(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EULA"));
    setWindowTitle(QStringLiteral("Contratto di licenza per l'Utente Finale"));
    resize(620, 520);

    auto* testo = new QPlainTextEdit(this);
    testo->setObjectName(QString::number(ids::TestoContratto));
    testo->setReadOnly(true);
    testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* accetto =
        new QRadioButton(QStringLiteral("SI, ho letto ed accetto le condizioni del contratto"), this);
    accetto->setObjectName(QString::number(ids::SceltaAccetto));
    auto* rifiuto = new QRadioButton(QStringLiteral("NO, non accetto le condizioni del contratto"), this);
    rifiuto->setObjectName(QString::number(ids::SceltaNonAccetto));
    // Radio buttons with the same parent exclude each other, so checking this one keeps the
    // refusal unchecked.
    accetto->setChecked(true);
    // The choices show the accepted state; they are not for changing.
    accetto->setEnabled(false);
    rifiuto->setEnabled(false);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QString::number(ids::Ok));
    ok->setDefault(true);
    // As the choice is locked on acceptance, OK ends the dialog with 1; closing it with Esc gives
    // 0.
    connect(ok, &QPushButton::clicked, this, [this, accetto] { done(accetto->isChecked() ? 1 : 0); });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(testo);
    disposizione->addWidget(accetto);
    disposizione->addWidget(rifiuto);
    disposizione->addLayout(pulsanti);

    const QString percorso = appContext().programFolder + QStringLiteral("/eula.txt");
    QFile file(percorso);
    // On failure the message names the full path as its title and the constructor ends early. The
    // layout and the OK connection are already in place, so the viewer then opens with an empty
    // text.
    if (!file.open(QIODevice::ReadOnly)) {
        // The viewer is not on the screen yet: the box is centred on its owner.
        MostraMessaggio(parent ? parent : this,
                        QStringLiteral("Impossibile trovare il file con il contratto di licenza"), percorso,
                        Pulsanti::Ok, Icona::Errore);
        return;
    }
    // The file is read as raw bytes and decoded separately, then set as plain text, so nothing in
    // it is treated as markup.
    testo->setPlainText(DecodificaTesto(file.readAll()));
    ok->setFocus();
}

int DialogoContratto(QWidget* finestra)
{
    DialogoContrattoLicenza dialogo(finestra);
    return dialogo.exec();
}

} // namespace orvane
