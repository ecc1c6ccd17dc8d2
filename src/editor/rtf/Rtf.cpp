#include "Rtf.h"

#include "Builder.h"
#include "Fasce.h"
#include "Properties.h"
#include "Reader.h"
#include "Writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>

namespace orvane::rtf {

namespace {

QString notRtfMessage(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("Il file è vuoto: non contiene un documento RTF.");
    return QStringLiteral("Il file non è un documento RTF: un documento RTF comincia con \"{\\rtf\".");
}

// Pictures the document already shows (the same picture in every report of a
// collection) are taken from it rather than decoded again.
KnownPicture pictureIn(const QTextDocument* documento)
{
    return [documento](const QByteArray& key) -> std::optional<DecodedPicture> {
        const QString nome = QString(kPictureScheme) + u':' + QString::fromLatin1(key);
        const QVariant immagine = documento->resource(QTextDocument::ImageResource, QUrl(nome));
        if (immagine.typeId() != QMetaType::QImage)
            return std::nullopt;
        const bool byte = documento->resource(QTextDocument::UserResource, originalBytesUrl(nome)).isValid();
        return DecodedPicture{immagine.value<QImage>(), byte};
    };
}

// The page of the file, with RTF's own defaults for what it leaves out: Letter,
// margins of 1.25 inch at the sides and 1 inch above and below.
Pagina pageOf(const Model& m)
{
    Pagina p{12240, 15840, 1800, 1800, 1440, 1440};
    if (m.page.width > 0 && m.page.height > 0) {
        p.larghezza = m.page.width;
        p.altezza = m.page.height;
    }
    if (m.page.left > 0)
        p.sinistro = m.page.left;
    if (m.page.right > 0)
        p.destro = m.page.right;
    if (m.page.top > 0)
        p.alto = m.page.top;
    if (m.page.bottom > 0)
        p.basso = m.page.bottom;
    return p;
}

int pageGiven(const Model& m)
{
    return (m.page.width > 0 && m.page.height > 0 ? docprop::GivenSize : 0) |
           (m.page.left > 0 ? docprop::GivenLeft : 0) | (m.page.right > 0 ? docprop::GivenRight : 0) |
           (m.page.top > 0 ? docprop::GivenTop : 0) | (m.page.bottom > 0 ? docprop::GivenBottom : 0);
}

// What the document holds of the file beyond its text, for the writer: the
// fonts' families and character sets, the language and the \info properties.
void keepDocumentProperties(const Model& m, QTextDocument* doc)
{
    QVariantMap fonts;
    for (const FontDef& def : m.fonts) {
        if (!def.name.isEmpty() && !fonts.contains(def.name))
            fonts.insert(def.name, QVariantList{QString::fromLatin1(keywordName(def.family)), def.charset});
    }
    doc->setProperty(docprop::Fonts, fonts);
    doc->setProperty(docprop::Language, m.language > 0 ? QVariant(m.language) : QVariant());
    QVariantList info;
    for (const auto& [kw, value] : m.info) {
        info.append(QVariant(QVariantList{QString::fromLatin1(keywordName(kw)), value}));
        if (kw == Kw::title)
            doc->setMetaInformation(QTextDocument::DocumentTitle, value.toString());
    }
    doc->setProperty(docprop::Info, info.isEmpty() ? QVariant() : QVariant(info));
    doc->setProperty(docprop::Generator, m.generator.isEmpty() ? QVariant() : QVariant(m.generator));
    doc->setProperty(docprop::ReadNotice,
                     m.deepTextDropped
                         ? QVariant(QStringLiteral("Il file contiene gruppi annidati oltre %1 livelli: "
                                                   "il testo al loro interno non è stato caricato e "
                                                   "non sarà nel documento salvato.")
                                        .arg(kMaxGroupDepth))
                         : QVariant());
    doc->setProperty(docprop::FootnoteStyle, m.footnoteReferenceRaised ? QVariant(true) : QVariant());
    doc->setProperty(docprop::Compatibility,
                     m.compatibility.isEmpty() ? QVariant() : QVariant(m.compatibility));
}

} // namespace

bool SembraRtf(const QByteArray& bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xef\xbb\xbf"))
        i = 3;
    while (i < bytes.size() &&
           (bytes.at(i) == ' ' || bytes.at(i) == '\t' || bytes.at(i) == '\r' || bytes.at(i) == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

bool LeggiRtf(const QByteArray& rtf, QTextDocument* documento, QString* errore)
{
    if (!documento)
        return false;
    if (!SembraRtf(rtf)) {
        if (errore)
            *errore = notRtfMessage(rtf);
        return false;
    }
    return LeggiRtfInSequenza({rtf}, documento) == 1;
}

int LeggiRtfInSequenza(const QList<QByteArray>& documenti, QTextDocument* documento,
                       const std::function<void(int)>& dopoOgni)
{
    qsizetype prossimo = 0;
    return LeggiRtfInSequenza(
        [&]() -> std::optional<QByteArray> {
            if (prossimo == documenti.size())
                return std::nullopt;
            return documenti[prossimo++];
        },
        documento,
        [&](int letti) {
            if (dopoOgni)
                dopoOgni(letti);
            return true;
        });
}

int LeggiRtfInSequenza(const std::function<std::optional<QByteArray>()>& prossimo, QTextDocument* documento,
                       const std::function<bool(int)>& continua)
{
    if (!documento)
        return 0;
    std::optional<QByteArray> primo = prossimo();
    while (primo && !SembraRtf(*primo))
        primo = prossimo();
    if (!primo)
        return 0;

    Model model = readModel(*primo);
    const bool undo = documento->isUndoRedoEnabled();
    documento->setUndoRedoEnabled(false);
    documento->clear();
    int letti = 0;
    // The sections of the documents after the first follow the first's.
    QList<OpzioniSezione> sezioniSeguenti{OpzioniSezione()};
    for (size_t k = 0; k < model.sections.size(); ++k)
        sezioniSeguenti.append(OpzioniSezione());
    {
        // One edit block for all of them: the document changes once, from empty to whole,
        // so a view lays it out as it would a file just opened, not document by document.
        QTextCursor cursor(documento);
        cursor.beginEditBlock();
        buildDocument(model, cursor, true);
        ++letti;
        bool avanti = continua(letti);
        bool aCapo = model.endsWithParagraphMark;
        RimuoviFasce(documento);
        while (avanti) {
            const std::optional<QByteArray> documentoSeguente = prossimo();
            if (!documentoSeguente)
                break;
            if (!SembraRtf(*documentoSeguente))
                continue;
            cursor.movePosition(QTextCursor::End);
            // The one before ended with a paragraph mark: this one starts a paragraph of its
            // own, unless the mark already left an empty one at the end.
            if (aCapo && cursor.block().length() > 1)
                cursor.insertBlock();
            Model seguente = readModel(*documentoSeguente, pictureIn(documento));
            aCapo = seguente.endsWithParagraphMark;
            appendSections(seguente, documento, sezioniSeguenti);
            buildDocument(seguente, cursor, false);
            ++letti;
            avanti = continua(letti);
        }
        // A page break before the very first paragraph starts no empty page in a word
        // processor; the layout would give it one.
        QTextBlockFormat primoFormato = documento->begin().blockFormat();
        if (primoFormato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            primoFormato.setPageBreakPolicy(primoFormato.pageBreakPolicy() &
                                            ~QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(documento->begin()).setBlockFormat(primoFormato);
        }
        cursor.endEditBlock();
    }
    documento->setUndoRedoEnabled(undo);
    ImpostaPagina(documento, pageOf(model));
    documento->setProperty(docprop::PageGiven, pageGiven(model));
    // The file's default font becomes the document's, for text typed anew: the
    // font of its styles' text (\stshfloch), in which word processors also draw
    // list numbers and empty lines, or else its \deff, at the 12 points of text
    // without \fs. A file that names no such font is read in a Roman face, as
    // word processors read it, not in the system's sans. Text of the file keeps
    // its own font either way.
    QFont font = documento->defaultFont();
    font.setFamilies({QStringLiteral("Times New Roman")});
    for (const int number : {model.styleFont, model.defaultFont}) {
        const auto def = std::find_if(model.fonts.begin(), model.fonts.end(), [number](const FontDef& d) {
            return number >= 0 && d.number == number && !d.name.isEmpty();
        });
        if (def != model.fonts.end()) {
            font.setFamilies({def->name});
            break;
        }
    }
    font.setPointSizeF(12);
    documento->setDefaultFont(font);
    // Half an inch when the file says nothing, as RTF has it.
    QTextOption option = documento->defaultTextOption();
    option.setTabStopDistance((model.defaultTab > 0 ? model.defaultTab : 720) / 15.0);
    documento->setDefaultTextOption(option);
    keepDocumentProperties(model, documento);
    // After the defaults, which the headers and footers take on; those of the first document
    // are the whole document's.
    // The later documents' running texts are in already; the first's are built anew.
    QList<QTextDocument*> seguenti;
    for (QTextDocument* t : documento->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly)) {
        if (t->objectName().startsWith(QLatin1String("orvaneFascia-s")))
            seguenti.append(t);
    }
    for (QTextDocument* t : seguenti)
        t->setParent(nullptr);
    buildHeadersFooters(model, documento);
    for (QTextDocument* t : seguenti)
        t->setParent(documento);
    if (sezioniSeguenti.size() > int(model.sections.size()) + 1) {
        QList<OpzioniSezione> tutte;
        for (int k = 0; k < sezioniSeguenti.size(); ++k)
            tutte.append(k <= int(model.sections.size()) ? OpzioniDellaSezione(documento, k)
                                                         : sezioniSeguenti[k]);
        ImpostaOpzioniSezioni(documento, tutte);
    }
    return letti;
}

bool InserisciRtf(const QByteArray& rtf, QTextCursor& cursore, QString* errore)
{
    if (cursore.isNull())
        return false;
    if (!SembraRtf(rtf)) {
        if (errore)
            *errore = notRtfMessage(rtf);
        return false;
    }
    Model model = readModel(rtf, pictureIn(cursore.document()));
    cursore.beginEditBlock();
    cursore.removeSelectedText();
    buildDocument(model, cursore, false);
    cursore.endEditBlock();
    return true;
}

QByteArray ScriviRtf(const QTextDocument* documento)
{
    if (!documento)
        return {};
    return writeDocument(documento);
}

} // namespace orvane::rtf
