#pragma once

#include "Fasce.h"
#include "Model.h"

#include <QList>

class QTextCursor;
class QTextDocument;

namespace orvane::rtf {

// Puts the model into the cursor's document at the cursor, which ends after the
// inserted text. With `wholeDocument` the document is empty and the model's last
// paragraph mark makes no empty paragraph; inserted into a document, text that
// ended with a paragraph mark leaves the cursor at the start of a paragraph of
// its own.
void buildDocument(Model& model, QTextCursor& cursor, bool wholeDocument);

// Gives `doc` the model's running headers and footers in place of its own, and
// their options.
void buildHeadersFooters(Model& model, QTextDocument* doc);

// A document read after others into `doc` brings its sections along: the ones it
// starts get the numbers after those in `sections`, which it extends, and their
// running texts go into `doc`. To be called before the document's body is built.
void appendSections(Model& model, QTextDocument* doc, QList<OpzioniSezione>& sections);

} // namespace orvane::rtf
