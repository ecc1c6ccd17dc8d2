/*
 * Shows a frameless picture window that moves through a precomputed list of rectangles and then
 * closes and deletes itself. A single-shot timer or a mouse click starts the movement, which runs
 * from start to end inside one call, pausing between steps in nested event loops. Events delivered
 * during those pauses can destroy the window, so the movement checks that it still exists after
 * each one. The running flag and the replaceable wait are shared by all splashes and have no
 * locking.
 */
#include "Splash.h"

#include "RegistroSeam.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace orvane {

namespace {

constexpr int PassoPixel = 10;
constexpr int PassiPerLato = 20;
constexpr int PausaPasso = 20;
constexpr int PausaFinale = 1200;

std::function<void(int)>& attesaDiProva()
{
    static std::function<void(int)> attesa;
    return attesa;
}

// A pause that keeps the windows painted but takes no input: the animation is meant
// to hold the program, as a blocking wait would, without freezing its drawing.
void attendi(int millisecondi)
{
    if (attesaDiProva()) {
        // No event loop runs on this path, so a step is drawn only because the animation calls
        // repaint() itself.
        attesaDiProva()(millisecondi);
        return;
    }
    QEventLoop ciclo;
    QTimer::singleShot(millisecondi, &ciclo, &QEventLoop::quit);
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
}

// Only one animation at a time: the nested waits would otherwise let a second
// splash start its own in the middle of the first.
bool animazioneInCorso = false;

class FinestraSplash : public QWidget
{
public:
    FinestraSplash(QWidget* parent, int ritardo)
        : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_finestra(parent)
    {
        setObjectName(QStringLiteral("Orvane_Splash"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setCursor(Qt::ArrowCursor);
        m_immagine = std::make_unique<QSvgRenderer>(QStringLiteral(":/pictures/splash.svg"));
        // Without a valid picture the renderer is dropped and the window shows only the plain fill
        // colour.
        if (!m_immagine->isValid())
            m_immagine.reset();

        const QRect schermo = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                               : QRect(0, 0, 1024, 768);
        // On a 1920 x 1080 screen the top left corner is ((1920 - 208) / 2, (1080 - 292) / 2) =
        // (856, 394).
        setGeometry((schermo.width() - LarghezzaSplash) / 2, (schermo.height() - AltezzaSplash) / 2,
                    LarghezzaSplash, AltezzaSplash);

        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &FinestraSplash::anima);
        m_timer.start(ritardo);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, immagine());
    }

    void mousePressEvent(QMouseEvent* evento) override
    {
        if (evento->button() == Qt::LeftButton || evento->button() == Qt::RightButton)
            anima();
    }

private:
    // The picture at the window's size, drawn once for each size: the animation repaints
    // the window at every step, and drawing the picture's text anew each time would cost
    // more than a step allows.
    const QPixmap& immagine()
    {
        const qreal scala = devicePixelRatioF();
        const QSize pixel = size() * scala;
        // The cache is keyed by device pixels: at scale 2 the 208 x 292 window needs 416 x 584.
        // Moves keep the size and reuse the pixmap; the final doubling forces one new drawing.
        if (m_disegno.size() == pixel)
            return m_disegno;
        m_disegno = QPixmap(pixel);
        m_disegno.setDevicePixelRatio(scala);
        m_disegno.fill(QColor(127, 127, 0));
        if (m_immagine) {
            QPainter p(&m_disegno);
            m_immagine->render(&p, QRectF(rect()));
        }
        return m_disegno;
    }

    void ridisegnaProprietario()
    {
        // update() only queues the paint, which the event loop of the next wait then delivers.
        if (m_finestra)
            m_finestra->update();
    }

    void anima()
    {
        // A splash refused because another is moving keeps m_animata false, so a later click can
        // still start it.
        if (m_animata || animazioneInCorso)
            return;
        m_animata = true;
        animazioneInCorso = true;
        m_timer.stop();

        // Becomes null if a wait destroys the window; no member may be touched after that.
        QPointer<FinestraSplash> io(this);
        const QList<QRect> passi = PassiSplash(geometry());
        for (qsizetype i = 0; i + 1 < passi.size() && io; ++i) {
            move(passi.at(i).topLeft());
            repaint();
            ridisegnaProprietario();
            attendi(PausaPasso);
        }
        if (io) {
            setGeometry(passi.constLast());
            repaint();
            ridisegnaProprietario();
            attendi(PausaFinale);
        }
        // Reset even when the window is gone, or no later splash could move.
        animazioneInCorso = false;
        if (io)
            close();
    }

    QPointer<QWidget> m_finestra;
    std::unique_ptr<QSvgRenderer> m_immagine;
    QPixmap m_disegno;
    QTimer m_timer;
    bool m_animata = false;
};

} // namespace

// The start itself is not listed. From (856, 394) the first entry is at (866, 394), the 80th is
// back at the start, and the last is 416 x 584 at (752, 248).
QList<QRect> PassiSplash(const QRect& inizio)
{
    QList<QRect> passi;
    QRect r = inizio;
    const QPoint direzioni[] = {{PassoPixel, 0}, {0, PassoPixel}, {-PassoPixel, 0}, {0, -PassoPixel}};
    for (const QPoint& direzione : direzioni) {
        for (int i = 0; i < PassiPerLato; ++i) {
            r.translate(direzione);
            passi.append(r);
        }
    }
    const int w = inizio.width();
    const int h = inizio.height();
    passi.append(QRect(inizio.left() - w / 2, inizio.top() - h / 2, 2 * w, 2 * h));
    return passi;
}

void MostraSplash(QWidget* finestra, int ritardo)
{
    if (qEnvironmentVariableIsSet("ORVANE_SENZA_SPLASH"))
        return;
    // Nobody keeps this pointer: the window is deleted on close, or earlier with its parent.
    auto* splash = new FinestraSplash(finestra, ritardo);
    splash->show();
    splash->repaint();
}

namespace SplashSeam {
void impostaAttesa(std::function<void(int)> attesa)
{
    RegistroSeam::Registra({QStringLiteral("SplashSeam"),
                            [] { return attesaDiProva() ? QStringLiteral("a wait left set") : QString(); },
                            [] { attesaDiProva() = nullptr; }});
    attesaDiProva() = std::move(attesa);
}
} // namespace SplashSeam

} // namespace orvane
