// Builds the report template: reads its source, paints the pictures and puts each one, as a PNG
// picture of the RTF, where the source holds its marker "@@IMMAGINE name@@".
//
//   orvane-modello-report <source.rtf> <TEMPLATE.RTF>
//
// The source must be plain ASCII (non-ASCII text written as \'hh of code page 1252), so that an
// editor that saves UTF-8 cannot slip bytes into it that the report would misread.

#include "ImmaginiReport.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Print resolution of the pictures.
constexpr double Dpi = 240;

int Errore(const QString& testo)
{
    std::fprintf(stderr, "orvane-modello-report: %s\n", qPrintable(testo));
    return 1;
}

int Twip(double punti)
{
    return int(std::lround(punti * 20.0));
}

// {\pict\pngblip ...} with the picture's size in pixels and its size on the page in twips; the
// hex digits in lines of 128 so that the template stays a text file.
QByteArray Immagine(const QImage& immagine, QSizeF punti)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!immagine.save(&buffer, "PNG"))
        return {};
    QByteArray rtf = "{\\pict\\pngblip\\picw" + QByteArray::number(immagine.width()) + "\\pich" +
                     QByteArray::number(immagine.height()) + "\\picwgoal" +
                     QByteArray::number(Twip(punti.width())) + "\\pichgoal" +
                     QByteArray::number(Twip(punti.height())) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        rtf += hex.mid(i, 128) + '\n';
    rtf += '}';
    return rtf;
}

struct Marcatore
{
    QByteArray nome;
    std::function<QImage()> disegna;
    QSizeF punti;
};

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs a platform; none is on screen while building.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return Errore(QStringLiteral("uso: orvane-modello-report <sorgente.rtf> <TEMPLATE.RTF>"));

    QFile sorgente(QString::fromLocal8Bit(argv[1]));
    if (!sorgente.open(QIODevice::ReadOnly))
        return Errore(QStringLiteral("impossibile leggere %1").arg(sorgente.fileName()));
    QByteArray modello = sorgente.readAll();
    for (qsizetype i = 0; i < modello.size(); ++i) {
        if (static_cast<unsigned char>(modello[i]) >= 0x80) {
            const qsizetype riga = modello.left(i).count('\n') + 1;
            return Errore(QStringLiteral("%1:%2: carattere non ASCII; scriverlo come \\'hh (Windows-1252)")
                              .arg(sorgente.fileName())
                              .arg(riga));
        }
    }

    const Marcatore marcatori[] = {
        {"formula", [] { return orvane::report::DisegnaFormula(Dpi); }, orvane::report::DimensioneFormula()},
        {"matrice", [] { return orvane::report::DisegnaMatrice(Dpi); }, orvane::report::DimensioneMatrice()},
    };
    for (const Marcatore& m : marcatori) {
        const QByteArray segno = "@@IMMAGINE " + m.nome + "@@";
        const qsizetype dove = modello.indexOf(segno);
        if (dove < 0 || modello.indexOf(segno, dove + 1) >= 0)
            return Errore(
                QStringLiteral("il segno %1 deve comparire una volta sola").arg(QLatin1String(segno)));
        const QByteArray pict = Immagine(m.disegna(), m.punti);
        if (pict.isEmpty())
            return Errore(QStringLiteral("immagine %1 non codificata").arg(QLatin1String(m.nome)));
        modello.replace(dove, segno.size(), pict);
    }
    if (modello.contains("@@IMMAGINE"))
        return Errore(QStringLiteral("segno d'immagine sconosciuto nel modello"));

    QSaveFile uscita(QString::fromLocal8Bit(argv[2]));
    if (!uscita.open(QIODevice::WriteOnly) || uscita.write(modello) != modello.size() || !uscita.commit())
        return Errore(QStringLiteral("impossibile scrivere %1").arg(uscita.fileName()));
    return 0;
}
