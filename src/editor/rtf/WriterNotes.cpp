// Footnotes and the document's properties. The editor shows the paragraphs of
// footnotes after the body; they go out again inside their marks, as notes.

#include "Keywords.h"
#include "Properties.h"
#include "WriterImpl.h"

#include <QDateTime>
#include <QTextDocument>

namespace orvane::rtf {

namespace {

bool isNoteMark(const QTextFragment& frag, int number)
{
    return frag.text() == QString::number(number);
}

} // namespace

void WriterImpl::collectFootnotes()
{
    QHash<int, std::vector<QTextBlock>> notes;
    for (auto it = m_doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        const int number = b.isValid() ? b.blockFormat().intProperty(prop::Footnote) : 0;
        if (number > 0)
            notes[number].push_back(b);
    }
    // A note goes out as one only where the body still holds its mark; one
    // whose mark was deleted stays a paragraph, and nothing of it is lost.
    // Readers number the marks by their order: a mark whose note is gone still
    // goes out as a mark, so that the marks after it keep their numbers.
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().intProperty(prop::Footnote) > 0)
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int number = frag.charFormat().intProperty(prop::FootnoteMark);
            if (number <= 0 || !isNoteMark(frag, number))
                continue;
            m_markPositions.insert(frag.position());
            if (notes.contains(number) && !m_notes.contains(number))
                m_notes.insert(number, notes.value(number));
        }
    }
}

bool WriterImpl::isWrittenInNote(const QTextBlock& b) const
{
    if (m_notes.isEmpty() || !b.isValid())
        return false;
    const int number = b.blockFormat().intProperty(prop::Footnote);
    return number > 0 && m_notes.contains(number);
}

bool WriterImpl::footnote(const QTextFragment& mark, const RunInfo& info)
{
    const int number = info.footnote;
    if (!isNoteMark(mark, number))
        return false;
    const bool inNote = m_inNote == number;
    if (!inNote && (m_inNote > 0 || !m_markPositions.contains(mark.position())))
        return false;
    m_out.open();
    m_out.words(info.words);
    m_out.word("chftn");
    m_out.close();
    if (inNote || !m_notes.contains(number) || m_notesWritten.contains(number))
        return true;
    m_notesWritten.insert(number);
    m_out.raw("{\\footnote");
    m_inNote = number;
    const std::vector<QTextBlock>& blocks = m_notes[number];
    // Readers keep the last paragraph of a note only when it has content: an
    // empty one ends with \par.
    for (size_t i = 0; i < blocks.size(); ++i)
        block(blocks[i], 0, i + 1 < blocks.size() || blocks[i].length() <= 1 ? "par" : nullptr,
              i > 0 ? blocks[i - 1].blockFormat().bottomMargin() : 0);
    m_inNote = 0;
    m_out.close();
    return true;
}

// The \info block as it was read; for a document of our own, its title.
void WriterImpl::info()
{
    QVariantList entries = m_doc->property(docprop::Info).toList();
    const QString title = m_doc->metaInformation(QTextDocument::DocumentTitle);
    if (entries.isEmpty() && !title.isEmpty())
        entries.append(QVariant(QVariantList{QStringLiteral("title"), title}));
    if (entries.isEmpty())
        return;
    m_out.raw("{\\info");
    for (const QVariant& entry : std::as_const(entries)) {
        const QVariantList pair = entry.toList();
        if (pair.size() != 2)
            continue;
        const QByteArray word = pair.at(0).toString().toLatin1();
        if (keywordFor(std::string_view(word.constData(), size_t(word.size()))) == Kw::Unknown)
            continue;
        const QVariant& value = pair.at(1);
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime t = value.toDateTime();
            m_out.open();
            m_out.word(word.constData());
            m_out.word("yr", t.date().year());
            m_out.word("mo", t.date().month());
            m_out.word("dy", t.date().day());
            m_out.word("hr", t.time().hour());
            m_out.word("min", t.time().minute());
            m_out.word("sec", t.time().second());
            m_out.close();
        } else if (value.typeId() == QMetaType::Int) {
            m_out.word(word.constData(), value.toInt());
        } else {
            m_out.open();
            m_out.word(word.constData());
            m_out.text(value.toString());
            m_out.close();
        }
    }
    m_out.close();
    m_out.newline();
}

} // namespace orvane::rtf
