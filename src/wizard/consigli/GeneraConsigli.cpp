// Lays out an advice document written in HTML as an A4 PDF: orvane_genera_consigli in.html
// out.pdf. The document's <title> becomes the PDF's title. Exit code 0 on success, 1 when a
// file cannot be read or written.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3) {
        std::fprintf(stderr, "uso: orvane_genera_consigli documento.html documento.pdf\n");
        return 1;
    }

    QFile sorgente(argomenti.at(1));
    if (!sorgente.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "impossibile leggere %s\n", qPrintable(argomenti.at(1)));
        return 1;
    }
    const QString html = QString::fromUtf8(sorgente.readAll());

    const QString destinazione = argomenti.at(2);
    QFile::remove(destinazione);
    {
        QPdfWriter pdf(destinazione);
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        pdf.setCreator(QStringLiteral("Orvane"));

        // Laid out on the PDF itself, page by page inside the page's margins: the text is
        // measured at the resolution it is drawn at.
        QTextDocument documento;
        documento.documentLayout()->setPaintDevice(&pdf);
        QFont carattere(QStringLiteral("Liberation Sans"));
        carattere.setPointSizeF(10.5);
        documento.setDefaultFont(carattere);
        documento.setDocumentMargin(0);
        documento.setHtml(html);
        documento.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
        pdf.setTitle(documento.metaInformation(QTextDocument::DocumentTitle));
        documento.print(&pdf);
    }
    if (!QFile::exists(destinazione) || QFile(destinazione).size() == 0) {
        std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(destinazione));
        return 1;
    }
    return 0;
}
