// Documents of thousands of pages exported to PDF: every page there, in order, with
// its own text. At printer resolution such a document is taller than the layout's
// fixed-point coordinates reach, which once gave a blank one-page PDF reported as
// written.
#include "PdfLetto.h"

#include "Printing.h"

#include <QPageLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

using namespace editor;

QString testoDellaPagina(const QString& pdf, int pagina)
{
    const QString n = QString::number(pagina);
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")})
        .simplified();
}

TEST(DocumentiLunghi, AThreeThousandPageExportHasAllItsPages)
{
    ASSERT_TRUE(StrumentiPdfPresenti()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are missing";
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    constexpr int kPagine = 3000;

    // One page each: a heading that starts the page and a few lines under it, as the
    // reports of a long collection start theirs.
    QTextDocument documento;
    QTextCursor cursore(&documento);
    QTextBlockFormat nuovaPagina;
    nuovaPagina.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    for (int p = 1; p <= kPagine; ++p) {
        if (p > 1)
            cursore.insertBlock(nuovaPagina);
        cursore.insertText(QStringLiteral("Pagina%1").arg(p));
        for (int r = 1; r <= 3; ++r) {
            cursore.insertBlock(QTextBlockFormat());
            cursore.insertText(QStringLiteral("Testo della pagina %1, riga %2.").arg(p).arg(r));
        }
    }
    const QString pdf = cartella.filePath(QStringLiteral("lungo.pdf"));
    QString errore;
    ASSERT_TRUE(EsportaTestoPdf(documento, 0, documento.characterCount() - 1,
                                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                pdf, QStringLiteral("Lungo"), &errore))
        << errore.toStdString();
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(campoPdf(info, QStringLiteral("Pages")).toInt(), kPagine) << info.toStdString();
    for (int p : {1, 2, 1234, 2900, 2999, kPagine}) {
        SCOPED_TRACE(p);
        const QString testo = testoDellaPagina(pdf, p);
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Pagina%1 ").arg(p))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("pagina %1, riga 3.").arg(p))) << testo.toStdString();
    }
}

TEST(DocumentiLunghi, ALongTextWithoutPageBreaksPrintsEveryLineInOrder)
{
    ASSERT_TRUE(StrumentiPdfPresenti()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are missing";
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // Paragraphs in 20-point lines, over 3,100 pages in one stretch: taller than the
    // layout reaches at the export's 1,200 dots per inch.
    constexpr int kRighe = 3300 * 28;
    QTextDocument documento;
    QFont carattere = documento.defaultFont();
    carattere.setPointSize(20);
    documento.setDefaultFont(carattere);
    QString testo;
    for (int r = 1; r <= kRighe; ++r)
        testo += QStringLiteral("Riga%1\n").arg(r);
    QTextCursor(&documento).insertText(testo.chopped(1));
    const QString pdf = cartella.filePath(QStringLiteral("continuo.pdf"));
    QString errore;
    ASSERT_TRUE(EsportaTestoPdf(documento, 0, documento.characterCount() - 1,
                                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                pdf, QStringLiteral("Continuo"), &errore))
        << errore.toStdString();
    const int pagine = campoPdf(poppler(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Pages")).toInt();
    ASSERT_GT(pagine, 3100);
    // The last page ends with the last line, and a page in the middle goes on from the one before.
    EXPECT_TRUE(testoDellaPagina(pdf, pagine).endsWith(QStringLiteral("Riga%1").arg(kRighe)));
    const QStringList prima = testoDellaPagina(pdf, pagine / 2).split(u' ');
    const QStringList dopo = testoDellaPagina(pdf, pagine / 2 + 1).split(u' ');
    ASSERT_FALSE(prima.isEmpty());
    ASSERT_FALSE(dopo.isEmpty());
    EXPECT_EQ(prima.last().mid(4).toInt() + 1, dopo.first().mid(4).toInt());
}

} // namespace
} // namespace orvane::test
