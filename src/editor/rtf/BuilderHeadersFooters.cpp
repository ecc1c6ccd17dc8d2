#include "Builder.h"
#include "BuilderImpl.h"
#include "Fasce.h"

namespace orvane::rtf {

void buildHeadersFooters(Model& model, QTextDocument* doc)
{
    RimuoviFasce(doc);
    for (HeaderFooter& hf : model.headersFooters) {
        QTextDocument* text = CreaTestoFascia(doc, Fascia(hf.footer), PagineFascia(hf.pages));
        DocumentBuilder builder(model, text);
        builder.keepPageFields();
        QTextCursor cursor(text);
        builder.blocks(hf.blocks, cursor, DocumentBuilder::First::Fresh);
    }
    ImpostaOpzioniFasce(doc, OpzioniFasce{model.titlePage, model.facingPages});
    // The sections after the first, with their own running texts.
    auto opzioni = [](const SectionProps& s) {
        return OpzioniSezione{s.titlePage, s.restart, s.start, s.format};
    };
    QList<OpzioniSezione> sezioni{opzioni(model.firstSection)};
    for (size_t k = 0; k < model.sections.size(); ++k) {
        sezioni.append(opzioni(model.sections[k]));
        for (HeaderFooter& hf : model.sections[k].headersFooters) {
            QTextDocument* text =
                CreaTestoFasciaSezione(doc, int(k + 1), Fascia(hf.footer), PagineFascia(hf.pages));
            DocumentBuilder builder(model, text);
            builder.keepPageFields();
            QTextCursor cursor(text);
            builder.blocks(hf.blocks, cursor, DocumentBuilder::First::Fresh);
        }
    }
    const bool numerazione = sezioni.size() > 1 || sezioni[0].ricomincia || sezioni[0].inizio != 1 ||
                             sezioni[0].formato != Decimale;
    if (numerazione)
        ImpostaOpzioniSezioni(doc, sezioni);
}

} // namespace orvane::rtf
