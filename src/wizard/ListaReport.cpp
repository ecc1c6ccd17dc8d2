#include "ListaReport.h"

#include "ElencoARighe.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace orvane {

ListaReport::ListaReport(const QStringList& colonne, const QList<double>& quote, int righe, QWidget* parent)
    : QTreeWidget(parent), m_quote(quote), m_righe(std::max(1, righe))
{
    ImpostaElencoARighe(this, colonne);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ListaReport::aggiungiRiga(const QStringList& testi)
{
    auto* voce = new QTreeWidgetItem(this, testi);
    voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

int ListaReport::altezzaRiga() const
{
    // The height the style gives a row of one line of text, measured without a row, since the
    // list asks for its room while still empty.
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    opzione.features |= QStyleOptionViewItem::HasDisplay;
    opzione.text = QStringLiteral("Xg");
    const QSize riga = style()->sizeFromContents(QStyle::CT_ItemViewItem, &opzione, QSize(), this);
    return std::max(riga.height(), fontMetrics().height());
}

QSize ListaReport::sizeHint() const
{
    return QSize(QTreeWidget::sizeHint().width(),
                 header()->sizeHint().height() + altezzaRiga() * m_righe + 2 * frameWidth() + 2);
}

QSize ListaReport::minimumSizeHint() const
{
    // Never shorter than its rows: a row out of sight is a source the reader may miss.
    return QSize(QTreeWidget::minimumSizeHint().width(), sizeHint().height());
}

bool ListaReport::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::Resize)
        adattaColonne();
    return QTreeWidget::viewportEvent(evento);
}

void ListaReport::adattaColonne()
{
    const int larghezza = viewport()->width();
    for (int c = 0; c < m_quote.size() && c < columnCount(); ++c)
        setColumnWidth(c, int(larghezza * m_quote.at(c)));
}

} // namespace orvane
