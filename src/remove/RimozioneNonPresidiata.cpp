/*
 * Holds the unattended run's error output and the command's help text. Failures go to m_errori
 * with the same text and title a message box would show.
 */
#include "RimozioneNonPresidiata.h"

#include "ErroreSuFlusso.h"

#include <QString>

namespace orvane {

void RimozioneNonPresidiata::errore(const QString& testo, const QString& titolo)
{
    ScriviErrore(m_errori, testo, titolo);
}

QString AiutoRemove()
{
    // Keep this text in step with the code: 0 and 1 are results of DisinstallaProgramma, which
    // also returns -1 when no product is given, and the slash before PRODOTTO is what
    // ProdottoDaArgomenti looks for.
    return QStringLiteral(
        "Uso: remove [--si] /PRODOTTO\n"
        "\n"
        "Disinstalla il programma PRODOTTO (per Orvane: remove /Orvane) per l'utente corrente: cancella i\n"
        "file del programma, le voci del menu delle applicazioni, il collegamento sulla scrivania e le\n"
        "chiavi registrate dall'installazione. La cartella di installazione e il database con le\n"
        "valutazioni (orvanedb.db) restano sul disco.\n"
        "\n"
        "Senza opzioni il programma chiede conferma con delle finestre di messaggio.\n"
        "\n"
        "  --si    disinstalla senza domande: risponde Sì alla conferma e No alla domanda se cancellare\n"
        "          anche i file con i dati; gli errori vanno sullo standard error.\n"
        "  --help  mostra questo aiuto.\n"
        "\n"
        "Esce con 0 se la disinstallazione è stata eseguita (o non confermata), con 1 se non è stata\n"
        "trovata un'installazione da rimuovere, con 2 se la riga di comando non è corretta.\n");
}

} // namespace orvane
