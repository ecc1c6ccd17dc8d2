/*
 * Header and footer contents go through the same DocumentBuilder as tables and paragraphs, one run
 * for each entry of the model.
 */
#include "Builder.h"
#include "BuilderImpl.h"
#include "Fasce.h"

namespace orvane::rtf {

void buildHeadersFooters(Model& model, QTextDocument* doc)
{
    RimuoviFasce(doc);
    for (HeaderFooter& hf : model.headersFooters) {
        QTextDocument* text = CreaTestoFascia(doc, Fascia(hf.footer), PagineFascia(hf.pages));
        // A new builder each time, since it keeps one target document and the lists already made
        // there.
        DocumentBuilder builder(model, text);
        builder.keepPageFields();
        QTextCursor cursor(text);
        builder.blocks(hf.blocks, cursor, DocumentBuilder::First::Fresh);
    }
    ImpostaOpzioniFasce(doc, OpzioniFasce{model.titlePage, model.facingPages});
}

} // namespace orvane::rtf
