/*
 * Works out the marker of one list paragraph after another from the model's lists and overrides.
 * The constructor indexes them by \ls number and list id; next() finds the list through listOf(),
 * moves the counters and fills in the level text with formatListNumber(). The counters last from
 * call to call, so paragraphs must come in document order, once apiece.
 */
#include "ListNumbers.h"

#include <algorithm>

namespace orvane::rtf {

namespace {

QString roman(int n, bool upper)
{
    // Numbers outside 1 to 3999 come out in decimal.
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    static const struct
    {
        int value;
        const char* digits;
    } table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                 {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    // Takes the largest value that still fits, so the table must stay in descending order: 1994
    // gives m, cm, xc, iv.
    for (const auto& t : table) {
        while (n >= t.value) {
            out += QLatin1String(t.digits);
            n -= t.value;
        }
    }
    return upper ? out.toUpper() : out;
}

QString letters(int n, bool upper)
{
    if (n <= 0)
        return QString::number(n);
    // a..z, then aa..zz, as word processors count.
    const QChar c = QChar(char16_t((upper ? u'A' : u'a') + (n - 1) % 26));
    // 28 gives 27 % 26 = 1, the letter b, 27 / 26 + 1 = 2 times: bb.
    return QString((n - 1) / 26 + 1, c);
}

} // namespace

QString formatListNumber(int n, uint8_t style)
{
    switch (style) {
    case ListLowerAlpha:
        return letters(n, false);
    case ListUpperAlpha:
        return letters(n, true);
    case ListLowerRoman:
        return roman(n, false);
    case ListUpperRoman:
        return roman(n, true);
    default:
        return QString::number(n);
    }
}

// The maps keep pointers into the model, which must therefore outlive this object.
ListNumbering::ListNumbering(const Model& model)
{
    // The first of each number counts, as a reader looking it up would find it.
    for (const ListOverride& o : model.listOverrides)
        m_overrides.emplace(o.number, &o);
    for (const ListDef& l : model.lists) {
        // next() clamps to the last level, so a list without levels must count as no list.
        if (!l.levels.empty())
            m_lists.emplace(l.id, &l);
    }
    for (const auto& [number, o] : m_overrides) {
        const auto l = m_lists.find(o->listId);
        if (o->ownLevels.empty() || l == m_lists.end())
            continue;
        // A copy takes the override's levels, so that other \ls numbers of the same list keep the
        // original ones.
        ListDef& list = m_formatted.emplace_back(*l->second);
        for (const auto& [index, level] : o->ownLevels) {
            if (index >= 0 && size_t(index) < list.levels.size())
                list.levels[size_t(index)] = level;
        }
        m_formattedByLs.emplace(number, &list);
    }
}

const ListDef* ListNumbering::listOf(int ls, const ListOverride** override) const
{
    const auto o = m_overrides.find(ls);
    *override = o == m_overrides.end() ? nullptr : o->second;
    if (!*override)
        return nullptr;
    const auto formatted = m_formattedByLs.find(ls);
    if (formatted != m_formattedByLs.end())
        return formatted->second;
    const auto l = m_lists.find((*override)->listId);
    return l == m_lists.end() ? nullptr : l->second;
}

ListNumbering::Item ListNumbering::next(int ls, int levelIndex)
{
    Item item;
    const ListOverride* o = nullptr;
    const ListDef* def = listOf(ls, &o);
    if (!def)
        return item;
    levelIndex = std::clamp(levelIndex, 0, int(def->levels.size()) - 1);
    item.level = &def->levels[size_t(levelIndex)];
    auto startOf = [&](int l) {
        const int own = def->levels[size_t(std::min<int>(l, int(def->levels.size()) - 1))].startAt;
        // The override's start wins over the level's own; -1 means it gave none.
        return o && o->startAt[size_t(l)] >= 0 ? o->startAt[size_t(l)] : own;
    };
    item.start = startOf(levelIndex);

    // Counted by \ls number, not by list: two overrides of one list run separately.
    Counters& c = m_counters[ls];
    // Levels 0, 1, 1, 0, 1, all starting at 1, count 1, 1, 2, 2, 1.
    for (int l = levelIndex + 1; l < 9; ++l)
        c.started[size_t(l)] = false;
    if (c.started[size_t(levelIndex)]) {
        ++c.value[size_t(levelIndex)];
    } else {
        c.value[size_t(levelIndex)] = item.start;
        c.started[size_t(levelIndex)] = true;
    }

    const ListLevelDef& level = *item.level;
    // The counter has already moved here, though the marker stays empty.
    if (level.style == ListBullet || level.style == ListNone || !level.numbered)
        return item;
    int placeholders = 0;
    bool othersInText = false;
    const QString text = level.hasText ? level.text : QString(QChar(char16_t(levelIndex))) + u'.';
    for (QChar ch : text) {
        const int l = ch.unicode();
        if (l >= 9) {
            item.marker += ch;
            continue;
        }
        ++placeholders;
        othersInText = othersInText || l != levelIndex;
        // A level not yet counted shows its start but is not marked as started, so its first own
        // item still gets that number.
        const int value = c.started[size_t(l)] ? c.value[size_t(l)] : startOf(l);
        const uint8_t style = def->levels[size_t(std::min<int>(l, int(def->levels.size()) - 1))].style;
        item.marker += formatListNumber(value, style);
    }
    // A start of 3, or a text such as 1.2 that shows a parent's number, needs the marker as text.
    item.qtNumbers = item.start == 1 && placeholders == 1 && !othersInText;
    return item;
}

} // namespace orvane::rtf
