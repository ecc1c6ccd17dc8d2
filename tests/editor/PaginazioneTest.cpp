// Pagination as word processors do it, read back from the PDF as its reader gets it:
// each rule in a small document whose filler moves the rule's paragraph or row across
// a page break, with the same document without the rule's control word beside it to
// show that the break is met; every word once; paragraph borders as pixels.
#include "PdfLetto.h"

#include "Fasce.h"
#include "Printing.h"
#include "Rtf.h"

#include <QPageLayout>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace orvane::test {
namespace {

using namespace editor;

class Impaginazione : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StrumentiPdfPresenti()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are missing";
        ASSERT_TRUE(cartella.isValid());
    }

    // The body, in 12-point Liberation Sans, printed on A4 without a printer; or, `riscritto`,
    // the same written back and read again, what was written kept in `scritto`.
    QString stampa(const QByteArray& corpo, bool riscritto = false)
    {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs24 " + corpo + "}";
        QTextDocument documento;
        EXPECT_TRUE(rtf::LeggiRtf(rtf, &documento));
        if (riscritto) {
            scritto = rtf::ScriviRtf(&documento);
            EXPECT_TRUE(rtf::LeggiRtf(scritto, &documento));
        }
        const QString pdf = cartella.filePath(QStringLiteral("prova%1.pdf").arg(++m_stampe));
        QString errore;
        EXPECT_TRUE(EsportaTestoPdf(documento, 0, documento.characterCount() - 1,
                                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                    pdf, QStringLiteral("Prova"), &errore))
            << errore.toStdString();
        return pdf;
    }

    // `quante` lines of filler, each one word of its own.
    static QByteArray riempimento(int quante, const char* nome = "Riga")
    {
        QByteArray r;
        for (int i = 1; i <= quante; ++i)
            r += "\\pard " + QByteArray(nome) + QByteArray::number(i) + "\\par\n";
        return r;
    }

    // The page (from 0) of each word; a word printed twice is a fault of its own.
    static QHash<QString, int> pagineDelleParole(const QList<PaginaPdf>& pagine,
                                                 const QStringList& ripetute = {})
    {
        QHash<QString, int> dove;
        for (int p = 0; p < pagine.size(); ++p) {
            for (const Parola& parola : pagine[p].parole) {
                if (ripetute.contains(parola.testo))
                    continue;
                EXPECT_FALSE(dove.contains(parola.testo)) << "printed twice: " << parola.testo.toStdString();
                dove.insert(parola.testo, p);
            }
        }
        return dove;
    }

    // Prints the document for each length of filler before `resto`, with and without the
    // rule's words, and returns how many lengths broke the rule without them; `rispettata`
    // tells from the pages whether the rule held.
    int provaRegola(const QByteArray& conRegola, const QByteArray& senzaRegola,
                    const std::function<bool(const QHash<QString, int>&)>& rispettata, int parole)
    {
        int infranteSenza = 0;
        for (int n = 38; n < 56; ++n) {
            SCOPED_TRACE(n);
            const QByteArray prima = riempimento(n);
            const QHash<QString, int> con = pagineDelleParole(paginePdf(stampa(prima + conRegola)));
            EXPECT_EQ(con.size(), n + parole);
            EXPECT_TRUE(rispettata(con));
            const QHash<QString, int> senza = pagineDelleParole(paginePdf(stampa(prima + senzaRegola)));
            EXPECT_EQ(senza.size(), n + parole);
            infranteSenza += !rispettata(senza);
        }
        return infranteSenza;
    }

    QTemporaryDir cartella;
    QByteArray scritto;

private:
    int m_stampe = 0;
};

TEST_F(Impaginazione, AHeadingThatKeepsWithTheNextParagraphNeverEndsAPage)
{
    const QByteArray seguito = "\\pard Seguito1 Seguito2\\par\n" + riempimento(3, "Coda");
    const int infrante = provaRegola(
        "\\pard\\keepn\\b Titolo\\b0\\par\n" + seguito, "\\pard\\b Titolo\\b0\\par\n" + seguito,
        [](const QHash<QString, int>& p) {
            return p.value(QStringLiteral("Titolo")) == p.value(QStringLiteral("Seguito1"));
        },
        6);
    EXPECT_GT(infrante, 0) << "the filler never put the heading at a page's foot";
}

TEST_F(Impaginazione, AParagraphKeptTogetherIsNotSplit)
{
    const QByteArray righe = "Unito1\\line Unito2\\line Unito3\\line Unito4\\line Unito5\\line Unito6\\par\n";
    const int infrante = provaRegola(
        "\\pard\\keep " + righe, "\\pard\\nowidctlpar " + righe,
        [](const QHash<QString, int>& p) {
            return p.value(QStringLiteral("Unito1")) == p.value(QStringLiteral("Unito6"));
        },
        6);
    EXPECT_GT(infrante, 0);
}

TEST_F(Impaginazione, NoSingleLineOfAParagraphStandsAloneAtTheFootOrHeadOfAPage)
{
    const QByteArray righe = "Verso1\\line Verso2\\line Verso3\\line Verso4\\line Verso5\\par\n";
    auto nessunaSola = [](const QHash<QString, int>& p) {
        QHash<int, int> perPagina;
        for (int i = 1; i <= 5; ++i)
            ++perPagina[p.value(QStringLiteral("Verso%1").arg(i))];
        return std::none_of(perPagina.begin(), perPagina.end(), [](int quante) { return quante == 1; });
    };
    // Widow and orphan control is on without a word for it, as word processors have it.
    const int infrante = provaRegola("\\pard " + righe, "\\pard\\nowidctlpar " + righe, nessunaSola, 5);
    EXPECT_GT(infrante, 0);
    EXPECT_GT(provaRegola("\\pard\\widctlpar " + righe, "\\pard\\nowidctlpar " + righe, nessunaSola, 5), 0);
}

TEST_F(Impaginazione, ATableRowKeptWholeIsNeverSplit)
{
    // Five rows, so that the table is not one short enough to be kept whole.
    auto tabella = [](const QByteArray& riga) {
        QByteArray t;
        for (int r = 1; r <= 5; ++r) {
            t += "\\trowd" + riga + "\\cellx4000\\pard\\intbl ";
            for (char c = 'a'; c <= 'd'; ++c)
                t += "Cella" + QByteArray::number(r) + c + (c < 'd' ? "\\line " : "");
            t += "\\cell\\row\n";
        }
        return t + "\\pard Dopo\\par\n";
    };
    const int infrante = provaRegola(
        tabella("\\trkeep"), tabella(""),
        [](const QHash<QString, int>& p) {
            for (int r = 1; r <= 5; ++r) {
                if (p.value(QStringLiteral("Cella%1a").arg(r)) != p.value(QStringLiteral("Cella%1d").arg(r)))
                    return false;
            }
            return true;
        },
        21);
    EXPECT_GT(infrante, 0);
}

TEST_F(Impaginazione, AShortTableIsKeptOnOnePage)
{
    QByteArray tabella;
    for (int r = 1; r <= 3; ++r)
        tabella += "\\trowd\\cellx4000\\pard\\intbl Breve" + QByteArray::number(r) + "a\\line Breve" +
                   QByteArray::number(r) + "b\\cell\\row\n";
    tabella += "\\pard Dopo\\par\n";
    for (int n = 40; n < 56; ++n) {
        SCOPED_TRACE(n);
        const QHash<QString, int> p = pagineDelleParole(paginePdf(stampa(riempimento(n) + tabella)));
        EXPECT_EQ(p.value(QStringLiteral("Breve1a")), p.value(QStringLiteral("Breve3b")));
    }
}

TEST_F(Impaginazione, HeaderRowsAreRepeatedOnEveryPageOfTheTable)
{
    QByteArray tabella = "\\trowd\\trhdr\\cellx4000\\pard\\intbl Intestazione\\cell\\row\n";
    for (int r = 1; r <= 120; ++r)
        tabella += "\\trowd\\cellx4000\\pard\\intbl Voce" + QByteArray::number(r) + "\\cell\\row\n";
    const QList<PaginaPdf> pagine = paginePdf(stampa(riempimento(10) + tabella + "\\pard Fine\\par\n"));
    ASSERT_GE(pagine.size(), 3);
    pagineDelleParole(pagine, {QStringLiteral("Intestazione")});
    for (const PaginaPdf& pagina : pagine) {
        const Parola* intestazione = pagina.cerca(QStringLiteral("Intestazione"));
        ASSERT_TRUE(intestazione);
        for (const Parola& p : pagina.parole) {
            if (p.testo.startsWith(QStringLiteral("Voce"))) {
                EXPECT_LT(intestazione->riquadro.top(), p.riquadro.top()) << p.testo.toStdString();
            }
        }
    }
}

TEST_F(Impaginazione, ForcedPageBreaksBeforeParagraphsAndTablesLoseAndRepeatNothing)
{
    // The stretches between forced breaks are laid out apart: what stands at their
    // edges, a table first of all, must come out whole and once.
    QByteArray tabella;
    for (int r = 1; r <= 4; ++r)
        tabella += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl Cella" + QByteArray::number(r) +
                   "a\\cell\\pard\\intbl Cella" + QByteArray::number(r) + "b\\cell\\row\n";
    const QByteArray rtf = "\\pard Inizio\\par\\page\n" + tabella + "\\pard Mezzo\\par\n" +
                           "\\pard\\pagebb Titolo\\par\n" + QByteArray(tabella).replace("Cella", "Voce") +
                           "\\pard Fine";
    const QList<PaginaPdf> pagine = paginePdf(stampa(rtf));
    ASSERT_EQ(pagine.size(), 3);
    const QHash<QString, int> dove = pagineDelleParole(pagine);
    EXPECT_EQ(dove.size(), 20);
    EXPECT_EQ(dove.value(QStringLiteral("Inizio")), 0);
    for (const char* parola : {"Cella1a", "Cella4b", "Mezzo"})
        EXPECT_EQ(dove.value(QString::fromLatin1(parola), -1), 1) << parola;
    for (const char* parola : {"Titolo", "Voce1a", "Voce4b", "Fine"})
        EXPECT_EQ(dove.value(QString::fromLatin1(parola), -1), 2) << parola;
}

TEST_F(Impaginazione, EachSectionPrintsItsOwnRunningTextsAndNumbering)
{
    // Two reports as sections: the second restarts the numbering and counts its own
    // pages, the pages of the run (NUMPAGES) and of the section (SECTIONPAGES); its title page (\\titlepg)
    // has neither header nor footer, having no first-page ones, but counts; the third goes on in roman
    // numbers, its header an inch from the page's top instead of half an inch.
    const QByteArray piede = "{\\footer\\pard Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
                             "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}";
    const QByteArray rtf = "{\\header\\pard Primo\\par}" + piede + riempimento(70, "Uno") +
                           "\\sect\\sectd\\pgnrestart\\titlepg{\\header\\pard Secondo di "
                           "{\\field{\\*\\fldinst SECTIONPAGES}{\\fldrslt 1}}\\par}" +
                           piede + riempimento(120, "Due") +
                           "\\sect\\sectd\\pgnlcrm\\headery1440{\\header\\pard Terzo\\par}" +
                           riempimento(10, "Tre");
    // Written back, the pages of the section that numbers them from 1 are a PAGEREF
    // to a bookmark at its end, which word processors without SECTIONPAGES count too.
    for (const bool riscritto : {false, true}) {
        SCOPED_TRACE(riscritto ? "written back" : "as read");
        const QList<PaginaPdf> pagine = paginePdf(stampa(rtf, riscritto));
        if (riscritto) {
            EXPECT_EQ(scritto.count("{\\field{\\*\\fldinst PAGEREF _FineSezione2 \\\\h}"), 1);
            EXPECT_EQ(
                scritto.count("{\\*\\bkmkstart _FineSezione2}{\\*\\bkmkend _FineSezione2}\\par\n\\sect"), 1);
            EXPECT_FALSE(scritto.contains("SECTIONPAGES"));
            EXPECT_FALSE(scritto.contains("_FineSezione1"));
            EXPECT_FALSE(scritto.contains("_FineSezione3"));
        }
        ASSERT_EQ(pagine.size(), 6);
        const QStringList attese[] = {
            {QStringLiteral("Primo"), QStringLiteral("Uno1"), QStringLiteral("Pagina 1 di 2")},
            {QStringLiteral("Primo"), QStringLiteral("Uno70"), QStringLiteral("Pagina 2 di 2")},
            {QStringLiteral("Due1")},
            {QStringLiteral("Secondo di 3"), QStringLiteral("Pagina 2 di 4")},
            {QStringLiteral("Secondo di 3"), QStringLiteral("Due120"), QStringLiteral("Pagina 3 di 4")},
            {QStringLiteral("Terzo"), QStringLiteral("Tre1"), QStringLiteral("Pagina iv di iv")},
        };
        for (int p = 0; p < 6; ++p) {
            SCOPED_TRACE(p + 1);
            const QString testo = pagine[p].testo();
            for (const QString& atteso : attese[p])
                EXPECT_TRUE(testo.contains(atteso)) << testo.toStdString();
        }
        EXPECT_FALSE(pagine[2].testo().contains(QStringLiteral("Secondo"))) << "the title page has no header";
        EXPECT_FALSE(pagine[2].testo().contains(QStringLiteral("Pagina")));
        EXPECT_FALSE(pagine[2].testo().contains(QStringLiteral("Primo")));
        ASSERT_TRUE(pagine[0].cerca(QStringLiteral("Primo")));
        ASSERT_TRUE(pagine[5].cerca(QStringLiteral("Terzo")));
        EXPECT_NEAR(pagine[0].cerca(QStringLiteral("Primo"))->riquadro.top(), 36, 4);
        EXPECT_NEAR(pagine[5].cerca(QStringLiteral("Terzo"))->riquadro.top(), 72, 4);
    }
}

TEST_F(Impaginazione, DocumentsReadOneAfterAnotherKeepTheirSectionsAndNumbering)
{
    // As the reports of a collection come in: each with its header and a numbering of
    // its own, the third without one, so going on from the second's.
    auto report = [](const char* nome, int righe, bool ricomincia) {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs24 " +
               QByteArray(ricomincia ? "\\pgnrestart" : "") + "{\\header\\pard " + nome +
               "\\par}{\\footer\\pard Pagina {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} di "
               "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}\\pard\\pagebb " +
               nome + "0\\par\n" + riempimento(righe, nome) + "}";
    };
    QTextDocument documento;
    ASSERT_EQ(
        rtf::LeggiRtfInSequenza(
            {report("Alfa", 70, true), report("Beta", 10, true), report("Gamma", 10, false)}, &documento),
        3);
    const QString pdf = cartella.filePath(QStringLiteral("sequenza.pdf"));
    QString errore;
    ASSERT_TRUE(EsportaTestoPdf(documento, 0, documento.characterCount() - 1,
                                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                pdf, QStringLiteral("Sequenza"), &errore))
        << errore.toStdString();
    const QList<PaginaPdf> pagine = paginePdf(pdf);
    ASSERT_EQ(pagine.size(), 4);
    const QStringList attese[] = {
        {QStringLiteral("Alfa Alfa0 Alfa1"), QStringLiteral("Pagina 1 di 2")},
        {QStringLiteral("Alfa"), QStringLiteral("Alfa70"), QStringLiteral("Pagina 2 di 2")},
        {QStringLiteral("Beta Beta0"), QStringLiteral("Pagina 1 di 2")},
        {QStringLiteral("Gamma Gamma0"), QStringLiteral("Pagina 2 di 2")},
    };
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p + 1);
        for (const QString& atteso : attese[p])
            EXPECT_TRUE(pagine[p].testo().contains(atteso)) << pagine[p].testo().toStdString();
    }
}

TEST_F(Impaginazione, ASectionOnPaperOfItsOwnIsExportedOnIt)
{
    // A landscape section between two upright ones: its pages are wider than tall, and
    // its text runs across the wider page.
    const QByteArray parole = "Testo disteso su una riga lunga quanto la pagina che lo accoglie, "
                              "con parole a sufficienza per andare a capo";
    const QByteArray rtf = "\\pard Prima " + parole +
                           "\\par\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906 "
                           "\\pard Seconda " +
                           parole + "\\par\\sect\\sectd\\pard Terza\\par";
    const QList<PaginaPdf> pagine = paginePdf(stampa(rtf));
    ASSERT_EQ(pagine.size(), 3);
    EXPECT_LT(pagine[0].dimensioni.width(), pagine[0].dimensioni.height());
    EXPECT_NEAR(pagine[1].dimensioni.width(), 842, 1);
    EXPECT_NEAR(pagine[1].dimensioni.height(), 595, 1);
    EXPECT_LT(pagine[2].dimensioni.width(), pagine[2].dimensioni.height());
    EXPECT_TRUE(pagine[1].testo().startsWith(QStringLiteral("Seconda")));
    // The line on the wide page holds more of the words than the one on the upright.
    auto primaRiga = [](const PaginaPdf& p) {
        int n = 0;
        for (const Parola& w : p.parole)
            n += qAbs(w.riquadro.top() - p.parole.front().riquadro.top()) < 2;
        return n;
    };
    EXPECT_GT(primaRiga(pagine[1]), primaRiga(pagine[0]));
}

// How much of the line of pixels from `da` in steps of `passo`, `quanti` of them, is dark.
double parteScura(const QImage& pagina, QPoint da, QPoint passo, int quanti)
{
    int scuri = 0;
    for (int i = 0; i < quanti; ++i, da += passo)
        scuri += qGray(pagina.pixel(da)) < 128;
    return quanti > 0 ? double(scuri) / quanti : 0;
}

TEST_F(Impaginazione, ParagraphBordersAreDrawnOnTheSidesTheyAreGiven)
{
    const struct
    {
        const char* bordi;
        bool alto, sinistra, basso, destra;
        int fuori; // twips from the text to the outer edge: spacing and width
    } casi[] = {
        {"\\box\\brdrs\\brdrw30\\brsp80", true, true, true, true, 110},
        {"\\brdrt\\brdrs\\brdrw30\\brsp80", true, false, false, false, 110},
        {"\\brdrl\\brdrs\\brdrw30\\brsp80\\brdrr\\brdrs\\brdrw30\\brsp80", false, true, false, true, 110},
        {"\\brdrt\\brdrdb\\brdrw45\\brsp80\\brdrb\\brdrdb\\brdrw45\\brsp80\\brdrl\\brdrdb\\brdrw45\\brsp80\\b"
         "rdrr"
         "\\brdrdb\\brdrw45\\brsp80",
         true, true, true, true, 125},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.bordi);
        const QString pdf = stampa("\\pard\\li1440\\ri1440" + QByteArray(c.bordi) +
                                   " Classificazione del rischio: Medio\\par\n");
        const QImage pagina = PaginaComeImmagine(pdf, 1, 100);
        ASSERT_FALSE(pagina.isNull());
        // The box of everything dark on the page: the text, and the borders around it.
        QRect scuro;
        for (int y = 0; y < pagina.height(); ++y) {
            for (int x = 0; x < pagina.width(); ++x) {
                if (qGray(pagina.pixel(x, y)) < 128)
                    scuro |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(scuro.isNull());
        // A border is a line along the whole edge; text touches an edge only here and there.
        EXPECT_EQ(parteScura(pagina, scuro.topLeft(), {1, 0}, scuro.width()) > 0.9, c.alto);
        EXPECT_EQ(parteScura(pagina, scuro.bottomLeft(), {1, 0}, scuro.width()) > 0.9, c.basso);
        EXPECT_EQ(parteScura(pagina, scuro.topLeft(), {0, 1}, scuro.height()) > 0.9, c.sinistra);
        EXPECT_EQ(parteScura(pagina, scuro.topRight(), {0, 1}, scuro.height()) > 0.9, c.destra);
        if (c.sinistra && c.destra) {
            // Between the indents, moved out by the spacing and the width: the A4 page
            // prints 8 whole inches, 6 of them text, less two of indents.
            EXPECT_NEAR(scuro.width(), 100 * (8 - 2 - 2) + 2 * c.fuori * 100 / 1440.0, 4);
        }
    }
}

TEST_F(Impaginazione, AParagraphAfterATableIsNeverCutAtTheFootOfAPage)
{
    // A heading between two tables, as the report's agents of each source stand: the space
    // below the first table must not leave the heading's line across the page's foot, nor
    // send it a page too far.
    auto tabella = [](const char* nome, int righe) {
        QByteArray t = "\\trowd\\trhdr\\trkeep\\cellx4000\\pard\\intbl\\sb40\\sa40 Testa" + QByteArray(nome) +
                       "\\cell\\row\n";
        for (int r = 1; r <= righe; ++r)
            t += "\\trowd\\trkeep\\cellx4000\\pard\\intbl\\sb40\\sa40 " + QByteArray(nome) +
                 QByteArray::number(r) + "a\\line " + QByteArray(nome) + QByteArray::number(r) +
                 "b\\cell\\row\n";
        return t;
    };
    for (int n = 30; n < 56; ++n) {
        SCOPED_TRACE(n);
        const QByteArray corpo = riempimento(n) + tabella("Prima", 3) +
                                 "\\pard\\plain\\sb160\\sa60\\keepn{\\fs18\\b Etichetta}\\par\n" +
                                 tabella("Seconda", 2) + "\\pard Fine\\par\n";
        const QList<PaginaPdf> pagine = paginePdf(stampa(corpo));
        // A line cut by the page's edge is in the file on both pages.
        const QHash<QString, int> dove = pagineDelleParole(pagine);
        EXPECT_EQ(dove.size(), n + 14);
        EXPECT_EQ(dove.value(QStringLiteral("Etichetta")), dove.value(QStringLiteral("TestaSeconda")));
        for (const PaginaPdf& pagina : pagine)
            EXPECT_FALSE(pagina.parole.isEmpty()) << "an empty page";
    }
}

TEST_F(Impaginazione, PageBordersAreDrawnFromTheEdgeOrTheTextAndWrittenBack)
{
    const QByteArray lato = "\\brdrs\\brdrw30\\brsp24";
    const QByteArray quattro =
        "\\pgbrdrt" + lato + "\\pgbrdrl" + lato + "\\pgbrdrb" + lato + "\\pgbrdrr" + lato;
    const struct
    {
        QByteArray bordi;
        QRect atteso; // the outer edges at 100 dpi on A4, 827 pixels wide
        bool lati;    // the left and right sides
    } casi[] = {
        // 24 points in from the page's edges.
        {quattro, QRect(QPoint(33, 33), QPoint(827 - 34, 1169 - 34)), true},
        // 24 points and the line's width out from the body: 8 by 11 whole inches less one
        // inch each side.
        {quattro + "\\pgbrdropt32", QRect(QPoint(65, 65), QPoint(735, 1035)), true},
        // The top and the bottom only.
        {"\\pgbrdrt" + lato + "\\pgbrdrb" + lato, QRect(QPoint(33, 33), QPoint(827 - 34, 1169 - 34)), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.bordi.toStdString());
        // A second section without borders of its own prints none.
        const QByteArray corpo =
            c.bordi + "\\pard Testo incorniciato\\par\\sect\\sectd\\pard Seconda sezione\\par";
        const QString pdf = stampa(corpo);
        for (int numero = 1; numero <= 2; ++numero) {
            const QImage pagina = PaginaComeImmagine(pdf, numero, 100);
            ASSERT_FALSE(pagina.isNull());
            // The rows and the columns of pixels dark for most of their length: the lines.
            QRect righe, colonne;
            for (int y = 0; y < pagina.height(); ++y) {
                if (parteScura(pagina, {0, y}, {1, 0}, pagina.width()) > 0.5)
                    righe |= QRect(0, y, 1, 1);
            }
            for (int x = 0; x < pagina.width(); ++x) {
                if (parteScura(pagina, {x, 0}, {0, 1}, pagina.height()) > 0.5)
                    colonne |= QRect(x, 0, 1, 1);
            }
            if (numero == 2) {
                EXPECT_TRUE(righe.isNull());
                EXPECT_TRUE(colonne.isNull());
                continue;
            }
            ASSERT_FALSE(righe.isNull());
            EXPECT_NEAR(righe.top(), c.atteso.top(), 2);
            EXPECT_NEAR(righe.bottom(), c.atteso.bottom(), 2);
            EXPECT_EQ(colonne.isNull(), !c.lati);
            if (c.lati) {
                EXPECT_NEAR(colonne.left(), c.atteso.left(), 2);
                EXPECT_NEAR(colonne.right(), c.atteso.right(), 2);
            }
        }
        // Written back as read, the first section's and none for the second.
        QTextDocument letto, riletto;
        ASSERT_TRUE(rtf::LeggiRtf("{\\rtf1\\ansi " + corpo + "}", &letto));
        const QByteArray scritto = rtf::ScriviRtf(&letto);
        EXPECT_TRUE(scritto.contains("\\pgbrdrt\\brdrs\\brdrw30\\brsp24")) << scritto.toStdString();
        ASSERT_TRUE(rtf::LeggiRtf(scritto, &riletto));
        const rtf::OpzioniSezione prima = rtf::OpzioniDellaSezione(&letto, 0);
        ASSERT_EQ(prima.bordiPagina.size(), 4);
        EXPECT_EQ(rtf::OpzioniDellaSezione(&riletto, 0).bordiPagina, prima.bordiPagina);
        EXPECT_EQ(rtf::OpzioniDellaSezione(&riletto, 0).opzioniBordi, prima.opzioniBordi);
        EXPECT_TRUE(rtf::OpzioniDellaSezione(&riletto, 1).bordiPagina.isEmpty());
    }
}

TEST_F(Impaginazione, SectionBreaksStartTheirPageAndAreWrittenBackWithTheColumns)
{
    // The second section's break after the first's pages; its columns and margins are kept.
    // A blank page before an odd or even one counts in the numbering.
    const struct
    {
        const char* interruzione;
        int primaPagine;   // pages of the first section
        int pagine;        // pages printed
        int paginaSeconda; // the page the second section starts on, from 1
    } casi[] = {
        {"\\sbkpage", 1, 2, 2}, {"", 1, 2, 2},         {"\\sbknone", 1, 1, 1}, {"\\sbkcol", 1, 1, 1},
        {"\\sbkodd", 1, 3, 3},  {"\\sbkodd", 2, 3, 3}, {"\\sbkeven", 1, 2, 2}, {"\\sbkeven", 2, 4, 4},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.interruzione) + " after " + std::to_string(c.primaPagine));
        const QByteArray corpo = "\\cols2\\colsx567\\linebetcol{\\footer\\pard Pagina {\\field{\\*\\fldinst "
                                 "PAGE}{\\fldrslt 1}}\\par}"
                                 "\\pard Primo\\par" +
                                 QByteArray(c.primaPagine > 1 ? "\\pard\\page Ancora\\par" : "") +
                                 "\\sect\\sectd" + c.interruzione +
                                 "\\cols3\\marglsxn1800\\margbsxn1000 \\pard Secondo\\par";
        for (const bool riscritto : {false, true}) {
            SCOPED_TRACE(riscritto ? "written back" : "as read");
            const QList<PaginaPdf> pagine = paginePdf(stampa(corpo, riscritto));
            ASSERT_EQ(pagine.size(), c.pagine);
            const QHash<QString, int> dove =
                pagineDelleParole(pagine, {QStringLiteral("Pagina"), QStringLiteral("1"), QStringLiteral("2"),
                                           QStringLiteral("3"), QStringLiteral("4")});
            EXPECT_EQ(dove.value(QStringLiteral("Primo"), -1), 0);
            EXPECT_EQ(dove.value(QStringLiteral("Secondo"), -1), c.paginaSeconda - 1);
            if (c.paginaSeconda > c.primaPagine + 1) {
                EXPECT_TRUE(pagine[c.paginaSeconda - 2].testo().trimmed().isEmpty());
                EXPECT_TRUE(pagine[c.paginaSeconda - 1].testo().contains(
                    QStringLiteral("Pagina %1").arg(c.paginaSeconda)));
            }
            if (!riscritto)
                continue;
            EXPECT_TRUE(scritto.contains("\\cols2\\colsx567\\linebetcol")) << scritto.toStdString();
            EXPECT_TRUE(scritto.contains("\\cols3\\marglsxn1800\\margbsxn1000")) << scritto.toStdString();
            if (*c.interruzione && std::string_view(c.interruzione) != "\\sbkpage")
                EXPECT_TRUE(scritto.contains("\\sect\\sectd" + QByteArray(c.interruzione)))
                    << scritto.toStdString();
            else
                EXPECT_FALSE(scritto.contains("\\sbk")) << scritto.toStdString();
        }
    }
}

TEST_F(Impaginazione, ASectionInColumnsPrintsThemSideBySideWithTheLineBetween)
{
    // 100 one-word lines: three pages in one column, two in two; the section after
    // is in one again. A4 prints 8 whole inches, 6 of them text: columns of 198 points
    // with 36 between.
    const QByteArray corpo =
        "\\cols2\\colsx720\\linebetcol " + riempimento(100) + "\\sect\\sectd \\pard Dopo\\par";
    const QString pdf = stampa(corpo);
    const QList<PaginaPdf> pagine = paginePdf(pdf);
    ASSERT_EQ(pagine.size(), 3);
    EXPECT_EQ(paginePdf(stampa(riempimento(100))).size(), 3);
    int aDestra = 0;
    for (int p = 0; p < 2; ++p) {
        for (const Parola& w : pagine[p].parole) {
            if (!w.testo.startsWith(QStringLiteral("Riga")))
                continue;
            const bool destra = qAbs(w.riquadro.left() - 306) < 2;
            EXPECT_TRUE(destra || qAbs(w.riquadro.left() - 72) < 2) << w.testo.toStdString();
            aDestra += destra;
        }
    }
    EXPECT_GT(aDestra, 30);
    const QHash<QString, int> dove = pagineDelleParole(pagine);
    EXPECT_EQ(dove.value(QStringLiteral("Riga100"), -1), 1);
    EXPECT_EQ(dove.value(QStringLiteral("Dopo"), -1), 2);
    ASSERT_TRUE(pagine[2].cerca(QStringLiteral("Dopo")));
    EXPECT_NEAR(pagine[2].cerca(QStringLiteral("Dopo"))->riquadro.left(), 72, 2);
    // The line, at 100 dpi, in the middle of the space between the columns.
    const QImage prima = PaginaComeImmagine(pdf, 1, 100);
    const QImage ultima = PaginaComeImmagine(pdf, 3, 100);
    ASSERT_FALSE(prima.isNull());
    ASSERT_FALSE(ultima.isNull());
    EXPECT_GT(parteScura(prima, {400, 100}, {0, 1}, 900), 0.9);
    EXPECT_LT(parteScura(ultima, {400, 100}, {0, 1}, 900), 0.1);
}

} // namespace
TEST_F(Impaginazione, AContinuousSectionInColumnsPrintsThemBelowTheTextBeforeIt)
{
    // A one-column title, a two-column body after \\sbknone and a one-column closing
    // line after it: the body fills both columns under the title, goes on at the top of
    // the next page, balanced there, and the closing line comes under it, across the
    // page, as in word processors (two pages; three in one column).
    const QByteArray corpo =
        "\\pard\\qc\\fs36 Titolo\\par\\pard\\fs24 \\sect\\sectd\\sbknone\\cols2\\colsx720 " +
        riempimento(100) + "\\sect\\sectd\\sbknone \\pard Dopo\\par";
    for (const bool riscritto : {false, true}) {
        SCOPED_TRACE(riscritto ? "written back" : "as read");
        const QList<PaginaPdf> pagine = paginePdf(stampa(corpo, riscritto));
        ASSERT_EQ(pagine.size(), 2);
        const QHash<QString, int> dove = pagineDelleParole(pagine);
        ASSERT_TRUE(pagine[0].cerca(QStringLiteral("Titolo")));
        const qreal sottoIlTitolo = pagine[0].cerca(QStringLiteral("Titolo"))->riquadro.bottom();
        int aSinistra = 0, aDestra = 0, ultimaSinistra = 0, ultimaDestra = 0;
        qreal fondo = 0;
        for (int p = 0; p < 2; ++p) {
            for (const Parola& w : pagine[p].parole) {
                if (!w.testo.startsWith(QStringLiteral("Riga")))
                    continue;
                const bool destra = qAbs(w.riquadro.left() - 306) < 2;
                EXPECT_TRUE(destra || qAbs(w.riquadro.left() - 72) < 2) << w.testo.toStdString();
                (destra ? aDestra : aSinistra) += p == 0;
                (destra ? ultimaDestra : ultimaSinistra) += p == 1;
                if (p == 0)
                    EXPECT_GT(w.riquadro.top(), sottoIlTitolo) << w.testo.toStdString();
                else
                    fondo = std::max(fondo, w.riquadro.bottom());
            }
        }
        // The columns of the first page hold the same lines, so the second starts with Riga(n+1).
        EXPECT_GT(aSinistra, 30);
        EXPECT_EQ(aDestra, aSinistra);
        EXPECT_EQ(dove.value(QStringLiteral("Riga%1").arg(aSinistra + 1), -1), 0);
        EXPECT_EQ(dove.value(QStringLiteral("Riga100"), -1), 1);
        // The last page's columns are balanced above the closing line.
        EXPECT_EQ(ultimaSinistra + ultimaDestra, 100 - 2 * aSinistra);
        EXPECT_LE(qAbs(ultimaSinistra - ultimaDestra), 1);
        ASSERT_TRUE(pagine[0].cerca(QStringLiteral("Riga%1").arg(aSinistra + 1)));
        EXPECT_NEAR(pagine[0].cerca(QStringLiteral("Riga%1").arg(aSinistra + 1))->riquadro.left(), 306, 2);
        ASSERT_TRUE(pagine[1].cerca(QStringLiteral("Riga%1").arg(2 * aSinistra + 1)));
        EXPECT_LT(pagine[1].cerca(QStringLiteral("Riga%1").arg(2 * aSinistra + 1))->riquadro.top(), 90);
        ASSERT_TRUE(pagine[1].cerca(QStringLiteral("Dopo")));
        EXPECT_NEAR(pagine[1].cerca(QStringLiteral("Dopo"))->riquadro.left(), 72, 2);
        EXPECT_GT(pagine[1].cerca(QStringLiteral("Dopo"))->riquadro.top(), fondo);
    }
}

TEST_F(Impaginazione, ColumnsThatEndWhereTheNextSectionGoesOnAreBalanced)
{
    // Two columns of 11 lines, three of 12 and a closing line, all after \\sbknone on one
    // page: 6 and 5 lines, 4 in each of three, and the closing line under them.
    const QByteArray corpo = "\\pard Prima\\par\\sect\\sectd\\sbknone\\cols2 " + riempimento(11) +
                             "\\sect\\sectd\\sbknone\\cols3 " + riempimento(12, "Terza") +
                             "\\sect\\sectd\\sbknone \\pard Dopo\\par";
    const QList<PaginaPdf> pagine = paginePdf(stampa(corpo));
    ASSERT_EQ(pagine.size(), 1);
    pagineDelleParole(pagine);
    QHash<int, int> inColonna; // lines at each left edge, rounded to points
    qreal fondo = 0;
    for (const Parola& w : pagine[0].parole) {
        if (w.testo.startsWith(QStringLiteral("Riga")) || w.testo.startsWith(QStringLiteral("Terza"))) {
            inColonna[(w.testo.startsWith(QStringLiteral("Terza")) ? 1000 : 0) + qRound(w.riquadro.left())] +=
                1;
            fondo = std::max(fondo, w.riquadro.bottom());
        }
    }
    const QHash<int, int> attese{{72, 6}, {306, 5}, {1072, 4}, {1228, 4}, {1384, 4}};
    EXPECT_EQ(inColonna, attese);
    ASSERT_TRUE(pagine[0].cerca(QStringLiteral("Terza1")) && pagine[0].cerca(QStringLiteral("Riga6")));
    EXPECT_GT(pagine[0].cerca(QStringLiteral("Terza1"))->riquadro.top(),
              pagine[0].cerca(QStringLiteral("Riga6"))->riquadro.bottom() - 1);
    ASSERT_TRUE(pagine[0].cerca(QStringLiteral("Dopo")));
    EXPECT_GT(pagine[0].cerca(QStringLiteral("Dopo"))->riquadro.top(), fondo - 1);
}

} // namespace orvane::test
