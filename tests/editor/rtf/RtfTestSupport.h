#pragma once

// Helpers of the RTF tests: documents from RTF text, their lines, and the
// character format at a piece of text.

#include "Rtf.h"
#include "TextDump.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

class QTextFrame;

namespace orvane::rtf::test {

inline std::unique_ptr<QTextDocument> load(const QByteArray& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QString error;
    if (!LeggiRtf(rtf, doc.get(), &error))
        return nullptr;
    return doc;
}

// Lines of the document without the empty ones (Qt keeps an empty block before a
// table that opens a frame; the tests look at text).
inline QStringList lines(const QTextDocument* doc)
{
    QStringList out;
    for (const QString& l : textLines(doc)) {
        if (!l.trimmed().isEmpty())
            out.append(l);
    }
    return out;
}

inline QStringList lines(const QByteArray& rtf)
{
    const auto doc = load(rtf);
    return doc ? lines(doc.get()) : QStringList{QStringLiteral("<not loaded>")};
}

// The character format of the first occurrence of `text`.
inline QTextCharFormat formatOf(const QTextDocument* doc, const QString& text)
{
    const QTextCursor found = doc->find(text);
    if (found.isNull())
        return {};
    QTextCursor c = found;
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

inline QTextBlock blockOf(const QTextDocument* doc, const QString& text)
{
    const QTextCursor found = doc->find(text);
    return found.isNull() ? QTextBlock() : found.block();
}

// A description of everything the RTF writer promises to keep: the structure of
// blocks and tables, the block, character, list, cell and picture formats (with
// the pictures' pixels). Two documents that describe the same look the same.
QString describe(const QTextDocument* doc);

// Lines compared as a word processor's text export gives them: blanks folded to
// one space, no blanks at the ends, empty lines dropped.
QStringList normalized(const QStringList& lines);

// The differences between two lists of lines: each hunk is what `from` has and
// `to` has instead at one place, in order.
struct Hunk
{
    QStringList from, to;
    bool operator==(const Hunk& o) const { return from == o.from && to == o.to; }
};
std::vector<Hunk> diffLines(const QStringList& from, const QStringList& to);

} // namespace orvane::rtf::test
