#include "Impaginazione.h"

#include "Fasce.h"
#include "Properties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::editor {

namespace {

// The layout keeps its coordinates as fixed-point numbers of 26 bits and 6 of
// fraction; a margin below that bound leaves room for what is added after a check.
constexpr qreal kLimiteCoordinate = 0.85 * (double(std::numeric_limits<int>::max()) / 64.0);

// A table of at most this many rows besides its header rows is kept on one page
// when it fits one.
constexpr int kRigheTabellaCorta = 3;

// The resolution a document's indents are given for: 96 dpi unless ScalaRientri
// changed them.
constexpr char kDpiRientri[] = "orvaneDpiRientri";

// On the first part of a justified paragraph split at a page break.
constexpr int kParteGiustificata = QTextFormat::UserProperty + 0x52f0;

// How far from a page's top an element still counts as standing at it.
constexpr qreal kTolleranza = 0.5;

bool interruzioneForzata(const QTextFormat& f)
{
    return f.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore;
}

// The top-level table `blocco` lies in, or null for a paragraph of the body.
QTextTable* tabellaEsterna(const QTextBlock& blocco)
{
    QTextFrame* cornice = QTextCursor(blocco).currentFrame();
    QTextTable* esterna = nullptr;
    while (cornice && cornice->parentFrame()) {
        if (auto* t = qobject_cast<QTextTable*>(cornice))
            esterna = t;
        cornice = cornice->parentFrame();
    }
    return esterna;
}

// Copies the pictures the stretch shows from the document they came from.
void copiaImmagini(const QTextDocument& da, QTextDocument& a)
{
    for (QTextBlock b = a.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl nome(f.toImageFormat().name());
            if (!a.resource(QTextDocument::ImageResource, nome).isValid())
                a.addResource(QTextDocument::ImageResource, nome,
                              da.resource(QTextDocument::ImageResource, nome));
        }
    }
}

// The characters [inizio, fine) of `da` inserted at `cursore`. When they start a
// paragraph, that paragraph keeps its format, which an insertion into an existing
// paragraph would otherwise leave to the one it goes into.
void copiaIntervallo(const QTextDocument& da, int inizio, int fine, QTextCursor& cursore,
                     bool inizioParagrafo)
{
    QTextCursor selezione(const_cast<QTextDocument*>(&da));
    selezione.setPosition(inizio);
    selezione.setPosition(fine, QTextCursor::KeepAnchor);
    const QTextBlock primo = da.findBlock(inizio);
    const int dove = cursore.position();
    cursore.insertFragment(selezione.selection());
    if (inizioParagrafo) {
        QTextCursor testa(cursore.document());
        testa.setPosition(dove);
        testa.setBlockFormat(primo.blockFormat());
        testa.setBlockCharFormat(primo.charFormat());
    }
}

// The last line of the first part of a justified paragraph split at a page break is
// no paragraph's last: it stays justified.
void giustificaParti(QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().boolProperty(kParteGiustificata) && b.layout())
            b.layout()->setFlags(Qt::TextJustificationForced);
    }
}

// A document to hold text copied from `da` for printing, with its defaults.
std::unique_ptr<QTextDocument> documentoPerPezzo(const QTextDocument& da)
{
    auto testo = std::make_unique<QTextDocument>();
    testo->setUndoRedoEnabled(false);
    testo->setDefaultFont(da.defaultFont());
    testo->setDefaultTextOption(da.defaultTextOption());
    testo->setIndentWidth(da.indentWidth());
    testo->setDocumentMargin(0);
    return testo;
}

// A stretch starts a page, or a column; a break before its first paragraph or table
// would leave that empty.
void senzaInterruzioneInTesta(QTextDocument& testo)
{
    QTextCursor testa(&testo);
    QTextBlockFormat f = testa.blockFormat();
    f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    testa.setBlockFormat(f);
    if (testo.rootFrame()->childFrames().size() > 0) {
        QTextFrame* prima = testo.rootFrame()->childFrames().first();
        if (auto* t = qobject_cast<QTextTable*>(prima); t && t->firstPosition() == 1) {
            QTextTableFormat tf = t->format();
            tf.setPageBreakPolicy(tf.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            t->setFormat(tf);
        }
    }
}

class Impaginatore
{
public:
    Impaginatore(QTextDocument& pezzo, qreal altezzaPagina, int pagine)
        : m_doc(pezzo), m_layout(*pezzo.documentLayout()), m_h(altezzaPagina), m_pagine(pagine)
    {}

    // The rules, applied from the top down until every one holds or none can.
    void esegui();
    // Puts each part of a paragraph that a page break splits into a paragraph of its own.
    void separaAlleInterruzioni();

private:
    int pagina(qreal y) const { return int(std::floor((y + kTolleranza) / m_h)); }
    bool inTestaAPagina(qreal y) const { return y - pagina(y) * m_h < kTolleranza * 4; }

    struct Righe
    {
        int quante = 0;
        qreal alto = 0, basso = 0;
        // Takes in the lines of `altre`, the span growing to hold them.
        void unisci(const Righe& altre)
        {
            if (altre.quante == 0)
                return;
            alto = quante ? std::min(alto, altre.alto) : altre.alto;
            basso = quante ? std::max(basso, altre.basso) : altre.basso;
            quante += altre.quante;
        }
    };
    Righe righe(const QTextBlock& b) const;
    qreal altoRiga(const QTextBlock& b, int riga) const;
    // The top and bottom of the lines of the blocks in [da, a].
    Righe estensione(int da, int a) const;
    Righe estensioneRiga(QTextTable& t, int riga) const;
    qreal altoElemento(const QTextBlock& b) const;

    bool interrompiPrima(QTextBlock b, int* riparti = nullptr);
    bool sistemaParagrafo(const QTextBlock& b, int& riparti);
    bool sistemaTabella(QTextTable& t, int& riparti);
    void dividiParagrafo(const QTextBlock& b, int dove, bool interruzione);
    void dividiTabella(QTextTable& t, int riga, int intestazioni);

    QTextDocument& m_doc;
    QAbstractTextDocumentLayout& m_layout;
    qreal m_h;
    // The pages the rules are applied on; what starts after them is laid out anew.
    int m_pagine;
};

Impaginatore::Righe Impaginatore::righe(const QTextBlock& b) const
{
    Righe r;
    const QTextLayout* l = b.layout();
    if (!b.isVisible() || !l || l->lineCount() == 0)
        return r;
    const qreal alto = m_layout.blockBoundingRect(b).top();
    r.quante = l->lineCount();
    r.alto = alto + l->lineAt(0).y();
    const QTextLine ultima = l->lineAt(r.quante - 1);
    r.basso = alto + ultima.y() + ultima.height();
    return r;
}

qreal Impaginatore::altoRiga(const QTextBlock& b, int riga) const
{
    return m_layout.blockBoundingRect(b).top() + b.layout()->lineAt(riga).y();
}

Impaginatore::Righe Impaginatore::estensione(int da, int a) const
{
    Righe r;
    for (QTextBlock b = m_doc.findBlock(da); b.isValid() && b.position() <= a; b = b.next())
        r.unisci(righe(b));
    return r;
}

Impaginatore::Righe Impaginatore::estensioneRiga(QTextTable& t, int riga) const
{
    Righe r;
    for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cella = t.cellAt(riga, c);
        if (!cella.isValid() || cella.row() != riga || cella.column() != c)
            continue;
        r.unisci(estensione(cella.firstPosition(), cella.lastPosition()));
    }
    return r;
}

qreal Impaginatore::altoElemento(const QTextBlock& b) const
{
    if (QTextTable* t = tabellaEsterna(b))
        return estensione(t->firstPosition(), t->lastPosition()).alto;
    return righe(b).alto;
}

// A page break before the element that starts at `b`, or before the paragraphs
// that keep with it, which go over with it; false when that stands at the top of a
// page already, where a break would only leave an empty page. `riparti`: where the
// break went.
bool Impaginatore::interrompiPrima(QTextBlock b, int* riparti)
{
    for (int n = 0; n < 32 && !interruzioneForzata(b.blockFormat()); ++n) {
        const QTextBlock p = b.previous();
        if (!p.isValid() || tabellaEsterna(p) || !p.blockFormat().boolProperty(rtf::prop::KeepWithNext))
            break;
        b = p;
    }
    if (riparti)
        *riparti = b.position();
    const qreal alto = altoElemento(b);
    if (inTestaAPagina(alto))
        return false;
    if (QTextTable* t = tabellaEsterna(b)) {
        QTextTableFormat f = t->format();
        f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        t->setFormat(f);
    } else {
        QTextBlockFormat f;
        f.setPageBreakPolicy(b.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).mergeBlockFormat(f);
    }
    return true;
}

void Impaginatore::dividiParagrafo(const QTextBlock& b, int dove, bool interruzione)
{
    const QTextBlockFormat formato = b.blockFormat();
    QTextBlockFormat seguito = formato;
    seguito.setTextIndent(0);
    seguito.setTopMargin(0);
    if (interruzione)
        seguito.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (QTextList* lista = b.textList()) {
        // The rest of a list item goes on under its text, with no marker of its own.
        seguito.setObjectIndex(-1);
        seguito.setIndent(lista->format().indent());
    }
    QTextCursor cursore(&m_doc);
    cursore.setPosition(dove);
    const QTextCharFormat carattere = cursore.charFormat();
    // A line that a line break (\line) ended: the paragraph break takes its place,
    // which would otherwise open an empty line at the end of the first part.
    if (dove > b.position() && m_doc.characterAt(dove - 1) == QChar::LineSeparator) {
        cursore.setPosition(dove - 1, QTextCursor::KeepAnchor);
        cursore.removeSelectedText();
    }
    cursore.insertBlock(seguito, carattere);
    QTextBlockFormat prima;
    prima.setBottomMargin(0);
    // Its last line is no paragraph's last: justified, it stays justified.
    if (formato.alignment() & Qt::AlignJustify)
        prima.setProperty(kParteGiustificata, true);
    prima.clearProperty(rtf::prop::KeepWithNext);
    QTextCursor(m_doc.findBlock(b.position())).mergeBlockFormat(prima);
}

void Impaginatore::separaAlleInterruzioni()
{
    // Where a page break falls inside a paragraph, of the body or of a cell: the start
    // of each line that opens a page. The layout draws a paragraph's lines on every
    // page it touches, so each part goes into a paragraph of its own.
    std::vector<std::pair<int, bool>> tagli;
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!b.isVisible() || !l || l->lineCount() < 2)
            continue;
        const bool delCorpo = !tabellaEsterna(b);
        int pagina0 = pagina(altoRiga(b, 0));
        for (int i = 1; i < l->lineCount(); ++i) {
            const int p = pagina(altoRiga(b, i));
            if (p != pagina0 && p <= m_pagine && l->lineAt(i).textStart() > 0)
                tagli.emplace_back(b.position() + l->lineAt(i).textStart(), delCorpo);
            pagina0 = p;
        }
    }
    if (!tagli.empty()) {
        // From the end, so that each position still holds; in one change, laid out once.
        QTextCursor modifica(&m_doc);
        modifica.beginEditBlock();
        for (auto t = tagli.rbegin(); t != tagli.rend(); ++t)
            dividiParagrafo(m_doc.findBlock(t->first), t->first, t->second);
        modifica.endEditBlock();
    }
    giustificaParti(m_doc);
}

bool Impaginatore::sistemaParagrafo(const QTextBlock& b, int& riparti)
{
    const Righe r = righe(b);
    if (r.quante == 0)
        return false;
    const QTextBlockFormat f = b.blockFormat();
    const int prima = pagina(r.alto);
    const int ultima = pagina(r.basso - kTolleranza);
    riparti = b.position();
    // A line across the foot of a page would print cut in two. The layout leaves the first
    // line after a table there when the space below the table reaches into the next page:
    // it counts that page as begun but sets the paragraph back by the space it shares with
    // the table. The space then goes above the paragraph alone, and the layout takes the
    // line over to the next page itself.
    if (QTextTable* sopra = b.previous().isValid() ? tabellaEsterna(b.previous()) : nullptr;
        sopra && sopra->format().bottomMargin() > 0) {
        const qreal alto = altoRiga(b, 0);
        if (pagina(alto) != pagina(alto + b.layout()->lineAt(0).height() - kTolleranza)) {
            QTextTableFormat tf = sopra->format();
            QTextBlockFormat spazio;
            spazio.setTopMargin(std::max(f.topMargin(), tf.bottomMargin()));
            tf.setBottomMargin(0);
            sopra->setFormat(tf);
            QTextCursor(b).mergeBlockFormat(spazio);
            return true;
        }
    }
    if (prima != ultima) {
        if (f.boolProperty(rtf::prop::KeepTogether) && r.basso - r.alto <= m_h &&
            interrompiPrima(b, &riparti))
            return true;
        const bool controllo =
            !f.hasProperty(rtf::prop::WidowControl) || f.boolProperty(rtf::prop::WidowControl);
        if (controllo && r.quante >= 2) {
            int inPrima = 0, inUltima = 0, inPenultima = 0;
            for (int i = 0; i < r.quante; ++i) {
                const int p = pagina(altoRiga(b, i));
                inPrima += p == prima;
                inUltima += p == ultima;
                inPenultima += p == ultima - 1;
            }
            if (inPrima == 1 && interrompiPrima(b, &riparti))
                return true;
            if (inUltima == 1 && r.quante >= 3) {
                if (inPenultima >= 3) {
                    dividiParagrafo(b, b.position() + b.layout()->lineAt(r.quante - 2).textStart(), true);
                    return true;
                }
                if (interrompiPrima(b, &riparti))
                    return true;
            }
        }
    }
    if (f.boolProperty(rtf::prop::KeepWithNext)) {
        QTextTable* t = nullptr;
        QTextBlock dopo = b.next();
        while (dopo.isValid() && !(t = tabellaEsterna(dopo)) && righe(dopo).quante == 0)
            dopo = dopo.next();
        if (dopo.isValid() && pagina(altoElemento(dopo)) > pagina(r.basso - kTolleranza)) {
            if (interrompiPrima(b, &riparti))
                return true;
        }
    }
    return false;
}

void Impaginatore::dividiTabella(QTextTable& t, int riga, int intestazioni)
{
    const int righeTotali = t.rows();
    const int colonne = t.columns();
    QTextTableFormat formato = t.format();
    formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);

    QList<int> copiate;
    for (int r = 0; r < intestazioni; ++r)
        copiate.append(r);
    for (int r = riga; r < righeTotali; ++r)
        copiate.append(r);

    QTextCursor cursore(&m_doc);
    // One edit: the layout follows once, not after each cell copied (it laid the whole
    // table out again for every cell, which made long tables crawl).
    cursore.beginEditBlock();
    cursore.setPosition(t.lastPosition() + 1);
    // The paragraph between the two parts is empty and takes no format of the text.
    cursore.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursore.movePosition(QTextCursor::PreviousBlock);
    QTextTable* nuova = cursore.insertTable(int(copiate.size()), colonne, formato);
    for (int i = 0; i < copiate.size(); ++i) {
        for (int c = 0; c < colonne; ++c) {
            const QTextTableCell cella = t.cellAt(copiate[i], c);
            if (cella.row() != copiate[i] || cella.column() != c)
                continue;
            const int righeUnite = std::min(cella.rowSpan(), int(copiate.size()) - i);
            if (righeUnite > 1 || cella.columnSpan() > 1)
                nuova->mergeCells(i, c, righeUnite, cella.columnSpan());
        }
    }
    for (int i = 0; i < copiate.size(); ++i) {
        for (int c = 0; c < colonne; ++c) {
            const QTextTableCell cella = t.cellAt(copiate[i], c);
            if (cella.row() != copiate[i] || cella.column() != c)
                continue;
            QTextTableCell destinazione = nuova->cellAt(i, c);
            destinazione.setFormat(cella.format());
            QTextCursor dentro = destinazione.firstCursorPosition();
            if (cella.lastPosition() > cella.firstPosition())
                copiaIntervallo(m_doc, cella.firstPosition(), cella.lastPosition(), dentro, true);
            else {
                dentro.setBlockFormat(m_doc.findBlock(cella.firstPosition()).blockFormat());
                dentro.setBlockCharFormat(m_doc.findBlock(cella.firstPosition()).charFormat());
            }
        }
    }
    t.removeRows(riga, righeTotali - riga);
    cursore.endEditBlock();
}

bool Impaginatore::sistemaTabella(QTextTable& t, int& riparti)
{
    riparti = t.firstPosition();
    const int righeTotali = t.rows();
    const int intestazioni = std::clamp(t.format().headerRowCount(), 0, righeTotali - 1);
    const Righe tutta = estensione(t.firstPosition(), t.lastPosition());
    if (tutta.quante == 0)
        return false;
    const QTextBlock primo = m_doc.findBlock(t.firstPosition());
    if (righeTotali - intestazioni <= kRigheTabellaCorta &&
        pagina(tutta.alto) != pagina(tutta.basso - kTolleranza) && tutta.basso - tutta.alto <= m_h)
        return interrompiPrima(primo, &riparti);
    qreal altezzaIntestazioni = 0;
    if (intestazioni > 0) {
        const Righe prima = estensioneRiga(t, 0), ultima = estensioneRiga(t, intestazioni - 1);
        altezzaIntestazioni = ultima.basso - prima.alto;
    }
    for (int r = intestazioni; r < righeTotali; ++r) {
        const Righe x = estensioneRiga(t, r);
        if (x.quante == 0 || pagina(x.alto) == pagina(x.basso - kTolleranza))
            continue;
        bool tenere = false;
        for (int c = 0; c < t.columns() && !tenere; ++c)
            tenere = t.cellAt(r, c).format().boolProperty(rtf::prop::KeepRow);
        if (!tenere || x.basso - x.alto > m_h - altezzaIntestazioni)
            continue;
        if (r == intestazioni)
            return interrompiPrima(primo, &riparti);
        dividiTabella(t, r, intestazioni);
        return true;
    }
    return false;
}

void Impaginatore::esegui()
{
    // Every change moves what follows it on; a bound on the changes keeps a document
    // whose rules cannot all be met from going round for ever.
    int restanti = 4 * m_doc.blockCount() + 64;
    QTextBlock b = m_doc.begin();
    while (b.isValid() && restanti > 0) {
        if (m_pagine < std::numeric_limits<int>::max() && pagina(altoElemento(b)) >= m_pagine)
            break;
        int riparti = b.position();
        if (QTextTable* t = tabellaEsterna(b)) {
            if (sistemaTabella(*t, riparti)) {
                --restanti;
                b = m_doc.findBlock(riparti);
                continue;
            }
            b = m_doc.findBlock(t->lastPosition() + 1);
            continue;
        }
        if (sistemaParagrafo(b, riparti)) {
            --restanti;
            b = m_doc.findBlock(riparti);
            continue;
        }
        b = b.next();
    }
}

// False when a coordinate of the layout ran past what its numbers can hold: the
// paragraphs of the body then no longer follow one another down the pages.
bool coordinateValide(const QTextDocument& pezzo)
{
    const QAbstractTextDocumentLayout& layout = *pezzo.documentLayout();
    if (layout.documentSize().height() > kLimiteCoordinate)
        return false;
    qreal prima = 0;
    for (QTextFrame::iterator it = pezzo.rootFrame()->begin(); !it.atEnd(); ++it) {
        const qreal alto = it.currentFrame() ? layout.frameBoundingRect(it.currentFrame()).top()
                                             : layout.blockBoundingRect(it.currentBlock()).top();
        if (alto < prima || alto > kLimiteCoordinate)
            return false;
        prima = alto;
    }
    return true;
}

} // namespace

std::vector<Pezzo> PezziDaStampare(const QTextDocument& documento, int inizio, int fine)
{
    // Where the stretches start: the range's start and every paragraph or table of
    // the body after it that starts a page.
    // A table starts at the character that opens it, which also ends the paragraph
    // before it; a paragraph starts after the mark that ends the one before.
    struct Taglio
    {
        int inizio;
        int finePrecedente;
        bool paragrafo;
        int sezione;
        bool iniziaSezione;
        bool continua = false;
    };
    std::vector<Taglio> tagli{{inizio, inizio, true, 0, false}};
    int sezione = 0;
    for (QTextFrame::iterator it = documento.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextFormat formato = it.currentFrame() ? QTextFormat(it.currentFrame()->frameFormat())
                                                      : it.currentBlock().blockFormat();
        const int qui =
            it.currentFrame() ? it.currentFrame()->firstPosition() - 1 : it.currentBlock().position();
        const bool nuovaSezione = formato.intProperty(rtf::prop::Sezione) > 0;
        if (nuovaSezione)
            sezione = formato.intProperty(rtf::prop::Sezione);
        if (qui <= inizio) {
            // The section the range starts in.
            tagli.front().sezione = sezione;
            tagli.front().iniziaSezione = nuovaSezione && qui == inizio;
            continue;
        }
        if (qui >= fine)
            break;
        const int finePrecedente = it.currentFrame() ? qui : qui - 1;
        if (interruzioneForzata(formato)) {
            tagli.push_back({qui, finePrecedente, !it.currentFrame(), sezione, nuovaSezione});
        } else if (nuovaSezione && (rtf::OpzioniDellaSezione(&documento, sezione).colonne > 1 ||
                                    rtf::OpzioniDellaSezione(&documento, tagli.back().sezione).colonne > 1)) {
            // A section that goes on on the same page (\sbknone, \sbkcol) in columns other
            // than the text before it is laid out at its own width, below that text.
            tagli.push_back({qui, finePrecedente, !it.currentFrame(), sezione, true, true});
        }
    }
    std::vector<Pezzo> pezzi;
    for (size_t i = 0; i < tagli.size(); ++i) {
        const int da = tagli[i].inizio;
        const int a = i + 1 < tagli.size() ? tagli[i + 1].finePrecedente : fine;
        auto testo = documentoPerPezzo(documento);
        if (a > da) {
            QTextCursor cursore(testo.get());
            copiaIntervallo(documento, da, a, cursore, tagli[i].paragrafo);
            copiaImmagini(documento, *testo);
        } else {
            QTextCursor cursore(testo.get());
            const QTextBlock b = documento.findBlock(da);
            cursore.setBlockFormat(b.blockFormat());
            cursore.setBlockCharFormat(b.charFormat());
        }
        // A table at the end gets an empty paragraph after it, which is no paragraph
        // of the text: it takes no format of the paragraph that came next.
        const QTextBlock coda = testo->lastBlock();
        if (coda.length() <= 1 && coda.previous().isValid() && tabellaEsterna(coda.previous())) {
            QTextCursor c(coda);
            c.setBlockFormat(QTextBlockFormat());
            c.setBlockCharFormat(QTextCharFormat());
        }
        senzaInterruzioneInTesta(*testo);
        PreparaBordiParagrafo(*testo);
        Pezzo pezzo;
        pezzo.testo = std::move(testo);
        pezzo.sezione = tagli[i].sezione;
        pezzo.iniziaSezione = tagli[i].iniziaSezione;
        pezzo.continua = tagli[i].continua;
        pezzi.push_back(std::move(pezzo));
    }
    return pezzi;
}

void ScalaRientri(QTextDocument& documento, int dpi)
{
    const int prima =
        documento.property(kDpiRientri).isValid() ? documento.property(kDpiRientri).toInt() : 96;
    if (prima == dpi || dpi <= 0)
        return;
    const qreal k = qreal(dpi) / prima;
    QTextCursor modifica(&documento);
    modifica.beginEditBlock();
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0)
            continue;
        f.setLeftMargin(f.leftMargin() * k);
        f.setRightMargin(f.rightMargin() * k);
        f.setTextIndent(f.textIndent() * k);
        QTextCursor(b).setBlockFormat(f);
    }
    modifica.endEditBlock();
    documento.setProperty(kDpiRientri, dpi);
}

int ImpaginaPezzo(QTextDocument& pezzo, QPaintDevice& dispositivo, const QSizeF& pagina, int pagine)
{
    ScalaRientri(pezzo, dispositivo.logicalDpiX());
    pezzo.documentLayout()->setPaintDevice(&dispositivo);
    pezzo.setPageSize(pagina);
    if (!coordinateValide(pezzo))
        return 0;
    Impaginatore impaginatore(pezzo, pagina.height(), pagine);
    impaginatore.esegui();
    impaginatore.separaAlleInterruzioni();
    if (!coordinateValide(pezzo))
        return 0;
    return std::max(1, pezzo.pageCount());
}

std::unique_ptr<QTextDocument> StaccaDallaPagina(QTextDocument& pezzo, int pagina)
{
    const QAbstractTextDocumentLayout& layout = *pezzo.documentLayout();
    const qreal limite = pagina * pezzo.pageSize().height();
    int taglio = -1;
    bool paragrafo = true;
    for (QTextFrame::iterator it = pezzo.rootFrame()->begin(); !it.atEnd() && taglio < 0; ++it) {
        if (QTextFrame* cornice = it.currentFrame()) {
            // A table that reaches onto that page goes there whole.
            if (layout.frameBoundingRect(cornice).bottom() > limite + kTolleranza) {
                taglio = cornice->firstPosition() - 1;
                paragrafo = false;
            }
            continue;
        }
        const QTextBlock b = it.currentBlock();
        const QTextLayout* l = b.layout();
        if (!b.isVisible() || !l || l->lineCount() == 0)
            continue;
        if (layout.blockBoundingRect(b).top() + l->lineAt(0).y() + kTolleranza >= limite)
            taglio = b.position();
    }
    if (taglio < 0)
        return nullptr;
    const int fine = pezzo.characterCount() - 1;
    auto resto = documentoPerPezzo(pezzo);
    {
        QTextCursor cursore(resto.get());
        copiaIntervallo(pezzo, taglio, fine, cursore, paragrafo);
    }
    copiaImmagini(pezzo, *resto);
    senzaInterruzioneInTesta(*resto);
    resto->setProperty(kDpiRientri, pezzo.property(kDpiRientri));
    QTextCursor via(&pezzo);
    via.setPosition(paragrafo && taglio > 0 ? taglio - 1 : taglio);
    via.setPosition(fine, QTextCursor::KeepAnchor);
    via.removeSelectedText();
    if (pezzo.isEmpty()) {
        QTextCursor vuoto(&pezzo);
        vuoto.setBlockFormat(QTextBlockFormat());
        vuoto.setBlockCharFormat(QTextCharFormat());
    }
    giustificaParti(pezzo);
    return resto;
}

std::unique_ptr<QTextDocument> CopiaDelPezzo(const QTextDocument& pezzo)
{
    std::unique_ptr<QTextDocument> copia(pezzo.clone());
    copia->setUndoRedoEnabled(false);
    copia->setProperty(kDpiRientri, pezzo.property(kDpiRientri));
    return copia;
}

qreal FondoDelTesto(const QTextDocument& pezzo, int daPagina)
{
    const QAbstractTextDocumentLayout& layout = *pezzo.documentLayout();
    const qreal h = pezzo.pageSize().height();
    qreal fondo = 0;
    auto misura = [&](qreal dove, qreal basso) {
        const int p = int(std::floor(dove / h));
        if (p >= daPagina)
            fondo = std::max(fondo, basso - p * h);
    };
    for (QTextBlock b = pezzo.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!b.isVisible() || !l)
            continue;
        const qreal alto = layout.blockBoundingRect(b).top();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine riga = l->lineAt(i);
            const bool ultima = i + 1 == l->lineCount() && !tabellaEsterna(b);
            misura(alto + riga.y() + kTolleranza,
                   alto + riga.y() + riga.height() + (ultima ? b.blockFormat().bottomMargin() : 0));
        }
    }
    for (QTextFrame* cornice : pezzo.rootFrame()->childFrames()) {
        const QRectF r = layout.frameBoundingRect(cornice);
        misura(r.bottom() - kTolleranza, r.bottom());
    }
    return fondo;
}

} // namespace orvane::editor
