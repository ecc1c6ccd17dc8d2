// The document properties of \info: texts (title, author...), times (created,
// revised...) and counts, kept in the order they came so that they go out again.

#include "ReaderImpl.h"

#include <QDateTime>

namespace orvane::rtf {

namespace {

bool isInfoText(Kw kw)
{
    switch (kw) {
    case Kw::title:
    case Kw::subject:
    case Kw::author:
    case Kw::manager:
    case Kw::company:
    case Kw::operator_:
    case Kw::category:
    case Kw::keywords:
    case Kw::comment:
    case Kw::doccomm:
    case Kw::hlinkbase:
        return true;
    default:
        return false;
    }
}

bool isInfoTime(Kw kw)
{
    return kw == Kw::creatim || kw == Kw::revtim || kw == Kw::printim || kw == Kw::buptim;
}

bool isInfoNumber(Kw kw)
{
    switch (kw) {
    case Kw::version:
    case Kw::vern:
    case Kw::edmins:
    case Kw::nofpages:
    case Kw::nofwords:
    case Kw::nofchars:
    case Kw::nofcharsws:
    case Kw::id:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns true when the word was used. On false the callers skip the group if the word opens a
// destination, so an unknown part of \info leaves no text behind.
bool ReaderImpl::infoWord(Kw kw, const Token& t)
{
    const Dest d = state().dest;
    if (d == Dest::InfoTime) {
        // The order is the layout of m_infoTime: infoDone() reads 0 to 2 as the date and 3 to 5 as
        // the time.
        static constexpr Kw parts[] = {Kw::yr, Kw::mo, Kw::dy, Kw::hr, Kw::min, Kw::sec};
        for (size_t i = 0; i < std::size(parts); ++i) {
            if (kw == parts[i]) {
                m_infoTime[i] = t.hasParam ? clampInt(t.param, 0, 9999) : 0;
                return true;
            }
        }
        return false;
    }
    if (d != Dest::Info)
        return false;
    if (isInfoText(kw)) {
        setDestination(Dest::InfoText);
        m_infoField = kw;
        m_destText.clear();
        return true;
    }
    if (isInfoTime(kw)) {
        setDestination(Dest::InfoTime);
        m_infoField = kw;
        // Cleared so that a part this time leaves out is 0 and not the one of the time before.
        m_infoTime = {};
        return true;
    }
    if (isInfoNumber(kw) && t.hasParam && m_model.info.size() < 64) {
        m_model.info.emplace_back(kw, QVariant(t.param));
        return true;
    }
    return false;
}

void ReaderImpl::infoDone(const GroupState& closing)
{
    // \generator shares Dest::InfoText with the texts of \info, and only m_infoField tells it
    // apart. It is handled before the limit below, as it takes no place in the list.
    if (m_infoField == Kw::generator) {
        QString text = m_destText.trimmed();
        // The semicolon that ends the value is cut: "Writer 2;" is kept as "Writer 2".
        if (text.endsWith(u';'))
            text.chop(1);
        m_model.generator = text.left(256);
        m_destText.clear();
        m_infoField = Kw::Unknown;
        return;
    }
    if (m_model.info.size() >= 64)
        return;
    if (closing.dest == Dest::InfoText) {
        m_model.info.emplace_back(m_infoField, QVariant(m_destText));
        m_destText.clear();
        return;
    }
    // Parts that never came are 0, and a month or day of 0 makes the date invalid, so the entry is
    // dropped. A bad time, such as hour 25, costs only the time: the date stays, at midnight.
    const QDate date(m_infoTime[0], m_infoTime[1], m_infoTime[2]);
    const QTime time(m_infoTime[3], m_infoTime[4], m_infoTime[5]);
    if (date.isValid())
        m_model.info.emplace_back(m_infoField,
                                  QVariant(QDateTime(date, time.isValid() ? time : QTime(0, 0))));
}

} // namespace orvane::rtf
