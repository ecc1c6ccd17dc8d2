#pragma once

#include "Model.h"

#include <map>
#include <unordered_map>

namespace orvane::rtf {

// A number as a list level shows it: 3, c, C, iii, III.
QString formatListNumber(int n, uint8_t style);

// Numbering of \ls lists as a word processor counts it: per list and level, an
// item restarts the levels below it. Qt numbers a list by itself only from 1 and
// only with its own level's number; items Qt cannot number so get their marker
// as text.
class ListNumbering
{
public:
    explicit ListNumbering(const Model& model);

    struct Item
    {
        const ListLevelDef* level = nullptr; // null: no list of that number
        int start = 1;
        bool qtNumbers = true; // a QTextList shows the right marker
        QString marker;        // the marker as text
    };

    // Counts one paragraph of list `ls` at `level`.
    Item next(int ls, int level);
    // The list that \ls `ls` numbers by, with its override; null for none.
    const ListDef* listOf(int ls, const ListOverride** override) const;

private:
    struct Counters
    {
        std::array<int, 9> value{};
        std::array<bool, 9> started{};
    };
    std::unordered_map<int, const ListOverride*> m_overrides; // by \ls number
    std::unordered_map<int, const ListDef*> m_lists;          // by \listid
    std::map<int, Counters> m_counters;
};

} // namespace orvane::rtf
