#include "AlberoRaccolte.h"

#include "AppContext.h"
#include "CaricaValutazione.h"
#include "DialogoMisure.h"
#include "DialogoNome.h"
#include "DialogoSceltaRaccolta.h"
#include "DuplicaValutazione.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "TreeImages.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace orvane {

namespace {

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

void scartaFigli(QTreeWidgetItem* voce)
{
    const QList<QTreeWidgetItem*> figli = voce->takeChildren();
    qDeleteAll(figli);
}

} // namespace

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
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(this, &QTreeWidget::itemExpanded, this, &AlberoRaccolte::espandi);
    connect(this, &QTreeWidget::itemCollapsed, this, &AlberoRaccolte::comprimi);
}

AlberoRaccolte::~AlberoRaccolte() = default;

void AlberoRaccolte::InserisciRadici()
{
    addTopLevelItem(creaVoce(QStringLiteral("Nuova Raccolta"), 0, 0, immagine::PaginaVuota,
                             immagine::PaginaVuota, false));
    addTopLevelItem(
        creaVoce(QStringLiteral("Raccolte"), 0, 1, immagine::FiguraVerde, immagine::FiguraVerde, true));
}

void AlberoRaccolte::aggiungi(QTreeWidgetItem* ramo, const QList<VoceAlbero>& voci)
{
    QList<QTreeWidgetItem*> nuove;
    nuove.reserve(voci.size());
    for (const VoceAlbero& v : voci)
        nuove.append(creaVoce(v.etichetta, v.tipo, v.id, v.icona, v.iconaSelezionata, v.haFigli));
    ramo->addChildren(nuove);
}

void AlberoRaccolte::espandi(QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    const Segnalatore segnala = segnalatoreFinestra(window());
    const QString& db = m_context.databasePath;
    // A branch holds only what the store gives now.
    scartaFigli(voce);
    switch (dati.tipo) {
    case 0:
        if (dati.id == 1)
            aggiungi(voce, ElencaRaccolte(segnala, db).voci);
        break;
    case 1:
        aggiungi(voce, ElencaQuestionari(segnala, db, dati.id).voci);
        break;
    case 2:
        if (dati.id != 0)
            aggiungi(voce, EspandiQuestionario(segnala, db, dati.id).voci);
        break;
    default:
        break;
    }
}

void AlberoRaccolte::comprimi(QTreeWidgetItem* voce)
{
    const int tipo = DatiDellaVoce(voce).tipo;
    if (tipo == 0 || tipo == 1 || tipo == 2)
        scartaFigli(voce);
}

void AlberoRaccolte::AggiornaRamo(QTreeWidgetItem* voce)
{
    if (!voce)
        return;
    collapseItem(voce);
    scartaFigli(voce);
    expandItem(voce);
}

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
    opzione.features |= QStyleOptionViewItem::HasDisplay;
    if (!opzione.icon.isNull())
        opzione.features |= QStyleOptionViewItem::HasDecoration;
    opzione.decorationSize = iconSize();

    const QRect icona = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &opzione, this);
    QRect testo = style()->subElementRect(QStyle::SE_ItemViewItemText, &opzione, this);
    // The text area runs to the end of the row; the label ends with its text.
    const int margine = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    testo.setWidth(qMin(testo.width(), opzione.fontMetrics.horizontalAdvance(opzione.text) + 2 * margine));
    return (opzione.features & QStyleOptionViewItem::HasDecoration && icona.contains(posizione)) ||
           testo.contains(posizione);
}

void AlberoRaccolte::ApriVoce(bool doppioClic, const QPoint& posizione)
{
    const QList<QTreeWidgetItem*> selezionate = selectedItems();
    QTreeWidgetItem* voce = selezionate.isEmpty() ? nullptr : selezionate.constFirst();
    if (!voce)
        return;
    if (doppioClic && !suIconaOEtichetta(posizione))
        return;

    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.tipo == 2) {
        QTreeWidgetItem* raccolta = voce->parent();
        if (!raccolta)
            return;
        if (m_azioni.compilaValutazione)
            m_azioni.compilaValutazione(window(), DatiDellaVoce(raccolta), dati);
        AggiornaRamo(raccolta);
        return;
    }
    if (dati.tipo == 0 && dati.id == 0)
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
    if (confermato || doppioClic)
        AggiornaRamo(voceRaccolte());
}

std::unique_ptr<QMenu> AlberoRaccolte::CreaMenuVoce(int tipo, bool espansa, int figli, QWidget* finestra)
{
    auto menu = std::make_unique<QMenu>(finestra);
    menu->setObjectName(QStringLiteral("FLOATPOPUP"));
    QAction* visualizza = menu->addAction(QStringLiteral("Visualizza"));
    visualizza->setObjectName(QString::number(ids::Visualizza));
    if (tipo == 2) {
        menu->addAction(QStringLiteral("Duplica"))->setObjectName(QString::number(ids::Duplica));
        menu->addAction(QStringLiteral("Duplica in..."))->setObjectName(QString::number(ids::DuplicaIn));
        menu->addAction(QStringLiteral("Misure di miglioramento..."))
            ->setObjectName(QString::number(ids::MisureMiglioramento));
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Elimina"))->setObjectName(QString::number(ids::Elimina));
    if (tipo == 1) {
        menu->addAction(QStringLiteral("Rinomina"))->setObjectName(QString::number(ids::Rinomina));
        // "Nuova Valutazione" is always the first child: a report needs a second one.
        visualizza->setEnabled(espansa && figli >= 2);
    }
    return menu;
}

void AlberoRaccolte::MenuVoce(const QPoint& posizione)
{
    QTreeWidgetItem* voce = itemAt(posizione);
    if (!voce || !suIconaOEtichetta(posizione))
        return;
    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.id == 0 || (dati.tipo != 1 && dati.tipo != 2))
        return;

    window()->activateWindow();
    const std::unique_ptr<QMenu> menu = CreaMenuVoce(dati.tipo, voce->isExpanded(), voce->childCount(), this);
    QAction* scelta = menu->exec(viewport()->mapToGlobal(posizione));
    if (!scelta)
        return;
    switch (scelta->objectName().toInt()) {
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

void AlberoRaccolte::EliminaVoce(QTreeWidgetItem* voce)
{
    if (!voce)
        return;
    const DatiVoce dati = DatiDellaVoce(voce);
    if (MostraMessaggio(window(), voce->text(0), QStringLiteral("Confermi la cancellazione?"),
                        Pulsanti::SiNoAnnulla, Icona::Nessuna) != Risposta::Si)
        return;
    QTreeWidgetItem* ramo = voce->parent();
    const Segnalatore segnala = segnalatoreFinestra(window());
    if (dati.tipo == 2)
        EliminaQuestionario(segnala, m_context.databasePath, dati.id);
    else if (dati.tipo == 1)
        EliminaRaccolta(segnala, m_context.databasePath, dati.id);
    else
        return;
    AggiornaRamo(ramo);
}

void AlberoRaccolte::ApriMisure(QTreeWidgetItem* voce)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (dati.tipo != 2 || dati.id == 0)
        return;
    // The risk shown beside each source is computed from the stored assessment. A record the
    // loader left untouched (no row has the id) still holds the impossible class.
    AssessmentData record;
    record.RiskRange = -1;
    const Segnalatore segnala = segnalatoreFinestra(window());
    if (FromRecordToStruct(segnala, m_context.databasePath, record, dati.id) != 0)
        return;
    if (record.RiskRange == -1) {
        MostraMessaggio(window(),
                        QStringLiteral("La valutazione non è più presente nel database: aggiornare l'elenco "
                                       "della raccolta."),
                        QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Avviso);
        AggiornaRamo(voce->parent());
        return;
    }
    DialogoMisureMiglioramento(window(), m_context.databasePath, dati.id, record);
}

void AlberoRaccolte::RinominaVoce(QTreeWidgetItem* voce)
{
    if (!voce || DatiDellaVoce(voce).tipo != 1)
        return;
    QString nome;
    if (DialogoNomeRaccolta(window(), nome) != 1)
        return;
    QTreeWidgetItem* ramo = voce->parent();
    RinominaRaccolta(segnalatoreFinestra(window()), m_context.databasePath, DatiDellaVoce(voce).id, nome);
    AggiornaRamo(ramo);
}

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

int AlberoRaccolte::DuplicaVoce(QTreeWidgetItem* voce, bool scegliRaccolta)
{
    const DatiVoce dati = DatiDellaVoce(voce);
    if (!voce || dati.tipo != TipoVoce::Valutazione || dati.id == 0 || !voce->parent())
        return 0;
    const Segnalatore segnala = segnalatoreFinestra(window());
    const QString& db = m_context.databasePath;
    int idRaccolta = DatiDellaVoce(voce->parent()).id;
    if (scegliRaccolta) {
        const ElencoVoci raccolte = ElencaRaccolte(segnala, db);
        if (raccolte.esito != 0)
            return 0;
        QList<RaccoltaDaScegliere> scelte;
        for (const VoceAlbero& r : raccolte.voci)
            scelte.append({r.etichetta, r.id});
        if (DialogoDuplicaIn(window(), scelte, idRaccolta, &idRaccolta) != 1)
            return 0;
    }
    int copia = 0;
    if (DuplicaValutazione(segnala, db, dati.id, idRaccolta, &copia) != 0)
        return 0;

    // `voce` goes with the refresh of its branch; only ids are used from here on.
    QTreeWidgetItem* raccolta = voceRaccolta(idRaccolta);
    if (!raccolta) {
        AggiornaRamo(voceRaccolte());
        raccolta = voceRaccolta(idRaccolta);
    }
    AggiornaRamo(raccolta);
    for (int i = 0; raccolta && i < raccolta->childCount(); ++i) {
        QTreeWidgetItem* figlio = raccolta->child(i);
        if (DatiDellaVoce(figlio) == DatiVoce{TipoVoce::Valutazione, copia}) {
            setCurrentItem(figlio);
            scrollToItem(figlio);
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
        ApriVoce(true, evento->position().toPoint());
        return;
    }
    evento->accept();
}

void AlberoRaccolte::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        ApriVoce(false);
        return;
    }
    QTreeWidget::keyPressEvent(evento);
}

void AlberoRaccolte::contextMenuEvent(QContextMenuEvent* evento)
{
    evento->accept();
    if (evento->reason() == QContextMenuEvent::Mouse)
        MenuVoce(evento->pos());
}

} // namespace orvane
