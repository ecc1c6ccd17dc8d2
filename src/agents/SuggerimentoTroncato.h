#pragma once

#include <QStyledItemDelegate>

namespace orvane {

// Item tips of a list: hovering a cell whose text does not fit shows the whole text; a cell
// that fits shows none, so the list's own tooltip is shown instead.
class SuggerimentoTroncato : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opzione,
                   const QModelIndex& indice) override;

    // Where the cell `indice` of `vista`, laid out in `opzione.rect`, draws its check box.
    QRect rettangoloCasella(const QStyleOptionViewItem& opzione, const QModelIndex& indice,
                            const QWidget* vista) const;
};

} // namespace orvane
