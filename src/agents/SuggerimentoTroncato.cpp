/*
 * Decides whether a hovered cell needs a tip by measuring its text against the room the style
 * gives it, and locates a cell's check box. Both methods first complete a copy of the view's
 * option with initStyleOption(), because the text, font and check state come from the index.
 */
#include "SuggerimentoTroncato.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace orvane {

bool SuggerimentoTroncato::helpEvent(QHelpEvent* evento, QAbstractItemView* vista,
                                     const QStyleOptionViewItem& opzione, const QModelIndex& indice)
{
    if (!evento || !vista || evento->type() != QEvent::ToolTip || !indice.isValid())
        return QStyledItemDelegate::helpEvent(evento, vista, opzione, indice);

    QStyleOptionViewItem voce = opzione;
    initStyleOption(&voce, indice);
    const QStyle* stile = vista->style();
    const QRect testo = stile->subElementRect(QStyle::SE_ItemViewItemText, &voce, vista);
    // The style keeps this margin on both sides of the text: with a margin of 3, a rectangle 100
    // wide holds 94.
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    if (voce.fontMetrics.horizontalAdvance(voce.text) <= testo.width() - 2 * margine) {
        // Removes a tip still showing from another cell.
        QToolTip::hideText();
        evento->ignore();
        return false;
    }
    // Passing the cell's rectangle makes the tip vanish once the mouse leaves it.
    QToolTip::showText(evento->globalPos(), voce.text, vista->viewport(), opzione.rect);
    return true;
}

} // namespace orvane

namespace orvane {

QRect SuggerimentoTroncato::rettangoloCasella(const QStyleOptionViewItem& opzione, const QModelIndex& indice,
                                              const QWidget* vista) const
{
    QStyleOptionViewItem voce = opzione;
    initStyleOption(&voce, indice);
    // The null rectangle contains no point, so a caller's hit test simply fails.
    if (!(voce.features & QStyleOptionViewItem::HasCheckIndicator))
        return QRect();
    const QStyle* stile = vista ? vista->style() : QApplication::style();
    return stile->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &voce, vista);
}

} // namespace orvane
