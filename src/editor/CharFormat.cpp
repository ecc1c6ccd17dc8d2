/*
 * Reads and rewrites character formats over a selection. trattiSelezione() cuts the selection into
 * runs of uniform format, and the functions that take a cursor build on it. The remaining helpers
 * work on a single format and suit the callback of ModificaFormatoSelezione(). Those that take a
 * document use its default font for values the format leaves unset.
 */
#include "CharFormat.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace orvane::editor {

namespace {

// One run of text inside a selection: [inizio, fine) with its format.
struct Tratto
{
    int inizio;
    int fine;
    QTextCharFormat formato;
};

// Runs come in document order, clipped to the selection: a fragment covering [3, 7) in a selection
// from 5 to 12 yields [5, 7). Empty paragraphs have no fragments and so yield nothing.
std::vector<Tratto> trattiSelezione(const QTextCursor& cursore)
{
    std::vector<Tratto> tratti;
    if (cursore.isNull() || !cursore.hasSelection())
        return tratti;
    const QTextDocument* documento = cursore.document();
    if (!documento)
        return tratti;
    const int inizio = cursore.selectionStart();
    const int fine = cursore.selectionEnd();
    for (QTextBlock blocco = documento->findBlock(inizio); blocco.isValid() && blocco.position() < fine;
         blocco = blocco.next()) {
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            const int a = std::max(inizio, frammento.position());
            const int b = std::min(fine, frammento.position() + frammento.length());
            if (a < b)
                tratti.push_back({a, b, frammento.charFormat()});
        }
    }
    return tratti;
}

} // namespace

QTextCharFormat FormatoPrimoCarattere(const QTextCursor& cursore)
{
    const std::vector<Tratto> tratti = trattiSelezione(cursore);
    // A selection made up of empty paragraphs has no runs either, and also falls back to the
    // cursor's format.
    return tratti.empty() ? cursore.charFormat() : tratti.front().formato;
}

QList<QTextCharFormat> FormatiSelezione(const QTextCursor& cursore)
{
    QList<QTextCharFormat> formati;
    for (const Tratto& tratto : trattiSelezione(cursore))
        formati.append(tratto.formato);
    if (formati.isEmpty())
        formati.append(cursore.charFormat());
    return formati;
}

// `modifica` runs once per run and once per empty paragraph, so it must not count on a single
// call.
void ModificaFormatoSelezione(QTextCursor& cursore, const std::function<void(QTextCharFormat&)>& modifica)
{
    QTextDocument* documento = cursore.document();
    if (!documento || !cursore.hasSelection())
        return;
    // Runs and empty paragraphs are gathered before anything changes, since a new format can split
    // or merge the fragments being walked. The positions stay valid because no text is inserted or
    // removed.
    std::vector<Tratto> tratti = trattiSelezione(cursore);
    std::vector<QTextBlock> vuoti;
    for (QTextBlock blocco = documento->findBlock(cursore.selectionStart());
         blocco.isValid() && blocco.position() < cursore.selectionEnd(); blocco = blocco.next()) {
        // A block's length includes its separator, so 1 means an empty paragraph.
        if (blocco.length() == 1)
            vuoti.push_back(blocco);
    }
    QTextCursor lavoro(documento);
    lavoro.beginEditBlock();
    for (Tratto& tratto : tratti) {
        modifica(tratto.formato);
        lavoro.setPosition(tratto.inizio);
        lavoro.setPosition(tratto.fine, QTextCursor::KeepAnchor);
        // Replaces the whole format instead of merging, so properties that `modifica` cleared
        // really disappear.
        lavoro.setCharFormat(tratto.formato);
    }
    for (const QTextBlock& blocco : vuoti) {
        QTextCharFormat formato = blocco.charFormat();
        modifica(formato);
        lavoro.setPosition(blocco.position());
        lavoro.setBlockCharFormat(formato);
    }
    lavoro.endEditBlock();
}

// The family list wins over the single family property, and the document's default font comes
// last. Without a document the result is an empty string.
QString Famiglia(const QTextCharFormat& formato, const QTextDocument* documento)
{
    const QStringList famiglie = formato.fontFamilies().toStringList();
    if (!famiglie.isEmpty() && !famiglie.first().isEmpty())
        return famiglie.first();
    if (formato.hasProperty(QTextFormat::FontFamily))
        return formato.stringProperty(QTextFormat::FontFamily);
    return documento ? documento->defaultFont().family() : QString();
}

double DimensionePunti(const QTextCharFormat& formato, const QTextDocument* documento)
{
    if (formato.hasProperty(QTextFormat::FontPointSize) && formato.fontPointSize() > 0)
        return formato.fontPointSize();
    // Qt reports -1 here when the default font is sized in pixels, so the result is not sure to be
    // positive.
    return documento ? documento->defaultFont().pointSizeF() : 0.0;
}

bool Grassetto(const QTextCharFormat& formato)
{
    return formato.fontWeight() >= QFont::DemiBold;
}

void ImpostaFamiglia(QTextCharFormat& formato, const QString& famiglia)
{
    // Both properties are written: Famiglia() reads the list first, so an old list left in place
    // would hide the new name.
    formato.setFontFamilies(QStringList{famiglia});
    formato.setProperty(QTextFormat::FontFamily, famiglia);
}

std::optional<QColor> Colore(const QTextCharFormat& formato)
{
    // A brush with no style counts as no colour, the same as a missing property.
    if (!formato.hasProperty(QTextFormat::ForegroundBrush) || formato.foreground().style() == Qt::NoBrush)
        return std::nullopt;
    return formato.foreground().color();
}

void ImpostaColoreAutomatico(QTextCharFormat& formato)
{
    // Removes the property instead of storing a colour, which is what Colore() reports as none.
    formato.clearForeground();
}

double OffsetVerticale(const QTextCharFormat& formato, const QTextDocument* documento)
{
    // An offset of 25 percent at 12 points gives 3 points.
    return formato.baselineOffset() * DimensionePunti(formato, documento) / 100.0;
}

void ImpostaOffsetVerticale(QTextCharFormat& formato, double punti, double dimensionePunti)
{
    // Qt's own superscript and subscript would shrink and move the text once more.
    formato.setVerticalAlignment(QTextCharFormat::AlignNormal);
    // Zero offset removes the property, and a size that is not positive does the same, avoiding a
    // division by zero. Otherwise 3 points at size 12 are stored as 25; if the size later becomes
    // 24, that 25 means 6 points, so the offset must be set again to keep its height.
    if (punti == 0.0 || dimensionePunti <= 0.0)
        formato.clearProperty(QTextFormat::TextBaselineOffset);
    else
        formato.setBaselineOffset(100.0 * punti / dimensionePunti);
}

} // namespace orvane::editor
