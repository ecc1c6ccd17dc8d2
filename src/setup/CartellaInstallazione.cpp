/*
 * Turns what the user typed into an installation folder, says why a folder is unfit and creates
 * it. PreparaCartella chains the check and the creation for runs without questions; it does not
 * normalise, so a leading "~" must be expanded beforehand.
 */
#include "CartellaInstallazione.h"

#include "NomiSicuri.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

QString CartellaPredefinita()
{
    return QDir::homePath() + QStringLiteral("/Orvane");
}

QString NormalizzaCartella(const QString& digitata)
{
    QString percorso = digitata;
    // Only a lone "~" or "~/" is expanded: with the home /home/u, "~/Orvane" becomes
    // "/home/u/Orvane", while "~altro/x" stays as typed.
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
    // Compared in cleaned form, so that "/home/u/" or "/home/u/x/.." is still recognised as the
    // home folder.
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
    // Enough when only the last level is missing. It also fails when the folder already exists,
    // and the loop then finds every level present and reports success.
    if (QDir().mkdir(percorso))
        return std::nullopt;
    qsizetype pos = 0;
    while (true) {
        // Searching from pos + 1 skips the leading slash: "/opt/a/b" is tried as "/opt", "/opt/a"
        // and "/opt/a/b". Levels made before a failure stay on disk.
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
    if (QFileInfo(percorso).isDir())
        return std::nullopt;
    if (const auto fallito = CreaLivelliMancanti(percorso))
        return ErroreCartella{QStringLiteral("Errore. Impossibile creare la directory!"), *fallito};
    return std::nullopt;
}

} // namespace orvane
