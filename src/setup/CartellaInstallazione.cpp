/*
 * Chooses the folder an installation goes into and gets it ready on disk. The proposal is the
 * folder recorded in the key store if it still holds an installation, otherwise the default one.
 * Typed text should pass through NormalizzaCartella first, because the later checks expect "~" to
 * be expanded already. PreparaCartella chains the checks and stops at the first failure; the
 * functions that explain a refusal return an empty string for success. Nothing is cached, so each
 * call looks at the key store and the disk again.
 */
#include "CartellaInstallazione.h"

#include "ChiaviUtente.h"
#include "NomiSicuri.h"
#include "ScriptInstallazione.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace orvane {

QString CartellaPredefinita()
{
    return QDir::homePath() + QStringLiteral("/Orvane");
}

std::optional<QString> CartellaInstallata()
{
    const ScriptInstallazione carico(QStringLiteral(":/rcdata/INI"));
    const QString prodotto = carico.stringa(QLatin1String(script::Generale), QStringLiteral("Prodotto"));
    // The product name becomes part of the key path below, so an empty or unsuitable one ends the
    // search.
    if (prodotto.isEmpty() || !NomeSicuro(prodotto))
        return std::nullopt;
    const auto registrata =
        chiavi::LeggiValore(QLatin1String(chiavi::UtenteCorrente), QStringLiteral("Software\\") + prodotto,
                            QStringLiteral("AppPath"), script::Lunghezza);
    // A relative path would depend on the directory the process was started from, so it counts as
    // no record.
    if (!registrata || registrata->isEmpty() || !QDir::isAbsolutePath(*registrata))
        return std::nullopt;
    const QString cartella = QDir::cleanPath(*registrata);
    // The record can outlive the folder, for example after a deletion by hand; the file found
    // there is the evidence that an installation remains.
    if (!QFileInfo(cartella + QLatin1Char('/') + QLatin1String(script::NomeCopia)).isFile())
        return std::nullopt;
    return cartella;
}

QString CartellaProposta()
{
    return CartellaInstallata().value_or(CartellaPredefinita());
}

QString AvvisoAltraInstallazione(const QString& scelta)
{
    const auto installata = CartellaInstallata();
    // Both sides are cleaned, so "/opt/Orvane/" and "/opt/Orvane" count as the same folder.
    if (!installata || QDir::cleanPath(scelta) == *installata)
        return QString();
    // The two-argument arg() fills both places in one pass, so a folder whose name contains "%2"
    // is not substituted again.
    return QStringLiteral(
               "Orvane è già installato nella cartella %1.\n\n"
               "La nuova installazione nella cartella %2 prenderà il posto di quella: le voci del menu delle "
               "applicazioni, il collegamento sulla scrivania e la disinstallazione riguarderanno soltanto "
               "la "
               "nuova cartella. I file della cartella %1, con il suo database delle valutazioni, resteranno "
               "sul disco ma non saranno più aggiornati né disinstallati dal programma.\n\n"
               "Per aggiornare l'installazione esistente, conservando le valutazioni, scegliere invece la "
               "cartella %1.\n\nInstallare nella cartella %2?")
        .arg(*installata, QDir::cleanPath(scelta));
}

QString MotivoCartellaNonScrivibile(const QString& cartella)
{
    // Creating a real file also catches a read-only file system. The X's become a unique name, so
    // no existing file is touched, and the destructor removes the trial file.
    QTemporaryFile prova(cartella + QStringLiteral("/.orvane-prova-XXXXXX"));
    if (prova.open())
        return QString();
    return QStringLiteral(
        "Impossibile creare il file per il log di installazione: nella cartella non si possono "
        "scrivere file. Indicare un'altra cartella.");
}

QString NormalizzaCartella(const QString& digitata)
{
    QString percorso = digitata;
    // Only the user's own "~" is expanded: "~altro/x" stays as typed and is later refused as not
    // absolute.
    if (percorso == QLatin1String("~") || percorso.startsWith(QLatin1String("~/")))
        percorso.replace(0, 1, QDir::homePath());
    return percorso.isEmpty() ? percorso : QDir::cleanPath(percorso);
}

QString MotivoCartellaNonAdatta(const QString& cartella)
{
    if (!PercorsoScrivibile(cartella))
        return QStringLiteral(
            "Il nome della cartella è vuoto o contiene un a capo o un carattere di controllo. "
            "Indicare un altro nome.");
    if (!QDir::isAbsolutePath(cartella))
        return QStringLiteral(
                   "Indicare il percorso completo della cartella, a partire da \"/\" (per esempio %1).")
            .arg(CartellaPredefinita());
    // Cleaning comes before the comparison so that "/tmp/.." is recognised as "/".
    const QString pulita = QDir::cleanPath(cartella);
    if (pulita == QLatin1String("/") || pulita == QDir::cleanPath(QDir::homePath()))
        return QStringLiteral("Orvane va installato in una cartella propria, non nella radice del disco né "
                              "direttamente nella cartella personale (per esempio %1).")
            .arg(CartellaPredefinita());
    const QFileInfo info(pulita);
    if (info.exists() && !info.isDir())
        return QStringLiteral("Esiste già un file con questo nome: indicare una cartella.");
    return QString();
}

std::optional<QString> CreaLivelliMancanti(const QString& percorso)
{
    // Enough when only the last level is missing; otherwise the loop goes through the levels.
    if (QDir().mkdir(percorso))
        return std::nullopt;
    qsizetype pos = 0;
    while (true) {
        // Starting after position 0 skips the leading slash. For "/a/b/c" the prefixes are "/a",
        // "/a/b" and, once no slash is left, the whole path. Levels made before a failure stay on
        // disk.
        pos = percorso.indexOf(QLatin1Char('/'), pos + 1);
        const QString prefisso = pos < 0 ? percorso : percorso.left(pos);
        if (!QFileInfo(prefisso).isDir() && !QDir().mkdir(prefisso))
            return prefisso;
        if (pos < 0)
            return std::nullopt;
    }
}

std::optional<ErroreCartella> PreparaCartella(const QString& percorso)
{
    const QString motivo = MotivoCartellaNonAdatta(percorso);
    if (!motivo.isEmpty())
        return ErroreCartella{motivo, percorso};
    if (!QFileInfo(percorso).isDir()) {
        if (const auto fallito = CreaLivelliMancanti(percorso))
            return ErroreCartella{QStringLiteral("Errore. Impossibile creare la directory!"), *fallito};
    }
    // Tried last, because the trial file needs the folder to exist.
    if (const QString scrittura = MotivoCartellaNonScrivibile(percorso); !scrittura.isEmpty())
        return ErroreCartella{scrittura, percorso};
    return std::nullopt;
}

} // namespace orvane
