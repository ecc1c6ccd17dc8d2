/*
 * Works out where the program's files are and gets the user's own database ready.
 * CaricaPercorsiDelProgramma first places everything beside the program, then either leaves it so
 * or moves the user's files to per-user folders and names the initial database to copy.
 * PreparaFileUtente acts on those results, creating the folders and making the copy, so it has to
 * run afterwards with the same context and pristino.
 */
#include "AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace orvane {

AppContext& appContext()
{
    static AppContext context;
    return context;
}

void CaricaNomi(AppContext& context)
{
    context.windowTitle = QStringLiteral("Orvane");
    context.windowClass = QStringLiteral("ORVANE");
}

void CaricaPercorsi(AppContext& context, const QString& programFile)
{
    // "/opt/orvane/bin/orvane" gives "/opt/orvane/bin". A program directly under the root gives an
    // empty folder, and the paths below still come out right, as "/orvanedb.db".
    const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
    context.programFolder = slash >= 0 ? programFile.left(slash) : QString();
    const QString& folder = context.programFolder;
    context.userFolder = folder;
    context.documentsFolder = folder;
    context.databasePath = folder + QStringLiteral("/orvanedb.db");
    context.settingsPath = folder + QStringLiteral("/orvanedb.ini");
    context.reportStem = folder + QStringLiteral("/_emplate");
    context.helpPath = folder + QStringLiteral("/orvane.qhc");
}

// programFolder and helpPath are left alone, since those files stay with the program.
void SpostaFileUtente(AppContext& context, const QString& cartellaDati, const QString& cartellaImpostazioni,
                      const QString& cartellaDocumenti)
{
    context.userFolder = cartellaDati;
    context.documentsFolder = cartellaDocumenti;
    context.databasePath = cartellaDati + QStringLiteral("/orvanedb.db");
    context.reportStem = cartellaDati + QStringLiteral("/_emplate");
    context.settingsPath = cartellaImpostazioni + QStringLiteral("/orvanedb.ini");
}

// "/usr/bin/orvane" gives "/usr/share/orvane", provided orvanedb.db is there; any other layout
// gives an empty string.
QString CartellaDatiInstallati(const QString& programFile)
{
    const QFileInfo programma(programFile);
    const QDir bin = programma.absoluteDir();
    if (bin.dirName() != QLatin1String("bin"))
        return QString();
    const QString dati = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/orvane")));
    return QFileInfo::exists(dati + QStringLiteral("/orvanedb.db")) ? dati : QString();
}

// Being able to write is not enough: a shared folder owned by someone else does not count. The
// access test also turns down an owned folder on a read-only mount.
bool CartellaDellUtente(const QString& cartella)
{
    const QFileInfo info(cartella);
    return info.isDir() && info.ownerId() == geteuid() &&
           access(QFile::encodeName(cartella).constData(), W_OK) == 0;
}

void CaricaPercorsiDelProgramma(AppContext& context, const QString& programFile, QString* pristino)
{
    CaricaPercorsi(context, programFile);
    const QString installati = CartellaDatiInstallati(programFile);
    // The program runs from the user's own folder and its files stay there. The cleared pristino
    // tells PreparaFileUtente that there is nothing to copy.
    if (installati.isEmpty() && CartellaDellUtente(context.programFolder)) {
        if (pristino)
            pristino->clear();
        return;
    }
    if (!installati.isEmpty()) {
        context.programFolder = installati;
        context.helpPath = installati + QStringLiteral("/orvane.qhc");
    }
    // Comes after the switch above, so for an installed program this is the database in the share
    // folder, otherwise the one beside the binary.
    if (pristino)
        *pristino = context.programFolder + QStringLiteral("/orvanedb.db");
    const QString nome = QStringLiteral("/orvane");
    SpostaFileUtente(context, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + nome,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + nome,
                     QDir::homePath());
}

QString PreparaFileUtente(const AppContext& context, const QString& pristino)
{
    const QString impostazioni = QFileInfo(context.settingsPath).absolutePath();
    // mkpath also succeeds for a folder that already exists, so later starts pass through here
    // unchanged.
    for (const QString& cartella : {context.userFolder, impostazioni}) {
        if (!QDir().mkpath(cartella))
            return QStringLiteral("Impossibile creare la cartella %1.")
                .arg(QDir::toNativeSeparators(cartella));
    }
    // An existing database is never replaced by the initial one. The empty string means success.
    if (pristino.isEmpty() || QFileInfo::exists(context.databasePath))
        return QString();
    // Copied under another name and renamed: a copy cut short is never taken for the database.
    const QString parziale = context.databasePath + QStringLiteral(".copia");
    // QFile::copy refuses an existing target, so a leftover of an interrupted copy would block
    // each later attempt.
    QFile::remove(parziale);
    // The copy takes over the permissions of its source, which may be read-only, so the owner's
    // read and write are set before the file gets its final name. The first step that fails skips
    // the others.
    if (!QFile::copy(pristino, parziale) ||
        !QFile::setPermissions(parziale, QFile::ReadOwner | QFile::WriteOwner) ||
        !QFile::rename(parziale, context.databasePath)) {
        QFile::remove(parziale);
        return QStringLiteral("Impossibile copiare il database iniziale %1 in %2.")
            .arg(QDir::toNativeSeparators(pristino), QDir::toNativeSeparators(context.databasePath));
    }
    return QString();
}

} // namespace orvane
