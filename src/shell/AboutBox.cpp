/*
 * Shows the program information and, on request, the licence. MostraInformazioni puts up the
 * splash, then a box whose text is assembled from the version data, and opens the licence dialog
 * if the answer is Si. The dialog loads its text from the program folder while it is being
 * constructed, so appContext() must have its folder set by then.
 */
#include "AboutBox.h"

#include "AppContext.h"
#include "Codepage.h"
#include "Ids.h"
#include "MessageBox.h"
#include "Splash.h"
#include "VersionInfo.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

// `valore` starts empty, so a field that the call leaves untouched shows as blank text.
QString leggi(int numero, int dimensione)
{
    QString valore;
    LeggiInfoVersione(numero, valore, dimensione);
    return valore;
}

// Who hands the program out and what the method rests on.
QString righeRiconoscimenti()
{
    return QStringLiteral("\n\nDistribuito gratuitamente ai professionisti della sicurezza sul lavoro.\n"
                          "Metodo di stima del rischio biologico R = D \u00d7 C \u00d7 F per le mansioni "
                          "degli ambulatori di cure primarie; riferimenti nella Bibliografia della guida.");
}

} // namespace

QString TestoInformazioni()
{
    const QString descrizione = leggi(voceversione::FileDescription, 128);
    const QString versione = leggi(voceversione::FileVersion, 64);
    const QString societa = leggi(voceversione::CompanyName, 128);
    const QString copyright = leggi(voceversione::LegalCopyright, 64);

    // One arg() call fills all three places, so a "%2" within the description would not be taken
    // for a placeholder.
    QString testo = QStringLiteral("%1\nRealizzato da %2\n%3").arg(descrizione, societa, copyright);
    testo += righeRiconoscimenti();
    testo += QStringLiteral("\n\nVersione ") + versione;
    testo += QStringLiteral("\n\nVisualizzare il contratto di licenza?");
    return testo;
}

void MostraInformazioni(QWidget* finestraPrincipale)
{
    MostraSplash(finestraPrincipale, 400);
    const Risposta risposta =
        MostraMessaggio(finestraPrincipale, TestoInformazioni(), QStringLiteral("Informazioni su Orvane"),
                        Pulsanti::SiNo, Icona::Nessuna);
    if (risposta == Risposta::Si)
        DialogoContratto(finestraPrincipale);
}

// The widgets are built and laid out first and the file is read last, so the dialog is complete
// even when reading fails. The object names are the numeric ids in decimal, which lets a widget be
// looked up by its id.
DialogoContrattoLicenza::DialogoContrattoLicenza(QWidget* proprietario) : QDialog(proprietario)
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
    // The two buttons share a parent and so exclude each other; checking this one leaves the other
    // unchecked.
    accetto->setChecked(true);
    // The choices show the accepted state; they are not for changing.
    accetto->setEnabled(false);
    rifiuto->setEnabled(false);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QString::number(ids::Ok));
    ok->setDefault(true);
    // Since the choice is fixed on acceptance, OK ends the dialog with 1; closing it by Esc gives
    // 0. The captured button is a child of the dialog and lives as long as the connection can
    // fire.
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
    // A missing file does not cancel the dialog: after the message the constructor returns
    // normally, and exec() then shows it with an empty text area.
    if (!file.open(QIODevice::ReadOnly)) {
        // The viewer is not on the screen yet: the box is centred on its owner.
        MostraMessaggio(proprietario ? proprietario : this,
                        QStringLiteral("Impossibile trovare il file con il contratto di licenza"), percorso,
                        Pulsanti::Ok, Icona::Errore);
        return;
    }
    testo->setPlainText(DecodificaTesto(file.readAll()));
    // Puts the focus on OK instead of the text area, the first widget in tab order, so that Enter
    // closes the dialog straight away.
    ok->setFocus();
}

// Blocks until the dialog is closed and returns its result, 1 or 0.
int DialogoContratto(QWidget* proprietario)
{
    DialogoContrattoLicenza dialogo(proprietario);
    return dialogo.exec();
}

} // namespace orvane
