// The pane's actions and its toolbar.
#include "EditorPanePrivate.h"
#include "Icons.h"
#include "IdEditor.h"
#include "TextColours.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>

#include <iterator>

namespace orvane {

using namespace editor;

namespace {

// One row of the command table. creaAzioni makes one QAction from each row and files it under its
// id, the key by which the toolbar and impostaStatoBarra find it again.
struct Comando
{
    int id;
    // The & marks the mnemonic letter. What follows the tab is only shown in the menu's shortcut
    // column; it binds no key.
    const char* testo;   // as in the menus
    const char* tooltip; // as on the toolbar
    bool spuntabile;
};

// Every command with a picture or a menu item of the pane. The texts hold non-ASCII
// letters only as UTF-8.
constexpr Comando comandi[] = {
    {CmdNuovo, "&Nuovo", "Nuovo", false},
    {CmdApri, "&Apri...", "Apri...", false},
    {CmdSalva, "&Salva", "Salva", false},
    {CmdStampa, "Stam&pa", "Stampa", false},
    {CmdTaglia, "&Taglia \tSHIFT+CANC", "Taglia", false},
    {CmdCopia, "&Copia \tCTRL+INS", "Copia", false},
    {CmdIncolla, "&Incolla \tSHIFT+INS", "Incolla", false},
    {CmdCarattere, "C&arattere...", "Tipo di carattere", false},
    {CmdMenuColori, "Co&lore", "Colore carattere", false},
    {CmdGrassetto, "&Grassetto \tCTRL+G", "Carattere grassetto  (CTRL+G)", true},
    {CmdCorsivo, "&Corsivo \tCTRL+I", "Carattere corsivo  (CTRL+I)", true},
    {CmdSottolineato, "&Sottolineato \tCTRL+S", "Carattere sottolineato  (CTRL+S)", true},
    {CmdApice, "Ap&ice \tCTRL+U", "Apice  (CTRL+U)", true},
    {CmdPedice, "Pe&dice \tCTRL+D", "Pedice  (CTRL+D)", true},
    {CmdAllineaSinistra, "Allinea a sinistra", "Allinea a sinistra", true},
    {CmdAllineaCentro, "Allinea al centro", "Allinea al centro", true},
    {CmdAllineaDestra, "Allinea a destra", "Allinea a destra", true},
    {CmdACapoAutomatico, "A capo a&utomatico", "A capo automatico", true},
    {CmdElencoPuntato, "&Elenco puntato", "Elenco puntato", true},
    {CmdAiuto, "&Help...", "Aiuto...", false},
    {CmdInformazioni, "&Informazioni su...", "Informazioni...", false},
};

// The Formato menus' alignment items.
struct VoceMenu
{
    int id;
    const char* testo;
};
// These repeat ids of the table above with shorter texts, so their actions need a map of their
// own.
constexpr VoceMenu allineamentiMenu[] = {
    {CmdAllineaSinistra, "&Sinistra"},
    {CmdAllineaCentro, "&Centrato"},
    {CmdAllineaDestra, "&Destra"},
};

// The toolbar, left to right; 0 is a separator.
constexpr int pulsanti[] = {
    CmdNuovo,
    CmdApri,
    CmdSalva,
    CmdStampa,
    0,
    CmdTaglia,
    CmdCopia,
    CmdIncolla,
    0,
    CmdCarattere,
    CmdMenuColori,
    0,
    CmdGrassetto,
    CmdCorsivo,
    CmdSottolineato,
    0,
    CmdApice,
    CmdPedice,
    0,
    CmdAllineaSinistra,
    CmdAllineaCentro,
    CmdAllineaDestra,
    CmdACapoAutomatico,
    0,
    CmdElencoPuntato,
    0,
    CmdAiuto,
    CmdInformazioni,
};
// 21 commands and 7 separators; a button added or removed must change this count too.
static_assert(std::size(pulsanti) == 28);

} // namespace

// Fills the maps that CreaBarraStrumenti reads, so it has to run first: the lookups by fixed id
// there use the action without a null check.
void EditorPane::creaAzioni()
{
    for (const Comando& comando : comandi) {
        const int id = comando.id;
        auto* azione = new QAction(IconaComando(id), QString::fromUtf8(comando.testo), this);
        azione->setObjectName(QString::number(id));
        // Set explicitly, since Qt would otherwise derive the tooltip from the menu text.
        azione->setToolTip(QString::fromUtf8(comando.tooltip));
        azione->setCheckable(comando.spuntabile);
        // Format commands are carried out by the pane itself; the others leave as a signal for
        // whoever is connected. Both hang on triggered, which setChecked does not emit, so setting
        // a check mark from code runs no command.
        if (ComandoFormato(id))
            connect(azione, &QAction::triggered, this, [this, id] { EseguiComandoFormato(id); });
        else
            connect(azione, &QAction::triggered, this, [this, id] { Q_EMIT comandoRichiesto(id); });
        d->azioni.insert(id, azione);
    }
    d->azioni.value(CmdACapoAutomatico)->setChecked(d->wordWrapOn);

    // Exclusive: checking one alignment unchecks the one before it.
    d->gruppoAllineamento = new QActionGroup(this);
    d->gruppoAllineamento->setExclusive(true);
    for (int id : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra})
        d->gruppoAllineamento->addAction(d->azioni.value(id));
    d->azioni.value(CmdAllineaSinistra)->setChecked(true);

    // Stored in azioniMenu, because inserting them into azioni under the same ids would replace
    // the toolbar's actions. They run the same command but are outside the exclusive group.
    for (const VoceMenu& voce : allineamentiMenu) {
        const int id = voce.id;
        auto* azione = new QAction(QString::fromUtf8(voce.testo), this);
        azione->setObjectName(QString::number(id));
        azione->setCheckable(true);
        connect(azione, &QAction::triggered, this, [this, id] { EseguiComandoFormato(id); });
        d->azioniMenu.insert(id, azione);
    }

    d->gruppoColori = new QActionGroup(this);
    d->gruppoColori->setExclusive(true);
    // Relies on consecutive ids: CmdPrimoColore + 0 to + 15 are the table colours and
    // CmdAutomatico comes right after, so the loop makes 17 actions.
    for (int id = CmdPrimoColore; id <= CmdAutomatico; ++id) {
        auto* azione = new QAction(IconaColore(id), EtichettaColore(id), this);
        azione->setObjectName(QString::number(id));
        azione->setCheckable(true);
        d->gruppoColori->addAction(azione);
        connect(azione, &QAction::triggered, this, [this, id] { EseguiComandoFormato(id); });
        d->azioni.insert(id, azione);
    }
    d->azioni.value(CmdAutomatico)->setChecked(true);
}

// The main window owns the bar, while the actions on it stay children of the pane; d->barra only
// remembers the bar.
QToolBar* EditorPane::CreaBarraStrumenti(QWidget* mainWindow)
{
    auto* barra = new QToolBar(mainWindow);
    barra->setObjectName(QString::number(IdBarraStrumenti));
    barra->setWindowTitle(QStringLiteral("Barra degli strumenti"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : pulsanti) {
        if (id == 0)
            barra->addSeparator();
        else
            barra->addAction(d->azioni.value(id));
    }
    // Takes the flag's present value, as creaAzioni read it earlier.
    d->azioni.value(CmdACapoAutomatico)->setChecked(d->wordWrapOn);
    d->barra = barra;
    return barra;
}

// Shows a state on the action without running its command. An id that has no action is ignored.
void EditorPane::impostaStatoBarra(int id, bool attivo)
{
    if (QAction* azione = d->azioni.value(id, nullptr))
        azione->setChecked(attivo);
}

} // namespace orvane
