#include "Icons.h"

#include "IdEditor.h"
#include "TextColours.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <memory>
#include <optional>

// Resources of a static library must be registered by name from the global namespace.
static void registraIconeEditor()
{
    Q_INIT_RESOURCE(editor_icons);
}

namespace orvane::editor {

namespace {

// The static inside the function makes the registration run once, on first use. It has to happen
// before a path under ":/editor/icons/" is opened, or the file would not be found.
void assicuraRisorse()
{
    static const bool registrate = [] {
        registraIconeEditor();
        return true;
    }();
    (void)registrate;
}

const char* nomeFile(int id)
{
    switch (id) {
    case CmdNuovo:
        return "nuovo";
    case CmdApri:
        return "apri";
    case CmdSalva:
        return "salva";
    case CmdStampa:
        return "stampa";
    case CmdTaglia:
        return "taglia";
    case CmdCopia:
        return "copia";
    case CmdIncolla:
        return "incolla";
    case CmdCarattere:
        return "carattere";
    case CmdMenuColori:
        return "tavolozza";
    case CmdGrassetto:
        return "grassetto";
    case CmdCorsivo:
        return "corsivo";
    case CmdSottolineato:
        return "sottolineato";
    case CmdApice:
        return "apice";
    case CmdPedice:
        return "pedice";
    case CmdAllineaSinistra:
        return "allinea-sinistra";
    case CmdAllineaCentro:
        return "allinea-centro";
    case CmdAllineaDestra:
        return "allinea-destra";
    case CmdACapoAutomatico:
        return "a-capo";
    case CmdElencoPuntato:
        return "elenco-puntato";
    case CmdAiuto:
        return "aiuto";
    case CmdInformazioni:
        return "informazioni";
    default:
        return nullptr;
    }
}

// A colour swatch painted at whatever size is asked for, so it is as sharp in a
// menu on a high-density screen as at 16 pixels.
class CampioneColore : public QIconEngine
{
public:
    CampioneColore(const QColor& colore, bool automatico) : m_colore(colore), m_automatico(automatico) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The swatch stays square in an oblong rectangle and is centred there: in 24 x 16 pixels
        // the side is 16 and the square starts 4 pixels from the left.
        const qreal lato = std::min(rect.width(), rect.height());
        const QRectF quadrato(rect.x() + (rect.width() - lato) / 2.0, rect.y() + (rect.height() - lato) / 2.0,
                              lato, lato);
        // At 16 pixels the border is 1 wide and the inset 1.5, so the outline is centred on 1.5
        // and fills the pixel from 1 to 2 exactly. At 64 pixels the border grows to 4.
        const qreal bordo = std::max<qreal>(1.0, lato / 16.0);
        const QRectF interno = quadrato.adjusted(bordo * 1.5, bordo * 1.5, -bordo * 1.5, -bordo * 1.5);
        painter->setPen(QPen(mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(64, 64, 64), bordo));
        painter->setBrush(m_automatico ? QColor(255, 255, 255) : m_colore);
        painter->drawRect(interno);
        // qGray weighs green most and blue least: yellow gives 215 and a black tick, pure green
        // only 127 and a white one.
        if (state == QIcon::On) {
            // The tick contrasts with the swatch: dark on light colours, white on dark.
            const bool chiaro = m_automatico || qGray(m_colore.rgb()) > 140;
            QPainterPath spunta;
            spunta.moveTo(interno.left() + interno.width() * 0.2, interno.top() + interno.height() * 0.52);
            spunta.lineTo(interno.left() + interno.width() * 0.42, interno.top() + interno.height() * 0.74);
            spunta.lineTo(interno.left() + interno.width() * 0.8, interno.top() + interno.height() * 0.28);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(chiaro ? QColor(0, 0, 0) : QColor(255, 255, 255),
                                 std::max<qreal>(1.5, lato / 8.0), Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
            painter->drawPath(spunta);
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap immagine(size);
        // A new pixmap has undefined contents, and paint leaves the margin around the swatch
        // untouched.
        immagine.fill(Qt::transparent);
        QPainter painter(&immagine);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return immagine;
    }

    QIconEngine* clone() const override { return new CampioneColore(m_colore, m_automatico); }

private:
    QColor m_colore;
    bool m_automatico;
};

// The icon of a picture file, read only when it is first drawn or measured: the program
// makes some forty of these before its window is shown, and reading them at once (with the
// loading of the SVG icon plugin for the first) kept the window from the screen meanwhile.
class IconaDifferita : public QIconEngine
{
public:
    explicit IconaDifferita(QString percorso) : m_percorso(std::move(percorso)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icona().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icona().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icona().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icona().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icona().availableSizes(mode, state);
    }

    // Asked for by the widgets as they are made: the file's presence answers it, unread.
    bool isNull() override { return m_icona ? m_icona->isNull() : !QFile::exists(m_percorso); }
    QIconEngine* clone() const override { return new IconaDifferita(m_percorso); }
    QString key() const override { return QStringLiteral("orvane-differita"); }

private:
    const QIcon& icona()
    {
        if (!m_icona)
            m_icona = QIcon(m_percorso);
        return *m_icona;
    }

    QString m_percorso;
    std::optional<QIcon> m_icona;
};

} // namespace

QIcon IconaComando(int id)
{
    const char* nome = nomeFile(id);
    if (!nome)
        return QIcon();
    assicuraRisorse();
    return QIcon(new IconaDifferita(QStringLiteral(":/editor/icons/%1.svg").arg(QLatin1String(nome))));
}

QIcon IconaColore(int id)
{
    // The automatic colour has no row in the table, so it is handled before the range check that
    // protects the index below.
    if (id == CmdAutomatico)
        return QIcon(new CampioneColore(QColor(255, 255, 255), true));
    if (id < CmdPrimoColore || id > CmdUltimoColore)
        return QIcon();
    return QIcon(
        new CampioneColore(TextColours()[static_cast<std::size_t>(id - CmdPrimoColore)].colore, false));
}

} // namespace orvane::editor
