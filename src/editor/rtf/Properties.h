#pragma once

// What the reader stores in the document beyond Qt's own properties, so that the
// writer can give it back: the original bytes of pictures, table cells that no
// RTF cell covered, paragraph keeps.

#include <QLatin1StringView>
#include <QTextFormat>
#include <QUrl>

namespace orvane::rtf {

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
// int on a character format: the page field the characters show (CampoPagina).
constexpr int PageField = QTextFormat::UserProperty + 0x5240;
} // namespace prop

// Scheme of the resource names the reader gives to pictures.
inline constexpr QLatin1StringView kPictureScheme("rtfimg");

// Where a picture's original bytes are kept: a resource name of their own, since
// a document holds one resource per name whatever its type.
inline QUrl originalBytesUrl(const QString& imageName)
{
    return QUrl(imageName + QLatin1String(".originale"));
}

} // namespace orvane::rtf
