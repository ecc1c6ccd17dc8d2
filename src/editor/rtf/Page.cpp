/*
 * Keeps the page measures and other data read from a file as dynamic properties of the
 * QTextDocument, and clears them again. Reading accepts a null document and falls back to
 * defaults; the setters then do nothing.
 */
#include "Rtf.h"

#include "Fasce.h"
#include "Properties.h"

#include <QTextDocument>
#include <QTextOption>
#include <QVariant>

namespace orvane::rtf {

namespace {
// Kept on the document object, so the page travels with the text it belongs to.
constexpr char kProperty[] = "orvaneRtfPagina";
} // namespace

QString AvvisoDiLettura(const QTextDocument* documento)
{
    return documento ? documento->property(docprop::ReadNotice).toString() : QString();
}

Pagina PaginaDelDocumento(const QTextDocument* documento)
{
    Pagina p;
    if (!documento)
        return p;
    const QVariantList v = documento->property(kProperty).toList();
    // The list is positional: this order must match the one ImpostaPagina() writes. Any other
    // length leaves the default page.
    if (v.size() == 6) {
        p.larghezza = v.at(0).toInt();
        p.altezza = v.at(1).toInt();
        p.sinistro = v.at(2).toInt();
        p.destro = v.at(3).toInt();
        p.alto = v.at(4).toInt();
        p.basso = v.at(5).toInt();
    }
    return p;
}

void ImpostaPagina(QTextDocument* documento, const Pagina& p)
{
    if (!documento)
        return;
    documento->setProperty(kProperty,
                           QVariantList{p.larghezza, p.altezza, p.sinistro, p.destro, p.alto, p.basso});
    // A page set anew is the document's own, every size of it.
    documento->setProperty(docprop::PageGiven, QVariant());
}

void DimenticaDatiDelFile(QTextDocument* documento)
{
    if (!documento)
        return;
    // This also clears PageGiven, which is why the loop below does not name it.
    ImpostaPagina(documento, Pagina());
    QTextOption option = documento->defaultTextOption();
    // Only the tab distance returns to Qt's default; the document's other text options stay.
    option.setTabStopDistance(QTextOption().tabStopDistance());
    documento->setDefaultTextOption(option);
    for (const char* name : {docprop::Fonts, docprop::Language, docprop::Info, docprop::Generator,
                             docprop::Compatibility, docprop::ReadNotice, docprop::FootnoteStyle})
        documento->setProperty(name, QVariant());
    documento->setMetaInformation(QTextDocument::DocumentTitle, QString());
    RimuoviFasce(documento);
}

} // namespace orvane::rtf
