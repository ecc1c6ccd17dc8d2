#pragma once

#include <QImage>
#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>

namespace orvane::rtf::test {

// Liberation Sans at the given size.
QTextCharFormat plain(double points = 11);

// A picture with colours, a diagonal and a half transparent corner.
QImage testImage(int w, int h);

// A document with every format the writer promises to keep, made through Qt as
// the editor makes it: character and paragraph formats, lists, a pasted picture,
// a table with a header row, merged and shaded cells and a nested table.
std::unique_ptr<QTextDocument> richDocument();

} // namespace orvane::rtf::test
