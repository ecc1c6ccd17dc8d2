#pragma once

// Printed pages read back as their reader gets them: the text of each page with the
// boxes of its words (pdftotext -bbox), the document's fields (pdfinfo) and a page
// as pixels (pdftoppm). poppler-utils comes with tools/install-deps; a test that
// needs it and finds it missing fails.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace orvane::test {

inline bool StrumentiPdfPresenti()
{
    for (const char* nome : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(nome)).isEmpty())
            return false;
    }
    return true;
}

// Runs a poppler tool and returns its standard output.
inline QString poppler(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0)
        return QString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

inline QString campoPdf(const QString& info, const QString& campo)
{
    const QRegularExpression riga(QStringLiteral("^%1:\\s*(.*)$").arg(campo),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = riga.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The first page's size in points, as pdfinfo reports it ("595 x 842 pts (A4)").
inline QSizeF dimensioniPagina(const QString& info)
{
    const QRegularExpression misure(QStringLiteral("^Page size:\\s*([0-9.]+) x ([0-9.]+)"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = misure.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

struct Parola
{
    QString testo;
    QRectF riquadro; // points, from the page's top left corner
};

struct PaginaPdf
{
    QSizeF dimensioni;
    QList<Parola> parole;
    QString testo() const
    {
        QStringList t;
        for (const Parola& p : parole)
            t << p.testo;
        return t.join(u' ');
    }
    const Parola* cerca(const QString& testo) const
    {
        for (const Parola& p : parole) {
            if (p.testo == testo)
                return &p;
        }
        return nullptr;
    }
};

// Every page's words with their boxes, as pdftotext -bbox finds them.
inline QList<PaginaPdf> paginePdf(const QString& file)
{
    const QString xml =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression marca(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PaginaPdf> pagine;
    for (auto it = marca.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pagine.append(PaginaPdf{{m.captured(1).toDouble(), m.captured(2).toDouble()}, {}});
        } else if (!pagine.isEmpty()) {
            const QPointF alto(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF basso(m.captured(5).toDouble(), m.captured(6).toDouble());
            pagine.last().parole.append(Parola{m.captured(7), QRectF(alto, basso)});
        }
    }
    return pagine;
}

// Page `pagina` (from 1) of the PDF as pixels at `dpi`, grey; null when it cannot be read.
inline QImage PaginaComeImmagine(const QString& file, int pagina, int dpi)
{
    QTemporaryDir cartella;
    const QString radice = cartella.filePath(QStringLiteral("pagina"));
    const QString n = QString::number(pagina);
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, radice});
    return QImage(radice + QStringLiteral(".png"));
}

} // namespace orvane::test
