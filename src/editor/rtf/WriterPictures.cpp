/*
 * Writes the picture of an image format as one RTF pict group on m_out. The data, its kind and its
 * own size are settled first, then the size on the page, and the group goes out last, so a picture
 * without data leaves nothing behind. The decoded image is fetched just when the kept bytes or a
 * displayed dimension are missing.
 */
#include "Properties.h"
#include "WriterImpl.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace orvane::rtf {

namespace {

// The resource may be held as an image, a pixmap or encoded bytes; another type, or bytes that do
// not decode, gives a null image.
QImage imageFrom(const QVariant& v)
{
    if (v.userType() == QMetaType::QImage)
        return qvariant_cast<QImage>(v);
    if (v.userType() == QMetaType::QPixmap)
        return qvariant_cast<QPixmap>(v).toImage();
    if (v.userType() == QMetaType::QByteArray) {
        QImage image;
        image.loadFromData(v.toByteArray());
        return image;
    }
    return {};
}

} // namespace

// A picture goes out in the bytes it came in when the reader kept them, so a
// metafile or a JPEG survives a round trip unchanged; any other picture as PNG.
void WriterImpl::picture(const QTextImageFormat& f)
{
    const QUrl url(f.name());
    QByteArray kind = f.property(prop::PictureKind).toString().toLatin1();
    QByteArray data;
    int pictureWidth = 0, pictureHeight = 0;
    if (!kind.isEmpty()) {
        const QVariant original = m_doc->resource(QTextDocument::UserResource, originalBytesUrl(f.name()));
        if (original.userType() == QMetaType::QByteArray)
            data = original.toByteArray();
        pictureWidth = f.intProperty(prop::PictureWidth);
        pictureHeight = f.intProperty(prop::PictureHeight);
    }
    QImage image;
    if (data.isEmpty() || f.width() <= 0 || f.height() <= 0)
        image = imageFrom(m_doc->resource(QTextDocument::ImageResource, url));
    if (data.isEmpty()) {
        if (image.isNull())
            return;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        kind = "pngblip";
        pictureWidth = image.width();
        pictureHeight = image.height();
    }
    // A missing dimension follows the image's proportions: a 200 by 100 image with w = 50 and no
    // height gets h = 50 * 100 / 200 = 25.
    double w = f.width(), h = f.height();
    if (w <= 0 && h <= 0 && !image.isNull()) {
        w = image.width();
        h = image.height();
    } else if (w <= 0 && !image.isNull() && image.height() > 0) {
        w = h * image.width() / image.height();
    } else if (h <= 0 && !image.isNull() && image.width() > 0) {
        h = w * image.height() / image.width();
    }
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        pictureWidth = int(std::lround(w));
        pictureHeight = int(std::lround(h));
    }
    m_out.open();
    m_out.word("pict");
    m_out.word(kind.constData());
    m_out.word("picw", pictureWidth);
    m_out.word("pich", pictureHeight);
    // The goal sizes are in twips, 15 to a pixel at 96 pixels per inch, so a width of 100 gives
    // 1500.
    m_out.word("picwgoal", int(std::lround(w * 15)));
    m_out.word("pichgoal", int(std::lround(h * 15)));
    m_out.hex(data);
    m_out.close();
}

} // namespace orvane::rtf
