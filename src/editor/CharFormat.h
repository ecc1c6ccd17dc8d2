#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace orvane::editor {

// Reading and rewriting the character format of a selection. A selection may mix
// formats; the commands read the format of its first character, the font dialog asks
// which properties are the same all over it.

// The format of the first character of the cursor's selection; without a selection,
// the cursor's own format (the one typing would use).
QTextCharFormat FormatoPrimoCarattere(const QTextCursor& cursore);

// The formats of every run of text in the selection (at least one entry).
QList<QTextCharFormat> FormatiSelezione(const QTextCursor& cursore);

// Rewrites the format of every run of text in the selection through `modifica`, run by
// run, so that what `modifica` leaves alone stays as it was (mergeCharFormat cannot
// take a property away). Empty paragraphs in the selection get their paragraph-mark
// format rewritten, so that typing into them follows. One undo step.
void ModificaFormatoSelezione(QTextCursor& cursore, const std::function<void(QTextCharFormat&)>& modifica);

// Effective values, with the document's default font filling in what a format leaves
// unset.
QString Famiglia(const QTextCharFormat& formato, const QTextDocument* documento);
double DimensionePunti(const QTextCharFormat& formato, const QTextDocument* documento);
bool Grassetto(const QTextCharFormat& formato);
void ImpostaFamiglia(QTextCharFormat& formato, const QString& famiglia);

// The text colour, or none for the automatic colour (the editor's own text colour).
std::optional<QColor> Colore(const QTextCharFormat& formato);
void ImpostaColoreAutomatico(QTextCharFormat& formato);

// The vertical offset of the text from the base line, in points: above 0 raised,
// below 0 lowered. The format keeps it as a percentage of its font size (Qt's
// baseline offset), the form the RTF reader gives \up and \dn, so writing it needs
// the size the text will have.
double OffsetVerticale(const QTextCharFormat& formato, const QTextDocument* documento);
void ImpostaOffsetVerticale(QTextCharFormat& formato, double punti, double dimensionePunti);

} // namespace orvane::editor
