/*
 * Removes an installed product, starting from the name on the command line. DisinstallaProgramma
 * asks for confirmation, looks up the registered folder in the key store and runs a chain of
 * checks, each of which returns before anything is deleted. Only a folder that passes them all,
 * with its links resolved, reaches Rimozione, which works from the lists in the script copy found
 * there. Questions and failures go through InterfacciaRimozione, so the same steps serve with or
 * without windows. A failure on a single item is reported or passed over, and the removal goes on.
 */
#include "DisinstallaProgramma.h"

#include "ChiaviUtente.h"
#include "NomiSicuri.h"
#include "ScriptInstallazione.h"
#include "VociDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

// For the char constants of the script and key names, which are read as Latin-1.
QString s(const char* testo)
{
    return QString::fromLatin1(testo);
}

// Removes a file, or a symbolic link without following it; never a folder.
void cancellaFile(const QString& percorso)
{
    const QFileInfo info(percorso);
    // isFile() looks through a link, so a dangling link, or one to a folder, is caught only by
    // isSymLink(). The result of remove() is dropped: a caller that has to report a failure looks
    // again afterwards, as cancellaDocumenti does.
    if (info.isSymLink() || info.isFile())
        QFile::remove(percorso);
}

// The registered folder with every link in it resolved, when it is one the uninstaller may
// clear; empty otherwise. A link to the home folder or the root is the home folder or the root:
// each check is made on where the path leads, and the removal works there too.
QString cartellaAccettabile(const QString& cartella)
{
    if (!QDir::isAbsolutePath(cartella) || !PercorsoScrivibile(cartella))
        return QString();
    const QString risolta = QFileInfo(cartella).canonicalFilePath();
    const QString casa = QFileInfo(QDir::homePath()).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so a folder that has vanished
    // is refused by the first test. The home folder is compared both resolved and as spelled,
    // because casa is empty when the home path cannot be resolved. Last, the script copy must be
    // there, as the sign that this is an installation.
    if (risolta.isEmpty() || risolta == QLatin1String("/") || risolta == casa ||
        risolta == QDir::cleanPath(QDir::homePath()) || !QFileInfo(risolta).isDir() ||
        !QFileInfo(risolta + QLatin1Char('/') + s(script::NomeCopia)).isFile())
        return QString();
    return risolta;
}

// One removal, in a folder that cartellaAccettabile has already passed; the class does not repeat
// those checks. Call esegui() once, then datiRimasti(), which looks at the disk again and so tells
// what is really left.
class Rimozione
{
public:
    Rimozione(InterfacciaRimozione& ui, QString cartella)
        : m_ui(ui), m_cartella(std::move(cartella)),
          m_script(m_cartella + QLatin1Char('/') + s(script::NomeCopia)),
          // Read now: the script copy goes at the end, and the last word needs the list.
          m_nomiDati(m_script.elenco(s(script::FileDati)))
    {}

    // The files of DATAFILELIST still in the folder.
    QStringList datiRimasti() const
    {
        QStringList rimasti;
        for (const QString& voce : m_nomiDati) {
            // Tests the name with NomeSicuro and not with accetta, since fileDati has already
            // reported the refused ones. Documents found only by their extension are not in this
            // list.
            if (NomeSicuro(voce) && QFileInfo(percorso(voce)).isFile())
                rimasti.append(voce);
        }
        return rimasti;
    }

    void esegui()
    {
        // The order matters. A file named in both lists is gone before fileDati looks, so the user
        // is not asked about it, and the script copy goes in the last step. A step that returns
        // early does not stop those after it.
        cancellaElenco();
        cancellaDocumenti();
        cancellaChiavi();
        cancellaCollegamenti();
        cancellaUltimiFile();
    }

private:
    QString percorso(const QString& nome) const { return m_cartella + QLatin1Char('/') + nome; }

    // A name of the script is used only when it stays inside the folder.
    bool accetta(const QString& sezione, const QString& nome)
    {
        // A refused name is reported on each call, so code that meets the same list a second time
        // uses NomeSicuro alone. The caller skips the name and carries on with the next.
        if (NomeSicuro(nome))
            return true;
        m_ui.errore(MessaggioNomeRifiutato(sezione, nome), nome);
        return false;
    }

    void cancellaElenco()
    {
        const QStringList voci = m_script.elenco(s(script::FileDaCancellare));
        for (const QString& voce : voci) {
            if (accetta(s(script::FileDaCancellare), voce))
                cancellaFile(percorso(voce));
        }
    }

    // The data files there are now: those of DATAFILELIST and the documents of the registered
    // extensions. Names that would leave the folder are refused, once.
    QStringList fileDati()
    {
        QStringList trovati;
        for (const QString& voce : std::as_const(m_nomiDati)) {
            // A listed file that is not there is left out without a message, so the questions name
            // only files that exist.
            if (accetta(s(script::FileDati), voce) && QFileInfo(percorso(voce)).isFile())
                trovati.append(voce);
        }
        const QStringList estensioni = m_script.elenco(s(script::Estensioni), script::LunghezzaVoce);
        // The folder itself is listed, without its subfolders; hidden files are included so that
        // none of the documents is missed.
        const QStringList file = QDir(m_cartella).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& estensione : estensioni) {
            // endsWith() is true of every file for an empty entry, so nothing may reach the match
            // below without passing this check.
            if (!EstensioneValida(estensione)) {
                m_ui.errore(MessaggioNomeRifiutato(s(script::Estensioni), estensione), estensione);
                continue;
            }
            for (const QString& nome : file) {
                // A file can be found twice, by DATAFILELIST and by its extension, or by two
                // extensions; contains() keeps it to one mention and one deletion.
                if (nome.endsWith(estensione, Qt::CaseInsensitive) && !trovati.contains(nome))
                    trovati.append(nome);
            }
        }
        return trovati;
    }

    // Asked only when there is something to delete; deleted only after a second question that
    // names every file.
    void cancellaDocumenti()
    {
        // The list is taken once, before the questions, and the same list is shown and deleted: a
        // file that appears while the user is answering is not touched.
        const QStringList dati = fileDati();
        if (dati.isEmpty())
            return;
        if (!m_ui.cancellaDati(QStringLiteral("Cancellare anche i file con i dati contenuti nella cartella?"),
                               m_cartella))
            return;
        QStringList elenco;
        for (const QString& nome : dati)
            elenco.append(QStringLiteral("  ") + percorso(nome));
        if (!m_ui.confermaCancellazioneDati(
                QStringLiteral("Saranno cancellati definitivamente questi file:\n\n%1\n\nLe raccolte e le "
                               "valutazioni che contengono andranno perse: l'operazione non può essere "
                               "annullata. Cancellare i file?")
                    .arg(elenco.join(QLatin1Char('\n'))),
                m_cartella))
            return;
        for (const QString& nome : dati) {
            const QString file = percorso(nome);
            cancellaFile(file);
            // cancellaFile says nothing of a failure, so the file is looked for again. One that
            // has vanished in the meantime counts as deleted, and the others are still tried.
            if (QFileInfo::exists(file))
                m_ui.errore(QStringLiteral("Impossibile cancellare il file"), file);
        }
    }

    void cancellaChiave(const QString& radice, const QString& chiave)
    {
        if (!chiavi::Cancella(radice, chiave))
            m_ui.errore(QStringLiteral("Impossibile cancellare la chiave"), chiave);
    }

    void cancellaChiavi()
    {
        const QString classi = s(chiavi::RadiceClassi);
        const QStringList estensioni = m_script.elenco(s(script::Estensioni), script::LunghezzaVoce);
        for (const QString& estensione : estensioni) {
            // Skipped in silence because fileDati has already reported it.
            if (!EstensioneValida(estensione))
                continue;
            // The first extension key that cannot be deleted ends the loop for the remaining
            // extensions, but the two keys after the loop are still tried.
            if (!chiavi::Cancella(classi, estensione)) {
                m_ui.errore(QStringLiteral("Impossibile cancellare la chiave"), estensione);
                break;
            }
            // The type's key is the FileType value of the extension's own section followed by the
            // extension: "Dati" in section ".xyz" gives "Dati.xyz".
            const QString tipo =
                m_script.stringa(estensione, QStringLiteral("FileType"), script::LunghezzaVoce) + estensione;
            // From the deepest key up to the type itself (the empty suffix), so no key is deleted
            // before those it contains. A failure on one is reported and the next is still tried.
            for (const char* sotto :
                 {"\\Shell\\Open\\Command", "\\Shell\\Open", "\\Shell", "\\DefaultIcon", ""})
                cancellaChiave(classi, tipo + s(sotto));
        }
        const QString utente = s(chiavi::UtenteCorrente);
        cancellaChiave(utente, s(chiavi::Disinstallazione) + QLatin1Char('\\') +
                                   m_script.stringa(s(script::Disinstalla), QStringLiteral("Key")));
        // DisinstallaProgramma looks for AppPath under a key of this form. Once the product's key
        // is gone, a second run for the same product reports that it is not installed.
        cancellaChiave(utente, QStringLiteral("Software\\") +
                                   m_script.stringa(s(script::Generale), QStringLiteral("Prodotto")));
    }

    void cancellaCollegamenti()
    {
        const QString scrivania = CartellaScrivania();
        if (scrivania.isEmpty()) {
            m_ui.errore(QStringLiteral("Impossibile trovare il folder Desktop"), QString());
            return;
        }
        const QString link = m_script.stringa(s(script::Desktop), QStringLiteral("Link"));
        if (accetta(QStringLiteral("DESKTOP Link"), link))
            cancellaFile(scrivania + QLatin1Char('/') + link);

        const QString applicazioni = CartellaApplicazioni();
        if (applicazioni.isEmpty()) {
            m_ui.errore(QStringLiteral("Impossibile trovare il folder nel menu Start"),
                        QStringLiteral("Programmi"));
            return;
        }
        const QString prodotto = m_script.stringa(s(script::Generale), QStringLiteral("Prodotto"));
        const QStringList collegamenti = m_script.elenco(s(script::Collegamenti), script::LunghezzaVoce);
        // The script's names are not used as file names here: IdVoce builds them from the product
        // and the entry. The group below has two files, ".menu" and ".directory", each in its own
        // folder. One that is missing is passed over.
        for (const QString& nome : collegamenti)
            cancellaFile(applicazioni + QLatin1Char('/') + IdVoce(prodotto, nome));
        const QString gruppo = m_script.stringa(s(script::Generale), QStringLiteral("NomeGruppo"));
        cancellaFile(CartellaMenuAggiunti() + QLatin1Char('/') +
                     IdVoce(prodotto, gruppo, QStringLiteral(".menu")));
        cancellaFile(CartellaDirectory() + QLatin1Char('/') +
                     IdVoce(prodotto, gruppo, QStringLiteral(".directory")));
    }

    // Last, what the installation needs until the end: the uninstaller itself,
    // the script copy, and the index folder the help viewer keeps beside each help
    // collection ("." and the collection's name).
    void cancellaUltimiFile()
    {
        // The collections themselves went in cancellaElenco, so the index folders are worked out
        // from the names in the list, not from what is on the disk.
        const QStringList voci = m_script.elenco(s(script::FileDaCancellare));
        for (const QString& voce : voci) {
            if (!NomeSicuro(voce) || !voce.endsWith(QLatin1String(".qhc")))
                continue;
            // "guida.qhc" loses its last four characters and gives the folder ".guida".
            const QString indice = percorso(QLatin1Char('.') + voce.chopped(4));
            const QFileInfo info(indice);
            // isDir() is also true of a link to a folder, so the link test must come first;
            // otherwise removeRecursively() would empty the folder the link leads to.
            if (info.isSymLink())
                QFile::remove(indice);
            else if (info.isDir())
                QDir(indice).removeRecursively();
        }
        const QString comando = m_script.stringa(s(script::Disinstalla), QStringLiteral("ExeRemove"));
        // The value is a command line and only its first word is the file: "remove /Orvane" gives
        // "remove". An empty value is skipped without an error.
        const QString programma = comando.section(QLatin1Char(' '), 0, 0);
        if (!programma.isEmpty() && accetta(QStringLiteral("UNINSTALL ExeRemove"), programma))
            cancellaFile(percorso(programma));
        cancellaFile(m_script.percorso());
    }

    InterfacciaRimozione& m_ui;
    // Members are initialized in the order of declaration: m_script needs m_cartella for its path,
    // and m_nomiDati is read through m_script. Keep these three in this order.
    QString m_cartella;
    ScriptInstallazione m_script;
    QStringList m_nomiDati;
};

} // namespace

std::optional<QString> ProdottoDaArgomenti(const QStringList& argomenti)
{
    // Joining with spaces keeps a name of several words whole: "--si", "/Nome", "Due" gives "Nome
    // Due". What stands before the slash is ignored, and a slash with nothing after it gives an
    // empty name, not nullopt.
    const QString riga = argomenti.join(QLatin1Char(' '));
    const qsizetype barra = riga.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return std::nullopt;
    return riga.mid(barra + 1).left(script::Lunghezza);
}

int DisinstallaProgramma(const QStringList& argomenti, InterfacciaRimozione& ui,
                         const QString& cartellaProgramma)
{
    const auto daRiga = ProdottoDaArgomenti(argomenti);
    if (!daRiga)
        return -1;
    const QString prodotto = *daRiga;
    const QString titolo = QStringLiteral("Disinstallazione di %1").arg(prodotto);

    // Asked before anything is looked up, so declining gives 0 even for a product that is not
    // installed.
    if (!ui.confermaRimozione(
            QStringLiteral("Siete sicuri di voler rimuovere questo programma dal vostro computer?"), titolo))
        return 0;

    const QString chiave = QStringLiteral("Software\\") + prodotto;
    const QString utente = s(chiavi::UtenteCorrente);
    // The name comes from the command line and becomes part of a key path, so its form is checked
    // before the key store is asked.
    if (!NomeSicuro(prodotto) || prodotto.contains(QLatin1Char('[')) || prodotto.contains(QLatin1Char(']')) ||
        !chiavi::Esiste(utente, chiave)) {
        ui.errore(QStringLiteral("%1 non è installato per questo utente: non c'è nulla da disinstallare.")
                      .arg(prodotto),
                  titolo);
        return 1;
    }
    const auto letta = chiavi::LeggiValore(utente, chiave, QStringLiteral("AppPath"), script::Lunghezza);
    // A missing value and an empty one are treated alike: without a folder there is nothing to
    // work on, and the keys are left in place too.
    if (!letta || letta->isEmpty()) {
        ui.errore(QStringLiteral("La registrazione di %1 per questo utente non indica la cartella di "
                                 "installazione: per sicurezza non viene cancellato nulla.")
                      .arg(prodotto),
                  titolo);
        return 1;
    }
    QString cartella = *letta;
    // "/opt/orvane/" becomes "/opt/orvane", but a lone "/" is kept, so that cartellaAccettabile
    // can recognise it as the root and refuse it.
    if (cartella.size() > 1 && cartella.endsWith(QLatin1Char('/')))
        cartella.chop(1);
    // The uninstaller of an installation that a later one replaced would remove the later one.
    if (!cartellaProgramma.isEmpty() &&
        QFileInfo(cartellaProgramma + QLatin1Char('/') + s(script::NomeCopia)).isFile() &&
        QFileInfo(cartellaProgramma).canonicalFilePath() != QFileInfo(cartella).canonicalFilePath()) {
        ui.errore(QStringLiteral("Questa copia di %1, nella cartella %2, non è più quella installata: "
                                 "un'installazione successiva, nella cartella %3, ne ha preso il posto. Per "
                                 "disinstallare %1 usare il comando di disinstallazione del menu delle "
                                 "applicazioni; per togliere questa copia basta cancellare la sua cartella.")
                      .arg(prodotto, cartellaProgramma, cartella),
                  titolo);
        return 1;
    }
    // From here on risolta is the folder that is worked in, while cartella, as it was registered,
    // is kept for the messages.
    const QString risolta = cartellaAccettabile(cartella);
    if (risolta.isEmpty()) {
        ui.errore(
            QStringLiteral("La cartella registrata per l'installazione non contiene un'installazione del "
                           "programma (manca il file setup.ini), oppure è la radice del disco o la cartella "
                           "personale: per sicurezza non viene cancellato nulla."),
            cartella);
        return 1;
    }

    Rimozione rimozione(ui, risolta);
    rimozione.esegui();
    // Said as it is: which data files are still there, and what else (the user's own reports
    // are saved there by default), so that nobody takes the folder for empty.
    const QStringList rimasti = rimozione.datiRimasti();
    // Both values go into one arg() call, so a "%2" inside the product name is not taken for a
    // placeholder.
    QString testo = rimasti.isEmpty()
                        ? QStringLiteral("La disinstallazione di %1 è completata. La cartella %2 resta sul "
                                         "disco, senza file con i dati.")
                              .arg(prodotto, cartella)
                        : QStringLiteral("La disinstallazione di %1 è completata. La cartella %2 resta sul "
                                         "disco con i file dei dati: %3.")
                              .arg(prodotto, cartella, rimasti.join(QStringLiteral(", ")));
    QStringList altri = QDir(risolta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The data files are already named in the first sentence. What is left includes subfolders,
    // hidden entries and documents the user chose to keep.
    for (const QString& nome : rimasti)
        altri.removeAll(nome);
    if (!altri.isEmpty()) {
        constexpr qsizetype Nominati = 10;
        // With 13 entries the first ten are named, followed by " e altri 3".
        QString elenco = altri.mid(0, Nominati).join(QStringLiteral(", "));
        if (altri.size() > Nominati)
            elenco += QStringLiteral(" e altri %1").arg(altri.size() - Nominati);
        testo += QStringLiteral(" Nella cartella restano anche: %1.").arg(elenco);
    }
    ui.completata(testo, titolo);
    // Failures during the removal were shown as they happened and do not change the result: 0
    // means that the uninstallation ran, not that every item went.
    return 0;
}

} // namespace orvane
