// The formatting commands and the toolbar's check marks.
#include "CharFormat.h"
#include "EditorPanePrivate.h"
#include "FontDialog.h"
#include "IdEditor.h"
#include "TextColours.h"

#include <QAction>
#include <QCursor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace orvane {

using namespace editor;

namespace {

// Superscript and subscript: 7.5 pt raised or lowered by 2.5 pt; leaving either goes
// back to the base line at 10 pt.
constexpr double PuntiScostato = 7.5;
constexpr double OffsetScostato = 2.5;
constexpr double PuntiRitorno = 10.0;

// A style such as a dashed or wavy line counts as underlined too, so the toggle takes it off
// instead of adding a plain underline.
bool sottolineato(const QTextCharFormat& formato)
{
    return formato.underlineStyle() != QTextCharFormat::NoUnderline || formato.fontUnderline();
}

// A numbered list gives false, so the bullet command turns it into a bulleted one instead of
// removing it.
bool elencoPuntato(const QTextBlock& blocco)
{
    const QTextList* elenco = blocco.textList();
    if (!elenco)
        return false;
    const QTextListFormat::Style stile = elenco->format().style();
    return stile == QTextListFormat::ListDisc || stile == QTextListFormat::ListCircle ||
           stile == QTextListFormat::ListSquare;
}

// selectionStart() is the lower end whichever way the user dragged; with no selection it is the
// caret, so this gives the caret's paragraph.
QTextBlock primoParagrafo(const QTextCursor& cursore)
{
    return cursore.document()->findBlock(cursore.selectionStart());
}

// The value shared by the whole list, or nullopt at the first format that differs. The list must
// not be empty, since first() is read before the loop. T is named at the call because it cannot be
// deduced from a lambda.
template <typename T>
std::optional<T> uniforme(const QList<QTextCharFormat>& formati, T (*valore)(const QTextCharFormat&))
{
    const T primo = valore(formati.first());
    for (const QTextCharFormat& formato : formati) {
        if (!(valore(formato) == primo))
            return std::nullopt;
    }
    return primo;
}

} // namespace

// With a selection the change goes to its text; with a bare caret it goes to the format of what is
// typed next. There `modifica` works on a copy of the current format, so the properties it leaves
// alone survive.
void EditorPane::applicaFormato(const std::function<void(QTextCharFormat&)>& modifica)
{
    QTextCursor cursore = textCursor();
    if (cursore.hasSelection()) {
        ModificaFormatoSelezione(cursore, modifica);
        return;
    }
    QTextCharFormat formato = cursore.charFormat();
    modifica(formato);
    setCurrentCharFormat(formato);
}

// The toggles take their direction from the first character alone, so a mixed selection ends up
// uniform: if it starts bold and goes on normal, CmdGrassetto makes it all normal. The new state
// goes straight to the toolbar button.
void EditorPane::EseguiComandoFormato(int id)
{
    const QTextCharFormat primo = FormatoPrimoCarattere(textCursor());
    switch (id) {
    case CmdGrassetto: {
        const bool attivo = !Grassetto(primo);
        applicaFormato(
            [attivo](QTextCharFormat& f) { f.setFontWeight(attivo ? QFont::Bold : QFont::Normal); });
        impostaStatoBarra(id, attivo);
        break;
    }
    case CmdCorsivo: {
        const bool attivo = !primo.fontItalic();
        applicaFormato([attivo](QTextCharFormat& f) { f.setFontItalic(attivo); });
        impostaStatoBarra(id, attivo);
        break;
    }
    case CmdSottolineato: {
        const bool attivo = !sottolineato(primo);
        applicaFormato([attivo](QTextCharFormat& f) { f.setFontUnderline(attivo); });
        impostaStatoBarra(id, attivo);
        break;
    }
    case CmdApice:
    case CmdPedice: {
        // The product is positive only when the text is already shifted the way the command asks.
        // Superscript on text at +2.5 gives 2.5 and returns it to the base line at 10 pt;
        // subscript on the same text gives -2.5, so it goes directly to -2.5 at 7.5 pt.
        const double verso = id == CmdApice ? 1.0 : -1.0;
        const bool giaScostato = OffsetVerticale(primo, document()) * verso > 0;
        const double offset = giaScostato ? 0.0 : verso * OffsetScostato;
        const double punti = giaScostato ? PuntiRitorno : PuntiScostato;
        applicaFormato([offset, punti](QTextCharFormat& f) {
            f.setFontPointSize(punti);
            ImpostaOffsetVerticale(f, offset, punti);
        });
        impostaStatoBarra(id, offset != 0.0);
        // Text cannot be raised and lowered at once, so the opposite button goes off in both
        // cases.
        impostaStatoBarra(id == CmdApice ? CmdPedice : CmdApice, false);
        break;
    }
    case CmdAllineaSinistra:
    case CmdAllineaCentro:
    case CmdAllineaDestra: {
        // Holds nothing but the alignment, so the merge leaves the margins, indents and list
        // membership of the selected paragraphs as they are.
        QTextBlockFormat paragrafo;
        paragrafo.setAlignment(id == CmdAllineaSinistra ? Qt::AlignLeft
                               : id == CmdAllineaCentro ? Qt::AlignHCenter
                                                        : Qt::AlignRight);
        textCursor().mergeBlockFormat(paragrafo);
        for (int allineamento : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra})
            impostaStatoBarra(allineamento, allineamento == id);
        break;
    }
    case CmdElencoPuntato: {
        QTextCursor cursore = textCursor();
        const bool attivo = !elencoPuntato(primoParagrafo(cursore));
        if (attivo) {
            cursore.createList(QTextListFormat::ListDisc);
        } else {
            // Groups the changes to all the paragraphs into a single undo step.
            cursore.beginEditBlock();
            for (QTextBlock blocco = primoParagrafo(cursore); blocco.isValid(); blocco = blocco.next()) {
                // The comparison is strict so that a bare caret at the start of a paragraph, where
                // position and selectionEnd() are equal, still has its paragraph handled.
                if (blocco.position() > cursore.selectionEnd())
                    break;
                if (QTextList* elenco = blocco.textList())
                    elenco->remove(blocco);
                // Read after the removal: a format taken earlier would still refer to the list,
                // and setting it would put the paragraph back in. The removal hands the list's
                // indent to the paragraph, hence the reset to 0.
                QTextBlockFormat paragrafo = blocco.blockFormat();
                paragrafo.setIndent(0);
                QTextCursor(blocco).setBlockFormat(paragrafo);
            }
            cursore.endEditBlock();
        }
        impostaStatoBarra(id, attivo);
        break;
    }
    case CmdACapoAutomatico: {
        // The alignment actions can be used only while lines wrap at the widget's width. The three
        // must be in `azioni`, because value() gives null for a missing id and the result is used
        // unchecked.
        d->wordWrapOn = !d->wordWrapOn;
        for (int allineamento : {CmdAllineaSinistra, CmdAllineaCentro, CmdAllineaDestra})
            d->azioni.value(allineamento)->setEnabled(d->wordWrapOn);
        setLineWrapMode(d->wordWrapOn ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        impostaStatoBarra(id, d->wordWrapOn);
        break;
    }
    case CmdAutomatico:
        applicaFormato([](QTextCharFormat& f) { ImpostaColoreAutomatico(f); });
        break;
    case CmdMenuColori:
        MostraMenuColori(QCursor::pos());
        break;
    case CmdCarattere:
        comandoCarattere();
        break;
    default:
        // The offset from CmdPrimoColore is the index into the palette: 32785 - 32782 = 3, the
        // fourth colour. The table therefore needs an entry for each id up to CmdUltimoColore,
        // index 15.
        if (id >= CmdPrimoColore && id <= CmdUltimoColore) {
            const QColor colore = TextColours()[static_cast<std::size_t>(id - CmdPrimoColore)].colore;
            applicaFormato([colore](QTextCharFormat& f) { f.setForeground(colore); });
        }
        // The ids between the commands carry none.
        break;
    }
}

// Brings the buttons in line with the text at the cursor, judging by the first character and first
// paragraph just as the commands do, so a button shows the state its command would reverse.
void EditorPane::AggiornaBarraStrumenti()
{
    const QTextCursor cursore = textCursor();
    // While the whole text is replaced the editor reports changes with a cursor that
    // belongs to no document yet; the report that follows has the real one.
    if (cursore.isNull())
        return;
    const QTextCharFormat primo = FormatoPrimoCarattere(cursore);
    impostaStatoBarra(CmdGrassetto, Grassetto(primo));
    impostaStatoBarra(CmdCorsivo, primo.fontItalic());
    impostaStatoBarra(CmdSottolineato, sottolineato(primo));
    const double offset = OffsetVerticale(primo, document());
    impostaStatoBarra(CmdApice, offset > 0);
    impostaStatoBarra(CmdPedice, offset < 0);

    const QTextBlock paragrafo = primoParagrafo(cursore);
    // The mask drops the vertical alignment bits, which have no button.
    const Qt::Alignment allineamento = paragrafo.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    const int pulsante = (allineamento & (Qt::AlignLeft | Qt::AlignLeading)) ? CmdAllineaSinistra
                         : (allineamento & Qt::AlignHCenter)                 ? CmdAllineaCentro
                                                                             : CmdAllineaDestra;
    impostaStatoBarra(pulsante, true);
    impostaStatoBarra(CmdElencoPuntato, elencoPuntato(paragrafo));
}

// Sums up the selection for the dialog, then applies only what the user changed there. `formati`
// must hold at least one format, also for a bare caret, because first() is read unconditionally.
void EditorPane::comandoCarattere()
{
    const QList<QTextCharFormat> formati = FormatiSelezione(textCursor());
    const QTextDocument* documento = document();

    CarattereSelezione selezione;
    {
        // Face and size are looked up with the document as well, and `uniforme` takes a plain
        // function pointer, which cannot capture it; hence the loop written out here.
        const QString primaFamiglia = Famiglia(formati.first(), documento);
        const double primiPunti = DimensionePunti(formati.first(), documento);
        bool stessaFamiglia = true;
        bool stessiPunti = true;
        for (const QTextCharFormat& formato : formati) {
            stessaFamiglia = stessaFamiglia && Famiglia(formato, documento) == primaFamiglia;
            stessiPunti = stessiPunti && DimensionePunti(formato, documento) == primiPunti;
        }
        if (stessaFamiglia)
            selezione.famiglia = primaFamiglia;
        if (stessiPunti)
            selezione.punti = primiPunti;
    }
    selezione.grassetto = uniforme<bool>(formati, [](const QTextCharFormat& f) { return Grassetto(f); });
    selezione.corsivo = uniforme<bool>(formati, [](const QTextCharFormat& f) { return f.fontItalic(); });
    selezione.sottolineato =
        uniforme<bool>(formati, [](const QTextCharFormat& f) { return sottolineato(f); });
    selezione.barrato = uniforme<bool>(formati, [](const QTextCharFormat& f) { return f.fontStrikeOut(); });
    {
        const std::optional<QColor> primoColore = Colore(formati.first());
        bool stessoColore = true;
        for (const QTextCharFormat& formato : formati)
            stessoColore = stessoColore && Colore(formato) == primoColore;
        // This gives the outer optional a value even when `primoColore` is empty: automatic colour
        // throughout is thus told apart from mixed colours, which leave the outer one empty.
        if (stessoColore)
            selezione.colore = primoColore;
    }

    const std::optional<ModificheCarattere> modifiche = ChiediCarattere(this, selezione);
    // On cancel neither the text nor the toolbar is touched.
    if (!modifiche)
        return;
    const ModificheCarattere m = *modifiche;
    applicaFormato([m](QTextCharFormat& f) {
        if (m.famiglia)
            ImpostaFamiglia(f, *m.famiglia);
        if (m.punti)
            f.setFontPointSize(*m.punti);
        if (m.grassetto)
            f.setFontWeight(*m.grassetto ? QFont::Bold : QFont::Normal);
        if (m.corsivo)
            f.setFontItalic(*m.corsivo);
        if (m.sottolineato)
            f.setFontUnderline(*m.sottolineato);
        if (m.barrato)
            f.setFontStrikeOut(*m.barrato);
        // Two levels again: no outer value leaves the colours alone, while an outer value with an
        // empty inner one asks for the automatic colour.
        if (m.colore) {
            if (m.colore->has_value())
                f.setForeground(m.colore->value());
            else
                ImpostaColoreAutomatico(f);
        }
    });
    // The dialog can change several properties at once, so the whole toolbar is read anew instead
    // of setting single buttons.
    AggiornaBarraStrumenti();
}

} // namespace orvane
