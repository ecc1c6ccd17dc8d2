#pragma once

// The tables the report builds itself, drawn as the template's own: every cell framed in the
// template's grey, the heading row shaded and repeated on each page the table runs onto, no row
// split across a page.

#include <QByteArray>

#include <initializer_list>

namespace orvane {

// The definition of one row whose cells end at `bordi` (twips from the left margin).
QByteArray RigaTabellaRtf(std::initializer_list<int> bordi, bool intestazione);

// One cell of `contenuto` (RTF), left-aligned or centred.
QByteArray CellaRtf(const QByteArray& contenuto, bool centrata = false);

} // namespace orvane
