/*
 * Turns a model's section settings and running texts into what the document keeps for them. Both
 * entry points share two helpers: one converts a section's properties to an options record, the
 * other builds each header or footer as a text document of its own. Loading a whole document
 * replaces the running texts and numbers its sections from 0; appending one continues the caller's
 * list and renumbers the model's blocks to match. A section's number is its index in the options
 * list, so list, running texts and blocks must stay in step.
 */
#include "Builder.h"
#include "BuilderImpl.h"
#include "Fasce.h"
#include "Keywords.h"

namespace orvane::rtf {

namespace {

OpzioniSezione sectionOptions(const Model& model, const SectionProps& s)
{
    OpzioniSezione o;
    o.primaPaginaDistinta = s.titlePage;
    o.ricomincia = s.restart;
    o.inizio = s.start;
    o.formato = s.format;
    o.distanzaIntestazione = s.headerY;
    o.distanzaPiede = s.footerY;
    o.larghezzaCarta = s.paperW;
    o.altezzaCarta = s.paperH;
    o.orizzontale = s.landscape;
    bool bordi = false;
    // Each side adds one entry, an empty list if its border is invisible, so an entry's position
    // tells its side. A colour index outside the table gives an invalid QColor, and an unknown
    // border word becomes brdrs.
    for (const BorderProps& b : s.pageBorders) {
        QVariantList lato;
        if (b.visible()) {
            const QColor colore = b.color >= 0 && size_t(b.color) < model.colors.size()
                                      ? model.colors[size_t(b.color)]
                                      : QColor();
            const Kw parola = b.word == Kw::Unknown ? Kw::brdrs : b.word;
            const std::string_view nome = keywordName(parola);
            lato = {QString::fromLatin1(nome.data(), qsizetype(nome.size())), b.width, colore, b.space};
            bordi = true;
        }
        // The QVariant wrapper nests the list; appending the bare list would join its elements to
        // the outer one, and an empty side would vanish.
        o.bordiPagina.append(QVariant(lato));
    }
    // Callers test isEmpty() to learn whether a section has page borders, so four empty sides must
    // not remain.
    if (!bordi)
        o.bordiPagina.clear();
    o.opzioniBordi = s.pageBorderOptions;
    o.interruzione = s.breakKind;
    o.colonne = s.columns;
    o.spazioColonne = s.columnSpace;
    o.lineaTraColonne = s.lineBetween;
    o.margini = s.margins;
    return o;
}

void buildTexts(Model& model, std::deque<HeaderFooter>& texts, int section, QTextDocument* doc)
{
    for (HeaderFooter& hf : texts) {
        QTextDocument* text = CreaTestoFasciaSezione(doc, section, Fascia(hf.footer), PagineFascia(hf.pages));
        // A new builder for each text, because its list pointers and caches belong to the one
        // document it fills.
        DocumentBuilder builder(model, text);
        builder.keepPageFields();
        QTextCursor cursor(text);
        builder.blocks(hf.blocks, cursor, DocumentBuilder::First::Fresh);
    }
}

} // namespace

void buildHeadersFooters(Model& model, QTextDocument* doc)
{
    // Comes first, since removing later would take the new texts too.
    RimuoviFasce(doc);
    buildTexts(model, model.headersFooters, 0, doc);
    ImpostaOpzioniFasce(doc, OpzioniFasce{model.titlePage, model.facingPages});
    QList<OpzioniSezione> sections{sectionOptions(model, model.firstSection)};
    // Entry k is section k + 1, as 0 is the model's first section.
    for (size_t k = 0; k < model.sections.size(); ++k) {
        sections.append(sectionOptions(model, model.sections[k]));
        buildTexts(model, model.sections[k].headersFooters, int(k + 1), doc);
    }
    // A lone section with all these defaults stores no section options.
    const bool numbered = sections.size() > 1 || sections[0].ricomincia || sections[0].inizio != 1 ||
                          sections[0].formato != Decimale || sections[0].distanzaIntestazione != 720 ||
                          sections[0].distanzaPiede != 720 || sections[0].larghezzaCarta != 0 ||
                          !sections[0].bordiPagina.isEmpty() || sections[0].colonne != 1 ||
                          sections[0].margini != std::array<int, 4>{-1, -1, -1, -1};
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
                     model.firstSection.paperW != 0 || model.firstSection.columns != 1 ||
                     !sectionOptions(model, model.firstSection).bordiPagina.isEmpty();
    if (own && !model.body.empty()) {
        OpzioniSezione first = sectionOptions(model, model.firstSection);
        // The target's own OpzioniFasce stays untouched here, so the title page flag travels with
        // the section.
        first.primaPaginaDistinta = model.titlePage;
        sections.append(first);
        model.body.front().props.section = int(sections.size()) - 1;
        buildTexts(model, model.headersFooters, int(sections.size()) - 1, doc);
    }
    // Taken after the append above. With two sections present and an own first one, that gets 2,
    // base is 2, and the model's section 1 becomes 3, where the loop below puts its options.
    // Without an own one, base is 1 and section 1 becomes 2.
    const int base = int(sections.size()) - 1;
    for (Block& b : model.body) {
        // The front block already has its final number; adding base would shift it twice. Blocks
        // in section 0 keep 0. A second call on the same model would shift the others again.
        if (b.props.section > 0 && !(own && &b == &model.body.front()))
            b.props.section += base;
    }
    for (size_t k = 0; k < model.sections.size(); ++k) {
        sections.append(sectionOptions(model, model.sections[k]));
        buildTexts(model, model.sections[k].headersFooters, base + int(k) + 1, doc);
    }
}

} // namespace orvane::rtf
