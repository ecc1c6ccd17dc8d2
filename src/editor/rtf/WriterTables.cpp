#include "Properties.h"
#include "WriterImpl.h"

#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace orvane::rtf {

namespace {

int twips(double pixels)
{
    return int(std::lround(pixels * 15.0));
}

const char* borderWord(QTextFrameFormat::BorderStyle s)
{
    switch (s) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return "brdrdot";
    case QTextFrameFormat::BorderStyle_Dashed:
        return "brdrdash";
    case QTextFrameFormat::BorderStyle_Double:
        return "brdrdb";
    case QTextFrameFormat::BorderStyle_DotDash:
        return "brdrdashd";
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return "brdrdashdd";
    case QTextFrameFormat::BorderStyle_Groove:
        return "brdrengrave";
    case QTextFrameFormat::BorderStyle_Ridge:
        return "brdremboss";
    case QTextFrameFormat::BorderStyle_Inset:
        return "brdrinset";
    case QTextFrameFormat::BorderStyle_Outset:
        return "brdroutset";
    default:
        return "brdrs";
    }
}

struct Edge
{
    double width = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    QBrush brush;
};

// A cell's border on one side: its own, or the table's border that Qt draws
// around every cell of a table without borders of its own.
Edge edgeOf(const QTextTableCellFormat& cf, const QTextTableFormat& tf, int widthProp, int styleProp,
            int brushProp)
{
    const QTextFrameFormat::BorderStyle tableStyle = tf.hasProperty(QTextFormat::FrameBorderStyle)
                                                         ? tf.borderStyle()
                                                         : QTextFrameFormat::BorderStyle_Solid;
    Edge e;
    if (cf.hasProperty(widthProp)) {
        e.width = cf.doubleProperty(widthProp);
        e.style = cf.hasProperty(styleProp)
                      ? static_cast<QTextFrameFormat::BorderStyle>(cf.intProperty(styleProp))
                      : tableStyle;
        e.brush = cf.hasProperty(brushProp) ? cf.brushProperty(brushProp) : tf.borderBrush();
    } else {
        e.width = tf.border();
        e.style = tableStyle;
        e.brush = tf.borderBrush();
    }
    return e;
}

} // namespace

void WriterImpl::rowDefinition(QTextTable* t, int r, const std::vector<int>& rights)
{
    const QTextTableFormat tf = t->format();
    const int columns = t->columns();
    const QTextTableCellFormat first = t->cellAt(r, 0).format().toTableCellFormat();
    auto padding = [&](int property) {
        return first.hasProperty(property) ? first.doubleProperty(property) : tf.cellPadding();
    };
    const int left = twips(padding(QTextFormat::TableCellLeftPadding));
    const int right = twips(padding(QTextFormat::TableCellRightPadding));
    const int top = twips(padding(QTextFormat::TableCellTopPadding));
    const int bottom = twips(padding(QTextFormat::TableCellBottomPadding));
    const int indent = twips(tf.leftMargin());

    m_out.word("trowd");
    m_out.word("trgaph", (left + right) / 2);
    m_out.word("trleft", indent);
    const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        m_out.word("trqc");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        m_out.word("trqr");
    if (r < tf.headerRowCount())
        m_out.word("trhdr");
    m_out.word("trpaddl", left);
    m_out.word("trpaddr", right);
    m_out.word("trpaddfl", 3);
    m_out.word("trpaddfr", 3);
    if (top > 0) {
        m_out.word("trpaddt", top);
        m_out.word("trpaddft", 3);
    }
    if (bottom > 0) {
        m_out.word("trpaddb", bottom);
        m_out.word("trpaddfb", 3);
    }

    int lastColumn = columns;
    while (lastColumn > 0) {
        const QTextTableCell cell = t->cellAt(r, lastColumn - 1);
        if (!cell.format().boolProperty(prop::FillerCell))
            break;
        lastColumn = cell.column();
    }
    for (int c = 0; c < lastColumn;) {
        const QTextTableCell cell = t->cellAt(r, c);
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const int span = std::max(1, cell.columnSpan());
        if (cell.row() != r)
            m_out.word("clvmrg");
        else if (cell.rowSpan() > 1)
            m_out.word("clvmgf");
        if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
            m_out.word("clvertalc");
        else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
            m_out.word("clvertalb");
        static const struct
        {
            const char* word;
            int width, style, brush;
        } sides[] = {
            {"clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
             QTextFormat::TableCellTopBorderBrush},
            {"clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
             QTextFormat::TableCellLeftBorderBrush},
            {"clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
             QTextFormat::TableCellBottomBorderBrush},
            {"clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
             QTextFormat::TableCellRightBorderBrush},
        };
        for (const auto& side : sides) {
            const Edge e = edgeOf(cf, tf, side.width, side.style, side.brush);
            if (e.width <= 0 || e.style == QTextFrameFormat::BorderStyle_None)
                continue;
            m_out.word(side.word);
            m_out.word(borderWord(e.style));
            m_out.word("brdrw", std::clamp(twips(e.width), 1, 255));
            const int color = colorIndexOf(e.brush);
            if (color > 0)
                m_out.word("brdrcf", color);
        }
        if (cf.background().style() != Qt::NoBrush) {
            const int color = colorIndexOf(cf.background());
            if (color > 0)
                m_out.word("clcbpat", color);
        }
        m_out.word("cellx", indent + rights[size_t(std::min(c + span, columns) - 1)]);
        c = std::max(c + 1, cell.column() + span);
    }
    m_out.newline();
}

} // namespace orvane::rtf
