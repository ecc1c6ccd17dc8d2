/*
 * Adds the help viewer's Italian texts to those installed by CaricaTraduzioneItaliana.
 */
#include "Translations.h"

#include "Traduzione.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvane {

void CaricaTraduzioni(QApplication& app)
{
    CaricaTraduzioneItaliana(app);
    // The object name marks a loaded translator, so a repeated call installs no second one; after
    // a failed load nothing remains and the next call tries again.
    if (app.findChild<QTranslator*>(QStringLiteral("qt_help_it"), Qt::FindDirectChildrenOnly))
        return;
    auto* guida = new QTranslator(&app);
    guida->setObjectName(QStringLiteral("qt_help_it"));
    if (guida->load(QStringLiteral("qt_help_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(guida);
    else
        delete guida;
}

} // namespace orvane
