#pragma once

// The writer's machinery: Writer.cpp walks the document (paragraphs, tables),
// WriterFormats.cpp gathers fonts, colours and lists and turns Qt formats into
// RTF words, WriterPictures.cpp writes pictures.

#include "RtfOutput.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFrame>

#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;
class QTextImageFormat;

namespace orvane::rtf {

// A character format in RTF terms, relative to \plain (font 0, 12 pt).
struct RunProps
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false, italic = false, strike = false, caps = false, smallCaps = false;
    const char* underline = nullptr; // "ul", "uld", "uldash", "ulwave"
    int vertical = 0;                // 1 \super, 2 \sub
    int offset = 0;                  // \up (positive) or \dn, half-points
    int foreground = 0, background = 0;
    bool operator==(const RunProps& o) const
    {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               strike == o.strike && caps == o.caps && smallCaps == o.smallCaps && underline == o.underline &&
               vertical == o.vertical && offset == o.offset && foreground == o.foreground &&
               background == o.background;
    }
};

class WriterImpl
{
public:
    explicit WriterImpl(const QTextDocument* doc);
    QByteArray run();

private:
    // Writer.cpp
    void header();
    void frameContents(QTextFrame::iterator it, int nesting, int width);
    void block(const QTextBlock& b, int nesting, const char* end);
    void runs(const QTextBlock& b);
    // width: the room the table has, twips.
    void table(QTextTable* t, int nesting, int width);
    void rowDefinition(QTextTable* t, int row, const std::vector<int>& rights);
    std::vector<int> columnRights(QTextTable* t, int width) const;

    // WriterFormats.cpp
    int fontIndex(const QString& family);
    int listIndex(QTextList* list); // 1-based \ls
    int colorIndex(const QColor& c);
    int colorIndexOf(const QBrush& b);
    QString familyOf(const QTextCharFormat& f) const;
    RunProps runProps(const QTextCharFormat& f);
    void writeRunProps(const RunProps& p);
    void paragraphProps(const QTextBlock& b);
    void fontTable();
    void colorTable();
    void listTables();
    void listText(const QTextBlock& b);

    // WriterPictures.cpp
    void picture(const QTextImageFormat& f);

    const QTextDocument* m_doc;
    RtfOutput m_out;
    QString m_defaultFamily;
    double m_defaultPointSize = 12;
    int m_textWidth = 9638;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    std::vector<QTextList*> m_lists;
    QHash<const QTextList*, int> m_listIndex; // 1-based \ls
};

} // namespace orvane::rtf
