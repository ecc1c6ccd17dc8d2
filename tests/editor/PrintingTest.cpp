// Printing: the page geometry, the pages of a job printed to PDF and read back with
// poppler's tools, page setup, and the PDF export.
#include "EditorFixture.h"
#include "PdfLetto.h"

#include "AdattaLarghezza.h"
#include "Printing.h"
#include "Rtf.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextTable>

#include <cmath>
#include <functional>

namespace orvane::test {
namespace {

using namespace editor;

// Sizes go in as device dots with the resolution of each axis and come out in twips, 1440 to the
// inch. 4760 dots at 600 dpi are 7.93 inches, cut to 7, so the page ends at 10080.
TEST(GeometriaPagina, WholeInchesOfThePrintableAreaAndOneInchInside)
{
    struct Caso
    {
        int larghezza, altezza, dpiX, dpiY;
        // Both rectangles are given by their edges, left, top, right and bottom, not by width and
        // height: the right edge of resa is that of the page less 1440, as in 10080 - 1440 = 8640.
        RettangoloTwips pagina, resa;
    };
    // In the last case 1100 dots are one whole inch, so the right edge of resa comes to 1440 -
    // 1440 = 0, left of its left edge at 1440. The expected rectangle stays inverted and is not
    // clamped.
    const QList<Caso> casi = {
        // 7.93 x 11.36 inches: the fractions are dropped.
        {4760, 6814, 600, 600, {0, 0, 10080, 15840}, {1440, 1440, 8640, 14400}},
        // Exactly 8 x 11 inches.
        {4800, 6600, 600, 600, {0, 0, 11520, 15840}, {1440, 1440, 10080, 14400}},
        // Different resolutions across and down.
        {2400, 3300, 300, 600, {0, 0, 11520, 7200}, {1440, 1440, 10080, 5760}},
        // Less than two inches leaves no room inside the margins.
        {1100, 6600, 600, 600, {0, 0, 1440, 15840}, {1440, 1440, 0, 14400}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        const GeometriaPagina g = CalcolaGeometriaPagina(c.larghezza, c.altezza, c.dpiX, c.dpiY);
        EXPECT_EQ(g.pagina, c.pagina);
        EXPECT_EQ(g.resa, c.resa);
    }
}

// Gives each test a printer that writes to a PDF in the test's folder, and reads that file back
// with poppler's tools. A test sets the text, prints, then checks the file; one that needs another
// printer replaces the factory in its own body.
class PrintingTest : public EditorFixture
{
protected:
    // A failed assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The pages are read back with poppler-utils, which tools/install-deps installs.
        ASSERT_TRUE(StrumentiPdfPresenti()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are missing";
        pdf = cartella.file(QStringLiteral("stampa.pdf"));
        // The default printer is a PDF file, A4, with no part of the page out of reach.
        StampanteSeam::attiva([this] {
            auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
            stampante->setOutputFormat(QPrinter::PdfFormat);
            stampante->setOutputFileName(pdf);
            stampante->setPageSize(QPageSize(QPageSize::A4));
            return stampante;
        });
    }
    void TearDown() override
    {
        // The factory holds a pointer to this fixture, so it is taken away while the fixture still
        // exists.
        StampanteSeam::disattiva();
        EditorFixture::TearDown();
    }

    QString info(const QString& file) const { return poppler(QStringLiteral("pdfinfo"), {file}); }
    // Gives 0 when pdfinfo fails or the field is not there, since an empty string converts to 0.
    int pagine(const QString& file) const { return campoPdf(info(file), QStringLiteral("Pages")).toInt(); }
    // An empty string can mean a page without text or a tool that failed, so a check that
    // something is absent needs another beside it, such as the page count or a line that must be
    // there.
    QString testoPdf(const QString& file) const
    {
        return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    }

    // "Riga 001" ... one line each.
    static QString righe(int quante)
    {
        QStringList testo;
        for (int i = 1; i <= quante; ++i)
            testo.append(QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0')));
        return testo.join(QLatin1Char('\n'));
    }

    QString pdf;
};

TEST_F(PrintingTest, TheWholeTextIsPrintedPageByPageUnderTheGivenName)
{
    testo(righe(120), 0, 0);
    EXPECT_EQ(pane->StampaDocumento(QStringLiteral("Orvane Prime Cure")), 1);

    const QString i = info(pdf);
    EXPECT_EQ(campoPdf(i, QStringLiteral("Title")), QStringLiteral("Orvane Prime Cure"));
    EXPECT_NEAR(dimensioniPagina(i).width(), 595.3, 1.0);
    EXPECT_NEAR(dimensioniPagina(i).height(), 841.9, 1.0);
    // 15 pt lines in 9 inches of height: about 36 lines a page, so 4 pages.
    EXPECT_EQ(pagine(pdf), 4);
    const QString testoStampato = testoPdf(pdf);
    for (int n : {1, 36, 37, 80, 120})
        EXPECT_TRUE(testoStampato.contains(QStringLiteral("Riga %1").arg(n, 3, 10, QLatin1Char('0')))) << n;
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(PrintingTest, TextStartsOneInchIntoThePage)
{
    testo(QStringLiteral("Margine"), 0, 0);
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("x")), 1);
    const QString riquadri =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Takes the left and top of the word's box and skips its other two edges. pdftotext gives
    // points from the top left corner of the page, 72 to the inch.
    const QRegularExpression parola(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Margine<"));
    const QRegularExpressionMatch m = parola.match(riquadri);
    ASSERT_TRUE(m.hasMatch()) << riquadri.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 72.0, 1.5) << "left edge at one inch";
    EXPECT_NEAR(m.captured(2).toDouble(), 72.0, 6.0) << "first line at the top margin";
}

TEST_F(PrintingTest, OnlyTheSelectionIsPrintedAndToItsEndAcrossPages)
{
    const QString tutto = righe(150);
    // Every line takes nine characters with its break, so "Riga 040" starts at 39 x 9 = 351. The
    // end is one before "Riga 121", 120 x 9 - 1 = 1079, which leaves out the break after "Riga
    // 120".
    const int inizio = int(tutto.indexOf(QStringLiteral("Riga 040")));
    const int fine = int(tutto.indexOf(QStringLiteral("Riga 121")) - 1);
    testo(tutto, inizio, fine);

    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("Selezione")), 1);

    const QString stampato = testoPdf(pdf);
    // The 81 selected lines, at about 36 a page, need 3 pages; all 150 would need 5.
    EXPECT_EQ(pagine(pdf), 3);
    EXPECT_TRUE(stampato.contains(QStringLiteral("Riga 040")));
    EXPECT_TRUE(stampato.contains(QStringLiteral("Riga 120")));
    EXPECT_FALSE(stampato.contains(QStringLiteral("Riga 039")));
    EXPECT_FALSE(stampato.contains(QStringLiteral("Riga 121")));
    EXPECT_EQ(pane->textCursor().selectionStart(), inizio) << "printing leaves the selection alone";
}

TEST_F(PrintingTest, AnEmptyDocumentGivesOneEmptyPageAndAnEmptyNameGivesSenzaTitolo)
{
    pane->NuovoDocumento();
    ASSERT_EQ(pane->StampaDocumento(QString()), 1);
    EXPECT_EQ(pagine(pdf), 1);
    EXPECT_EQ(campoPdf(info(pdf), QStringLiteral("Title")), QStringLiteral("Senza titolo"));
    EXPECT_TRUE(testoPdf(pdf).trimmed().isEmpty());
}

TEST_F(PrintingTest, WithoutAPrinterNothingIsPrintedAndTheUserIsTold)
{
    // A null pointer from the factory stands for a system with no printer at all.
    StampanteSeam::attiva([] { return std::unique_ptr<QPrinter>(); });
    testo(QStringLiteral("testo"));
    EXPECT_EQ(pane->StampaDocumento(QStringLiteral("x")), 0);
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // Page setup without a printer is done with nothing to set.
    EXPECT_EQ(pane->ImpostaStampante(), 1);
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);

    // A PDF printer whose folder is missing cannot be used either.
    const QString altrove = cartella.file(QStringLiteral("manca/stampa.pdf"));
    // The path is captured by value because the factory stays installed until TearDown, when this
    // function's locals are gone.
    StampanteSeam::attiva([altrove] {
        auto stampante = std::make_unique<QPrinter>();
        stampante->setOutputFormat(QPrinter::PdfFormat);
        stampante->setOutputFileName(altrove);
        return stampante;
    });
    EXPECT_EQ(pane->StampaDocumento(QStringLiteral("x")), 0);
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 2);
    // A printer that exists but cannot be used makes page setup fail with 0, unlike having no
    // printer, which gave 1 above.
    EXPECT_EQ(pane->ImpostaStampante(), 0);
}

TEST_F(PrintingTest, PageSetupAppliesToLaterJobsAndCancelKeepsIt)
{
    // Must be called before ImpostaStampante, which does not return until its dialog is closed: it
    // only leaves the answers for the next modal dialog. They are captured by value because scegli
    // has already returned when the dialog opens.
    auto scegli = [](const QString& formato, int orientamento, bool conferma) {
        AlProssimoModale([=](QWidget* dialogo) {
            auto* finestra = qobject_cast<QDialog*>(dialogo);
            auto* carta = dialogo->findChild<QComboBox*>(QStringLiteral("Formato"));
            auto* verso = dialogo->findChild<QComboBox*>(QStringLiteral("Orientamento"));
            if (carta && verso) {
                carta->setCurrentIndex(carta->findText(formato));
                verso->setCurrentIndex(orientamento);
            }
            // The dialog is closed even when the two boxes are not found, so the test goes on to
            // fail at its checks instead of waiting in the dialog.
            if (finestra)
                conferma ? finestra->accept() : finestra->reject();
        });
    };
    scegli(QStringLiteral("A5"), 1, true);
    EXPECT_EQ(pane->ImpostaStampante(), 1);

    testo(QStringLiteral("pagina"), 0, 0);
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("x")), 1);
    // A5 landscape: 595 x 420 points.
    EXPECT_NEAR(dimensioniPagina(info(pdf)).width(), 595.3, 1.0);
    // The height is what tells the papers apart: A4 upright is 595 points wide as well, but 842
    // high. The short side of A5 is 148 mm, or 148 / 25.4 x 72 = 419.5 points.
    EXPECT_NEAR(dimensioniPagina(info(pdf)).height(), 419.5, 1.0);

    scegli(QStringLiteral("A3"), 0, false);
    // A cancelled dialog also returns 1, so the return value does not say whether anything
    // changed; the next job's page size does.
    EXPECT_EQ(pane->ImpostaStampante(), 1);
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("x")), 1);
    EXPECT_NEAR(dimensioniPagina(info(pdf)).height(), 419.5, 1.0) << "a cancelled setup keeps the last one";
}

TEST_F(PrintingTest, ThePreviewShowsThePagesThatWouldPrint)
{
    testo(righe(120), 0, 0);
    // Starts at -1 so that a preview that never opened, or has no preview widget, cannot pass for
    // one with no pages.
    int pagineAnteprima = -1;
    AlProssimoModale([&pagineAnteprima](QWidget* dialogo) {
        if (auto* anteprima = dialogo->findChild<QPrintPreviewWidget*>()) {
            // The pages are laid out before they are counted, and the count is taken here because
            // the widget may be gone once AnteprimaDiStampa returns.
            anteprima->updatePreview();
            pagineAnteprima = anteprima->pageCount();
        }
        dialogo->close();
    });
    EXPECT_EQ(pane->AnteprimaDiStampa(QStringLiteral("Orvane Prime Cure")), 0) << "closed without printing";
    EXPECT_EQ(pagineAnteprima, 4);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintingTest, ExportedPdfHasThePrintedPagesAndAFailureLeavesNoFile)
{
    testo(righe(50), 0, 0);
    const QString esportato = cartella.file(QStringLiteral("esportato.pdf"));
    QString errore;
    ASSERT_TRUE(pane->EsportaPdf(esportato, QStringLiteral("Relazione"), &errore)) << errore.toStdString();
    // 50 lines at about 36 a page fill one page and part of a second.
    EXPECT_EQ(pagine(esportato), 2);
    EXPECT_EQ(campoPdf(info(esportato), QStringLiteral("Title")), QStringLiteral("Relazione"));
    EXPECT_TRUE(testoPdf(esportato).contains(QStringLiteral("Riga 050")));

    const QString impossibile = cartella.file(QStringLiteral("manca/esportato.pdf"));
    EXPECT_FALSE(pane->EsportaPdf(impossibile, QStringLiteral("Relazione"), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(impossibile));

    // Through the command: the dialog's name, a message on failure.
    FileDialogSeam::impostaProssimoFile(impossibile);
    // This overload takes the path from the file dialog, so the seam has to be given it
    // beforehand. The single message counted next also shows that the failed export above reported
    // through errore without opening a box.
    EXPECT_FALSE(pane->EsportaPdf(QStringLiteral("Relazione")));
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_TRUE(MessageBoxSeam::mostrati().at(0).testo.contains(QStringLiteral("esportato.pdf")));
}

// The document's outer group is left open: each test appends its body and the closing brace.
const QByteArray kTestaRtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}";

// The report's own header and footer, over a body of several pages.
TEST_F(PrintingTest, EveryPageHasTheHeaderAndItsNumberOfTheCount)
{
    // Both fields carry the stored result 1, as a file saved by another program might. A page that
    // printed the stored results would read "Pagina 1 di 1", so the check on each page shows that
    // they are worked out again while printing.
    QByteArray rtf = kTestaRtf + "{\\header\\pard\\qr\\fs16 Intestazione della relazione\\par}"
                                 "{\\footer\\pard\\qc\\fs16 Pagina {\\field{\\*\\fldinst PAGE}"
                                 "{\\fldrslt 1}} di {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}";
    for (int i = 1; i <= 120; ++i)
        rtf += "\\pard Riga " + QByteArray::number(i) + "\\par";
    ASSERT_TRUE(pane->SostituisciConRtf(rtf + "}"));
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("Relazione")), 1);

    // Each page is checked through the first word that matches exactly: "relazione" in small
    // letters is found in the header, "Pagina" in the footer, and "Riga" in the first line of the
    // body.
    const QList<PaginaPdf> pagine = paginePdf(pdf);
    ASSERT_GE(pagine.size(), 3);
    for (int n = 1; n <= pagine.size(); ++n) {
        SCOPED_TRACE(n);
        const PaginaPdf& p = pagine.at(n - 1);
        const QString testo = p.testo();
        EXPECT_TRUE(testo.startsWith(QStringLiteral("Intestazione della relazione"))) << testo.toStdString();
        EXPECT_TRUE(testo.endsWith(QStringLiteral("Pagina %1 di %2").arg(n).arg(pagine.size())))
            << testo.toStdString();
        // A4 keeps 8 x 11 whole inches: the text runs from 72 to 504 points across
        // and from 72 to 720 down. The header stands from half an inch down in the
        // top margin, right-aligned; the footer ends half an inch above the bottom.
        const Parola* intestazione = p.cerca(QStringLiteral("relazione"));
        ASSERT_NE(intestazione, nullptr);
        EXPECT_GE(intestazione->riquadro.top(), 36.0 - 1.0);
        EXPECT_LE(intestazione->riquadro.bottom(), 72.0);
        EXPECT_NEAR(intestazione->riquadro.right(), 504.0, 2.0);
        const Parola* pagina = p.cerca(QStringLiteral("Pagina"));
        ASSERT_NE(pagina, nullptr);
        EXPECT_GE(pagina->riquadro.top(), 720.0) << "below the body";
        // The page counts as 11 whole inches, 792 points, so half an inch above its bottom is 792
        // - 36 = 756.
        EXPECT_LE(pagina->riquadro.bottom(), 756.0 + 1.0);
        // The body keeps its rectangle: the first line one inch from the top.
        const Parola* riga = p.cerca(QStringLiteral("Riga"));
        ASSERT_NE(riga, nullptr);
        EXPECT_NEAR(riga->riquadro.top(), 72.0, 6.0);
    }

    // A new document has none of the old one's headers and footers.
    ASSERT_EQ(pane->AzzeraDocumento(), 0);
    testo(QStringLiteral("nuovo"), 0, 0);
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("Nuovo")), 1);
    // The whole text of the file is compared, so a leftover header or footer would show up as
    // extra words.
    EXPECT_EQ(testoPdf(pdf).simplified(), QStringLiteral("nuovo"));
}

TEST_F(PrintingTest, ATableWiderThanThePageIsNarrowedToFitItKeepingItsColumnsProportions)
{
    // Columns of 2000, 4000 and 8000 twips: almost ten inches, where A4 leaves eight
    // inches of page and six of text.
    const QByteArray riga = "\\trowd\\trgaph0\\cellx2000\\cellx6000\\cellx14000";
    // Each \cellx gives the right edge of a cell, not its width, so the edges 2000, 6000 and 14000
    // make columns of 2000, 4000 and 8000.
    const QByteArray rtf = kTestaRtf + riga + "\\pard\\intbl Fonte\\cell Valore\\cell Rischio\\cell\\row" +
                           riga + "\\pard\\intbl Sangue\\cell 3\\cell Ultima\\cell\\row\\pard dopo\\par}";
    ASSERT_TRUE(pane->SostituisciConRtf(rtf));
    ASSERT_EQ(pane->StampaDocumento(QStringLiteral("Tabella")), 1);

    const QList<PaginaPdf> pagine = paginePdf(pdf);
    ASSERT_EQ(pagine.size(), 1);
    const PaginaPdf& p = pagine.first();
    // 8640 twips of text for 14000 of table.
    const double k = 8640.0 / 14000.0;
    const struct
    {
        const char* parola;
        double colonna; // where the cell starts, twips
    } celle[] = {{"Fonte", 0},  {"Valore", 2000}, {"Rischio", 6000},
                 {"Sangue", 0}, {"3", 2000},      {"Ultima", 6000}};
    for (const auto& c : celle) {
        SCOPED_TRACE(c.parola);
        const Parola* parola = p.cerca(QString::fromUtf8(c.parola));
        ASSERT_NE(parola, nullptr) << p.testo().toStdString();
        EXPECT_GE(parola->riquadro.left(), 72.0 - 0.5);
        EXPECT_LE(parola->riquadro.right(), 504.0 + 0.5) << "inside the text width of A4's whole inches";
        // The column's start is scaled by k, turned into points at 20 twips each and moved in by
        // the margin. For "Valore": 2000 x 0.617 = 1234 twips, 61.7 points, so the word should
        // start near 133.7.
        EXPECT_NEAR(parola->riquadro.left(), 72.0 + c.colonna * k / 20.0, 2.0);
    }
    EXPECT_NE(p.cerca(QStringLiteral("dopo")), nullptr);
    // Printing leaves the document's own table as it was.
    EXPECT_TRUE(rtf::ScriviRtf(pane->document()).contains("\\cellx14000"));
}

// What is narrowed and what is left alone, measured on the document itself.
TEST(AdattaAllaLarghezza, NarrowsOnlyWhatIsTooWideKeepingProportions)
{
    // The picture is written in hexadecimal, the form in which RTF holds picture data by default.
    // Its 40 x 20 pixels do not set the size on the page; the goals given with each use do.
    const QByteArray png = [] {
        QImage immagine(40, 20, QImage::Format_RGB32);
        immagine.fill(Qt::red);
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        immagine.save(&buffer, "PNG");
        return b.toHex();
    }();
    // Widths in twips; the document's units are pixels at 96 dpi, 15 twips each.
    auto immagine = [&png](int larghezza, int altezza) {
        return "{\\pict\\pngblip\\picwgoal" + QByteArray::number(larghezza) + "\\pichgoal" +
               QByteArray::number(altezza) + " " + png + "}";
    };
    const QByteArray rtf = kTestaRtf +
                           // A table that fits: left alone.
                           "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row\\pard tra\\par"
                           // Twice the width: halved, with the picture in it and the table
                           // nested in its second cell.
                           "\\trowd\\cellx6000\\cellx18000\\pard\\intbl " +
                           immagine(3000, 1500) +
                           "\\cell\\pard\\intbl\\itap2 x\\nestcell{\\*\\nesttableprops\\trowd\\cellx9000"
                           "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell\\row"
                           // A picture wider than the line, and one that fits.
                           "\\pard " +
                           immagine(13500, 3000) + immagine(1500, 750) + "\\par}";
    QTextDocument documento;
    ASSERT_TRUE(rtf::LeggiRtf(rtf, &documento));
    // The limit is 9000 twips, 600 pixels. The second table is 18000 wide, so its factor is 0.5,
    // while the first, at 6000, is under the limit.
    AdattaAllaLarghezza(documento, 9000 / 15.0);

    std::vector<QTextTable*> tabelle;
    // A table is stored before its child frames are visited, so the order is the table that fits,
    // the wide one, then the one nested in it. It is a std::function because it calls itself.
    std::function<void(QTextFrame*)> visita = [&](QTextFrame* f) {
        for (QTextFrame* figlio : f->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(figlio))
                tabelle.push_back(t);
            visita(figlio);
        }
    };
    visita(documento.rootFrame());
    ASSERT_EQ(tabelle.size(), 3u);
    // Reads the width of each column from the table's format and turns it back from pixels into
    // twips, to compare with the numbers in the RTF.
    auto colonne = [](QTextTable* t) {
        QList<double> twips;
        for (const QTextLength& l : t->format().columnWidthConstraints())
            twips << l.rawValue() * 15.0;
        return twips;
    };
    // Lists of different length are unequal before any element is read; a difference of up to one
    // twip is taken as rounding.
    auto vicine = [](const QList<double>& a, const QList<double>& b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (std::abs(a[i] - b[i]) > 1.0)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(vicine(colonne(tabelle[0]), {3000, 3000})) << "a table that fits is left alone";
    EXPECT_TRUE(vicine(colonne(tabelle[1]), {3000, 6000})) << "narrowed by half";
    // 9000 x 0.5 = 4500: the nested table takes the factor of the table around it.
    EXPECT_TRUE(vicine(colonne(tabelle[2]), {4500})) << "the nested table goes with it";

    QList<QSizeF> immagini;
    // Walking the blocks also passes through those inside table cells, so the picture in the table
    // comes first. The other two stand side by side but differ in size, hence in format, and stay
    // separate fragments.
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                immagini << QSizeF(f.toImageFormat().width() * 15.0, f.toImageFormat().height() * 15.0);
        }
    }
    ASSERT_EQ(immagini.size(), 3);
    // At 3000 twips this picture would still fit its column, narrowed from 6000 to 3000. It is
    // halved because the table's factor applies to its contents too.
    EXPECT_NEAR(immagini[0].width(), 1500, 1.0) << "the picture in the table goes with its column";
    EXPECT_NEAR(immagini[0].height(), 750, 1.0);
    EXPECT_NEAR(immagini[1].width(), 9000, 1.0) << "no wider than the line";
    // 13500 is brought to 9000, a factor of 2/3, and the height follows: 3000 x 2/3 = 2000.
    EXPECT_NEAR(immagini[1].height(), 2000, 1.0) << "keeping its shape";
    EXPECT_NEAR(immagini[2].width(), 1500, 1.0) << "a picture that fits is left alone";
}

TEST_F(PrintingTest, WithoutAPrinterThePreviewLaysOutOnTheSystemsPaper)
{
    StampanteSeam::attiva([] { return std::unique_ptr<QPrinter>(); });
    testo(righe(120), 0, 0);
    int pagineAnteprima = -1;
    QSizeF carta;
    // Capturing by reference works because this runs while AnteprimaDiStampa is still waiting for
    // the dialog, with the locals alive.
    AlProssimoModale([&](QWidget* dialogo) {
        if (auto* anteprima = dialogo->findChild<QPrintPreviewWidget*>()) {
            anteprima->updatePreview();
            pagineAnteprima = anteprima->pageCount();
        }
        if (auto* finestra = qobject_cast<QPrintPreviewDialog*>(dialogo))
            carta = finestra->printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
        dialogo->close();
    });
    pane->AnteprimaDiStampa(QStringLiteral("Orvane Prime Cure"));
    // Unlike printing, the preview needs no printer, so its absence is not reported.
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    EXPECT_EQ(pagineAnteprima, 4);
    // The C locale's paper is A4.
    EXPECT_NEAR(carta.width(), 210.0, 0.5);
    // The full sheet is measured, margins included. carta starts out as an invalid size, so a
    // dialog of another type would fail both checks.
    EXPECT_NEAR(carta.height(), 297.0, 0.5);
}

} // namespace
} // namespace orvane::test
