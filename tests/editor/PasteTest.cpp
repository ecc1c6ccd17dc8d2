// Pictures pasted into the document, kept in its RTF; nothing can be dropped onto it.
#include "EditorFixture.h"

#include "Rtf.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace orvane::test {
namespace {

using PasteTest = EditorFixture;

// The four quarters are not alike: red fills the 20 x 12 corner at the top left and blue the rest
// of the 40 x 24 picture. A picture that came back mirrored, upside down or in one flat colour
// would therefore be told apart by its pixels.
QImage immagineDiProva()
{
    QImage immagine(40, 24, QImage::Format_ARGB32);
    immagine.fill(QColor(0, 128, 255));
    QPainter pittore(&immagine);
    pittore.fillRect(0, 0, 20, 12, QColor(255, 0, 0));
    return immagine;
}

// The picture a document shows for an image name: the document may hold it as an
// image or as the bytes of its file, as Qt itself accepts both.
QImage immagineRisorsa(const QTextDocument* documento, const QString& nome)
{
    // The name in an image format is the key of the resource, so two formats with the same name
    // show the same picture. What comes back is tested by its exact type before it is converted.
    const QVariant risorsa = documento->resource(QTextDocument::ImageResource, QUrl(nome));
    if (risorsa.metaType().id() == QMetaType::QImage)
        return qvariant_cast<QImage>(risorsa);
    if (risorsa.metaType().id() == QMetaType::QByteArray)
        return QImage::fromData(risorsa.toByteArray());
    // A name with no resource, or with one of another type, gives a null image, which equals none
    // of the test pictures.
    return QImage();
}

// The image formats of the document, in order.
QList<QTextImageFormat> immagini(const QTextDocument* documento)
{
    QList<QTextImageFormat> trovate;
    // A fragment is a run of text in one format, so two neighbouring pictures with identical
    // formats would be counted as one.
    for (QTextBlock blocco = documento->begin(); blocco.isValid(); blocco = blocco.next())
        for (auto it = blocco.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                trovate.append(it.fragment().charFormat().toImageFormat());
    return trovate;
}

TEST_F(PasteTest, APastedPictureIsShownSavedAsPngAndReadBack)
{
    // Position 6 is just after "prima ", between the two spaces, so a paste that lands elsewhere
    // or eats the text before it breaks the startsWith check below.
    testo(QStringLiteral("prima  dopo"), 6, 6);
    const QImage originale = immagineDiProva();
    QApplication::clipboard()->setImage(originale);

    pane->paste();

    const QList<QTextImageFormat> trovate = immagini(pane->document());
    ASSERT_EQ(trovate.size(), 1);
    EXPECT_DOUBLE_EQ(trovate.at(0).width(), 40.0);
    EXPECT_DOUBLE_EQ(trovate.at(0).height(), 24.0);
    const QImage risorsa = immagineRisorsa(pane->document(), trovate.at(0).name());
    // QImage compares equal only within one pixel format, so the stored picture is brought to the
    // original's ARGB32 first.
    EXPECT_EQ(risorsa.convertToFormat(QImage::Format_ARGB32), originale);
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("prima ")));
    EXPECT_TRUE(pane->modificato());

    // Saved as an RTF picture in PNG, and there again when the file is opened.
    const QString path = cartella.file(QStringLiteral("con-immagine.rtf"));
    ASSERT_TRUE(pane->ScriviFileRtf(path));
    const QByteArray salvato = readFile(path);
    EXPECT_TRUE(salvato.contains("\\pict")) << "the picture was not saved";
    EXPECT_TRUE(salvato.contains("\\pngblip"));

    // The file is read into the same pane, so finding one picture, not two, also shows that
    // loading replaces what was there.
    ASSERT_TRUE(pane->CaricaFileRtf(path));
    const QList<QTextImageFormat> riletti = immagini(pane->document());
    ASSERT_EQ(riletti.size(), 1);
    const QImage riletta = immagineRisorsa(pane->document(), riletti.at(0).name());
    EXPECT_EQ(riletta.size(), originale.size());
    // One point well inside the red corner and one well inside the blue part, away from the edge
    // where the colours meet.
    EXPECT_EQ(riletta.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(riletta.pixelColor(30, 20), QColor(0, 128, 255));
}

// Both pictures are 8 x 8, so their size cannot tell them apart. If the second paste took the name
// of the first, both formats would lead to one resource and show the same colour.
TEST_F(PasteTest, EveryPastedPictureKeepsItsOwnPicture)
{
    testo(QString(), 0, 0);
    QImage rossa(8, 8, QImage::Format_ARGB32);
    rossa.fill(Qt::red);
    QImage verde(8, 8, QImage::Format_ARGB32);
    verde.fill(Qt::green);
    QApplication::clipboard()->setImage(rossa);
    pane->paste();
    QApplication::clipboard()->setImage(verde);
    pane->paste();
    const QList<QTextImageFormat> trovate = immagini(pane->document());
    ASSERT_EQ(trovate.size(), 2);
    EXPECT_NE(trovate.at(0).name(), trovate.at(1).name());
    auto colore = [this](const QTextImageFormat& f) {
        return immagineRisorsa(pane->document(), f.name()).pixelColor(1, 1);
    };
    EXPECT_EQ(colore(trovate.at(0)), QColor(Qt::red));
    EXPECT_EQ(colore(trovate.at(1)), QColor(Qt::green));
}

TEST_F(PasteTest, TextCopiedWithAPicturePastesAsText)
{
    testo(QString(), 0, 0);
    // Allocated with new because the clipboard takes ownership in setMimeData; it must not be
    // deleted here.
    auto* dati = new QMimeData;
    dati->setText(QStringLiteral("testo copiato"));
    dati->setImageData(immagineDiProva());
    QApplication::clipboard()->setMimeData(dati);
    pane->paste();
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("testo copiato"));
    EXPECT_TRUE(immagini(pane->document()).isEmpty());
}

TEST_F(PasteTest, NothingCanBeDroppedOntoTheEditor)
{
    testo(QStringLiteral("documento"), 0, 0);
    QMimeData testoTrascinato;
    testoTrascinato.setText(QStringLiteral("trascinato"));
    QMimeData fileTrascinato;
    fileTrascinato.setUrls({QUrl::fromLocalFile(cartella.file(QStringLiteral("altro.rtf")))});
    // Plain text and a file's URL are tried separately, since an editor may handle the two by
    // different routes. sendEvent returns once the event is handled, so the data can live on the
    // stack.
    for (const QMimeData* dati : {&testoTrascinato, &fileTrascinato}) {
        const QPoint punto(10, 10);
        QDragEnterEvent entrata(punto, Qt::CopyAction | Qt::MoveAction, dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &entrata);
        EXPECT_FALSE(entrata.isAccepted());
        // The drop is sent although the drag was refused, so that a handler acting on the drop
        // alone is caught too.
        QDropEvent rilascio(QPointF(punto), Qt::CopyAction | Qt::MoveAction, dati, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &rilascio);
        EXPECT_FALSE(rilascio.isAccepted());
    }
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("documento"));
    EXPECT_FALSE(pane->viewport()->acceptDrops());
}

} // namespace
} // namespace orvane::test
