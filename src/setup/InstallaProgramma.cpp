/*
 * Carries out an installation from the choice of the folder to the uninstall entry, steered by a
 * script that is itself extracted from the installer. One Installazione object passes through the
 * steps and holds the folder, the open log and the script; each step reads its own sections and
 * reports through the interface. The log and the script copy have to be on disk before the first
 * step, and the script's names are checked before the progress window opens. CreaGruppoProgrammi
 * has to run before CreaCollegamenti, since it makes the applications folder and lists the entries
 * the latter writes. A failure leaves in place what was done so far.
 */
#include "InstallaProgramma.h"

#include "ChiaviUtente.h"
#include "EstraiRisorsa.h"
#include "FileImpacchettato.h"
#include "NomiSicuri.h"
#include "VociDesktop.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvane {

namespace {

const QString TipoRisorsa = QStringLiteral("RT_RCDATA");

QString s(const char* testo)
{
    return QString::fromLatin1(testo);
}

QString chiaveProdotto(const ScriptInstallazione& script)
{
    // The key that receives AppPath in RegistraEstensioni: Prodotto=Abc gives "Software\Abc".
    return QStringLiteral("Software\\") + script.stringa(s(script::Generale), QStringLiteral("Prodotto"));
}

QString prodotto(const ScriptInstallazione& script)
{
    return script.stringa(s(script::Generale), QStringLiteral("Prodotto"));
}

// Desktop entries carry no icon of the program they start: the entry names a
// picture of the install folder (key Icon of its section), if any.
QString icona(const Installazione& in, const QString& sezione)
{
    // The empty name is caught here because percorso("") would give the folder followed by "/",
    // which is no picture.
    const QString file = in.script.stringa(sezione, QStringLiteral("Icon"));
    return file.isEmpty() ? QString() : in.percorso(file);
}

} // namespace

// The log is only named here: InstallaProgramma opens it, and writes the script copy, once the
// object exists. Both paths derive from the folder as passed in, so it must already have lost its
// final slash.
Installazione::Installazione(InterfacciaInstallazione& interfaccia, const QString& cartellaScelta)
    : ui(interfaccia), cartella(cartellaScelta), log(cartellaScelta + QLatin1Char('/') + s(script::NomeLog)),
      script(cartellaScelta + QLatin1Char('/') + s(script::NomeCopia))
{}

// The text brings its own line breaks; nothing is added. The flush after each entry hands it to
// the system at once, so the log shows how far the sequence got even if the process dies in a
// later step.
void Installazione::scriviLog(const QString& testo)
{
    log.write(testo.toUtf8());
    log.flush();
}

int InstallaProgramma(InterfacciaInstallazione& ui)
{
    // Giving up in the folder dialog ends here, before a log exists, so no trace is left by this
    // function.
    QString scelta;
    if (!ui.chiediCartella(scelta))
        return 0;
    // percorso() puts its own "/" between folder and name, so "/opt/abc/" becomes "/opt/abc". The
    // size test keeps the root folder "/" from turning into an empty path.
    if (scelta.size() > 1 && scelta.endsWith(QLatin1Char('/')))
        scelta.chop(1);

    // Lives until the function returns: the QFile inside closes the log on each way out.
    Installazione in(ui, scelta);
    // Truncated: a shorter log must not keep the tail of an earlier, longer one. A link of its
    // name is replaced by the log, not written through.
    if (!TogliCollegamento(in.log.fileName()) || !in.log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ui.errore(QStringLiteral("Impossibile creare il file per il log di installazione"),
                  in.log.fileName());
        return 0;
    }
    // The clock is read once, so date and time belong to the same moment. The numbers are not
    // padded: 09:07:03 is written as 9.7.3.
    const QDateTime ora = QDateTime::currentDateTime();
    in.scriviLog(QStringLiteral("File creato il %1-%2-%3 alle ore %4.%5.%6\r\n")
                     .arg(ora.date().day())
                     .arg(ora.date().month())
                     .arg(ora.date().year())
                     .arg(ora.time().hour())
                     .arg(ora.time().minute())
                     .arg(ora.time().second()));

    // The script is replaced by the installer's own at each run, so changes made to an earlier
    // copy do not steer this one. An earlier copy marked read-only is not replaced, and the
    // installation stops here.
    const QString copiaScript = in.script.percorso();
    if (!EstraiRisorsa(copiaScript, TipoRisorsa, QStringLiteral("INI"))) {
        ui.errore(QStringLiteral("Impossibile copiare il file di inizializzazione"), copiaScript);
        return 0;
    }
    // Extraction puts a new file in place of the old one, so the attributes are set after it, here
    // and in the steps below.
    ImpostaAttributiNormali(copiaScript);
    in.scriviLog(QStringLiteral("Copiato file di inizializzazione %1\r\n").arg(copiaScript));

    // Nothing outside the folder is touched on the word of a name from the script.
    if (const auto rifiutata = VerificaScript(in.script)) {
        // Only the log and the script copy have been written by now, and the progress window is
        // not open yet.
        ui.errore(MessaggioNomeRifiutato(rifiutata->sezione, rifiutata->nome), rifiutata->nome);
        return 0;
    }

    // Opened after the checks, so that the errors above appear without a progress window behind
    // them. The steps below report to it through avanzamento.
    ui.apriAvanzamento();
    // The || runs the steps in this order and stops at the first that returns false; that step has
    // already shown its message.
    if (!CopiaFileInstallazione(in) || !RegistraEstensioni(in) || !CreaGruppoProgrammi(in) ||
        !CreaCollegamenti(in))
        return 0;
    // The result does not decide the outcome: whatever went wrong with the data file has been
    // reported by then, and the uninstall entry is still written so that the program can be
    // removed.
    EstraiDataFile(in);
    return RegistraDisinstallazione(in) ? 1 : 0;
}

// Copies the files the script lists, in its order, and stops at the first that is refused or
// cannot be written. Each entry is both the name of the resource and the name of the file in the
// folder. Kept files move the bar too, so an entry counts as one step either way.
bool CopiaFileInstallazione(Installazione& in)
{
    // The log is already open inside this folder, so this branch runs only if the folder has gone
    // since. mkdir makes a single level and fails when the parent is missing too.
    if (!QFileInfo(in.cartella).isDir()) {
        if (!QDir().mkdir(in.cartella)) {
            in.ui.errore(QStringLiteral("Impossibile creare la directory"), in.cartella);
            return false;
        }
        in.scriviLog(QStringLiteral("\r\nCreata la cartella: ") + in.cartella);
    }

    // Entries that are also in this list are written only when no such file exists yet; that is
    // how a database with the user's ratings can outlive a new installation. Being in this list
    // alone does not get a file installed.
    const QStringList daConservare = in.script.elenco(s(script::FileDaConservare));
    const QStringList voci = in.script.elenco(s(script::FileDaInstallare));
    for (const QString& voce : voci) {
        const QString destinazione = in.percorso(voce);
        // The path above is just text; the name is checked before the disk is looked at or
        // written.
        if (!NomeSicuro(voce)) {
            in.ui.errore(MessaggioNomeRifiutato(s(script::FileDaInstallare), voce), voce);
            return false;
        }
        if (daConservare.contains(voce, Qt::CaseInsensitive) && QFileInfo(destinazione).isFile()) {
            in.ui.avanzamento(destinazione);
            in.scriviLog(QStringLiteral("\r\nConservato il file: ") + destinazione);
            continue;
        }
        if (!EstraiRisorsa(destinazione, TipoRisorsa, voce)) {
            in.ui.errore(QStringLiteral("Impossibile copiare il file"), destinazione);
            return false;
        }
        ImpostaAttributiNormali(destinazione);
        in.ui.avanzamento(destinazione);
        in.scriviLog(QStringLiteral("\r\nCopiato il file: ") + destinazione);
    }
    return true;
}

// Links each extension to a type key holding description, icon and open command, then stores the
// install folder under the product's key. An extension is also the name of the script section with
// its details. Keys written before a failure stay.
bool RegistraEstensioni(Installazione& in)
{
    const QString radice = s(chiavi::RadiceClassi);
    const QString predefinito = s(chiavi::Predefinito);
    const QStringList estensioni = in.script.elenco(s(script::Estensioni), script::LunghezzaVoce);
    for (const QString& estensione : estensioni) {
        // Leaves the loop instead of returning: the same test after the loop then decides whether
        // the step fails.
        if (!chiavi::ApriPerScrittura()) {
            in.scriviLog(QStringLiteral("\r\nImpossibile aprire la chiave HKEY_CLASSES_ROOT "));
            in.ui.errore(QStringLiteral("Impossibile registrare l'estensione dei file"), estensione);
            break;
        }
        const auto voce = [&](const char* chiave) {
            return in.script.stringa(estensione, s(chiave), script::LunghezzaVoce);
        };
        // The type key is named after both parts: FileType=Doc and extension .abc give "Doc.abc".
        // The extension's default value points to that key, and the values below are written under
        // it.
        const QString tipo = voce("FileType") + estensione;
        const bool identificatore = chiavi::ImpostaValore(radice, estensione, predefinito, tipo);
        in.ui.avanzamento(tipo);
        in.scriviLog(QStringLiteral("\r\nCreata la chiave: ") + tipo);
        if (!identificatore) {
            in.ui.errore(QStringLiteral("Impossibile inserire l'identificatore dell'estensione"), tipo);
            return false;
        }
        if (!chiavi::ApriPerScrittura()) {
            in.ui.errore(QStringLiteral("Impossibile creare la chiave per l'identificativo"), tipo);
            return false;
        }
        const QString descrizione = voce("Desc");
        if (!chiavi::ImpostaValore(radice, tipo, predefinito, descrizione)) {
            in.ui.errore(QStringLiteral("Impossibile inserire la descrizione dell'identificativo"),
                         descrizione);
            return false;
        }
        // The quotes keep a folder with blanks in one piece, and ",0" picks the first icon:
        // "/opt/my abc/doc.svg",0 for Icon=doc.svg.
        const QString icona = QLatin1Char('"') + in.percorso(voce("Icon")) + QStringLiteral("\",0");
        // A missing icon is reported but does not end the step, unlike the description and the
        // command.
        if (!chiavi::ImpostaValore(radice, tipo + QStringLiteral("\\DefaultIcon"), predefinito, icona))
            in.ui.errore(QStringLiteral("Impossibile inserire la descrizione dell'icona"), descrizione);

        // The intermediate keys exist as keys of their own, as the uninstaller
        // deletes each of them.
        bool comando =
            chiavi::ImpostaValore(radice, tipo + QStringLiteral("\\Shell"), predefinito, QString());
        // Once one key fails, comando stays false and the deeper ones are not tried, so a single
        // message covers all three.
        comando = comando && chiavi::ImpostaValore(radice, tipo + QStringLiteral("\\Shell\\Open"),
                                                   predefinito, QString());
        // With ShellOpen=prog in /opt/abc the value is "/opt/abc/prog" %1, where %1 stands for the
        // file being opened.
        comando = comando && chiavi::ImpostaValore(
                                 radice, tipo + QStringLiteral("\\Shell\\Open\\Command"), predefinito,
                                 QLatin1Char('"') + in.percorso(voce("ShellOpen")) + QStringLiteral("\" %1"));
        in.ui.avanzamento(QStringLiteral("Shell\\Open\\Command"));
        in.scriviLog(QStringLiteral("\r\nCreata la chiave: Shell\\Open\\Command"));
        if (!comando) {
            in.ui.errore(QStringLiteral("Impossibile inserire il comando di apertura"),
                         QStringLiteral("Open"));
            return false;
        }
    }

    const QString chiave = chiaveProdotto(in.script);
    // Reached also with no extensions in the script, so the store is tested again here.
    if (!chiavi::ApriPerScrittura()) {
        in.ui.errore(QStringLiteral("Impossibile creare la chiave per il database"), chiave);
        return false;
    }
    in.ui.avanzamento(chiave);
    in.scriviLog(QStringLiteral("\r\nAperta la chiave: ") + chiave);
    // The uninstaller finds the folder only through this value: a failure to write
    // it is a failed installation, not a silent success.
    if (!chiavi::ImpostaValore(s(chiavi::UtenteCorrente), chiave, QStringLiteral("AppPath"), in.cartella)) {
        in.ui.errore(QStringLiteral("Impossibile creare la chiave per il database"), chiave);
        return false;
    }
    in.ui.avanzamento(in.cartella);
    in.scriviLog(QStringLiteral("\r\nCreata la chiave: ") + in.cartella);
    return true;
}

// Writes the two files that make the program's group in the applications menu: the .directory file
// that describes it and the .menu file that lists its entries.
bool CreaGruppoProgrammi(Installazione& in)
{
    const QString applicazioni = CartellaApplicazioni();
    const QString directory = CartellaDirectory();
    const QString menu = CartellaMenuAggiunti();
    // All three places are checked before anything is written, so an unknown one leaves no
    // half-made group.
    if (applicazioni.isEmpty() || directory.isEmpty() || menu.isEmpty()) {
        in.ui.errore(QStringLiteral("Impossibile trovare il folder nel menu Start"),
                     QStringLiteral("Programmi"));
        return false;
    }
    const QString nomeProdotto = prodotto(in.script);
    const QString gruppo = in.script.stringa(s(script::Generale), QStringLiteral("NomeGruppo"));
    const QString idDirectory = IdVoce(nomeProdotto, gruppo, QStringLiteral(".directory"));
    QStringList idVoci;
    // These ids must be built as CreaCollegamenti builds its file names, from the same product and
    // the same list; otherwise the menu would name entries that do not exist.
    const QStringList collegamenti = in.script.elenco(s(script::Collegamenti), script::LunghezzaVoce);
    for (const QString& nome : collegamenti)
        idVoci.append(IdVoce(nomeProdotto, nome));

    const struct
    {
        QString cartella;
        QString file;
        QByteArray testo;
    } file[] = {
        {directory, idDirectory, TestoDirectory(gruppo)},
        {menu, IdVoce(nomeProdotto, gruppo, QStringLiteral(".menu")), TestoMenu(gruppo, idDirectory, idVoci)},
    };
    for (const auto& f : file) {
        const QString percorso = f.cartella + QLatin1Char('/') + f.file;
        // The applications folder gets no file here, but CreaCollegamenti writes into it without
        // creating it.
        if (!QDir().mkpath(applicazioni) || !QDir().mkpath(f.cartella) ||
            !ScriviFileVoce(percorso, f.testo, false)) {
            in.ui.errore(QStringLiteral("Impossibile creare la directory"), percorso);
            return false;
        }
    }
    return true;
}

// Writes one menu entry for each listed shortcut, then the link on the desktop. Only an unknown
// applications or desktop folder makes it fail, not a single entry that cannot be written.
bool CreaCollegamenti(Installazione& in)
{
    const QString applicazioni = CartellaApplicazioni();
    if (applicazioni.isEmpty()) {
        in.ui.errore(QStringLiteral("Impossibile trovare il folder nel menu Start"),
                     QStringLiteral("Programmi"));
        return false;
    }
    const QString nomeProdotto = prodotto(in.script);
    const QStringList collegamenti = in.script.elenco(s(script::Collegamenti), script::LunghezzaVoce);
    for (const QString& nome : collegamenti) {
        const QString exe = in.script.stringa(nome, QStringLiteral("Exe"));
        VoceDesktop voce;
        voce.nome = nome;
        voce.icona = icona(in, nome);
        // Exe=prog becomes /opt/abc/prog in that folder; with a NoPath other than 0 it stays
        // "prog", for a program that is not in the install folder.
        voce.programma = in.script.intero(nome, QStringLiteral("NoPath")) != 0 ? exe : in.percorso(exe);
        const QString argomenti = in.script.stringa(nome, QStringLiteral("Args"));
        // File is read only when Args has text. It is added after the split, as one argument, so
        // blanks in its path do not break it: Args "-a  -b" and File "x y.html" give three
        // arguments.
        if (!argomenti.isEmpty()) {
            voce.argomenti = argomenti.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString file = in.script.stringa(nome, QStringLiteral("File"));
            if (!file.isEmpty())
                voce.argomenti.append(in.percorso(file));
        }
        // A shortcut that cannot be written is a lesser loss than a stopped
        // installation: it is logged like the others, and the installation goes on.
        ScriviFileVoce(applicazioni + QLatin1Char('/') + IdVoce(nomeProdotto, nome), TestoVoceDesktop(voce),
                       false);
        in.ui.avanzamento(voce.programma);
        in.scriviLog(QStringLiteral("\r\nCreato il link: ") + voce.programma);
    }

    // The desktop folder is created if it is missing; failing that, the step fails, though the
    // menu entries are already written.
    const QString scrivania = CartellaScrivania();
    if (scrivania.isEmpty() || !QDir().mkpath(scrivania)) {
        in.ui.errore(QStringLiteral("Impossibile trovare il folder Desktop"), QString());
        return false;
    }
    const QString desktop = s(script::Desktop);
    // Link is used as the whole file name, extension included, while the menu entries get theirs
    // from IdVoce.
    const QString link = scrivania + QLatin1Char('/') + in.script.stringa(desktop, QStringLiteral("Link"));
    VoceDesktop voce;
    voce.nome = in.script.stringa(desktop, QStringLiteral("DisplayName"));
    voce.icona = icona(in, desktop);
    voce.programma = in.percorso(in.script.stringa(desktop, QStringLiteral("Exe")));
    ScriviFileVoce(link, TestoVoceDesktop(voce), true);
    in.ui.avanzamento(link);
    in.scriviLog(QStringLiteral("\r\nCreato il link sul desktop: ") + voce.programma);
    return true;
}

// Extracts the packed file next to the others, unpacks it and deletes it. A script without
// DataFile has nothing to unpack, which counts as success.
bool EstraiDataFile(Installazione& in)
{
    const QString nome = in.script.stringa(s(script::Generale), QStringLiteral("DataFile"));
    if (nome.isEmpty())
        return true;
    const QString impacchettato = in.percorso(nome);
    if (!NomeSicuro(nome)) {
        in.ui.errore(MessaggioNomeRifiutato(QStringLiteral("GENERAL DataFile"), nome), nome);
        return false;
    }
    if (!EstraiRisorsa(impacchettato, TipoRisorsa, nome)) {
        in.ui.errore(QStringLiteral("Impossibile copiare il file"), impacchettato);
        return false;
    }
    ImpostaAttributiNormali(impacchettato);
    in.ui.avanzamento(impacchettato);
    in.scriviLog(QStringLiteral("\r\nCopiato il file: ") + impacchettato);
    ScompattaDataFile(in, impacchettato);
    // The packed file is only a carrier; it goes even when some of its records were skipped.
    QFile::remove(impacchettato);
    return true;
}

void ScompattaDataFile(Installazione& in, const QString& fileImpacchettato)
{
    QFile file(fileImpacchettato);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The whole file is held in memory while its records are written.
    const FileImpacchettato letto = LeggiFileImpacchettato(file.readAll());
    file.close();
    const QString nomeImpacchettato = QFileInfo(fileImpacchettato).fileName();
    for (const RecordImpacchettato& record : letto.record) {
        // The check and the path both use the decoded name, so what is checked is what is written.
        const QString nome = QString::fromUtf8(record.nome);
        if (!NomeSicuro(nome)) {
            in.ui.errore(MessaggioNomeRifiutato(nomeImpacchettato, nome), nome);
            continue;
        }
        // FileDaConservare is not consulted here: a record replaces a file of the same name, also
        // one copied by the earlier step, and of two records with one name the later stays.
        const QString destinazione = in.percorso(nome);
        if (!ScriviFileIntero(destinazione, record.contenuto))
            continue;
        // Reached only after a complete write, so the log names just the records that became
        // files.
        ImpostaAttributiNormali(destinazione);
        in.scriviLog(QStringLiteral("\r\nCopiato il file: ") + destinazione);
    }
    // Said last, when the complete records before the broken one have been extracted.
    if (letto.incompleto)
        in.ui.errore(
            QStringLiteral("Il file è incompleto: l'ultimo file che contiene non ha il segno di chiusura "
                           "e non è stato estratto."),
            fileImpacchettato);
}

// Writes the entry by which the program is listed and removed. The outcome depends on
// UninstallString alone; DisplayName is only the text shown.
bool RegistraDisinstallazione(Installazione& in)
{
    if (!chiavi::ApriPerScrittura())
        return false;
    const QString disinstalla = s(script::Disinstalla);
    const QString chiave = s(chiavi::Disinstallazione) + QLatin1Char('\\') +
                           in.script.stringa(disinstalla, QStringLiteral("Key"));
    const QString utente = s(chiavi::UtenteCorrente);
    chiavi::ImpostaValore(
        utente, chiave, QStringLiteral("DisplayName"),
        in.script.stringa(disinstalla, QStringLiteral("Desc"), script::LunghezzaDescrizione));

    // The folder may hold blanks (no short form here), so the program's path is
    // quoted as a desktop entry would quote it.
    const QString comando = in.script.stringa(disinstalla, QStringLiteral("ExeRemove"));
    // Only the part before the first blank is the program, so its name cannot hold one. "prog -r"
    // splits at 4 into "prog" and " -r"; the second part keeps its blank and can be joined
    // directly to the quoted path.
    const qsizetype blank = comando.indexOf(QLatin1Char(' '));
    const QString programma = blank < 0 ? comando : comando.left(blank);
    const QString argomenti = blank < 0 ? QString() : comando.mid(blank);
    const bool scritto = chiavi::ImpostaValore(utente, chiave, QStringLiteral("UninstallString"),
                                               ArgomentoExec(in.percorso(programma)) + argomenti);
    in.ui.avanzamento(QStringLiteral("UninstallString"));
    in.scriviLog(QStringLiteral("\r\nCreata la chiave: UninstallString"));
    return scritto;
}

} // namespace orvane
