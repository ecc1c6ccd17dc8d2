/*
 * Turns the picture bytes of an RTF document into an image, a display size and the bytes worth
 * keeping. makePicture() looks the bytes up by digest, first in the cache and then through the
 * caller's lookup, and decodes only when both miss. Bitmaps without a file header get one, and a
 * metafile is shown only if it amounts to a single bitmap. Sizing comes last and runs for every
 * use, because the same bytes may appear at different sizes; a picture without an image gets its
 * placeholder there.
 */
#include "Pictures.h"

#include <QCryptographicHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvane::rtf {

namespace {

constexpr double kTwipsPerPixel = 15.0; // 1440 twips per inch, 96 pixels per inch
// Metafile extents are in hundredths of a millimetre, 2540 to the inch.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;
constexpr double kMaxPixels = 20000.0;

quint32 le32(QByteArrayView d, qsizetype at)
{
    // Reading past the end gives 0 instead of failing, so callers can probe short data and let
    // their own checks on the value reject it.
    if (at < 0 || at + 4 > d.size())
        return 0;
    // Through plain char, a byte of 0x80 or more could be sign-extended and spoil the bytes above
    // it.
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(QByteArrayView d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
    return quint16(p[0] | p[1] << 8);
}

void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

bool plausibleDibHeader(QByteArrayView d, qsizetype at)
{
    // A DIB opens with the size of its own header, so only the known header sizes pass.
    const quint32 size = le32(d, at);
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

QImage placeholder(double width, double height)
{
    // Only the drawn image is limited to 1024 pixels a side; the picture keeps its full display
    // size.
    const int w = std::clamp(int(std::lround(width)), 1, 1024);
    const int h = std::clamp(int(std::lround(height)), 1, 1024);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xe4, 0xe4, 0xe4));
    QPainter p(&image);
    p.setPen(QColor(0x9a, 0x9a, 0x9a));
    p.drawRect(0, 0, w - 1, h - 1);
    if (w > 8 && h > 8) {
        p.drawLine(0, 0, w - 1, h - 1);
        p.drawLine(0, h - 1, w - 1, 0);
    }
    return image;
}

double sane(double v)
{
    // 0 means "no size" to sized(), which then falls back to one inch.
    if (!std::isfinite(v) || v <= 0)
        return 0;
    return std::min(v, kMaxPixels);
}

// A metafile that at least starts as one. Garbage under a metafile keyword makes
// other word processors refuse the whole file, so it is not handed on.
bool plausibleMetafile(QByteArrayView d, bool enhanced)
{
    if (enhanced)
        return le32(d, 0) == 1 && le32(d, 40) == 0x464d4520u; // EMR_HEADER, " EMF"
    // A placeable header takes 22 bytes before the standard one, whose second word is its own
    // length in words: 9, hence the 18 bytes required.
    const qsizetype at = le32(d, 0) == 0x9ac6cdd7u ? 22 : 0;
    const quint16 type = le16(d, at);
    return (type == 1 || type == 2) && le16(d, at + 2) == 9 && d.size() >= at + 18;
}

} // namespace

// Puts the 14-byte BMP file header before a DIB. The work lies in finding where the pixels start,
// since the DIB itself doesn't say. Returns an empty array if the header is unknown or the pixels
// would start past the end.
QByteArray bmpFromDib(QByteArrayView dib)
{
    if (dib.size() < 16 || !plausibleDibHeader(dib, 0))
        return {};
    const quint32 headerSize = le32(dib, 0);
    quint32 bitCount = 0, compression = 0, colorsUsed = 0;
    if (headerSize == 12) {
        bitCount = le16(dib, 10);
    } else {
        bitCount = le16(dib, 14);
        compression = le32(dib, 16);
        colorsUsed = le32(dib, 32);
    }
    // The old 12-byte header has three-byte palette entries, the later ones four.
    const quint32 entry = headerSize == 12 ? 3 : 4;
    quint32 palette = 0;
    // Up to 8 bits a zero colour count means a full palette: 8 bits after a 40-byte header give
    // 256 * 4 = 1024 bytes, so the pixels start at 14 + 40 + 1024 = 1078. Above 8 bits a palette
    // is optional and counts only if declared.
    if (bitCount <= 8)
        palette = (colorsUsed ? std::min<quint32>(colorsUsed, 256) : (1u << bitCount)) * entry;
    else if (colorsUsed && colorsUsed <= 256)
        palette = colorsUsed * entry;
    // With a 40-byte header the three or four colour masks follow it as separate four-byte values;
    // longer headers hold them inside.
    if (headerSize == 40 && (compression == 3 || compression == 6))
        palette += compression == 3 ? 12 : 16;
    const quint32 offset = 14 + headerSize + palette;
    if (offset > quint32(dib.size()) + 14)
        return {};
    QByteArray bmp;
    bmp.reserve(dib.size() + 14);
    bmp.append("BM", 2);
    put32(bmp, quint32(dib.size() + 14));
    put32(bmp, 0);
    put32(bmp, offset);
    bmp.append(dib.data(), dib.size());
    return bmp;
}

// Walks the records, counting drawing operations and remembering the bitmap. The result is empty
// unless the count is exactly one, because a bitmap taken from among other drawings would show
// only part of the picture.
QByteArray bitmapInsideMetafile(QByteArrayView d, bool enhanced)
{
    QByteArrayView found;
    int drawings = 0;
    if (enhanced) {
        // EMF: records of (type, size); EMR_STRETCHDIBITS (81) and EMR_BITBLT (76),
        // EMR_STRETCHBLT (77) carry the bitmap by offsets within the record.
        QByteArray dib;
        qsizetype at = 0;
        while (at + 8 <= d.size()) {
            const quint32 type = le32(d, at);
            const quint32 size = le32(d, at + 4);
            // A size below 8 would stall the walk or leave it inside the record header; one past
            // the end means the data is cut short. What was found before still counts.
            if (size < 8 || at + qsizetype(size) > d.size())
                break;
            if (type == 14) // EMR_EOF
                break;
            qsizetype offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
            if (type == 81) {
                offBmi = le32(d, at + 48);
                cbBmi = le32(d, at + 52);
                offBits = le32(d, at + 56);
                cbBits = le32(d, at + 60);
            } else if (type == 76 || type == 77) {
                offBmi = le32(d, at + 84);
                cbBmi = le32(d, at + 88);
                offBits = le32(d, at + 92);
                cbBits = le32(d, at + 96);
            } else if (type >= 2 && type <= 8) { // polygons and lines: a real drawing
                ++drawings;
            }
            // The offsets count from the start of the record, so both pieces must lie behind its
            // 8-byte header and within its size.
            if (cbBmi > 0 && cbBits > 0 && offBmi >= 8 && offBits >= 8 && offBmi + cbBmi <= qsizetype(size) &&
                offBits + cbBits <= qsizetype(size)) {
                ++drawings;
                // Header and pixels may lie apart in the record; bmpFromDib() needs them back to
                // back.
                dib = d.sliced(at + offBmi, cbBmi).toByteArray();
                dib.append(d.sliced(at + offBits, cbBits).toByteArray());
            }
            at += size;
        }
        if (drawings != 1 || dib.isEmpty())
            return {};
        return bmpFromDib(dib);
    }
    // WMF: an optional placeable header, the 18-byte header, then records whose
    // size is counted in 16-bit words.
    qsizetype at = le32(d, 0) == 0x9ac6cdd7u ? 22 : 0;
    if (le16(d, at + 2) != 9)
        return {};
    at += 18;
    while (at + 6 <= d.size()) {
        // A record of 20 words spans 40 bytes. The smallest has 6: four for the size, two for the
        // function.
        const qsizetype size = qsizetype(le32(d, at)) * 2;
        const quint16 function = le16(d, at + 4);
        if (size < 6 || at + size > d.size() || function == 0)
            break;
        qsizetype dibAt = -1;
        if (function == 0x0f43) // META_STRETCHDIB
            dibAt = at + 28;
        else if (function == 0x0b41) // META_DIBSTRETCHBLT
            dibAt = at + 26;
        else if (function == 0x0940) // META_DIBBITBLT
            dibAt = at + 22;
        else if (function == 0x0324 || function == 0x0325 || function == 0x0418 || function == 0x041b ||
                 function == 0x0521 || function == 0x0a32 || function == 0x0213)
            ++drawings; // polygons, ellipses, rectangles, text, lines
        // These records can also come without a bitmap, so a drawing counts only if a known DIB
        // header stands at the expected place.
        if (dibAt >= 0 && dibAt < at + size && plausibleDibHeader(d, dibAt)) {
            ++drawings;
            found = d.sliced(dibAt, at + size - dibAt);
        }
        at += size;
    }
    if (drawings != 1 || found.isEmpty())
        return {};
    return bmpFromDib(found);
}

namespace {

// Fills pic.image by the declared type, then by content if that fails. The image stays null when
// nothing can be read, and pic.data may be emptied.
void decode(Picture& pic, bool metafile)
{
    const QByteArray& kind = pic.kind;
    if (kind == "pngblip") {
        pic.image.loadFromData(pic.data, "PNG");
    } else if (kind == "jpegblip") {
        pic.image.loadFromData(pic.data, "JPEG");
    } else if (kind.startsWith("dibitmap")) {
        pic.image.loadFromData(bmpFromDib(pic.data), "BMP");
    } else if (metafile) {
        const QByteArray bmp = bitmapInsideMetafile(pic.data, kind == "emfblip");
        if (!bmp.isEmpty())
            pic.image.loadFromData(bmp, "BMP");
    }
    if (pic.image.isNull() && !pic.data.isEmpty())
        pic.image.loadFromData(pic.data); // a picture that names the wrong type
    // Bytes that show nothing are not kept: the writer gives the placeholder
    // instead, so other programs show what the editor showed.
    if (pic.image.isNull() && (!metafile || !plausibleMetafile(pic.data, kind == "emfblip")) &&
        kind != "macpict" && !kind.startsWith("pmmetafile"))
        pic.data.clear();
}

Picture sized(Picture&& pic, const PictureSource& s, bool metafile)
{
    double w = 0, h = 0;
    // The first complete pair wins: the goal size in twips (1440 gives 96 pixels), a metafile's
    // extent, the decoded image's own pixels, then the declared pixel size. Scaling in percent
    // applies to whichever was chosen.
    if (s.goalWidth > 0 && s.goalHeight > 0) {
        w = s.goalWidth / kTwipsPerPixel;
        h = s.goalHeight / kTwipsPerPixel;
    } else if (metafile && s.pictureWidth > 0 && s.pictureHeight > 0) {
        w = s.pictureWidth / kHimetricPerPixel;
        h = s.pictureHeight / kHimetricPerPixel;
    } else if (!pic.image.isNull()) {
        w = pic.image.width();
        h = pic.image.height();
    } else if (s.pictureWidth > 0 && s.pictureHeight > 0) {
        w = s.pictureWidth;
        h = s.pictureHeight;
    }
    if (s.scaleX > 0)
        w = w * s.scaleX / 100.0;
    if (s.scaleY > 0)
        h = h * s.scaleY / 100.0;
    // Sizes in whole twips, as the writer gives them back.
    w = sane(std::round(w * kTwipsPerPixel) / kTwipsPerPixel);
    h = sane(std::round(h * kTwipsPerPixel) / kTwipsPerPixel);
    // One missing side resets both.
    if (w == 0 || h == 0) {
        w = h = 96; // a picture that gives no size at all: one inch
    }
    pic.width = w;
    pic.height = h;
    if (pic.image.isNull()) {
        pic.shown = false;
        pic.image = placeholder(w, h);
    }
    return pic;
}

} // namespace

Picture makePicture(PictureSource&& s, PictureCache& cache, const KnownPicture& known)
{
    Picture pic;
    pic.kind = s.kind;
    pic.pictureWidth = s.pictureWidth;
    pic.pictureHeight = s.pictureHeight;
    pic.data = std::move(s.data);
    // The kind is part of the digest because decoding depends on it. The key must be taken before
    // decode(), which may empty the data.
    pic.key = QCryptographicHash::hash(pic.data + pic.kind, QCryptographicHash::Sha1).toHex().left(20);

    const QByteArray& kind = pic.kind;
    const bool metafile = kind.startsWith("wmetafile") || kind == "emfblip";
    auto cached = cache.constFind(pic.key);
    if (cached == cache.constEnd() && known) {
        if (const std::optional<DecodedPicture> held = known(pic.key))
            cached = cache.insert(pic.key, *held);
    }
    if (cached != cache.constEnd()) {
        // The same picture again (a logo on every page): decoded once.
        pic.image = cached->image;
        // The first decoding dropped these bytes, so a repeat drops them too.
        if (!cached->keepData)
            pic.data.clear();
    } else {
        decode(pic, metafile);
        // Stored before sizing, so a failed decode is remembered as a null image and each use
        // draws a placeholder of its own size.
        cache.insert(pic.key, DecodedPicture{pic.image, !pic.data.isEmpty()});
    }
    return sized(std::move(pic), s, metafile);
}

} // namespace orvane::rtf
