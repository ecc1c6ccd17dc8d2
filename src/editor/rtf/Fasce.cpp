/*
 * Keeps each running header or footer as a child QTextDocument of the document it belongs to,
 * found again by an object name built from section, band and page kind; the options sit in two
 * dynamic properties of the same document. The setters store plain lists that the getters take
 * apart by position, so the two sides must change together. Choosing the text for a page reads the
 * options, then looks names up from the asked section back to the first. CompilaCampiPagina works
 * on a text by itself and replaces its page fields with finished numbers.
 */
#include "Fasce.h"

#include "Properties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace orvane::rtf {

namespace {

constexpr char kOpzioni[] = "orvaneRtfFasce";
constexpr char kSezioni[] = "orvaneRtfSezioni";

QString nomeFascia(Fascia fascia, PagineFascia pagine)
{
    return QStringLiteral("orvaneFascia-%1-%2").arg(int(fascia)).arg(int(pagine));
}

// Section 0, like a negative number, gets the document's own name, so both families of functions
// reach the same text. The first-page footer of section 2 is "orvaneFascia-s2-1-3".
QString nomeFasciaSezione(int sezione, Fascia fascia, PagineFascia pagine)
{
    if (sezione <= 0)
        return nomeFascia(fascia, pagine);
    return QStringLiteral("orvaneFascia-s%1-%2-%3").arg(sezione).arg(int(fascia)).arg(int(pagine));
}

// Takes the largest value that still fits, over and over, so the list must stay in descending
// order with the subtractive pairs in place: 1994 gives m, cm, xc, iv. Zero or less gives an empty
// string.
QString romano(int n)
{
    static const std::pair<int, const char*> cifre[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString r;
    for (const auto& [valore, segno] : cifre) {
        for (; n >= valore; n -= valore)
            r += QLatin1String(segno);
    }
    return r;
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
    // The old text goes first, since two children of one name would leave findChild free to return
    // the old one. Pointers to it taken earlier dangle from here on.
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
    // This list holds its own pointers, so deleting a child, which takes it out of the document's
    // children, does not upset the loop.
    const QList<QTextDocument*> testi = documento->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly);
    for (QTextDocument* t : testi) {
        if (t->objectName().startsWith(QLatin1String("orvaneFascia-")))
            delete t;
    }
    // An invalid QVariant removes a dynamic property; the getters then find empty lists and return
    // defaults.
    documento->setProperty(kOpzioni, QVariant());
    documento->setProperty(kSezioni, QVariant());
}

int NumeroSezioni(const QTextDocument* documento)
{
    return documento ? std::max<int>(1, int(documento->property(kSezioni).toList().size())) : 1;
}

// Reads the section's list in groups, each only when the list is long enough to hold it; the
// fields of the other groups keep their defaults. A list of 6 values gives numbering and the two
// distances, while paper, borders, columns and margins stay as OpzioniSezione sets them. An
// unknown section gets defaults too.
OpzioniSezione OpzioniDellaSezione(const QTextDocument* documento, int sezione)
{
    OpzioniSezione o;
    if (!documento)
        return o;
    const QVariantList tutte = documento->property(kSezioni).toList();
    if (sezione >= 0 && sezione < tutte.size()) {
        const QVariantList v = tutte.at(sezione).toList();
        if (v.size() >= 4) {
            o.primaPaginaDistinta = v.at(0).toBool();
            o.ricomincia = v.at(1).toBool();
            o.inizio = v.at(2).toInt();
            // Clamped before the cast: 257 would wrap to 1 in a uint8_t and pass for another
            // format.
            o.formato = uint8_t(std::clamp(v.at(3).toInt(), 0, int(LettereMinuscole)));
        }
        if (v.size() >= 6) {
            // Lengths are held between 0 and 31680 twips, which is 22 inches.
            o.distanzaIntestazione = std::clamp(v.at(4).toInt(), 0, 31680);
            o.distanzaPiede = std::clamp(v.at(5).toInt(), 0, 31680);
        }
        if (v.size() >= 9) {
            o.larghezzaCarta = std::clamp(v.at(6).toInt(), 0, 31680);
            o.altezzaCarta = std::clamp(v.at(7).toInt(), 0, 31680);
            o.orizzontale = v.at(8).toBool();
        }
        if (v.size() >= 11) {
            o.bordiPagina = v.at(9).toList();
            o.opzioniBordi = v.at(10).toInt();
        }
        if (v.size() >= 15) {
            o.interruzione = uint8_t(std::clamp(v.at(11).toInt(), 0, int(InterruzioneDispari)));
            o.colonne = std::clamp(v.at(12).toInt(), 1, 99);
            o.spazioColonne = std::clamp(v.at(13).toInt(), 0, 31680);
            o.lineaTraColonne = v.at(14).toBool();
        }
        if (v.size() >= 16) {
            const QVariantList m = v.at(15).toList();
            // The lower bound is -1 here because that value means no margin is given; a list of
            // fewer than four leaves the rest at -1.
            for (int k = 0; k < 4 && k < m.size(); ++k)
                o.margini[size_t(k)] = std::clamp(m.at(k).toInt(), -1, 31680);
        }
    }
    // Whatever the list holds for section 0, this flag comes from the document's options, so it is
    // changed through ImpostaOpzioniFasce.
    if (sezione == 0)
        o.primaPaginaDistinta = OpzioniFasceDelDocumento(documento).primaPaginaDistinta;
    return o;
}

void ImpostaOpzioniSezioni(QTextDocument* documento, const QList<OpzioniSezione>& sezioni)
{
    if (!documento)
        return;
    QVariantList tutte;
    // The order is the one OpzioniDellaSezione reads by index, 0 to 15. A value added in the
    // middle would shift the ones after it; one added at the end needs its own size check there.
    for (const OpzioniSezione& o : sezioni)
        tutte.append(QVariant(QVariantList{
            o.primaPaginaDistinta, o.ricomincia, o.inizio, int(o.formato), o.distanzaIntestazione,
            o.distanzaPiede, o.larghezzaCarta, o.altezzaCarta, o.orizzontale, o.bordiPagina, o.opzioniBordi,
            int(o.interruzione), o.colonne, o.spazioColonne, o.lineaTraColonne,
            QVariantList{o.margini[0], o.margini[1], o.margini[2], o.margini[3]}}));
    documento->setProperty(kSezioni, tutte);
}

QTextDocument* TestoFasciaSezione(const QTextDocument* documento, int sezione, Fascia fascia,
                                  PagineFascia pagine)
{
    if (!documento)
        return nullptr;
    return documento->findChild<QTextDocument*>(nomeFasciaSezione(sezione, fascia, pagine),
                                                Qt::FindDirectChildrenOnly);
}

QTextDocument* CreaTestoFasciaSezione(QTextDocument* documento, int sezione, Fascia fascia,
                                      PagineFascia pagine)
{
    if (sezione <= 0)
        return CreaTestoFascia(documento, fascia, pagine);
    if (!documento)
        return nullptr;
    delete TestoFasciaSezione(documento, sezione, fascia, pagine);
    auto* testo = new QTextDocument(documento);
    testo->setObjectName(nomeFasciaSezione(sezione, fascia, pagine));
    testo->setUndoRedoEnabled(false);
    testo->setDefaultFont(documento->defaultFont());
    testo->setDefaultTextOption(documento->defaultTextOption());
    return testo;
}

// Only the asked section's options choose the kinds; the texts may come from earlier sections.
// With facing pages, page 6 of the document in section 2 tries left then all in section 2, then
// the same in 1 and 0, so a section's text for all pages wins over an earlier section's left one.
const QTextDocument* FasciaDellaPaginaDellaSezione(const QTextDocument* documento, int sezione, Fascia fascia,
                                                   int paginaNellaSezione, int pagina)
{
    // The kinds to look for, in order; each first in the section, then in those before.
    std::vector<PagineFascia> tipi;
    if (OpzioniDellaSezione(documento, sezione).primaPaginaDistinta && paginaNellaSezione == 1)
        tipi = {PagineFascia::Prima};
    else if (OpzioniFasceDelDocumento(documento).pagineAffiancate)
        tipi = {pagina % 2 == 0 ? PagineFascia::Sinistre : PagineFascia::Destre, PagineFascia::Tutte};
    else
        tipi = {PagineFascia::Tutte, PagineFascia::Destre, PagineFascia::Sinistre};
    for (int s = std::max(0, sezione); s >= 0; --s) {
        for (PagineFascia tipo : tipi) {
            if (const QTextDocument* t = TestoFasciaSezione(documento, s, fascia, tipo))
                return t;
        }
    }
    return nullptr;
}

// Texts come in the order of the document's children, not sorted by section. The loop walks a list
// of pointers taken beforehand, so `azione` must not delete texts still to come.
void PerOgniFascia(const QTextDocument* documento,
                   const std::function<void(int sezione, Fascia, PagineFascia, const QTextDocument*)>& azione)
{
    if (!documento)
        return;
    // The names: "orvaneFascia-F-P" for the document's, "orvaneFascia-sN-F-P" for section N's.
    for (const QTextDocument* t : documento->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly)) {
        const QString nome = t->objectName();
        if (!nome.startsWith(QLatin1String("orvaneFascia-")))
            continue;
        // 13 is the length of "orvaneFascia-". From "orvaneFascia-s2-1-3" the parts are s2, 1 and
        // 3; taking off s2 leaves the same two parts as a document name has.
        QStringList parti = nome.mid(13).split(u'-');
        int sezione = 0;
        if (parti.size() == 3 && parti.front().startsWith(u's'))
            sezione = parti.takeFirst().mid(1).toInt();
        if (parti.size() != 2)
            continue;
        const int fascia = parti[0].toInt(), pagine = parti[1].toInt();
        // The bounds are the last values of Fascia and PagineFascia; an enumerator added to either
        // is passed over until they are raised.
        if (fascia < 0 || fascia > 1 || pagine < 0 || pagine > 3)
            continue;
        azione(sezione, Fascia(fascia), PagineFascia(pagine), t);
    }
}

QString NumeroNelFormato(int numero, uint8_t formato)
{
    if (numero <= 0 || formato == Decimale)
        return QString::number(numero);
    if (formato == RomaniMaiuscoli || formato == RomaniMinuscoli) {
        // Numbers above 3999 keep the numeral of 3999, which bounds the length of the string.
        const QString r = romano(std::min(numero, 3999));
        return formato == RomaniMaiuscoli ? r.toUpper() : r;
    }
    // Letters as word processors count them: a to z, then aa, bb...
    const QChar lettera(u'a' + (numero - 1) % 26);
    // 28 gives the letter b, since 27 % 26 is 1, repeated 27 / 26 + 1 = 2 times: bb. The repeat
    // stops at 100 letters.
    const QString r(std::min((numero - 1) / 26 + 1, 100), lettera);
    return formato == LettereMaiuscole ? r.toUpper() : r;
}

OpzioniFasce OpzioniFasceDelDocumento(const QTextDocument* documento)
{
    OpzioniFasce o;
    if (!documento)
        return o;
    const QVariantList v = documento->property(kOpzioni).toList();
    // A list of another size, or no property at all, leaves both options off.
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
    // In the first section taken alone, the page in the section and the page in the document are
    // the same number.
    return FasciaDellaPaginaDellaSezione(documento, 0, fascia, pagina, pagina);
}

void CompilaCampiPagina(QTextDocument* testo, int pagina, int pagine)
{
    CompilaCampiPagina(testo, QString::number(pagina), QString::number(pagine));
}

void CompilaCampiPagina(QTextDocument* testo, const QString& pagina, const QString& pagine)
{
    CompilaCampiPagina(testo, pagina, pagine, pagine);
}

void CompilaCampiPagina(QTextDocument* testo, const QString& pagina, const QString& pagine,
                        const QString& pagineSezione)
{
    if (!testo)
        return;
    struct Campo
    {
        int inizio, lunghezza;
        QTextCharFormat formato;
        int tipo;
    };
    // The fields are gathered before the first change, because inserting text alters the fragments
    // the iterators walk over.
    std::vector<Campo> campi;
    for (QTextBlock b = testo->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int tipo = f.isValid() ? f.charFormat().intProperty(prop::PageField) : NessunCampo;
            if (tipo == NumeroPagina || tipo == NumeroPagine || tipo == NumeroPagineSezione)
                campi.push_back({f.position(), f.length(), f.charFormat(), tipo});
        }
    }
    // From the end, so that the positions of the fields still to fill hold.
    QTextCursor cursore(testo);
    for (auto c = campi.rbegin(); c != campi.rend(); ++c) {
        cursore.setPosition(c->inizio);
        cursore.setPosition(c->inizio + c->lunghezza, QTextCursor::KeepAnchor);
        // The saved format is passed along so that the number looks like the field it replaces; it
        // also carries prop::PageField, so a later call finds the field again.
        cursore.insertText(c->tipo == NumeroPagina   ? pagina
                           : c->tipo == NumeroPagine ? pagine
                                                     : pagineSezione,
                           c->formato);
    }
}

} // namespace orvane::rtf
