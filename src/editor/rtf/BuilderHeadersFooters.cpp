#include "Builder.h"
#include "BuilderImpl.h"
#include "Fasce.h"

namespace orvane::rtf {

namespace {

OpzioniSezione sectionOptions(const SectionProps& s)
{
    return OpzioniSezione{s.titlePage, s.restart, s.start,  s.format,   s.headerY,
                          s.footerY,   s.paperW,  s.paperH, s.landscape};
}

void buildTexts(Model& model, std::deque<HeaderFooter>& texts, int section, QTextDocument* doc)
{
    for (HeaderFooter& hf : texts) {
        QTextDocument* text = CreaTestoFasciaSezione(doc, section, Fascia(hf.footer), PagineFascia(hf.pages));
        DocumentBuilder builder(model, text);
        builder.keepPageFields();
        QTextCursor cursor(text);
        builder.blocks(hf.blocks, cursor, DocumentBuilder::First::Fresh);
    }
}

} // namespace

void buildHeadersFooters(Model& model, QTextDocument* doc)
{
    RimuoviFasce(doc);
    buildTexts(model, model.headersFooters, 0, doc);
    ImpostaOpzioniFasce(doc, OpzioniFasce{model.titlePage, model.facingPages});
    QList<OpzioniSezione> sections{sectionOptions(model.firstSection)};
    for (size_t k = 0; k < model.sections.size(); ++k) {
        sections.append(sectionOptions(model.sections[k]));
        buildTexts(model, model.sections[k].headersFooters, int(k + 1), doc);
    }
    const bool numbered = sections.size() > 1 || sections[0].ricomincia || sections[0].inizio != 1 ||
                          sections[0].formato != Decimale || sections[0].distanzaIntestazione != 720 ||
                          sections[0].distanzaPiede != 720 || sections[0].larghezzaCarta != 0;
    if (numbered)
        ImpostaOpzioniSezioni(doc, sections);
}

void appendSections(Model& model, QTextDocument* doc, QList<OpzioniSezione>& sections)
{
    // A document with running texts or a numbering of its own becomes a section of
    // its own; those it has after its first follow it.
    const bool own = !model.headersFooters.empty() || model.titlePage || model.firstSection.restart ||
                     model.firstSection.start != 1 || model.firstSection.format != Decimale ||
                     model.firstSection.headerY != 720 || model.firstSection.footerY != 720 ||
                     model.firstSection.paperW != 0;
    if (own && !model.body.empty()) {
        OpzioniSezione first = sectionOptions(model.firstSection);
        first.primaPaginaDistinta = model.titlePage;
        sections.append(first);
        model.body.front().props.section = int(sections.size()) - 1;
        buildTexts(model, model.headersFooters, int(sections.size()) - 1, doc);
    }
    const int base = int(sections.size()) - 1;
    for (Block& b : model.body) {
        if (b.props.section > 0 && !(own && &b == &model.body.front()))
            b.props.section += base;
    }
    for (size_t k = 0; k < model.sections.size(); ++k) {
        sections.append(sectionOptions(model.sections[k]));
        buildTexts(model, model.sections[k].headersFooters, base + int(k) + 1, doc);
    }
}

} // namespace orvane::rtf
