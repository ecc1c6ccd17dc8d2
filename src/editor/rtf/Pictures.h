#pragma once

#include "Model.h"

#include <QHash>
#include <QImage>

#include <functional>
#include <optional>

namespace orvane::rtf {

// What a \pict group said about its picture.
struct PictureSource
{
    QByteArray kind; // the type keyword with its number: "pngblip", "wmetafile8"...
    QByteArray data;
    int pictureWidth = 0, pictureHeight = 0; // \picw \pich
    int goalWidth = 0, goalHeight = 0;       // \picwgoal \pichgoal, twips
    int scaleX = 100, scaleY = 100;          // \picscalex \picscaley, percent
};

// Pictures of one document already decoded, by Picture::key.
struct DecodedPicture
{
    QImage image;  // null: nothing to show
    bool keepData; // the bytes are worth handing on
};
using PictureCache = QHash<QByteArray, DecodedPicture>;

// A picture the target of the reading already holds, by Picture::key: when a document is
// inserted into one that has its pictures (reports one after the other), they are not
// decoded again. Empty when the target has none of that key.
using KnownPicture = std::function<std::optional<DecodedPicture>(const QByteArray& key)>;

// Decodes the picture and sizes it as a word processor shows it. A picture we
// cannot draw (metafiles and other formats Qt has no reader for) gets a grey
// placeholder of its size, so the reader sees where it stands; its bytes are kept
// either way so that the writer can hand them on unchanged.
Picture makePicture(PictureSource&& source, PictureCache& cache, const KnownPicture& known = {});

// A Windows bitmap (DIB: info header, colours, bits) as a BMP file QImage can read.
QByteArray bmpFromDib(QByteArrayView dib);

// The one bitmap that a metafile made of a single bitmap draw consists of, as a
// BMP file; empty for any other metafile.
QByteArray bitmapInsideMetafile(QByteArrayView data, bool enhanced);

} // namespace orvane::rtf
