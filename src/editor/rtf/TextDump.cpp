/*
 * Flattens a document into lines by walking its frames recursively. Blocks add their lines
 * directly, while a table hands each of its cells back to the frame walk, so nested tables come
 * out in place. The whole walk appends to one shared list, which keeps document order.
 */
#include "TextDump.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace orvane::rtf {

namespace {

QString markerOf(const QTextBlock& b)
{
    QTextList* list = b.textList();
    if (!list)
        return {};
    const QTextListFormat f = list->format();
    QString marker;
    switch (f.style()) {
    case QTextListFormat::ListDisc:
        marker = QString(QChar(0x2022));
        break;
    case QTextListFormat::ListCircle:
        marker = QString(QChar(0x25e6));
        break;
    case QTextListFormat::ListSquare:
        marker = QString(QChar(0x25aa));
        break;
    default:
        marker = list->itemText(b);
        break;
    }
    // An indent below 1 still counts as one level; indent 2 gives eight spaces.
    return QString(4 * std::max(1, f.indent()), u' ') + marker + u' ';
}

void addBlock(const QTextBlock& b, QStringList& lines)
{
    QString text = b.text();
    // U+FFFC is the character Qt stores in the text for an inline object such as a picture.
    text.remove(QChar(0xfffc));
    const QStringList parts = text.split(QChar(0x2028));
    for (qsizetype i = 0; i < parts.size(); ++i)
        lines.append(i == 0 ? markerOf(b) + parts.at(i) : parts.at(i));
}

void addFrame(QTextFrame::iterator it, QStringList& lines);

void addTable(QTextTable* t, QStringList& lines)
{
    for (int r = 0; r < t->rows(); ++r) {
        for (int c = 0; c < t->columns();) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (!cell.isValid()) {
                ++c;
                continue;
            }
            // Qt returns the same merged cell for every position it covers, so its text is taken
            // at its top left position alone.
            if (cell.row() == r && cell.column() == c)
                addFrame(cell.begin(), lines);
            c = std::max(c + 1, cell.column() + cell.columnSpan());
        }
    }
}

void addFrame(QTextFrame::iterator it, QStringList& lines)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(f))
                addTable(t, lines);
            else
                addFrame(f->begin(), lines);
        } else {
            addBlock(it.currentBlock(), lines);
        }
    }
}

} // namespace

QStringList textLines(const QTextDocument* doc)
{
    QStringList lines;
    // A null document gives an empty list.
    if (doc)
        addFrame(doc->rootFrame()->begin(), lines);
    return lines;
}

} // namespace orvane::rtf
