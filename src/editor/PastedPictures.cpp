/*
 * Decides whether clipboard data should be pasted as a picture, and inserts a picture as a named
 * document resource plus an image format that refers to it by that name.
 */
#include "PastedPictures.h"

#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace orvane::editor {

bool ImmagineDaIncollare(const QMimeData* dati)
{
    if (!dati || !dati->hasImage())
        return false;
    // Text made only of white space does not stop the picture from being pasted.
    if (dati->hasText() && !dati->text().trimmed().isEmpty())
        return false;
    // An offered image can still fail to convert, which gives a null QImage.
    return !qvariant_cast<QImage>(dati->imageData()).isNull();
}

void InserisciImmagine(QTextCursor& cursore, const QImage& immagine, const QString& nome)
{
    QTextDocument* documento = cursore.document();
    if (!documento || immagine.isNull())
        return;
    documento->addResource(QTextDocument::ImageResource, QUrl(nome), immagine);
    QTextImageFormat formato;
    formato.setName(nome);
    formato.setWidth(immagine.width());
    formato.setHeight(immagine.height());
    cursore.insertImage(formato);
}

} // namespace orvane::editor
