/*
 * Drives the help viewer on a private copy of the compiled help: topics opened by number, links
 * clicked on the page, one viewer shared by the calls of a window, and the text shown when the
 * help file is missing. The tests find the page through the child text browser named PaginaGuida
 * and tell where the viewer stands from the URL of its current page. While a GuidaSeam::Attivo
 * object lives, links for the desktop and topics asked for through ApriGuida are recorded, and the
 * tests read them back from GuidaSeam.
 */
#include "HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The help file the build compiled into the program folder, copied so that the
// viewer's search index never lands in the build's own folder.
class HelpViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString app = qEnvironmentVariable("ORVANE_APP_DIR");
        ASSERT_TRUE(QFile::exists(app + QStringLiteral("/orvane.qhc"))) << "help not built";
        // Both files are needed: the .qhc is a collection that registers the .qch, and the pages
        // themselves are in the latter.
        for (const char* nome : {"orvane.qhc", "orvane.qch"})
            ASSERT_TRUE(QFile::copy(app + QLatin1Char('/') + QLatin1String(nome),
                                    cartella.filePath(QLatin1String(nome))));
    }

    QString guida() const { return cartella.filePath(QStringLiteral("orvane.qhc")); }

    // Belongs to the fixture, so a viewer made in the body of a test is gone before the folder
    // with its files is removed.
    QTemporaryDir cartella;
};

} // namespace

TEST_F(HelpViewerTest, EveryTopicNumberOpensItsOwnPage)
{
    // Each row joins a topic number to the file of its page and to the words the page starts with,
    // so a number that leads to the wrong page fails on the path and on the text.
    const struct
    {
        int argomento;
        const char* pagina;
        const char* titolo;
    } argomenti[] = {
        {100100, "index.html", "Guida di Orvane"},
        {100210, "valutazione.html", "Pagina «Valutazione»"},
        {100220, "danno.html", "Pagina «Danno»"},
        {100230, "fonti.html", "Pagina «Fonti di rischio biologico»"},
        {100240, "f1.html", "Pagina «F1 - Affluenza»"},
        {100250, "f2.html", "Pagina «F2 - Frequenza»"},
        {100260, "f3.html", "Pagina «F3 - Caratteristiche strutturali»"},
        {100270, "f4.html", "Pagina «F4 - Procedure operative»"},
        {100280, "f5.html", "Pagina «F5 - DPI»"},
        {100290, "f6.html", "Pagina «F6 - Formazione»"},
        {100300, "rischio.html", "Pagina «Rischio»"},
        {100400, "nuovo-agente.html", "La finestra «Nuovo agente biologico»"},
        {100500, "agenti.html", "La finestra «Agenti biologici»"},
        {100510, "elenchi.html", "Gli elenchi degli agenti biologici"},
        {100600, "impostazioni.html", "Impostazioni"},
        {100700, "nome-raccolta.html", "Nome della raccolta"},
        {100800, "duplica.html", "Duplicare una valutazione"},
        {100810, "backup.html", "Backup del database"},
        {100820, "ripristino.html", "Ripristino da backup"},
        {115860, "bibliografia.html", "Bibliografia e riferimenti normativi"},
        {101400, "misure.html", "Misure di miglioramento"},
    };
    HelpViewer viewer(guida(), nullptr);
    ASSERT_TRUE(viewer.guidaDisponibile());
    auto* pagina = viewer.findChild<QTextBrowser*>(QStringLiteral("PaginaGuida"));
    // The pointer is used for every row, so the test has to end here when the browser is not
    // found.
    ASSERT_NE(pagina, nullptr);
    for (const auto& a : argomenti) {
        ASSERT_TRUE(viewer.apriArgomento(a.argomento)) << a.argomento;
        EXPECT_TRUE(viewer.paginaCorrente().path().endsWith(QLatin1String(a.pagina))) << a.argomento;
        // The page was read out of the help file, with its accented letters intact.
        EXPECT_TRUE(pagina->toPlainText().startsWith(QString::fromUtf8(a.titolo)))
            << a.argomento << " " << pagina->toPlainText().left(60).toStdString();
        // The titles are far shorter than 300 characters, so a page with its heading and no body
        // fails here.
        EXPECT_GT(pagina->toPlainText().size(), 300) << a.argomento;
    }
}

TEST_F(HelpViewerTest, AnUnknownTopicLeavesThePage)
{
    HelpViewer viewer(guida(), nullptr);
    // A known page is opened first, so that staying on it can be told from a viewer that never
    // showed anything.
    ASSERT_TRUE(viewer.apriArgomento(100600));
    EXPECT_FALSE(viewer.apriArgomento(999999));
    EXPECT_TRUE(viewer.paginaCorrente().path().endsWith(QLatin1String("impostazioni.html")));
}

TEST_F(HelpViewerTest, OneViewerPerOwnerIsReused)
{
    // These widgets are the parents of the viewers opened below and delete them when the test
    // ends.
    QWidget finestra;
    QWidget dialogo;
    ApriGuida(&finestra, guida(), 100100);
    HelpViewer* primo = HelpViewer::corrente();
    ASSERT_NE(primo, nullptr);
    EXPECT_EQ(primo->parentWidget(), &finestra);
    EXPECT_TRUE(primo->isVisible());

    ApriGuida(&finestra, guida(), 100600);
    // The same pointer shows that the second call moved the open viewer to the new topic instead
    // of making another.
    EXPECT_EQ(HelpViewer::corrente(), primo);
    EXPECT_TRUE(primo->paginaCorrente().path().endsWith(QLatin1String("impostazioni.html")));

    // A dialog's viewer belongs to the dialog, so it stays usable while that is modal.
    ApriGuida(&dialogo, guida(), 100700);
    ASSERT_NE(HelpViewer::corrente(), nullptr);
    EXPECT_EQ(HelpViewer::corrente()->parentWidget(), &dialogo);
    EXPECT_TRUE(
        HelpViewer::corrente()->paginaCorrente().path().endsWith(QLatin1String("nome-raccolta.html")));
}

TEST_F(HelpViewerTest, AMissingHelpFileIsSaidInTheViewer)
{
    const QString mancante = cartella.filePath(QStringLiteral("manca.qhc"));
    HelpViewer viewer(mancante, nullptr);
    // The viewer can be built without its file: it reports that there is no help, refuses the
    // topic, and names the path it looked for on the page.
    EXPECT_FALSE(viewer.guidaDisponibile());
    EXPECT_FALSE(viewer.apriArgomento(100100));
    auto* pagina = viewer.findChild<QTextBrowser*>(QStringLiteral("PaginaGuida"));
    ASSERT_NE(pagina, nullptr);
    EXPECT_TRUE(pagina->toPlainText().contains(QStringLiteral("Guida non disponibile")));
    EXPECT_TRUE(pagina->toPlainText().contains(mancante));
}

// Clicks the first link to `destinazione` on the page shown.
bool cliccaLink(QTextBrowser& pagina, const QString& destinazione)
{
    // Goes through the document block by block and, within each, fragment by fragment. A fragment
    // is a stretch of text with one format, so a link shows up as a fragment whose format is an
    // anchor; a link with mixed formatting has several, and the first is clicked.
    for (QTextBlock b = pagina.document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != destinazione)
                continue;
            QTextCursor mezzo(pagina.document());
            // Aims at the middle of the link's text: a fragment at position 40 with 18 characters
            // gives 49, where a point at either end could miss the link.
            mezzo.setPosition(f.position() + f.length() / 2);
            pagina.setTextCursor(mezzo);
            // The rectangle of the cursor is in viewport coordinates, so the link has to be
            // scrolled into view before its centre is worked out. The click goes to the viewport
            // because that is the widget that receives the mouse in a scroll area.
            pagina.ensureCursorVisible();
            QTest::mouseClick(pagina.viewport(), Qt::LeftButton, Qt::NoModifier,
                              pagina.cursorRect(mezzo).center());
            return true;
        }
    }
    return false;
}

TEST_F(HelpViewerTest, LinksOfTheHelpOpenInTheViewerAndOnlyWebAndMailLinksOnTheDesktop)
{
    // Kept for the whole test, so that web and mail links end up in a list and start no browser or
    // mail program.
    const GuidaSeam::Attivo seam;
    HelpViewer viewer(guida(), nullptr);
    viewer.show();
    // The place to click depends on the page as laid out at the window's real size, so the window
    // must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(viewer.apriArgomento(100100));
    auto* pagina = viewer.findChild<QTextBrowser*>(QStringLiteral("PaginaGuida"));
    ASSERT_NE(pagina, nullptr);

    ASSERT_TRUE(cliccaLink(*pagina, QStringLiteral("nome-raccolta.html")));
    EXPECT_EQ(viewer.paginaCorrente().scheme(), QStringLiteral("qthelp"));
    EXPECT_TRUE(viewer.paginaCorrente().path().endsWith(QLatin1String("nome-raccolta.html")));
    EXPECT_TRUE(pagina->toPlainText().startsWith(QStringLiteral("Nome della raccolta")));
    EXPECT_TRUE(GuidaSeam::linkAlDesktop().isEmpty());

    const struct
    {
        const char* link;
        bool alDesktop;
    } casi[] = {
        {"https://www.example.org/normativa", true},
        {"http://www.example.org/", true},
        {"mailto:sicurezza@example.org", true},
        {"qthelp://orvane.guida/doc/f1.html", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.link);
        const QUrl link(QString::fromLatin1(c.link));
        const QUrl prima = viewer.paginaCorrente();
        // The list keeps growing over the loop, so each case compares sizes before and after and
        // counts only what it added.
        const qsizetype fuori = GuidaSeam::linkAlDesktop().size();
        // Sending the signal directly tries kinds of link that the help pages need not contain.
        Q_EMIT pagina->anchorClicked(link);
        EXPECT_EQ(GuidaSeam::linkAlDesktop().size() - fuori, c.alDesktop ? 1 : 0);
        // A link for the desktop leaves the viewer where it was; a link of the help becomes the
        // current page.
        EXPECT_EQ(viewer.paginaCorrente(), c.alDesktop ? prima : link);
    }
}

TEST(HelpSeam, RecordsInsteadOfOpening)
{
    const GuidaSeam::Attivo seam;
    QWidget finestra;
    // The file named here does not exist, which makes no difference: the request is recorded and
    // no viewer is created under the window.
    ApriGuida(&finestra, QStringLiteral("/nessuna/guida.qhc"), 100500);
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100500});
    EXPECT_EQ(finestra.findChild<HelpViewer*>(), nullptr);
}
