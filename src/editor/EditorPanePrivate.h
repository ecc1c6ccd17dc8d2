#pragma once

#include "EditorPane.h"

#include <QHash>
#include <QPageLayout>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QActionGroup;

namespace orvane {

// What the pane's parts share. Actions are children of the pane, so they live as
// long as it does and the toolbar and menus only borrow them.
struct EditorPane::Private
{
    explicit Private(AppContext& c) : context(c) {}

    AppContext& context;
    bool wordWrapOn = true;

    // What ImpostaEditor sets up, given again to every emptied document.
    QTextCharFormat formatoIniziale;
    QTextBlockFormat paragrafoIniziale;

    QHash<int, QAction*> azioni;     // toolbar and Formato commands by id
    QHash<int, QAction*> azioniMenu; // the Formato menus' own alignment items
    QActionGroup* gruppoAllineamento = nullptr;
    QActionGroup* gruppoColori = nullptr;
    QPointer<QToolBar> barra;

    // The page layout chosen with ImpostaStampante, by printer name, for later jobs.
    QHash<QString, QPageLayout> impostazioniStampante;

    // Opens the help above one of the pane's windows (impostaGuida).
    EditorPane::GuidaFinestra apriGuida;

    // Numbers the pictures pasted in this run, so every one gets a name of its own.
    int immaginiIncollate = 0;
};

} // namespace orvane
