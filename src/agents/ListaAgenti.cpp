#include "ListaAgenti.h"

#include "ElencoARighe.h"
#include "SuggerimentoTroncato.h"

#include <QEvent>

#include <QHeaderView>
#include <algorithm>

namespace orvane {

namespace {

constexpr int RuoloTag = Qt::UserRole;

class VoceAgente : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // sortItems() orders rows through this operator. Names that differ just in letter case fall
    // back to an exact comparison, so "ABC" comes before "abc" whatever order they arrived in.
    bool operator<(const QTreeWidgetItem& altra) const override
    {
        const QString a = text(0);
        const QString b = altra.text(0);
        const int confronto = a.compare(b, Qt::CaseInsensitive);
        return confronto != 0 ? confronto < 0 : a < b;
    }
};

// The form in which names and searches are compared: letter case, accents and the kind of
// apostrophe aside, so that "junin" finds "virus Junín" and "dell'epatite" the typographic one.
QString FormaDiRicerca(const QString& testo)
{
    const QString scomposto = testo.normalized(QString::NormalizationForm_D);
    QString forma;
    forma.reserve(scomposto.size());
    for (const QChar c : scomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        forma += c == QChar(0x2019) ? QChar(u'\'') : c;
    }
    return forma.toCaseFolded();
}

} // namespace

ListaAgenti::ListaAgenti(QWidget* parent) : QTreeWidget(parent), m_delegato(new SuggerimentoTroncato(this))
{
    setItemDelegate(m_delegato);
    ImpostaElencoARighe(this, {QStringLiteral("Agente biologico"), QStringLiteral("Note")});
    setTextElideMode(Qt::ElideRight);
    header()->setSectionResizeMode(QHeaderView::Interactive);
}

void ListaAgenti::mostra(const QList<AgentRow>& righe)
{
    // Deletes the old items, so item pointers kept from before this call dangle. The new rows
    // start visible: a filter set earlier has to be applied again.
    clear();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(righe.size());
    for (const AgentRow& riga : righe) {
        auto* voce = new VoceAgente(QStringList{riga.etichetta, riga.spiegazione});
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        voce->setCheckState(0, riga.spuntato ? Qt::Checked : Qt::Unchecked);
        voce->setData(0, RuoloTag, QVariant::fromValue(riga.tag.impacchettato()));
        voci.append(voce);
    }
    addTopLevelItems(voci);
    sortItems(0, Qt::AscendingOrder);
}

QList<int> ListaAgenti::idSpuntati() const
{
    QList<int> ids;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* voce = topLevelItem(i);
        if (voce->checkState(0) == Qt::Checked)
            ids.append(tagDi(voce).id);
    }
    return ids;
}

AgentTag ListaAgenti::tagDi(const QTreeWidgetItem* voce)
{
    // A null item gives a default AgentTag. The stored number must stay in the packed form that
    // AgentTag::da() unpacks.
    return voce ? AgentTag::da(voce->data(0, RuoloTag).toULongLong()) : AgentTag{};
}

void ListaAgenti::filtra(const QString& testo)
{
    QTreeWidgetItem* primoMostrato = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* voce = topLevelItem(i);
        voce->setHidden(!corrisponde(voce->text(0), testo));
        if (!primoMostrato && !voce->isHidden())
            primoMostrato = voce;
    }
    // Space ticks the current row: a row the search hides must not stay current, or its tick
    // would change out of sight.
    if (currentItem() && currentItem()->isHidden())
        setCurrentItem(primoMostrato);
}

bool ListaAgenti::corrisponde(const QString& etichetta, const QString& testo)
{
    const QStringList parole = FormaDiRicerca(testo).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString nome = FormaDiRicerca(etichetta);
    return std::all_of(parole.begin(), parole.end(),
                       [&nome](const QString& parola) { return nome.contains(parola); });
}

bool ListaAgenti::suNome(const QTreeWidgetItem* voce, const QPoint& punto) const
{
    if (!voce)
        return false;
    const QModelIndex indice = indexFromItem(voce, 0);
    const QRect cella = visualRect(indice);
    if (!cella.contains(punto))
        return false;
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    // The delegate lays the check box out inside this rectangle, so it must be the cell in
    // viewport coordinates, like `punto`.
    opzione.rect = cella;
    return !m_delegato->rettangoloCasella(opzione, indice, this).contains(punto);
}

bool ListaAgenti::viewportEvent(QEvent* evento)
{
    // The room inside the frame changes with the window and with the vertical scroll bar.
    if (evento->type() == QEvent::Resize)
        adattaColonne();
    return QTreeWidget::viewportEvent(evento);
}

void ListaAgenti::adattaColonne()
{
    // Each column takes half of the room inside the frame.
    const int meta = viewport()->width() / 2;
    setColumnWidth(0, meta);
    // The second column takes the remainder, so an odd width loses no pixel: 301 splits into 150
    // and 151.
    setColumnWidth(1, viewport()->width() - meta);
}

} // namespace orvane
