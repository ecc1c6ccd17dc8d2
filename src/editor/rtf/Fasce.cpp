/*
 * Keeps the headers and footers of a document as child QTextDocuments, each found by an object
 * name made from its kind and its pages. The two layout options sit beside them in a dynamic
 * property of the same document, so there is no separate store to keep in step. Printing picks the
 * text for a page with FasciaDellaPagina and fills the page fields of a copy with
 * CompilaCampiPagina.
 */
#include "Fasce.h"

#include "Properties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <vector>

namespace orvane::rtf {

namespace {

// The property holds a list of two booleans: the distinct first page, then the facing pages.
constexpr char kOpzioni[] = "orvaneRtfFasce";

// This name is the only key to a running text. The footer for left pages is orvaneFascia-1-1.
QString nomeFascia(Fascia fascia, PagineFascia pagine)
{
    return QStringLiteral("orvaneFascia-%1-%2").arg(int(fascia)).arg(int(pagine));
}

} // namespace

QTextDocument* TestoFascia(const QTextDocument* documento, Fascia fascia, PagineFascia pagine)
{
    if (!documento)
        return nullptr;
    return documento->findChild<QTextDocument*>(nomeFascia(fascia, pagine), Qt::FindDirectChildrenOnly);
}

QTextDocument* CreaTestoFascia(QTextDocument* documento, Fascia fascia, PagineFascia pagine)
{
    if (!documento)
        return nullptr;
    // The old text goes first, or two children would share a name and the lookup could return the
    // stale one. Pointers to the old text are invalid after this.
    delete TestoFascia(documento, fascia, pagine);
    auto* testo = new QTextDocument(documento);
    testo->setObjectName(nomeFascia(fascia, pagine));
    testo->setUndoRedoEnabled(false);
    testo->setDefaultFont(documento->defaultFont());
    testo->setDefaultTextOption(documento->defaultTextOption());
    return testo;
}

void RimuoviFasce(QTextDocument* documento)
{
    if (!documento)
        return;
    // All 2 x 4 combinations are tried; deleting a null result does nothing. A new enumerator has
    // to be added to these lists, or its text would survive.
    for (Fascia fascia : {Fascia::Intestazione, Fascia::PieDiPagina}) {
        for (PagineFascia pagine :
             {PagineFascia::Tutte, PagineFascia::Sinistre, PagineFascia::Destre, PagineFascia::Prima})
            delete TestoFascia(documento, fascia, pagine);
    }
    // An invalid QVariant removes the dynamic property, so the options read as their defaults
    // again.
    documento->setProperty(kOpzioni, QVariant());
}

OpzioniFasce OpzioniFasceDelDocumento(const QTextDocument* documento)
{
    OpzioniFasce o;
    if (!documento)
        return o;
    const QVariantList v = documento->property(kOpzioni).toList();
    // An unset property converts to an empty list, which leaves both options false.
    if (v.size() == 2) {
        o.primaPaginaDistinta = v.at(0).toBool();
        o.pagineAffiancate = v.at(1).toBool();
    }
    return o;
}

void ImpostaOpzioniFasce(QTextDocument* documento, const OpzioniFasce& opzioni)
{
    if (documento)
        documento->setProperty(kOpzioni, QVariantList{opzioni.primaPaginaDistinta, opzioni.pagineAffiancate});
}

const QTextDocument* FasciaDellaPagina(const QTextDocument* documento, Fascia fascia, int pagina)
{
    const OpzioniFasce o = OpzioniFasceDelDocumento(documento);
    if (o.primaPaginaDistinta && pagina == 1)
        return TestoFascia(documento, fascia, PagineFascia::Prima);
    if (o.pagineAffiancate) {
        // Page 4 takes the left text, page 5 the right one.
        const PagineFascia lato = pagina % 2 == 0 ? PagineFascia::Sinistre : PagineFascia::Destre;
        if (const QTextDocument* t = TestoFascia(documento, fascia, lato))
            return t;
        return TestoFascia(documento, fascia, PagineFascia::Tutte);
    }
    // A first-page text is left out here, so it shows only when its option is set.
    for (PagineFascia pagine : {PagineFascia::Tutte, PagineFascia::Destre, PagineFascia::Sinistre}) {
        if (const QTextDocument* t = TestoFascia(documento, fascia, pagine))
            return t;
    }
    return nullptr;
}

void CompilaCampiPagina(QTextDocument* testo, int pagina, int pagine)
{
    if (!testo)
        return;
    struct Campo
    {
        int inizio, lunghezza;
        QTextCharFormat formato;
        int tipo;
    };
    // Fields are collected first and written afterwards, because inserting text changes the blocks
    // and fragments being walked.
    std::vector<Campo> campi;
    for (QTextBlock b = testo->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A format without the property gives 0, which equals NessunCampo.
            const int tipo = f.isValid() ? f.charFormat().intProperty(prop::PageField) : NessunCampo;
            if (tipo == NumeroPagina || tipo == NumeroPagine)
                campi.push_back({f.position(), f.length(), f.charFormat(), tipo});
        }
    }
    // From the end, so that the positions of the fields still to fill hold.
    QTextCursor cursore(testo);
    for (auto c = campi.rbegin(); c != campi.rend(); ++c) {
        cursore.setPosition(c->inizio);
        cursore.setPosition(c->inizio + c->lunghezza, QTextCursor::KeepAnchor);
        // Inserting over the selection replaces the old text; passing the saved format keeps the
        // PageField property on the new digits.
        cursore.insertText(QString::number(c->tipo == NumeroPagina ? pagina : pagine), c->formato);
    }
}

} // namespace orvane::rtf
