#include "ImmaginiReport.h"

#include "RiskComputation.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <string_view>

namespace orvane::report {

namespace {

// Colours of the document: headings, frames and the fill of table headings.
const QColor Blu(31, 56, 100);
const QColor Azzurrino(238, 243, 250);
const QColor Grigio(90, 90, 90);

// One colour per RiskClass, 0 Accettabile to 4 Inaccettabile.
const std::array<QColor, RiskClass::Numero> ColoriClassi{
    QColor(156, 205, 236), // light blue
    QColor(126, 193, 96),  // green
    QColor(255, 222, 89),  // yellow
    QColor(245, 158, 66),  // orange
    QColor(222, 64, 52),   // red
};
const std::array<const char*, RiskClass::Numero> LettereClassi{"A", "B", "C", "D", "E"};

constexpr double PuntiPerMetro = 72.0 / 0.0254;

// The picture is drawn in points: the image starts out at 72 dpi, so that font sizes in points
// are units of the drawing, and the painter scales to the real resolution. Hinting would
// measure glyphs at the small size and draw them at the large one; without it both agree.
class Tela
{
public:
    Tela(QSizeF punti, double dpi)
        : m_immagine(int(std::ceil(punti.width() * dpi / 72.0)), int(std::ceil(punti.height() * dpi / 72.0)),
                     QImage::Format_RGB32),
          m_dpi(dpi)
    {
        m_immagine.setDotsPerMeterX(int(PuntiPerMetro));
        m_immagine.setDotsPerMeterY(int(PuntiPerMetro));
        m_immagine.fill(Qt::white);
        m_painter.begin(&m_immagine);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.scale(dpi / 72.0, dpi / 72.0);
    }

    QPainter& painter() { return m_painter; }
    QPaintDevice* dispositivo() { return &m_immagine; }

    QImage fine()
    {
        m_painter.end();
        const int dpm = int(std::lround(m_dpi / 0.0254));
        m_immagine.setDotsPerMeterX(dpm);
        m_immagine.setDotsPerMeterY(dpm);
        return m_immagine;
    }

private:
    QImage m_immagine;
    double m_dpi;
    QPainter m_painter;
};

QFont Carattere(const QString& famiglia, double punti, bool grassetto = false, bool corsivo = false)
{
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString Testo(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QFont Sans(double punti, bool grassetto = false)
{
    return Carattere(QStringLiteral("Liberation Sans"), punti, grassetto);
}

// --- formulas -------------------------------------------------------------------------------

// A piece of a formula: a variable (italic), an operator or number (upright) or an index
// (small, below the line).
struct Pezzo
{
    enum Stile
    {
        Variabile,
        Diritto,
        Indice
    };
    QString testo;
    Stile stile;
};

constexpr double CorpoFormula = 14.0;

QFont CaratterePezzo(Pezzo::Stile stile)
{
    const QString serif = QStringLiteral("Liberation Serif");
    switch (stile) {
    case Pezzo::Variabile:
        return Carattere(serif, CorpoFormula, false, true);
    case Pezzo::Indice:
        return Carattere(serif, CorpoFormula * 0.68);
    case Pezzo::Diritto:
        break;
    }
    return Carattere(serif, CorpoFormula);
}

double Larghezza(const QList<Pezzo>& pezzi, QPaintDevice* dispositivo)
{
    double w = 0;
    for (const Pezzo& p : pezzi)
        w += QFontMetricsF(CaratterePezzo(p.stile), dispositivo).horizontalAdvance(p.testo);
    return w;
}

void Scrivi(QPainter& painter, const QList<Pezzo>& pezzi, double x, double linea)
{
    for (const Pezzo& p : pezzi) {
        const QFont f = CaratterePezzo(p.stile);
        painter.setFont(f);
        const double y = p.stile == Pezzo::Indice ? linea + CorpoFormula * 0.22 : linea;
        painter.drawText(QPointF(x, y), p.testo);
        x += QFontMetricsF(f, painter.device()).horizontalAdvance(p.testo);
    }
}

void ScriviCentrato(QPainter& painter, const QList<Pezzo>& pezzi, double centro, double linea)
{
    Scrivi(painter, pezzi, centro - Larghezza(pezzi, painter.device()) / 2, linea);
}

Pezzo V(const char* s)
{
    return {QString::fromUtf8(s), Pezzo::Variabile};
}
Pezzo D(const char* s)
{
    return {QString::fromUtf8(s), Pezzo::Diritto};
}

// --- matrix ---------------------------------------------------------------------------------

struct LivelloP
{
    double p;
    const char* nome;
};
// Top to bottom, as the matrix shows them.
constexpr std::array<LivelloP, 5> LivelliP{{{4.0, "Alta  4"},
                                            {3.0, "Media  3"},
                                            {2.0, "Bassa  2"},
                                            {1.0, "Molto bassa  1"},
                                            {0.5, "Estremamente bassa  0.5"}}};
constexpr std::array<const char*, 4> NomiD{"Basso", "Medio/basso", "Medio/alto", "Alto"};

// Geometry of the matrix, in points.
constexpr double LarghezzaMatrice = 420;
constexpr double AltezzaMatrice = 292;
constexpr double GrigliaX = 150;
constexpr double GrigliaY = 14;
constexpr double Cella = 64;
constexpr double RigaCella = 30;

} // namespace

QSizeF DimensioneFormula()
{
    return {340, 94};
}

QSizeF DimensioneMatrice()
{
    return {LarghezzaMatrice, AltezzaMatrice};
}

QImage DisegnaFormula(double dpi)
{
    const QSizeF dim = DimensioneFormula();
    Tela tela(dim, dpi);
    QPainter& p = tela.painter();

    QPainterPath cornice;
    cornice.addRoundedRect(QRectF(1, 1, dim.width() - 2, dim.height() - 2), 6, 6);
    p.fillPath(cornice, Azzurrino);
    p.setPen(QPen(Blu, 0.8));
    p.drawPath(cornice);
    p.setPen(Qt::black);

    const QString per = QStringLiteral(" \u00d7 ");
    const QString uguale = QStringLiteral(" = ");
    const QString piu = QStringLiteral(" + ");
    const double terzo = dim.width() / 3.2;

    ScriviCentrato(p,
                   {V("R"),
                    {uguale, Pezzo::Diritto},
                    V("D"),
                    {per, Pezzo::Diritto},
                    V("C"),
                    {per, Pezzo::Diritto},
                    V("F")},
                   terzo, 30);
    ScriviCentrato(p, {V("P"), {uguale, Pezzo::Diritto}, V("C"), {per, Pezzo::Diritto}, V("F")},
                   dim.width() - terzo, 30);

    // F = (F1 + ... + F6 + 1) / 7, as a fraction.
    QList<Pezzo> numeratore;
    for (int i = 1; i <= 6; ++i) {
        numeratore.append(V("F"));
        numeratore.append({QString::number(i), Pezzo::Indice});
        numeratore.append({piu, Pezzo::Diritto});
    }
    numeratore.append(D("1"));
    const QList<Pezzo> sinistra{V("F"), {uguale, Pezzo::Diritto}};
    const double wSinistra = Larghezza(sinistra, tela.dispositivo());
    const double wFrazione = Larghezza(numeratore, tela.dispositivo()) + 8;
    const double x0 = (dim.width() - wSinistra - wFrazione) / 2;
    const double barra = 66;
    Scrivi(p, sinistra, x0, barra + CorpoFormula * 0.33);
    const double xf = x0 + wSinistra;
    Scrivi(p, numeratore, xf + 4, barra - 6);
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(xf, barra), QPointF(xf + wFrazione, barra));
    ScriviCentrato(p, {D("7")}, xf + wFrazione / 2, barra + CorpoFormula + 3);
    return tela.fine();
}

QImage DisegnaMatrice(double dpi)
{
    Tela tela(DimensioneMatrice(), dpi);
    QPainter& p = tela.painter();
    const QFont etichette = Sans(9);
    const QFont lettere = Sans(13, true);
    const QFont titoli = Sans(9.5, true);

    // Cells: the class of the risk model at each level of P and each D.
    for (int r = 0; r < int(LivelliP.size()); ++r) {
        const double y = GrigliaY + r * RigaCella;
        for (int d = 1; d <= 4; ++d) {
            const int classe = ClassificaRischio(LivelliP[std::size_t(r)].p, d);
            const QRectF cella(GrigliaX + (d - 1) * Cella, y, Cella, RigaCella);
            p.fillRect(cella, ColoriClassi[std::size_t(classe)]);
            p.setPen(QPen(Grigio, 0.6));
            p.drawRect(cella);
            p.setPen(Qt::black);
            p.setFont(lettere);
            p.drawText(cella, Qt::AlignCenter, QString::fromLatin1(LettereClassi[std::size_t(classe)]));
        }
        p.setFont(etichette);
        p.drawText(QRectF(GrigliaX - 140, y, 132, RigaCella), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(LivelliP[std::size_t(r)].nome));
    }
    const double fondo = GrigliaY + LivelliP.size() * RigaCella;
    p.setPen(QPen(Qt::black, 1.0));
    p.drawLine(QPointF(GrigliaX, GrigliaY - 4), QPointF(GrigliaX, fondo + 4));
    p.drawLine(QPointF(GrigliaX - 4, fondo), QPointF(GrigliaX + 4 * Cella + 4, fondo));

    // The axes.
    p.save();
    p.setFont(titoli);
    p.translate(26, GrigliaY + (fondo - GrigliaY) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-80, -8, 160, 16), Qt::AlignCenter, QStringLiteral("Probabilit\u00e0 (P)"));
    p.restore();
    for (int d = 1; d <= 4; ++d) {
        const QRectF colonna(GrigliaX + (d - 1) * Cella, fondo + 4, Cella, 14);
        p.setFont(Sans(9, true));
        p.drawText(colonna, Qt::AlignCenter, QString::number(d));
        p.setFont(Sans(8.5));
        p.drawText(colonna.translated(0, 13), Qt::AlignCenter,
                   QString::fromLatin1(NomiD[std::size_t(d - 1)]));
    }
    p.setFont(titoli);
    p.drawText(QRectF(GrigliaX, fondo + 34, 4 * Cella, 16), Qt::AlignCenter, QStringLiteral("Danno (D)"));

    // The legend, in one row under the whole picture.
    const double yLegenda = fondo + 66;
    p.setFont(titoli);
    p.drawText(QRectF(0, yLegenda, LarghezzaMatrice, 16), Qt::AlignCenter,
               QStringLiteral("Livello di rischio"));
    double larghezzaVoci = 0;
    QList<double> larghezze;
    const QFontMetricsF misura(etichette, tela.dispositivo());
    for (int c = 0; c < RiskClass::Numero; ++c) {
        const double w = 18 + 4 + misura.horizontalAdvance(Testo(NomeClasseRischio(c))) + 16;
        larghezze.append(w);
        larghezzaVoci += w;
    }
    double x = (LarghezzaMatrice - larghezzaVoci + 16) / 2;
    const double yVoci = yLegenda + 22;
    for (int c = 0; c < RiskClass::Numero; ++c) {
        const QRectF campione(x, yVoci, 18, 16);
        p.fillRect(campione, ColoriClassi[std::size_t(c)]);
        p.setPen(QPen(Grigio, 0.6));
        p.drawRect(campione);
        p.setPen(Qt::black);
        p.setFont(Sans(9, true));
        p.drawText(campione, Qt::AlignCenter, QString::fromLatin1(LettereClassi[std::size_t(c)]));
        p.setFont(etichette);
        p.drawText(QRectF(x + 22, yVoci, 100, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   Testo(NomeClasseRischio(c)));
        x += larghezze[c];
    }
    return tela.fine();
}

} // namespace orvane::report
