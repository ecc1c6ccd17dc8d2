/*
 * Builds the About text from the program's version record and fixed credit lines, then shows it as
 * a yes/no question. TestoInformazioni only composes the string, so the text can be had without
 * opening a window; MostraInformazioni shows it and acts on the answer.
 */
#include "Informazioni.h"

#include "DialogoContrattoLicenza.h"
#include "MessageBox.h"
#include "Splash.h"
#include "VersionInfo.h"

namespace orvane {

namespace {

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

    // The three-argument arg fills the places in a single pass, so a "%1" inside a value from the
    // record would stay plain text.
    QString testo = QStringLiteral("%1\nRealizzato da %2\n%3").arg(descrizione, societa, copyright);
    testo += righeRiconoscimenti();
    testo += QStringLiteral("\n\nVersione ") + versione;
    // This closing question is what the Yes and No buttons of MostraInformazioni answer; changing
    // one means changing the other.
    testo += QStringLiteral("\n\nVisualizzare il contratto di licenza?");
    return testo;
}

void MostraInformazioni(QWidget* finestraPrincipale)
{
    // Has to come first, because MostraMessaggio returns only when the user has answered.
    MostraSplash(finestraPrincipale, 400);
    const Risposta risposta =
        MostraMessaggio(finestraPrincipale, TestoInformazioni(), QStringLiteral("Informazioni su Orvane"),
                        Pulsanti::SiNo, Icona::Nessuna);
    if (risposta == Risposta::Si)
        DialogoContratto(finestraPrincipale);
}

} // namespace orvane
