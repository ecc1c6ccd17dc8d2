/*
 * Delays the lookup of the two toolbar extension icons until their content is needed. The style
 * wraps a deferred engine in an icon for those two and passes other requests to its base class.
 * Painting, measuring and pixmap requests then go through vera(), which fetches the real icon once
 * and keeps it.
 */
#include "StileProgramma.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace orvane {

namespace {

// An icon of the base style, asked of it when first drawn or measured.
class MotoreIconaDifferita : public QIconEngine
{
public:
    MotoreIconaDifferita(const QProxyStyle* stile, QStyle::StandardPixmap icona, const QWidget* widget)
        : m_stile(stile), m_icona(icona), m_widget(const_cast<QWidget*>(widget))
    {}

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo, QIcon::State stato) override
    {
        vera().paint(pittore, area, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        return vera().actualSize(dimensione, modo, stato);
    }
    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override
    {
        return vera().pixmap(dimensione, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato, qreal scala) override
    {
        return vera().pixmap(dimensione, scala, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override
    {
        return vera().availableSizes(modo, stato);
    }
    bool isNull() override { return vera().isNull(); }
    QIconEngine* clone() const override
    {
        auto* copia = new MotoreIconaDifferita(m_stile, m_icona, m_widget);
        copia->m_vera = m_vera;
        return copia;
    }
    QString key() const override { return QStringLiteral("orvane-differita"); }

private:
    // Asks baseStyle() and not m_stile itself, whose standardIcon would answer with another
    // deferred icon. The optional tells "not asked yet" from "asked and got a null icon", so a
    // null answer is kept too.
    const QIcon& vera()
    {
        if (!m_vera) {
            const QStyle* base = m_stile ? m_stile->baseStyle() : nullptr;
            m_vera = base ? base->standardIcon(m_icona, nullptr, m_widget) : QIcon();
        }
        return *m_vera;
    }

    // Guarded pointers, because an icon can outlive both: a destroyed style gives a null icon, a
    // destroyed widget is passed as null.
    QPointer<const QProxyStyle> m_stile;
    QStyle::StandardPixmap m_icona;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_vera;
};

} // namespace

StileProgramma::StileProgramma() = default;

QIcon StileProgramma::standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                                   const QWidget* widget) const
{
    // The QIcon owns the engine. The option is not handed on, since it may be gone by the time of
    // drawing.
    if (icona == SP_ToolBarHorizontalExtensionButton || icona == SP_ToolBarVerticalExtensionButton)
        return QIcon(new MotoreIconaDifferita(this, icona, widget));
    return QProxyStyle::standardIcon(icona, opzione, widget);
}

} // namespace orvane
