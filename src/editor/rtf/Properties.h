#pragma once

// What the reader stores in the document beyond Qt's own properties, so that the
// writer can give it back: the original bytes of pictures, table cells that no
// RTF cell covered, paragraph keeps, and what Qt cannot show (paragraph borders
// other than the rule under a block, tab leaders, footnotes, the kinds of
// underline and strike Qt lacks, bullet characters, the fonts' families and
// character sets, the document's properties and language).

#include <QLatin1StringView>
#include <QTextFormat>
#include <QUrl>

namespace orvane::rtf {

// Which indents a paragraph gave itself (\li, \fi), beside those of its list level.
enum IndentGiven : unsigned char
{
    IndentLeft = 1,
    IndentFirst = 2,
};

namespace prop {
// QString on an image format: the RTF type keyword of the picture's original bytes,
// which the document holds as a UserResource at originalBytesUrl().
constexpr int PictureKind = QTextFormat::UserProperty + 0x5201;
constexpr int PictureWidth = QTextFormat::UserProperty + 0x5202;  // \picw of the original
constexpr int PictureHeight = QTextFormat::UserProperty + 0x5203; // \pich of the original
// bool on a table cell format: a grid position that no cell of the RTF row covered.
constexpr int FillerCell = QTextFormat::UserProperty + 0x5220;
// bool on a block format: \keepn and \keep.
constexpr int KeepWithNext = QTextFormat::UserProperty + 0x5230;
constexpr int KeepTogether = QTextFormat::UserProperty + 0x5231;
// bool on a block format: widow and orphan control, \widctlpar (true) or
// \nowidctlpar (false); without it the control is on, as word processors have it.
constexpr int WidowControl = QTextFormat::UserProperty + 0x5232;
// int on the format of the first paragraph or table of a section after the first
// (\sect): the section's number, from 1. Its page numbering and running texts are
// the document's (Fasce.h).
constexpr int Sezione = QTextFormat::UserProperty + 0x5233;
// bool on the cell formats of a table row: \trkeep, the row is not split across pages.
constexpr int KeepRow = QTextFormat::UserProperty + 0x5222;
// QVariantList on a block format, one per side: {QString style word ("brdrs"),
// int width in twips, QColor colour (invalid: automatic), int space in twips}.
constexpr int BorderTop = QTextFormat::UserProperty + 0x5240;
constexpr int BorderLeft = QTextFormat::UserProperty + 0x5241;
constexpr int BorderBottom = QTextFormat::UserProperty + 0x5242;
constexpr int BorderRight = QTextFormat::UserProperty + 0x5243;
// QVariantList of int on a block format: the leader of each tab position, in
// the order of tabPositions() (0 none, 1 dots, 2 middle dots, 3 hyphens,
// 4 underline, 5 thick line, 6 equal signs).
constexpr int TabLeaders = QTextFormat::UserProperty + 0x5244;
// QColor on a block format: a shading that is not shown, because Qt draws the
// rule under a block in the block's background colour.
constexpr int HiddenShading = QTextFormat::UserProperty + 0x5246;
// int on a block format: the number of the footnote the paragraph belongs to.
constexpr int Footnote = QTextFormat::UserProperty + 0x5245;
// QString on a character format with a single underline: the RTF word of the
// underline it stands for ("uldb" double, "ulw" words only, "ulth" thick).
constexpr int UnderlineWord = QTextFormat::UserProperty + 0x5250;
constexpr int DoubleStrike = QTextFormat::UserProperty + 0x5251; // bool, with strike-out
// int on a character format: the number of the footnote this mark stands for.
constexpr int FootnoteMark = QTextFormat::UserProperty + 0x5252;
constexpr int Language = QTextFormat::UserProperty + 0x5253; // int, \lang
// On a list format: the marker text of a bullet list and the family of its font.
constexpr int BulletText = QTextFormat::UserProperty + 0x5260;
constexpr int BulletFont = QTextFormat::UserProperty + 0x5261;
// int on a table cell format: the sides (bit 1 << Side) whose padding the cell
// gave itself (\clpad*) rather than taking its row's.
constexpr int OwnPadding = QTextFormat::UserProperty + 0x5221;
// QVariantList on a character format, or on a block format for the end of its
// paragraph: the hidden text (\v) that stands before the characters, each run
// a QVariantList{QString text, QTextFormat its character format}.
constexpr int HiddenText = QTextFormat::UserProperty + 0x5290;
// bool on the block format of an empty paragraph before a table at the start of
// the document or a cell: the file's own, not the one Qt puts there.
constexpr int FileParagraph = QTextFormat::UserProperty + 0x5291;
// On a list format of a list the file defined (\ls): the \ls number (int),
// and the list's levels (QVariantList), each a QVariantList{int \levelnfc
// (-1 none), int start, QString level text with the level numbers as
// characters 0 to 8, QString marker font, int \li or null, int \fi or null,
// int \levelfollow, int \leveljc}.
constexpr int ListSource = QTextFormat::UserProperty + 0x5262;
constexpr int ListLevels = QTextFormat::UserProperty + 0x5263;
// QVariantList on the block format of a list item: the file's \li and \fi
// (twips), the left margin (pixels) the reader gave the block for them, and
// which of the two the paragraph said (IndentGiven bits; the rest its level's).
constexpr int ListIndents = QTextFormat::UserProperty + 0x5264;
// QVariantList on a table format, one per row: QVariantList{QByteArray the
// row's layout words the reader keeps as they came, int \trgaph, int
// \trpaddl, \trpaddt, \trpaddr, \trpaddb (-1 where the row gave none)}.
constexpr int RowsAsRead = QTextFormat::UserProperty + 0x5271;
// int on a table format: a negative indent (\trleft), twips; Qt has no
// negative margins.
constexpr int TableIndent = QTextFormat::UserProperty + 0x5270;
// int on a character format of a header or footer: the page field the
// characters show (CampoPagina).
constexpr int PageField = QTextFormat::UserProperty + 0x5280;
} // namespace prop

// Properties of the document object itself, beside its page (Rtf.h).
namespace docprop {
// QVariantMap: font family -> QVariantList{QString family word ("froman"), int \fcharset}.
inline constexpr char Fonts[] = "orvaneRtfFonti";
inline constexpr char Language[] = "orvaneRtfLingua"; // int, \deflang
// QVariantList of QVariantList{QString keyword, value}: the \info properties,
// with a QString, a QDateTime or an int as value.
inline constexpr char Info[] = "orvaneRtfInfo";
// QString: the program the file names as its writer ({\*\generator}). It goes
// out again as it came, and none when the file named none: LibreOffice lays
// out the spaces of a file by its writer.
inline constexpr char Generator[] = "orvaneRtfGeneratore";
// QByteArray: the document's compatibility options as the file gave them
// ("\\dntblnsbdb\\htmautsp"), written back after the page.
inline constexpr char Compatibility[] = "orvaneRtfCompatibilita";
// QString: what the user must know of the last file read whole (AvvisoDiLettura).
inline constexpr char ReadNotice[] = "orvaneRtfAvviso";
// bool: the file had a raised character style "footnote reference", in which
// LibreOffice draws the numbers inside notes; it goes out again.
inline constexpr char FootnoteStyle[] = "orvaneRtfStileNota";
// int: which of the page's sizes the file gave (PageGiven bits); without it, all.
// What the file left out is left out again, so that every reader takes its own
// default for it, as it did for the file.
inline constexpr char PageGiven[] = "orvaneRtfPaginaData";
enum PageGivenBits
{
    GivenSize = 1,
    GivenLeft = 2,
    GivenRight = 4,
    GivenTop = 8,
    GivenBottom = 16,
    GivenAll = 31,
};
} // namespace docprop

// Scheme of the resource names the reader gives to pictures.
inline constexpr QLatin1StringView kPictureScheme("rtfimg");

// Where a picture's original bytes are kept: a resource name of their own, since
// a document holds one resource per name whatever its type.
inline QUrl originalBytesUrl(const QString& imageName)
{
    return QUrl(imageName + QLatin1String(".originale"));
}

} // namespace orvane::rtf
