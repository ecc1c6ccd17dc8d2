/*
 * Turns a document into plain lines of text, so that two documents can be compared as strings and
 * a mismatch can be read. describe() starts at the root frame; describeFrame() and describeTable()
 * call each other down through nested tables, adding to one shared list, while the small helpers
 * turn formats, numbers, colours and pictures into short tokens. What no token mentions does not
 * count as a difference, so the helpers decide how strict a comparison is. normalized() and
 * diffLines() work apart from this, on lists of lines: the first evens out white space, the second
 * finds the runs that differ.
 */
#include "RtfTestSupport.h"

#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace orvane::rtf::test {

namespace {

// Rounds to two decimals, so small conversion errors do not count: 27.2727 becomes "27.27".
// qRound() returns an int, which limits v to about 21 million either way, and QString::number()
// keeps six significant digits, so 12345.67 becomes "12345.7".
QString num(double v)
{
    return QString::number(qRound(v * 100) / 100.0);
}

// name() gives #rrggbb without alpha, so two colours that differ only in opacity look the same
// here.
QString brush(const QBrush& b)
{
    return b.style() == Qt::NoBrush ? QStringLiteral("none") : b.color().name();
}

// Describes a picture by size and content, so the name and the way it is stored may differ between
// two documents that still compare as equal.
QString pixels(const QTextDocument* doc, const QString& name)
{
    const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(name));
    QImage image;
    // The resource may be a decoded image or the bytes of an encoded file; both end up as a
    // QImage.
    if (v.userType() == QMetaType::QImage)
        image = qvariant_cast<QImage>(v);
    else if (v.userType() == QMetaType::QByteArray)
        image.loadFromData(v.toByteArray());
    // A missing resource and bytes that cannot be decoded give the same token.
    if (image.isNull())
        return QStringLiteral("no-image");
    // One common format first, or the same pixels would hash differently depending on how they
    // were stored.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // A pixel takes four bytes in this format, so width * 4 covers exactly the pixels of a row.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return QStringLiteral("%1x%2:%3")
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

// Most properties are written only when they differ from the default, so a property set to its
// default equals one that was never set.
QString charFormat(const QTextDocument* doc, const QTextCharFormat& f)
{
    QStringList p;
    // Text properties mean nothing for a picture, so only its shown size, pixels and link are
    // given.
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        p << QStringLiteral("img %1x%2 %3").arg(num(img.width()), num(img.height()), pixels(doc, img.name()));
        if (f.isAnchor())
            p << QStringLiteral("href=") + f.anchorHref();
        return p.join(u',');
    }
    // What is shown: the format's font, or the document's.
    const QStringList families = f.fontFamilies().toStringList();
    // Only the first family counts. With the default font as fallback, a run that names that font
    // equals one that leaves it out.
    p << QStringLiteral("font=") + (families.isEmpty() ? doc->defaultFont().family() : families.first());
    p << QStringLiteral("pt=") +
             num(f.fontPointSize() > 0 ? f.fontPointSize() : doc->defaultFont().pointSizeF());
    // Any weight from DemiBold up gives the same token, so 600 and 700 are not told apart.
    if (f.fontWeight() >= QFont::DemiBold)
        p << QStringLiteral("b");
    if (f.fontItalic())
        p << QStringLiteral("i");
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        p << QStringLiteral("u%1").arg(int(f.underlineStyle()));
    if (f.fontStrikeOut())
        p << QStringLiteral("s");
    if (f.fontCapitalization() != QFont::MixedCase)
        p << QStringLiteral("caps%1").arg(int(f.fontCapitalization()));
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal)
        p << QStringLiteral("va%1").arg(int(f.verticalAlignment()));
    if (f.baselineOffset() != 0)
        p << QStringLiteral("up=") + num(f.baselineOffset());
    // Tests for presence, not value: text set to black gives fg=#000000, while text without a
    // colour gives nothing, and the two differ.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        p << QStringLiteral("fg=") + brush(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        p << QStringLiteral("bg=") + brush(f.background());
    if (f.isAnchor())
        p << QStringLiteral("href=") + f.anchorHref();
    return p.join(u',');
}

// Zero margins and indents are left out, so an explicit 0 equals an unset one.
QString blockFormat(const QTextBlock& b)
{
    const QTextBlockFormat f = b.blockFormat();
    QStringList p;
    // The mask drops vertical flags, which would otherwise change the number.
    p << QStringLiteral("align=%1").arg(int(f.alignment() & Qt::AlignHorizontal_Mask));
    if (f.leftMargin() != 0)
        p << QStringLiteral("lm=") + num(f.leftMargin());
    if (f.rightMargin() != 0)
        p << QStringLiteral("rm=") + num(f.rightMargin());
    if (f.textIndent() != 0)
        p << QStringLiteral("ti=") + num(f.textIndent());
    if (f.topMargin() != 0)
        p << QStringLiteral("tm=") + num(f.topMargin());
    if (f.bottomMargin() != 0)
        p << QStringLiteral("bm=") + num(f.bottomMargin());
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        p << QStringLiteral("lh=%1:%2").arg(f.lineHeightType()).arg(num(f.lineHeight()));
    for (const QTextOption::Tab& t : f.tabPositions())
        p << QStringLiteral("tab=%1:%2").arg(t.type).arg(num(t.position));
    // Only the presence of the ruler is recorded, not its width.
    if (f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        p << QStringLiteral("rule");
    if (f.pageBreakPolicy() != QTextFormat::PageBreak_Auto)
        p << QStringLiteral("pb=%1").arg(int(f.pageBreakPolicy()));
    if (f.headingLevel() > 0)
        p << QStringLiteral("h=%1").arg(f.headingLevel());
    // The item number counts from zero within its list, so a list that was split in two shows up
    // as numbering that starts again. The item text adds the bullet or number as shown, with its
    // suffix.
    if (QTextList* list = b.textList()) {
        const QTextListFormat lf = list->format();
        p << QStringLiteral("list=%1/%2 item=%3 '%4'")
                 .arg(int(lf.style()))
                 .arg(lf.indent())
                 .arg(list->itemNumber(b))
                 .arg(list->itemText(b));
    }
    return p.join(u',');
}

// Declared ahead because tables and frames describe each other.
void describeFrame(const QTextDocument* doc, QTextFrame::iterator it, QStringList& out,
                   const QString& indent);

void describeTable(const QTextDocument* doc, QTextTable* t, QStringList& out, const QString& indent)
{
    const QTextTableFormat tf = t->format();
    QStringList widths;
    // The type goes with the value, since the same number may be pixels or a percentage.
    for (const QTextLength& l : tf.columnWidthConstraints())
        widths << QStringLiteral("%1:%2").arg(l.type()).arg(num(l.rawValue()));
    out << indent + QStringLiteral("table %1x%2 widths=[%3] align=%4 headers=%5 pb=%6 lm=%7")
                        .arg(t->rows())
                        .arg(t->columns())
                        .arg(widths.join(u' '))
                        .arg(int(tf.alignment() & Qt::AlignHorizontal_Mask))
                        .arg(tf.headerRowCount())
                        .arg(int(tf.pageBreakPolicy()))
                        .arg(num(tf.leftMargin()));
    for (int r = 0; r < t->rows(); ++r) {
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // A merged cell is returned for each position it covers. Only its top left one is
            // described, with the spans giving its extent.
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            // Padding is listed left, right, top, bottom, but borders top, left, bottom, right.
            // Each arg() call fills the lowest placeholders still open, so the order of the calls
            // has to follow the numbers in the text.
            out << indent + QStringLiteral(
                                "cell %1,%2 span %3x%4 bg=%5 pad=%6/%7/%8/%9 va=%10 borders=%11/%12/%13/%14")
                                .arg(r)
                                .arg(c)
                                .arg(cell.rowSpan())
                                .arg(cell.columnSpan())
                                .arg(brush(cf.background()))
                                .arg(num(cf.leftPadding()), num(cf.rightPadding()), num(cf.topPadding()),
                                     num(cf.bottomPadding()))
                                .arg(int(cf.verticalAlignment()))
                                .arg(QStringLiteral("%1:%2:%3")
                                         .arg(num(cf.topBorder()))
                                         .arg(cf.topBorderStyle())
                                         .arg(brush(cf.topBorderBrush())),
                                     QStringLiteral("%1:%2:%3")
                                         .arg(num(cf.leftBorder()))
                                         .arg(cf.leftBorderStyle())
                                         .arg(brush(cf.leftBorderBrush())),
                                     QStringLiteral("%1:%2:%3")
                                         .arg(num(cf.bottomBorder()))
                                         .arg(cf.bottomBorderStyle())
                                         .arg(brush(cf.bottomBorderBrush())),
                                     QStringLiteral("%1:%2:%3")
                                         .arg(num(cf.rightBorder()))
                                         .arg(cf.rightBorderStyle())
                                         .arg(brush(cf.rightBorderBrush())));
            // The content of a cell is indented two spaces deeper than its table, which makes the
            // nesting visible.
            describeFrame(doc, cell.begin(), out, indent + QStringLiteral("  "));
        }
    }
}

void describeFrame(const QTextDocument* doc, QTextFrame::iterator it, QStringList& out, const QString& indent)
{
    // The iterator is passed by value, so moving it here does not affect the caller.
    for (; !it.atEnd(); ++it) {
        // At each step there is either a child frame or a block. A frame that is not a table adds
        // no line of its own: its content appears at the same indent.
        if (QTextFrame* f = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(f))
                describeTable(doc, t, out, indent);
            else
                describeFrame(doc, f->begin(), out, indent);
            continue;
        }
        const QTextBlock b = it.currentBlock();
        out << indent + QStringLiteral("block ") + blockFormat(b);
        // The length includes the paragraph separator, so 1 means empty. Without text the mark's
        // format sets the height of the line and is therefore described; for other blocks it is
        // left out and may differ unnoticed.
        if (b.length() <= 1)
            out << indent + QStringLiteral("  mark ") + charFormat(doc, b.charFormat());
        for (auto frag = b.begin(); !frag.atEnd(); ++frag) {
            const QTextFragment f = frag.fragment();
            out << indent + QStringLiteral("  \"") + f.text() + QStringLiteral("\" ") +
                       charFormat(doc, f.charFormat());
        }
    }
}

} // namespace

QStringList normalized(const QStringList& lines)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    for (QString line : lines) {
        // U+FEFF is not white space: trimmed() would leave it, and a line holding nothing else
        // would not count as empty.
        line.remove(QChar(0xfeff));
        line.replace(blanks, QStringLiteral(" "));
        line = line.trimmed();
        // Empty lines are dropped, so positions in the result do not match those in the input.
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

// Lines of a that are not in common go to from, those of b to to. Time and memory grow with n * m,
// which suits short lists only.
std::vector<Hunk> diffLines(const QStringList& a, const QStringList& b)
{
    // Longest common subsequence, then the runs between its lines.
    const qsizetype n = a.size(), m = b.size();
    // Entry [i][j] is the length of the longest common subsequence of a from i on and b from j on.
    // The extra row and column of zeros stand for an exhausted list.
    std::vector<std::vector<int>> lcs(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    // Runs backwards because each entry needs those at i + 1 and j + 1.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            lcs[size_t(i)][size_t(j)] =
                a[i] == b[j] ? lcs[size_t(i + 1)][size_t(j + 1)] + 1
                             : std::max(lcs[size_t(i + 1)][size_t(j)], lcs[size_t(i)][size_t(j + 1)]);
    std::vector<Hunk> hunks;
    Hunk h;
    qsizetype i = 0, j = 0;
    // Closes the current run, if there is one, and starts an empty one. Several equal lines in a
    // row therefore add no hunks.
    auto flush = [&] {
        if (!h.from.isEmpty() || !h.to.isEmpty())
            hunks.push_back(h);
        h = Hunk();
    };
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            // A common line ends the run before it.
            flush();
            ++i;
            ++j;
        } else if (j < m && (i == n || lcs[size_t(i)][size_t(j + 1)] >= lcs[size_t(i + 1)][size_t(j)])) {
            // On a tie b goes first. For x, y, z against x, q, z, at y and q both entries are 1,
            // so q is added, then y, and z closes the hunk with from = y and to = q. Testing i ==
            // n first keeps the index i + 1 within the table.
            h.to.append(b[j++]);
        } else {
            // Reached only with i < n: once a is used up, the loop runs on only while j < m, and
            // then the branch above is taken.
            h.from.append(a[i++]);
        }
    }
    // Lists that end in a difference have no common line left to close the last run.
    flush();
    return hunks;
}

// Two documents are equal for these tests when the strings are equal. An empty document still
// gives a block line and a mark line.
QString describe(const QTextDocument* doc)
{
    QStringList out;
    describeFrame(doc, doc->rootFrame()->begin(), out, QString());
    return out.join(u'\n');
}

} // namespace orvane::rtf::test
