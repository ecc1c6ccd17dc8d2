#include "Traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvane {

namespace {

// One of Qt's own catalogues, once: the translator is a child of the application, named
// after its catalogue, so it lives exactly as long and a second call finds it.
void CaricaCatalogo(QCoreApplication& app, const QString& catalogo)
{
    if (app.findChild<QTranslator*>(catalogo, Qt::FindDirectChildrenOnly))
        return;
    auto* traduttore = new QTranslator(&app);
    traduttore->setObjectName(catalogo);
    if (!traduttore->load(catalogo, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return;
    }
    app.installTranslator(traduttore);
}

} // namespace

void CaricaTraduzioneItaliana(QCoreApplication& app)
{
    CaricaCatalogo(app, QStringLiteral("qtbase_it"));
    CaricaCatalogo(app, QStringLiteral("qt_help_it"));
}

} // namespace orvane
