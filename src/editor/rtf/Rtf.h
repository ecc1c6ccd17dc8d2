#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace orvane::rtf {

// True when the bytes open an RTF document ("{\rtf", after optional blanks).
bool SembraRtf(const QByteArray& bytes);

// Replaces the whole content of `documento` with the RTF in `rtf`, with the
// file's page (PaginaDelDocumento), default tab width, default font and running
// headers and footers (Fasce.h). Malformed
// input loads as much as is sound; input that is not RTF at all returns false
// with a message in `errore` and leaves the document untouched.
bool LeggiRtf(const QByteArray& rtf, QTextDocument* documento, QString* errore = nullptr);

// Replaces the whole content of `documento` with the RTF documents one after the
// other, as if each were inserted at the end of the one before (InserisciRtf), in one
// change of the document; the page, tab width and default font are the first one's.
// Entries that are not RTF are left out. `dopoOgni`, when given, hears how many are in
// after each one. Returns how many went in; with none the document is untouched.
int LeggiRtfInSequenza(const QList<QByteArray>& documenti, QTextDocument* documento,
                       const std::function<void(int)>& dopoOgni = {});

// The same, with the documents asked for one at a time, so that only one is held at once:
// `prossimo` gives the next one, or nothing after the last. `continua` hears how many are
// in after each one; when it answers false no more are asked for, and the document holds
// those read so far.
int LeggiRtfInSequenza(const std::function<std::optional<QByteArray>()>& prossimo, QTextDocument* documento,
                       const std::function<bool(int)>& continua);

// Inserts the RTF at the cursor, replacing its selection, as one undo step. The
// cursor ends after the inserted text; text that ended with a paragraph mark
// leaves it at the start of a paragraph of its own, so that documents inserted
// one after the other follow one another. The document keeps its own headers and
// footers: those of the inserted text are not taken.
bool InserisciRtf(const QByteArray& rtf, QTextCursor& cursore, QString* errore = nullptr);

// The whole document as RTF (\ansi\ansicpg1252\deff0, the language of the file it
// was read from or \deflang1040). Pictures go out as PNG, or in the bytes they came
// in when they were read from RTF (JPEG, metafiles). What the reader kept and Qt
// does not show goes out again: paragraph borders, tab leaders, footnotes inside
// their marks, the fonts' families and character sets, \info (Properties.h).
QByteArray ScriviRtf(const QTextDocument* documento);

// What the user must be told about the last RTF file read whole into the
// document (LeggiRtf): the text it could not load (groups nested too deep).
// Empty when the file was read whole.
QString AvvisoDiLettura(const QTextDocument* documento);

// Page size and margins in twips (\paperw \paperh \margl \margr \margt \margb).
// LeggiRtf keeps those of the file with the document, ScriviRtf writes them back;
// those the file left out it leaves out again.
struct Pagina
{
    int larghezza = 11906; // A4
    int altezza = 16838;
    int sinistro = 1134; // 2 cm
    int destro = 1134;
    int alto = 1134;
    int basso = 1134;
};

// The document's page; A4 with margins of 2 cm when it has none of its own. A
// file read without a page of its own has RTF's: Letter, margins 1800/1440.
Pagina PaginaDelDocumento(const QTextDocument* documento);
void ImpostaPagina(QTextDocument* documento, const Pagina& pagina);

// Forgets what a file read into the document brought along beyond its text:
// its page (A4 again), default tab, fonts' families, language, properties,
// headers and footers.
void DimenticaDatiDelFile(QTextDocument* documento);

} // namespace orvane::rtf
