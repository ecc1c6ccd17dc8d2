/*
 * Shows collections, their assessments and earlier versions as a tree whose branches are read from
 * the database when expanded and dropped when collapsed. An item carries its type and id, and
 * these decide what it shows and which commands it has. Commands from the actions, their shortcut
 * keys and the context menu meet in eseguiComando, which checks them against the menu CreaMenuVoce
 * builds for the item. A refresh through AggiornaRamo deletes the items below the branch, so code
 * that continues after one must work from ids or from the branch itself, not from an old child
 * pointer.
 */
#include "AlberoRaccolte.h"

#include "AppContext.h"
#include "CaricaValutazione.h"
#include "DialogoDatiRaccolta.h"
#include "DialogoMisure.h"
#include "DialogoNome.h"
#include "DialogoSceltaRaccolta.h"
#include "DuplicaValutazione.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "Revisioni.h"
#include "TreeImages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace orvane {

namespace {

// An id has a meaning only together with its type: 1 is the "Raccolte" root under Radice, but a
// database row under Raccolta. Id 0 marks the entries that create something new.
constexpr int RuoloTipo = Qt::UserRole;
constexpr int RuoloId = Qt::UserRole + 1;

QTreeWidgetItem* creaVoce(const QString& etichetta, int tipo, int id, int icona, int iconaSelezionata,
                          bool haFigli)
{
    auto* voce = new QTreeWidgetItem(QStringList{etichetta});
    voce->setData(0, RuoloTipo, tipo);
    voce->setData(0, RuoloId, id);
    voce->setIcon(0, IconaVoce(icona, iconaSelezionata));
    // An item that may have children shows its expand button before they are read.
    voce->setChildIndicatorPolicy(haFigli ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return voce;
}

// takeChildren hands over ownership, so the items have to be deleted here. Pointers to them or to
// their descendants are invalid afterwards.
void scartaFigli(QTreeWidgetItem* voce)
{
    const QList<QTreeWidgetItem*> figli = voce->takeChildren();
    qDeleteAll(figli);
}

// The "new" entries, with id 0, and the types not listed here have no menu, and through
// eseguiComando no commands either.
bool haMenu(const DatiVoce& dati)
{
    return dati.id != 0 && (dati.tipo == TipoVoce::Raccolta || dati.tipo == TipoVoce::Valutazione ||
                            dati.tipo == TipoVoce::VersionePrecedente);
}

// The singular text is used as it stands, without a number; the plural one has its %1 replaced, so
// 3 with "le sue %1 misure" gives "le sue 3 misure".
QString quante(int n, const char* una, const char* molte)
{
    return n == 1 ? QString::fromUtf8(una) : QString::fromUtf8(molte).arg(n);
}

} // namespace

// The label stands alone when nothing else would be deleted. A collection with 2 assessments and 3
// measures adds "Insieme alla raccolta saranno eliminate anche le sue 2 valutazioni, con le loro 3
// misure di miglioramento."; with a single assessment the measures take "la sua" or "le sue"
// instead.
QString TestoConfermaEliminazione(const QString& etichetta, int tipo, const DaEliminare& con)
{
    QString insieme;
    if (tipo == TipoVoce::Raccolta && con.valutazioni > 0) {
        // The verb agrees with what goes first: "sarà eliminata ... la sua valutazione".
        insieme = QStringLiteral("Insieme alla raccolta ") +
                  quante(con.valutazioni, "sarà eliminata anche la sua valutazione",
                         "saranno eliminate anche le sue %1 valutazioni");
        if (con.misure > 0)
            insieme += QStringLiteral(", con ") + (con.valutazioni == 1
                                                       ? quante(con.misure, "la sua misura di miglioramento",
                                                                "le sue %1 misure di miglioramento")
                                                       : quante(con.misure, "1 misura di miglioramento",
                                                                "le loro %1 misure di miglioramento"));
    } else if (tipo == TipoVoce::Valutazione && con.misure > 0) {
        insieme = QStringLiteral("Insieme alla valutazione ") +
                  quante(con.misure, "sarà eliminata anche la sua misura di miglioramento",
                         "saranno eliminate anche le sue %1 misure di miglioramento");
    }
    return insieme.isEmpty() ? etichetta : etichetta + QStringLiteral("\n\n") + insieme + QLatin1Char('.');
}

DatiVoce DatiDellaVoce(const QTreeWidgetItem* voce)
{
    if (!voce)
        return {};
    return {voce->data(0, RuoloTipo).toInt(), voce->data(0, RuoloId).toInt()};
}

AlberoRaccolte::AlberoRaccolte(AppContext& context, AzioniAlbero azioni, QWidget* parent)
    : QTreeWidget(parent), m_context(context), m_azioni(std::move(azioni))
{
    setObjectName(QString::number(ids::Albero));
    setAccessibleName(QStringLiteral("Tree View"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // Labels are shown whole; a long one makes the tree scroll sideways.
    setTextElideMode(Qt::ElideNone);
    // Both settings are needed for the sideways scrolling: a stretched last section would be
    // fitted to the view instead of growing with the widest label.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // These connections must come before creaComandi, which connects aggiornaComandi to the same
    // signals. Qt calls slots in the order of connection, so the children are loaded or dropped
    // before the commands are worked out from their count.
    connect(this, &QTreeWidget::itemExpanded, this, &AlberoRaccolte::espandi);
    connect(this, &QTreeWidget::itemCollapsed, this, &AlberoRaccolte::comprimi);
    creaComandi();
}

// Makes one lasting action per command, kept in `m_comandi` so that aggiornaComandi can enable or
// disable it. The row with a null text becomes a separator.
void AlberoRaccolte::creaComandi()
{
    const struct
    {
        int id;
        const char* testo;
        QKeySequence tasto;
    } comandi[] = {
        {ids::Visualizza, "&Visualizza", {}},
        {ids::Duplica, "&Duplica", {}},
        {ids::DuplicaIn, "Duplica &in...", {}},
        {ids::MisureMiglioramento, "&Misure di miglioramento...", {}},
        {0, nullptr, {}},
        {ids::Elimina, "&Elimina", QKeySequence(Qt::Key_Delete)},
        {ids::Rinomina, "&Rinomina", QKeySequence(Qt::Key_F2)},
        {ids::DatiRaccolta, "Dati dell'unità &produttiva...", {}},
    };
    for (const auto& c : comandi) {
        auto* azione = new QAction(this);
        if (!c.testo) {
            azione->setSeparator(true);
        } else {
            azione->setText(QString::fromUtf8(c.testo));
            // The object name carries the command id as a number; aggiornaComandi reads it back to
            // find the action's state.
            azione->setObjectName(QString::number(c.id));
            azione->setShortcut(c.tasto);
            // Canc and F2 belong to the tree: in the editor they edit the text.
            azione->setShortcutContext(Qt::WidgetShortcut);
            const int id = c.id;
            // The id is captured by value because the loop variable is gone when the action fires,
            // and the selected item is looked up at that moment.
            connect(azione, &QAction::triggered, this, [this, id] { eseguiComando(id, voceScelta()); });
        }
        // The shortcut works because the action belongs to the tree widget: with a widget context
        // it responds while the tree has the focus.
        addAction(azione);
        m_comandi.append(azione);
    }
    // Expanding and collapsing matter as well as the selection, since Visualizza on a collection
    // depends on its being open and on how many children it shows.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &AlberoRaccolte::aggiornaComandi);
    connect(this, &QTreeWidget::itemExpanded, this, &AlberoRaccolte::aggiornaComandi);
    connect(this, &QTreeWidget::itemCollapsed, this, &AlberoRaccolte::aggiornaComandi);
    aggiornaComandi();
}

QTreeWidgetItem* AlberoRaccolte::voceScelta() const
{
    const QList<QTreeWidgetItem*> selezionate = selectedItems();
    return selezionate.isEmpty() ? nullptr : selezionate.constFirst();
}

// With nothing selected, or an item that has no menu, the offered list is empty and all the
// commands are disabled.
void AlberoRaccolte::aggiornaComandi()
{
    const QList<std::pair<int, bool>> offerti = ComandiDellaVoce(voceScelta());
    for (QAction* azione : std::as_const(m_comandi)) {
        if (azione->isSeparator())
            continue;
        const int id = azione->objectName().toInt();
        const auto trovato = std::find_if(offerti.begin(), offerti.end(),
                                          [id](const std::pair<int, bool>& c) { return c.first == id; });
        azione->setEnabled(trovato != offerti.end() && trovato->second);
    }
}

AlberoRaccolte::~AlberoRaccolte() = default;

// The two roots share a type and differ by id: 0 creates a collection when opened, 1 is the branch
// that espandi fills. The second asks for an expand button, as its children are not read yet.
void AlberoRaccolte::InserisciRadici()
{
    addTopLevelItem(creaVoce(QStringLiteral("Nuova Raccolta"), TipoVoce::Radice, 0, immagine::PaginaVuota,
                             immagine::PaginaVuota, false));
    addTopLevelItem(creaVoce(QStringLiteral("Raccolte"), TipoVoce::Radice, 1, immagine::FiguraVerde,
                             immagine::FiguraVerde, true));
}

void AlberoRaccolte::aggiungi(QTreeWidgetItem* ramo, const QList<VoceAlbero>& voci)
{
    QList<QTreeWidgetItem*> nuove;
    nuove.reserve(voci.size());
    for (const VoceAlbero& v : voci)
        nuove.append(creaVoce(v.etichetta, v.tipo, v.id, v.icona, v.iconaSelezionata, v.haFigli));
    ramo->addChildren(nuove);
}

// Runs on itemExpanded, whether the user opened the branch or AggiornaRamo did, and fills it again
// from the database. The database errors go through `segnala`, which is tied to the tree's window.
void AlberoRaccolte::espandi(QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    const Segnalatore segnala = segnalatoreFinestra(window());
    const QString& db = m_context.databasePath;
    // A branch holds only what the store gives now.
    scartaFigli(voce);
    switch (dati.tipo) {
    case TipoVoce::Radice:
        if (dati.id == 1)
            aggiungi(voce, ElencaRaccolte(segnala, db).voci);
        break;
    case TipoVoce::Raccolta: {
        // "Nuova Valutazione" first, even in an empty collection, but not over a listing that failed.
        const ElencoVoci valutazioni = ElencaQuestionari(segnala, db, dati.id);
        if (valutazioni.esito != 0)
            break;
        voce->addChild(creaVoce(QStringLiteral("Nuova Valutazione"), TipoVoce::Valutazione, 0,
                                immagine::PaginaVuota, immagine::PaginaVuota, false));
        aggiungi(voce, valutazioni.voci);
        break;
    }
    case TipoVoce::Valutazione:
        // The "Nuova Valutazione" entry has this type too, but id 0 and nothing stored to list.
        if (dati.id != 0) {
            aggiungi(voce, EspandiQuestionario(segnala, db, dati.id).voci);
            // Its earlier versions, read-only, after its detail lines.
            aggiungi(voce, ElencaVersioniPrecedenti(segnala, db, dati.id).voci);
        }
        break;
    default:
        break;
    }
}

// Dropping the children makes the next expansion read the database again. The expand button
// remains although the item is now childless, because creaVoce gave it the ShowIndicator policy.
void AlberoRaccolte::comprimi(QTreeWidgetItem* voce)
{
    const int tipo = DatiDellaVoce(voce).tipo;
    if (tipo == TipoVoce::Radice || tipo == TipoVoce::Raccolta || tipo == TipoVoce::Valutazione)
        scartaFigli(voce);
}

// Reloads a branch by closing and reopening it. An open item emits no itemExpanded, so it has to
// be collapsed first; one that was already closed emits no itemCollapsed, so its children are
// dropped explicitly. The branch stays valid while the items below it do not. A null branch is
// accepted, which lets callers pass the result of a search directly.
void AlberoRaccolte::AggiornaRamo(QTreeWidgetItem* voce)
{
    if (!voce)
        return;
    collapseItem(voce);
    scartaFigli(voce);
    expandItem(voce);
}

// Tells whether a point of the viewport lies on the visible icon or text of a row, not on the
// blank space beside them. It describes the row to the style and takes the areas the style answers
// with, so the test follows the style in use.
bool AlberoRaccolte::suIconaOEtichetta(const QPoint& posizione) const
{
    const QModelIndex indice = indexAt(posizione);
    if (!indice.isValid())
        return false;
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    opzione.rect = visualRect(indice);
    opzione.index = indice;
    opzione.text = indice.data(Qt::DisplayRole).toString();
    opzione.icon = indice.data(Qt::DecorationRole).value<QIcon>();
    // The style gives room to the text and the icon according to these flags, so setting the
    // fields alone would not be enough.
    opzione.features |= QStyleOptionViewItem::HasDisplay;
    if (!opzione.icon.isNull())
        opzione.features |= QStyleOptionViewItem::HasDecoration;
    opzione.decorationSize = iconSize();

    const QRect icona = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opzione, this);
    QRect testo = style()->subElementRect(QStyle::SE_ItemViewItemText, &opzione, this);
    // The text area runs to the end of the row; the label ends with its text.
    const int margine = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a frame margin of 2, `margine` is 3 and a text 80 pixels wide gives a label of 86, or
    // less where the row itself is narrower.
    testo.setWidth(qMin(testo.width(), opzione.fontMetrics.horizontalAdvance(opzione.text) + 2 * margine));
    return (opzione.features & QStyleOptionViewItem::HasDecoration && icona.contains(posizione)) ||
           testo.contains(posizione);
}

// Serves Enter and the left double click, and acts on the selected item in both cases. The
// position is tested for the double click alone, which must hit the icon or the label.
void AlberoRaccolte::ApriVoce(bool doppioClic, const QPoint& posizione)
{
    QTreeWidgetItem* voce = voceScelta();
    if (!voce)
        return;
    if (doppioClic && !suIconaOEtichetta(posizione))
        return;

    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.tipo == TipoVoce::Valutazione) {
        QTreeWidgetItem* raccolta = voce->parent();
        if (!raccolta)
            return;
        // An id of 0 in `dati` stands for a new assessment, so this one call serves both the
        // "Nuova Valutazione" entry and a stored assessment; the parent supplies the collection.
        if (m_azioni.compilaValutazione)
            m_azioni.compilaValutazione(window(), DatiDellaVoce(raccolta), dati);
        // The refresh deletes `voce` along with its siblings, and `raccolta` is the branch that
        // survives it, so the function returns without touching `voce` again.
        AggiornaRamo(raccolta);
        return;
    }
    if (dati.tipo == TipoVoce::Radice && dati.id == 0)
        creaRaccolta(doppioClic);
}

void AlberoRaccolte::creaRaccolta(bool doppioClic)
{
    QString nome;
    const bool confermato = DialogoNomeRaccolta(window(), nome) == 1;
    if (confermato) {
        // The tick count is read just before the time, as the rows always had it.
        const qint32 tick = TickMillisecondi();
        const QString generato = NomeRaccoltaCompilata(AdessoUtc());
        CreaNuovaRaccolta(segnalatoreFinestra(window()), m_context.databasePath, generato, tick, nome);
    }
    // After a cancelled dialog a double click still refreshes the list, while Enter leaves it as
    // it is. The result of the insertion is not consulted: the refresh shows what the database
    // holds.
    if (confermato || doppioClic)
        AggiornaRamo(voceRaccolte());
}

// Decides which commands a type of item has. ComandiDellaVoce reads its answer from this menu, so
// a command added or greyed here changes the context menu, the tree's actions and the check in
// eseguiComando together. A new command also needs its case in eseguiComando.
std::unique_ptr<QMenu> AlberoRaccolte::CreaMenuVoce(int tipo, bool espansa, int figli, QWidget* finestra)
{
    auto menu = std::make_unique<QMenu>(finestra);
    menu->setObjectName(QStringLiteral("FLOATPOPUP"));
    QAction* visualizza = menu->addAction(QStringLiteral("Visualizza"));
    visualizza->setObjectName(QString::number(ids::Visualizza));
    // An earlier version is read-only: its report only.
    if (tipo == TipoVoce::VersionePrecedente)
        return menu;
    if (tipo == TipoVoce::Valutazione) {
        menu->addAction(QStringLiteral("Duplica"))->setObjectName(QString::number(ids::Duplica));
        menu->addAction(QStringLiteral("Duplica in..."))->setObjectName(QString::number(ids::DuplicaIn));
        menu->addAction(QStringLiteral("Misure di miglioramento..."))
            ->setObjectName(QString::number(ids::MisureMiglioramento));
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Elimina"))->setObjectName(QString::number(ids::Elimina));
    // A closed collection has dropped its children, so its count tells nothing about what is
    // stored; that is why being expanded is required along with the count.
    if (tipo == TipoVoce::Raccolta) {
        menu->addAction(QStringLiteral("Rinomina"))->setObjectName(QString::number(ids::Rinomina));
        menu->addAction(QStringLiteral("Dati dell'unità produttiva..."))
            ->setObjectName(QString::number(ids::DatiRaccolta));
        // "Nuova Valutazione" is always the first child: a report needs a second one.
        visualizza->setEnabled(espansa && figli >= 2);
    }
    return menu;
}

// Builds the item's menu without showing it and copies out ids and enabled states. The menu is
// destroyed on return, and the list, made of plain values, does not depend on it.
QList<std::pair<int, bool>> AlberoRaccolte::ComandiDellaVoce(const QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (!voce || !haMenu(dati))
        return {};
    const std::unique_ptr<QMenu> menu =
        CreaMenuVoce(dati.tipo, voce->isExpanded(), voce->childCount(), nullptr);
    QList<std::pair<int, bool>> comandi;
    const QList<QAction*> azioni = menu->actions();
    for (const QAction* azione : azioni) {
        if (!azione->isSeparator())
            comandi.append({azione->objectName().toInt(), azione->isEnabled()});
    }
    return comandi;
}

// Takes the item under the pointer, which need not be the selected one; the chosen command then
// acts on that item and the selection stays where it was.
void AlberoRaccolte::MenuVoce(const QPoint& posizione)
{
    QTreeWidgetItem* voce = itemAt(posizione);
    if (!voce || !suIconaOEtichetta(posizione))
        return;
    eseguiMenu(voce, viewport()->mapToGlobal(posizione));
}

void AlberoRaccolte::MenuVoceScelta()
{
    QTreeWidgetItem* voce = voceScelta();
    if (!voce)
        return;
    // The scroll comes first because the rectangle read next is relative to the viewport: for a
    // row out of view the menu would open away from it.
    scrollToItem(voce);
    const QRect riga = visualItemRect(voce);
    eseguiMenu(voce, viewport()->mapToGlobal(QPoint(riga.left() + iconSize().width(), riga.bottom())));
}

// The mouse and the keyboard both open the menu here, each with its own point on the screen. exec
// blocks until the menu closes and returns null when it is dismissed, in which case nothing runs.
void AlberoRaccolte::eseguiMenu(QTreeWidgetItem* voce, const QPoint& globale)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (!haMenu(dati))
        return;

    window()->activateWindow();
    const std::unique_ptr<QMenu> menu = CreaMenuVoce(dati.tipo, voce->isExpanded(), voce->childCount(), this);
    QAction* scelta = menu->exec(globale);
    if (scelta)
        eseguiComando(scelta->objectName().toInt(), voce);
}

void AlberoRaccolte::eseguiComando(int id, QTreeWidgetItem* voce)
{
    if (!voce || !haMenu(DatiDellaVoce(voce)))
        return;
    // The menu bar and the keys reach here too: a command the item's menu does not offer,
    // or greys, does nothing.
    const QList<std::pair<int, bool>> offerti = ComandiDellaVoce(voce);
    // A greyed command is listed as {id, false} and a missing one not at all, so looking for {id,
    // true} turns both away. For an earlier version this lets Visualizza through and nothing else.
    if (!offerti.contains(std::pair<int, bool>{id, true}))
        return;
    switch (id) {
    case ids::Visualizza:
        VisualizzaVoce(voce);
        break;
    case ids::MisureMiglioramento:
        ApriMisure(voce);
        break;
    case ids::Elimina:
        EliminaVoce(voce);
        break;
    case ids::Rinomina:
        RinominaVoce(voce);
        break;
    case ids::DatiRaccolta:
        ApriDatiRaccolta(voce);
        break;
    case ids::Duplica:
        DuplicaVoce(voce, false);
        break;
    case ids::DuplicaIn:
        DuplicaVoce(voce, true);
        break;
    default:
        break;
    }
}

void AlberoRaccolte::VisualizzaVoce(QTreeWidgetItem* voce)
{
    if (voce && m_azioni.visualizzaReport)
        m_azioni.visualizzaReport(window(), voce);
}

// Works in a strict order: count what would go, ask, delete from the database, and only then
// remove the item. The branch is not read again, so its other items stay as they are, including
// those that are expanded.
void AlberoRaccolte::EliminaVoce(QTreeWidgetItem* voce)
{
    if (!voce)
        return;
    const DatiVoce dati = DatiDellaVoce(voce);
    // An earlier version goes only with its assessment.
    if (!haMenu(dati) || dati.tipo == TipoVoce::VersionePrecedente || !voce->parent())
        return;
    const Segnalatore segnala = segnalatoreFinestra(window());
    const QString& db = m_context.databasePath;
    const bool raccolta = dati.tipo == TipoVoce::Raccolta;
    // What goes with it is counted first; a database that cannot say has been reported.
    const DaEliminare con = raccolta ? ContaDaEliminareRaccolta(segnala, db, dati.id)
                                     : ContaDaEliminareQuestionario(segnala, db, dati.id);
    if (con.esito != 0)
        return;
    // The box shows the item's label, followed by what goes with it; No and Annulla both leave the
    // database untouched.
    if (MostraMessaggio(window(), TestoConfermaEliminazione(voce->text(0), dati.tipo, con),
                        QStringLiteral("Confermi la cancellazione?"), Pulsanti::SiNoAnnulla,
                        Icona::Nessuna) != Risposta::Si)
        return;
    // All or nothing: after a failure, reported by the store, the item is still there.
    if ((raccolta ? EliminaRaccolta(segnala, db, dati.id) : EliminaQuestionario(segnala, db, dati.id)) != 0)
        return;
    togliVoce(voce);
}

// Needs an item with a parent, which EliminaVoce has checked.
void AlberoRaccolte::togliVoce(QTreeWidgetItem* voce)
{
    QTreeWidgetItem* ramo = voce->parent();
    const int posizione = ramo->indexOfChild(voce);
    // This has to be read before the deletion, after which `voce` no longer exists.
    const bool eraScelta = voce->isSelected() || voce == currentItem();
    delete ramo->takeChild(posizione);
    if (eraScelta) {
        // After the removal the next sibling has moved into the same position. Of three children,
        // removing number 1 selects the former number 2; removing number 2, the last, finds
        // nothing there and selects number 1; removing a sole child selects the branch.
        QTreeWidgetItem* prossima = ramo->child(posizione);
        if (!prossima)
            prossima = posizione > 0 ? ramo->child(posizione - 1) : ramo;
        scegliVoce(prossima);
    }
    // Deleting an item that was not selected changes no selection, yet it can change the commands:
    // a selected open collection that falls from 2 children to 1 must have Visualizza greyed.
    aggiornaComandi();
}

void AlberoRaccolte::scegliVoce(QTreeWidgetItem* voce)
{
    if (!voce)
        return;
    setCurrentItem(voce);
    scrollToItem(voce);
}

void AlberoRaccolte::ApriMisure(QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.tipo != TipoVoce::Valutazione || dati.id == 0)
        return;
    // The risk shown beside each source is computed from the stored assessment. A record the
    // loader left untouched (no row has the id) still holds the impossible class.
    AssessmentData record;
    record.RiskRange = -1;
    const Segnalatore segnala = segnalatoreFinestra(window());
    // A nonzero result ends the command here. A row that is missing gives 0 instead and is
    // recognised below by the class left at -1.
    if (FromRecordToStruct(segnala, m_context.databasePath, record, dati.id) != 0)
        return;
    if (record.RiskRange == -1) {
        MostraMessaggio(window(),
                        QStringLiteral("La valutazione non è più presente nel database: aggiornare l'elenco "
                                       "della raccolta."),
                        QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Avviso);
        // Reading the collection again takes the vanished assessment off the tree. `voce` is
        // deleted by this, so nothing may use it afterwards.
        AggiornaRamo(voce->parent());
        return;
    }
    DialogoMisureMiglioramento(window(), m_context.databasePath, dati.id, record);
}

void AlberoRaccolte::ApriDatiRaccolta(QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.tipo != TipoVoce::Raccolta || dati.id == 0)
        return;
    DialogoDatiUnitaProduttiva(window(), m_context.databasePath, dati.id, voce->text(0));
}

void AlberoRaccolte::RinominaVoce(QTreeWidgetItem* voce)
{
    if (!voce || DatiDellaVoce(voce).tipo != TipoVoce::Raccolta)
        return;
    QString nome;
    if (DialogoNomeRaccolta(window(), nome) != 1)
        return;
    // The branch, the id and the selection state are read now because the refresh below deletes
    // the item they come from.
    QTreeWidgetItem* ramo = voce->parent();
    const int id = DatiDellaVoce(voce).id;
    const bool eraScelta = voce->isSelected();
    RinominaRaccolta(segnalatoreFinestra(window()), m_context.databasePath, id, nome);
    // `voce` goes with the refresh; the renamed collection keeps the selection it had.
    AggiornaRamo(ramo);
    // A collection renamed from the context menu without being selected does not take the
    // selection. The new item is found by id, as the old pointer is gone.
    if (eraScelta)
        scegliVoce(voceRaccolta(id));
}

// Turns an id back into an item after a refresh. It looks at the children the "Raccolte" branch
// has at that moment, so a collapsed branch, or a collection not listed in it, gives null.
QTreeWidgetItem* AlberoRaccolte::voceRaccolta(int idRaccolta) const
{
    QTreeWidgetItem* raccolte = voceRaccolte();
    for (int i = 0; raccolte && i < raccolte->childCount(); ++i) {
        QTreeWidgetItem* figlio = raccolte->child(i);
        if (DatiDellaVoce(figlio) == DatiVoce{TipoVoce::Raccolta, idRaccolta})
            return figlio;
    }
    return nullptr;
}

// Copies a stored assessment into its own collection or into one the user picks, then selects the
// copy. Returns the id of the copy, or 0 when the item is not a stored assessment, the dialog is
// cancelled or the database work fails.
int AlberoRaccolte::DuplicaVoce(QTreeWidgetItem* voce, bool scegliRaccolta)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (!voce || dati.tipo != TipoVoce::Valutazione || dati.id == 0 || !voce->parent())
        return 0;
    const Segnalatore segnala = segnalatoreFinestra(window());
    const QString& db = m_context.databasePath;
    // The assessment's own collection is the target unless the dialog below replaces it.
    int idRaccolta = DatiDellaVoce(voce->parent()).id;
    if (scegliRaccolta) {
        const ElencoVoci raccolte = ElencaRaccolte(segnala, db);
        if (raccolte.esito != 0)
            return 0;
        QList<RaccoltaDaScegliere> scelte;
        for (const VoceAlbero& r : raccolte.voci)
            scelte.append({r.etichetta, r.id});
        // Nothing is proposed: Enter at once must not copy into the assessment's own collection.
        if (DialogoDuplicaIn(window(), scelte, 0, &idRaccolta) != 1)
            return 0;
    }
    int copia = 0;
    if (DuplicaValutazione(segnala, db, dati.id, idRaccolta, &copia) != 0)
        return 0;

    // `voce` goes with the refresh of its branch; only ids are used from here on.
    QTreeWidgetItem* raccolta = voceRaccolta(idRaccolta);
    // The chosen collection came from a fresh listing, so the tree may not show it yet. The list
    // is then read again and searched once more.
    if (!raccolta) {
        AggiornaRamo(voceRaccolte());
        raccolta = voceRaccolta(idRaccolta);
    }
    AggiornaRamo(raccolta);
    // The refresh has put new items under the collection, so the copy is looked up by type and id.
    // If the collection or the copy is not found, no item is chosen here, and the id is still
    // returned.
    for (int i = 0; raccolta && i < raccolta->childCount(); ++i) {
        QTreeWidgetItem* figlio = raccolta->child(i);
        if (DatiDellaVoce(figlio) == DatiVoce{TipoVoce::Valutazione, copia}) {
            scegliVoce(figlio);
            break;
        }
    }
    return copia;
}

void AlberoRaccolte::mousePressEvent(QMouseEvent* evento)
{
    // A right click opens the menu of the item under the pointer and leaves the
    // selection where it was.
    if (evento->button() == Qt::RightButton) {
        evento->accept();
        return;
    }
    QTreeWidget::mousePressEvent(evento);
}

void AlberoRaccolte::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // The double click is the item's action; it never opens or closes the item.
    if (evento->button() == Qt::LeftButton) {
        evento->accept();
        // The event position is in viewport coordinates, which is what suIconaOEtichetta expects.
        ApriVoce(true, evento->position().toPoint());
        return;
    }
    // Double clicks of the other buttons are consumed as well, so the base class does not act on
    // them.
    evento->accept();
}

void AlberoRaccolte::keyPressEvent(QKeyEvent* evento)
{
    // Enter of the main keys and of the number pad both open the selected item, with no position
    // to test.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        ApriVoce(false);
        return;
    }
    // F10 counts with Shift as its sole modifier; other combinations go on to the base class, as
    // do the arrow keys that move through the tree.
    if (evento->key() == Qt::Key_Menu ||
        (evento->key() == Qt::Key_F10 && evento->modifiers() == Qt::ShiftModifier)) {
        evento->accept();
        MenuVoceScelta();
        return;
    }
    QTreeWidget::keyPressEvent(evento);
}

void AlberoRaccolte::contextMenuEvent(QContextMenuEvent* evento)
{
    evento->accept();
    // A menu asked for with the mouse belongs to the item under the pointer; otherwise there is no
    // meaningful pointer position, so the selected item is used.
    if (evento->reason() == QContextMenuEvent::Mouse)
        MenuVoce(evento->pos());
    else
        MenuVoceScelta();
}

} // namespace orvane
