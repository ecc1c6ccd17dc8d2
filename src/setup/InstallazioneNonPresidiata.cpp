/*
 * Answers the installation sequence from the command line instead of windows: the folder comes
 * from the constructor, and messages go to the given stream. The sequence calls chiediCartella
 * first and gets an absolute, prepared folder or a refusal that has already been explained.
 */
#include "InstallazioneNonPresidiata.h"

#include "CartellaInstallazione.h"
#include "ErroreSuFlusso.h"

#include <QDir>

namespace orvane {

// Sets `cartella` only on success. Of the warning about another installation, just the first two
// paragraphs are written.
bool InstallazioneNonPresidiata::chiediCartella(QString& cartella)
{
    // On a command line a relative folder means one below the current folder.
    QString percorso = NormalizzaCartella(m_cartella);
    // Started in /srv/a, "../b" becomes /srv/b. An empty folder is left empty, as absoluteFilePath
    // would turn it into the current folder and install there unasked.
    if (!percorso.isEmpty() && QDir::isRelativePath(percorso))
        percorso = QDir::cleanPath(QDir::current().absoluteFilePath(percorso));
    if (const auto problema = PreparaCartella(percorso)) {
        errore(problema->testo, problema->titolo);
        return false;
    }
    // No one to ask: the replacement of another installation is said, then done.
    if (const QString avviso = AvvisoAltraInstallazione(percorso); !avviso.isEmpty())
        std::fputs(qPrintable(avviso.section(QStringLiteral("\n\n"), 0, 1) + QLatin1Char('\n')), m_errori);
    cartella = percorso;
    return true;
}

void InstallazioneNonPresidiata::errore(const QString& testo, const QString& titolo)
{
    ScriviErrore(m_errori, testo, titolo);
}

// The exit code 0 promised here is the reverse of InstallaProgramma's result, where 1 means
// success, so a caller has to translate it.
QString AiutoSetup()
{
    return QStringLiteral(
        "Uso: setup [--cartella CARTELLA | --cartella=CARTELLA]\n"
        "\n"
        "Installa Orvane per l'utente corrente: il programma, la guida, il database e i documenti, le voci\n"
        "del menu delle applicazioni e il collegamento sulla scrivania.\n"
        "\n"
        "Senza opzioni il programma chiede la cartella di installazione in una finestra, proponendo\n"
        "quella dell'installazione esistente, se c'è.\n"
        "\n"
        "  --cartella CARTELLA  installa in CARTELLA senza aprire finestre; crea le cartelle mancanti.\n"
        "                       I messaggi di errore vanno sullo standard error, il registro delle\n"
        "                       operazioni in CARTELLA/setup.log. Esce con 0 se l'installazione è\n"
        "                       riuscita, con 1 se non è riuscita, con 2 se la riga di comando non è\n"
        "                       corretta. Se Orvane è già installato in un'altra cartella, la nuova\n"
        "                       installazione prende il posto di quella, e lo scrive sullo standard error.\n"
        "  --help               mostra questo aiuto.\n"
        "\n"
        "Se nella cartella esiste già un database (orvanedb.db), viene conservato con le valutazioni\n"
        "che contiene.\n");
}

} // namespace orvane
