/*
 * Keeps one process-wide context in a function-local static and fills it in two independent steps,
 * names and paths.
 */
#include "AppContext.h"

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
    const qsizetype slash = programFile.lastIndexOf(QLatin1Char('/'));
    // For /opt/orvane/bin/app the last slash is at index 15, so the folder is /opt/orvane/bin,
    // without a trailing slash.
    context.programFolder = slash >= 0 ? programFile.left(slash) : QString();
    const QString& folder = context.programFolder;
    context.databasePath = folder + QStringLiteral("/orvanedb.db");
    context.settingsPath = folder + QStringLiteral("/orvanedb.ini");
    context.reportStem = folder + QStringLiteral("/_emplate");
    context.helpPath = folder + QStringLiteral("/orvane.qhc");
}

} // namespace orvane
