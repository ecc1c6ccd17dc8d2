#include "Impaginazione.h"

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

class Impaginatore
{
public:
    Impaginatore(QTextDocument& pezzo, qreal altezzaPagina)
        : m_doc(pezzo), m_layout(*pezzo.documentLayout()), m_h(altezzaPagina)
    {}

    void esegui();

private:
    int pagina(qreal y) const { return int(std::floor((y + kTolleranza) / m_h)); }
    bool inTestaAPagina(qreal y) const { return y - pagina(y) * m_h < kTolleranza * 4; }

    struct Righe
    {
        int quante = 0;
        qreal alto = 0, basso = 0;
    };
    Righe righe(const QTextBlock& b) const;
    qreal altoRiga(const QTextBlock& b, int riga) const;
    // The top and bottom of the lines of the blocks in [da, a].
    Righe estensione(int da, int a) const;
    Righe estensioneRiga(QTextTable& t, int riga) const;
    qreal altoElemento(const QTextBlock& b) const;

    bool interrompiPrima(const QTextBlock& b);
    bool sistemaParagrafo(const QTextBlock& b, int& riparti);
    bool sistemaTabella(QTextTable& t, int& riparti);
    void dividiParagrafo(const QTextBlock& b, int riga);
    void dividiTabella(QTextTable& t, int riga, int intestazioni);

    QTextDocument& m_doc;
    QAbstractTextDocumentLayout& m_layout;
    qreal m_h;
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
    for (QTextBlock b = m_doc.findBlock(da); b.isValid() && b.position() <= a; b = b.next()) {
        const Righe x = righe(b);
        if (x.quante == 0)
            continue;
        r.alto = r.quante ? std::min(r.alto, x.alto) : x.alto;
        r.basso = r.quante ? std::max(r.basso, x.basso) : x.basso;
        r.quante += x.quante;
    }
    return r;
}

Impaginatore::Righe Impaginatore::estensioneRiga(QTextTable& t, int riga) const
{
    Righe r;
    for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cella = t.cellAt(riga, c);
        if (!cella.isValid() || cella.row() != riga || cella.column() != c)
            continue;
        const Righe x = estensione(cella.firstPosition(), cella.lastPosition());
        if (x.quante == 0)
            continue;
        r.alto = r.quante ? std::min(r.alto, x.alto) : x.alto;
        r.basso = r.quante ? std::max(r.basso, x.basso) : x.basso;
        r.quante += x.quante;
    }
    return r;
}

qreal Impaginatore::altoElemento(const QTextBlock& b) const
{
    if (QTextTable* t = tabellaEsterna(b))
        return estensione(t->firstPosition(), t->lastPosition()).alto;
    return righe(b).alto;
}

// A page break before the element that starts at `b`; false when it stands at the
// top of a page already, where a break would only leave an empty page.
bool Impaginatore::interrompiPrima(const QTextBlock& b)
{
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

void Impaginatore::dividiParagrafo(const QTextBlock& b, int riga)
{
    const int dove = b.position() + b.layout()->lineAt(riga).textStart();
    QTextBlockFormat seguito = b.blockFormat();
    seguito.setTextIndent(0);
    seguito.setTopMargin(0);
    seguito.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    seguito.clearProperty(rtf::prop::KeepWithNext);
    if (QTextList* lista = b.textList()) {
        // The rest of a list item goes on under its text, with no marker of its own.
        seguito.setObjectIndex(-1);
        seguito.setIndent(lista->format().indent());
    }
    QTextCursor cursore(&m_doc);
    cursore.setPosition(dove);
    const QTextCharFormat carattere = cursore.charFormat();
    cursore.insertBlock(seguito, carattere);
    QTextBlockFormat prima;
    prima.setBottomMargin(0);
    QTextCursor(m_doc.findBlock(b.position())).mergeBlockFormat(prima);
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
    if (prima != ultima) {
        if (f.boolProperty(rtf::prop::KeepTogether) && r.basso - r.alto <= m_h && interrompiPrima(b))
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
            if (inPrima == 1 && interrompiPrima(b))
                return true;
            if (inUltima == 1 && r.quante >= 3) {
                if (inPenultima >= 3) {
                    dividiParagrafo(b, r.quante - 2);
                    return true;
                }
                if (interrompiPrima(b))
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
            // The paragraphs that keep with the next one go over together.
            QTextBlock inizio = b;
            for (int n = 0; n < 32; ++n) {
                const QTextBlock p = inizio.previous();
                if (!p.isValid() || tabellaEsterna(p) ||
                    !p.blockFormat().boolProperty(rtf::prop::KeepWithNext) ||
                    interruzioneForzata(inizio.blockFormat()))
                    break;
                inizio = p;
            }
            riparti = inizio.position();
            if (interrompiPrima(inizio))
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
    cursore.setPosition(t.lastPosition() + 1);
    cursore.insertBlock();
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
        return interrompiPrima(primo);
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
            return interrompiPrima(primo);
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
    };
    std::vector<Taglio> tagli{{inizio, inizio, true}};
    for (QTextFrame::iterator it = documento.rootFrame()->begin(); !it.atEnd(); ++it) {
        Taglio t{-1, -1, true};
        if (QTextFrame* f = it.currentFrame()) {
            if (interruzioneForzata(f->frameFormat()))
                t = {f->firstPosition() - 1, f->firstPosition() - 1, false};
        } else if (interruzioneForzata(it.currentBlock().blockFormat())) {
            t = {it.currentBlock().position(), it.currentBlock().position() - 1, true};
        }
        if (t.inizio > inizio && t.inizio < fine)
            tagli.push_back(t);
    }
    std::vector<Pezzo> pezzi;
    for (size_t i = 0; i < tagli.size(); ++i) {
        const int da = tagli[i].inizio;
        const int a = i + 1 < tagli.size() ? tagli[i + 1].finePrecedente : fine;
        auto testo = std::make_unique<QTextDocument>();
        testo->setUndoRedoEnabled(false);
        testo->setDefaultFont(documento.defaultFont());
        testo->setDefaultTextOption(documento.defaultTextOption());
        testo->setIndentWidth(documento.indentWidth());
        testo->setDocumentMargin(0);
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
        // The stretch starts a page; a break before its first paragraph or table
        // would leave that page empty.
        QTextCursor testa(testo.get());
        QTextBlockFormat f = testa.blockFormat();
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        testa.setBlockFormat(f);
        if (testo->rootFrame()->childFrames().size() > 0) {
            QTextFrame* prima = testo->rootFrame()->childFrames().first();
            if (auto* t = qobject_cast<QTextTable*>(prima); t && t->firstPosition() == 1) {
                QTextTableFormat tf = t->format();
                tf.setPageBreakPolicy(tf.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
                t->setFormat(tf);
            }
        }
        PreparaBordiParagrafo(*testo);
        Pezzo pezzo;
        pezzo.testo = std::move(testo);
        pezzi.push_back(std::move(pezzo));
    }
    return pezzi;
}

int ImpaginaPezzo(QTextDocument& pezzo, QPaintDevice& dispositivo, const QSizeF& pagina)
{
    pezzo.documentLayout()->setPaintDevice(&dispositivo);
    pezzo.setPageSize(pagina);
    if (!coordinateValide(pezzo))
        return 0;
    Impaginatore(pezzo, pagina.height()).esegui();
    if (!coordinateValide(pezzo))
        return 0;
    return std::max(1, pezzo.pageCount());
}

} // namespace orvane::editor
