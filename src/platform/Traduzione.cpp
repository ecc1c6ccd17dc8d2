#include "Traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvane {

void CaricaTraduzioneItaliana(QCoreApplication& app)
{
    // The translator is a child of the application, so it lives exactly as long.
    if (app.findChild<QTranslator*>(QStringLiteral("qtbase_it"), Qt::FindDirectChildrenOnly))
        return;
    auto* traduttore = new QTranslator(&app);
    traduttore->setObjectName(QStringLiteral("qtbase_it"));
    if (!traduttore->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return;
    }
    app.installTranslator(traduttore);
}

} // namespace orvane
