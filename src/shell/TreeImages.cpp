/*
 * Supplies the program's SVG icons and the picture strip of the tree. One icon engine renders a
 * drawing at whatever size is asked for, and a second one wraps two finished icons and picks
 * between them by mode. The strip is built once, on first use, and later lookups copy icons from
 * it by index. A drawing that can't be loaded or an index outside the strip gives a null icon,
 * which draws nothing.
 */
#include "TreeImages.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace orvane {

namespace {

// Draws the SVG afresh for every requested size, so the pictures stay sharp on
// high-density screens, with no image format plugin involved.
class MotoreIconaSvg : public QIconEngine
{
public:
    explicit MotoreIconaSvg(const QString& percorso) : m_percorso(percorso), m_disegno(percorso) {}

    bool valido() const { return m_disegno.isValid(); }

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo, QIcon::State stato) override
    {
        // Renders at the density of the target device, so that drawPixmap doesn't have to enlarge
        // a coarser picture; a painter without a device counts as density 1.
        const qreal rapporto = pittore->device() ? pittore->device()->devicePixelRatioF() : 1.0;
        pittore->drawPixmap(area, scaledPixmap(area.size(), modo, stato, rapporto));
    }

    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        return scaledPixmap(dimensione, modo, stato, 1.0);
    }

    QPixmap scaledPixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State, qreal scala) override
    {
        // The size is taken as logical pixels: 16 x 16 at scale 2 is drawn as 32 x 32, and the
        // ratio set at the end makes the pixmap measure 16 x 16 again.
        const QSize pixel = dimensione * scala;
        // An empty size would give a null image, on which no painter can be opened.
        if (pixel.isEmpty())
            return QPixmap();
        QImage immagine(pixel, QImage::Format_ARGB32_Premultiplied);
        immagine.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is converted or copied.
            QPainter p(&immagine);
            p.setRenderHint(QPainter::Antialiasing);
            const QSizeF naturale = m_disegno.defaultSize();
            // Keep the drawing's proportions, centred in the requested square.
            QRectF destinazione(QPointF(0, 0), naturale.scaled(QSizeF(pixel), Qt::KeepAspectRatio));
            // A drawing of 100 x 50 asked for at 64 x 64 pixels is scaled to 64 x 32, and centring
            // leaves 16 transparent rows above and below it.
            destinazione.moveCenter(QRectF(QPointF(0, 0), QSizeF(pixel)).center());
            m_disegno.render(&p, destinazione);
        }
        if (modo == QIcon::Disabled)
            immagine = immagine.convertToFormat(QImage::Format_Grayscale8)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPixmap risultato = QPixmap::fromImage(immagine);
        risultato.setDevicePixelRatio(scala);
        return risultato;
    }

    // A QSvgRenderer can't be copied, so the clone loads the drawing again from the path, which is
    // kept for this purpose.
    QIconEngine* clone() const override { return new MotoreIconaSvg(m_percorso); }
    QString key() const override { return QStringLiteral("orvane-svg"); }

private:
    QString m_percorso;
    mutable QSvgRenderer m_disegno;
};

// Two pictures in one icon: the view asks for the Selected mode while the item is
// selected.
class MotoreIconaDoppia : public QIconEngine
{
public:
    MotoreIconaDoppia(const QIcon& normale, const QIcon& selezionata)
        : m_normale(normale), m_selezionata(selezionata)
    {}

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo, QIcon::State stato) override
    {
        // The choice of picture already shows the selection, so the chosen icon is asked for its
        // Normal form. Other modes pass through unchanged: a disabled item uses the normal picture
        // in Disabled mode.
        scelta(modo).paint(pittore, area, Qt::AlignCenter, modo == QIcon::Selected ? QIcon::Normal : modo,
                           stato);
    }

    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        return scelta(modo).pixmap(dimensione, modo == QIcon::Selected ? QIcon::Normal : modo, stato);
    }

    QPixmap scaledPixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato, qreal scala) override
    {
        return scelta(modo).pixmap(dimensione, scala, modo == QIcon::Selected ? QIcon::Normal : modo, stato);
    }

    QIconEngine* clone() const override { return new MotoreIconaDoppia(m_normale, m_selezionata); }
    QString key() const override { return QStringLiteral("orvane-doppia"); }

private:
    const QIcon& scelta(QIcon::Mode modo) const
    {
        return modo == QIcon::Selected ? m_selezionata : m_normale;
    }

    QIcon m_normale;
    QIcon m_selezionata;
};

QList<QIcon> creaStriscia()
{
    // Starts as Numero null icons, and each call below fills one slot by index, so the order of
    // the calls doesn't matter. An index must stay below Numero, as the write isn't range-checked
    // in release builds.
    QList<QIcon> striscia(immagine::Numero);
    const auto metti = [&striscia](int indice, const char* nome) {
        striscia[indice] =
            IconaSvg(QStringLiteral(":/pictures/tree/") + QLatin1String(nome) + QStringLiteral(".svg"));
    };
    metti(immagine::PaginaVuota, "pagina-vuota");
    metti(immagine::CartellaAperta, "cartella-aperta");
    metti(immagine::CartellaChiusa, "cartella-chiusa");
    metti(immagine::Libro, "libro");
    metti(immagine::Avviso, "avviso");
    metti(immagine::DuePersone, "due-persone");
    metti(immagine::FiguraVerde, "figura-verde");
    metti(immagine::PaginaRighe, "pagina-righe");
    metti(immagine::CroceRossa, "croce-rossa");
    return striscia;
}

} // namespace

QIcon IconaSvg(const QString& percorso)
{
    // The unique_ptr frees the engine when the drawing is invalid; on success release() hands it
    // to the QIcon, which owns it from then on.
    auto motore = std::make_unique<MotoreIconaSvg>(percorso);
    if (!motore->valido())
        return QIcon();
    return QIcon(motore.release());
}

const QList<QIcon>& ImmaginiAlbero()
{
    static const QList<QIcon> striscia = creaStriscia();
    return striscia;
}

QIcon IconaVoce(int normale, int selezionata)
{
    // With one picture for both states the plain icon is enough and no wrapping engine is needed.
    if (normale == selezionata)
        return ImmagineAlbero(normale);
    // Each index is checked on its own: with (0, -1) the item shows picture 0 and goes blank while
    // selected.
    return QIcon(new MotoreIconaDoppia(ImmagineAlbero(normale), ImmagineAlbero(selezionata)));
}

QIcon ImmagineAlbero(int indice)
{
    const QList<QIcon>& striscia = ImmaginiAlbero();
    return indice >= 0 && indice < striscia.size() ? striscia.at(indice) : QIcon();
}

} // namespace orvane
