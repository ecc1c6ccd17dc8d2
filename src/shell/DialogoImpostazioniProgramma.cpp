/*
 * Shows the program's single option as a check box and writes it back to the settings file. The
 * constructor reads the stored value into the box, and conferma, reached through OK, writes it;
 * both take the file path from appContext(), which must be set up before the dialog is created.
 * DialogoImpostazioni runs the dialog and reports 1 only when the write succeeded.
 */
#include "DialogoImpostazioniProgramma.h"

#include "AppContext.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Profile.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Section and key are shared by the read in the constructor and the write in conferma, so the two
// cannot drift apart. Changing either text would leave the values in existing settings files
// unread.
const QString Sezione = QStringLiteral("OPZIONI");
const QString Chiave = QStringLiteral("Azzera");

} // namespace

DialogoImpostazioniProgramma::DialogoImpostazioniProgramma(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(ids::DialogoImpostazioni));
    setWindowTitle(QStringLiteral("Impostazioni"));

    m_azzera =
        new QCheckBox(QStringLiteral("Azzera tutti i campi quando si compila un nuova Valutazione"), this);
    m_azzera->setObjectName(QString::number(ids::CasellaAzzera));

    const RigaPulsanti pulsanti = CreaRigaPulsanti(
        this,
        {.idOk = ids::Ok, .idGuida = ids::Guida, .idAnnulla = ids::Annulla, .altriPrendonoInvio = true});
    // OK does not close the dialog by itself: conferma does so once the value is in the file.
    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoImpostazioniProgramma::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, ids::ArgomentoImpostazioni); });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(m_azzera);
    disposizione->addSpacing(12);
    disposizione->addLayout(pulsanti.riga);

    // Any non-zero value counts as set; OK then writes it back as "1".
    m_azzera->setChecked(LeggiInteroProfilo(appContext().settingsPath, Sezione, Chiave, 0) != 0);
    const QList<int> idTooltip{ids::CasellaAzzera, ids::Ok, ids::Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(
            idTooltip,
            {QStringLiteral("Selezionare per azzerare tutti i campi quando si crea una nuova Valutazione"),
             QStringLiteral("Cliccare per confermare le modifiche alle Impostazioni"),
             QStringLiteral("Cliccare per chiudere la finestra senza modificare le Impostazioni")}));
}

void DialogoImpostazioniProgramma::conferma()
{
    const QString& file = appContext().settingsPath;
    // The value is written at each OK, even if the box was not touched; a stored 5, for instance,
    // shows as ticked and becomes "1".
    if (!ScriviStringaProfilo(file, Sezione, Chiave,
                              m_azzera->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))) {
        // Closing as if saved would leave the user believing the option changed.
        MostraMessaggio(
            this,
            QStringLiteral("Impossibile salvare le impostazioni nel file\n%1\n\nVerificare che la "
                           "cartella del programma sia scrivibile.")
                .arg(file),
            QStringLiteral("Impostazioni"), Pulsanti::Ok, Icona::Avviso);
        // The dialog stays open with the box as the user left it, so OK can be tried again or the
        // change dropped with Annulla.
        return;
    }
    done(1);
}

int DialogoImpostazioni(QWidget* finestra)
{
    DialogoImpostazioniProgramma dialogo(finestra);
    // Annulla and Esc end in reject, whose result is 0; the 1 comes from done(1) in conferma
    // alone.
    return dialogo.exec() == 1 ? 1 : 0;
}

} // namespace orvane
