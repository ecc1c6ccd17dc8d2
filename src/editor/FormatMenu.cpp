// The Formato menus: the menu bar's, the popup over the editor and the colour popup.
#include "CharFormat.h"
#include "EditorPanePrivate.h"
#include "Icons.h"
#include "IdEditor.h"
#include "TextColours.h"

#include <QAction>
#include <QMenu>

namespace orvane {

using namespace editor;

namespace {

// Object names, not titles: PreparaMenuFormato finds the colour menu by this one, whatever its
// visible text says.
const QString nomeSottomenuColore = QStringLiteral("Colore");
const QString nomeSottomenuParagrafo = QStringLiteral("Paragrafo");

// Adds the entries in id order, which segnaColore relies on: 32782 stands at position 0 and
// CmdAutomatico, 32798, at position 16. Nothing else may be put before them in that menu.
void aggiungiColori(QMenu* menu, const QHash<int, QAction*>& azioni)
{
    for (int id = CmdPrimoColore; id <= CmdAutomatico; ++id)
        menu->addAction(azioni.value(id));
}

// The Formato items from "C&arattere..." on; the popup puts cut, copy and paste
// before them.
void riempiMenuFormato(QMenu* menu, const QHash<int, QAction*>& azioni,
                       const QHash<int, QAction*>& azioniMenu, bool conAppunti)
{
    if (conAppunti) {
        menu->addAction(azioni.value(CmdTaglia));
        menu->addAction(azioni.value(CmdCopia));
        menu->addAction(azioni.value(CmdIncolla));
        menu->addSeparator();
    }
    menu->addAction(azioni.value(CmdCarattere));
    QMenu* colore = menu->addMenu(QStringLiteral("Co&lore"));
    colore->setObjectName(nomeSottomenuColore);
    aggiungiColori(colore, azioni);
    menu->addSeparator();
    menu->addAction(azioni.value(CmdGrassetto));
    menu->addAction(azioni.value(CmdCorsivo));
    menu->addAction(azioni.value(CmdSottolineato));
    menu->addSeparator();
    menu->addAction(azioni.value(CmdApice));
    menu->addAction(azioni.value(CmdPedice));
    menu->addSeparator();
    QMenu* paragrafo = menu->addMenu(QStringLiteral("Paragra&fo"));
    paragrafo->setObjectName(nomeSottomenuParagrafo);
    // The alignment entries come from `azioniMenu`, apart from the toolbar's actions, so their
    // check marks have to be copied over before the menu is shown.
    for (int id : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra})
        paragrafo->addAction(azioniMenu.value(id));
    menu->addAction(azioni.value(CmdACapoAutomatico));
    menu->addSeparator();
    menu->addAction(azioni.value(CmdElencoPuntato));
}

// A position outside the menu, such as a negative one, marks nothing.
void segnaColore(QMenu* menu, int posizione)
{
    const QList<QAction*> voci = menu->actions();
    if (posizione >= 0 && posizione < voci.size())
        voci.at(posizione)->setChecked(true);
}

} // namespace

// The menu lives on between uses, so its check marks are refreshed each time it is about to show.
QMenu* EditorPane::CreaMenuFormato(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("&Formato"), parent);
    menu->setObjectName(QStringLiteral("Formato"));
    riempiMenuFormato(menu, d->azioni, d->azioniMenu, false);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { PreparaMenuFormato(menu); });
    return menu;
}

// A null `menu` still updates the wrap and alignment marks and skips just the colour.
void EditorPane::PreparaMenuFormato(QMenu* menu)
{
    d->azioni.value(CmdACapoAutomatico)->setChecked(d->wordWrapOn);
    for (int id : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra})
        d->azioniMenu.value(id)->setChecked(d->azioni.value(id)->isChecked());
    if (!menu)
        return;
    // findChild searches descendants only, so the colour popup, which is itself the colour menu,
    // is recognised by its own name first.
    QMenu* colore =
        menu->objectName() == nomeSottomenuColore ? menu : menu->findChild<QMenu*>(nomeSottomenuColore);
    if (colore)
        segnaColore(colore, PosizioneColore(Colore(FormatoPrimoCarattere(textCursor()))));
}

// exec() blocks until the popup closes, so it can live on the stack. addAction() does not take
// ownership, so the shared actions outlive it. The marks are set by a direct call because this
// popup has no aboutToShow connection.
void EditorPane::MostraMenuFormato(const QPoint& posizioneGlobale)
{
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("FORMATO"));
    riempiMenuFormato(&popup, d->azioni, d->azioniMenu, true);
    PreparaMenuFormato(&popup);
    popup.exec(posizioneGlobale);
}

void EditorPane::MostraMenuColori(const QPoint& posizioneGlobale)
{
    QMenu popup(this);
    // The submenu's name makes PreparaMenuFormato treat this popup as the colour menu and tick the
    // current colour.
    popup.setObjectName(nomeSottomenuColore);
    aggiungiColori(&popup, d->azioni);
    PreparaMenuFormato(&popup);
    popup.exec(posizioneGlobale);
}

void EditorPane::ImpostaBitmapMenu(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    for (int id : {CmdNuovo, CmdApri, CmdSalva, CmdStampa, CmdCopia, CmdIncolla, CmdTaglia, CmdInformazioni,
                   CmdAiuto}) {
        // Actions are matched by object name, the id in decimal. The search goes through the whole
        // window, and every action bearing that name gets the icon.
        const QList<QAction*> trovate = mainWindow->findChildren<QAction*>(QString::number(id));
        for (QAction* azione : trovate)
            azione->setIcon(IconaComando(id));
    }
}

} // namespace orvane
