/*
 * Drives the tree of collections and assessments with mouse, key and context-menu events, then
 * checks both the items shown and the rows stored in the database. The fixture replaces the clock
 * and the message boxes with seams and turns the tree's wizard and report callbacks into lists
 * that the tests inspect. Rows are usually stored first and the branches opened afterwards,
 * because a branch is read when it opens. Menus and dialogs hold up the call that opens them, so
 * whatever answers them has to be arranged before the click or key.
 */
#include "AlberoRaccolte.h"
#include "AlTermine.h"
#include "AppContext.h"
#include "DatiRaccolta.h"
#include "DialogoMisure.h"
#include "DialogoSceltaRaccolta.h"
#include "FusoOrario.h"
#include "HelpViewer.h"
#include "IdMisure.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Misure.h"
#include "OpenAndExec.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace orvane;
using namespace orvane::test;

namespace {

// What a right click showed: each action by id with its enabled state, or nothing.
struct MenuVisto
{
    // Stays false when no popup menu was seen, which the tests use to tell "no menu" from a menu
    // with unexpected entries.
    bool mostrato = false;
    QList<std::pair<int, bool>> voci;
};

// Fixture holding one tree per test on its own program folder. Its helpers fall into three groups:
// those that store rows directly, those that find items, and those that act on items as a user
// would. Item pointers become invalid when their branch is read again or closed, so tests fetch
// them anew after such a step.
class AlberoRaccolteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(cartella.databasePath())) << "shipped database missing";
        // The application context is global. It is saved before CaricaPercorsi changes it, so that
        // TearDown can give the next test the same starting point.
        salvato = appContext();
        // Must precede the building of the tree and any use of db(), since both take their paths
        // from appContext().
        CaricaPercorsi(appContext(), cartella.file(QStringLiteral("orvane")));
        MessageBoxSeam::attiva();
        // With the clock fixed, generated names are predictable: 5 March 2024 at 09:07 gives
        // "5/3/2024-9:7", without leading zeros.
        OrologioSeam::fissa(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 4711);
        AzioniAlbero azioni;
        // Neither the wizard nor the report runs here. The callbacks note what the tree handed
        // over, in order, so a test can check both the number of calls and their arguments.
        azioni.compilaValutazione = [this](QWidget*, const DatiVoce& raccolta, const DatiVoce& voce) {
            valutazioni.append({raccolta, voce});
        };
        azioni.visualizzaReport = [this](QWidget*, QTreeWidgetItem* voce) {
            // Keeps the kind and id instead of the item pointer, which could be gone by the time
            // the test looks at the list.
            report.append(DatiDellaVoce(voce));
        };

        albero = std::make_unique<AlberoRaccolte>(appContext(), std::move(azioni), nullptr);
        albero->resize(500, 700);
        albero->InserisciRadici();
        albero->show();
        // The clicks are aimed at positions taken from visualItemRect, so the window has to be
        // shown and laid out before the first one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(albero.get()));
    }
    void TearDown() override
    {
        // The tree goes first, while the clock, the message boxes and the context it was built
        // with are still in place.
        albero.reset();
        OrologioSeam::libera();
        MessageBoxSeam::disattiva();
        appContext() = salvato;
    }

    const QString& db() const { return appContext().databasePath; }
    // A reporter for storage calls that are expected to succeed: a report of any kind fails the
    // test and prints its title and text.
    static Segnalatore nessuno()
    {
        return
            [](const Segnalazione& s) { ADD_FAILURE() << s.titolo.toStdString() << s.testo.toStdString(); };
    }

    // Stores a collection, then looks up its id by searching the list for the label that the tree
    // shows, the generated name and the typed one joined by " | ", as in "RaccoltaCompilata
    // 1/2/2024-8:0 | Alfa". The pair of names must therefore be unique within a test. Returns 0
    // after recording a failure.
    int nuovaRaccolta(const QString& nomeGenerato, const QString& nome)
    {
        EXPECT_EQ(CreaNuovaRaccolta(nessuno(), db(), nomeGenerato, 1, nome), 0);
        for (const VoceAlbero& v : ElencaRaccolte(nessuno(), db()).voci) {
            if (v.etichetta == nomeGenerato + QStringLiteral(" | ") + nome)
                return v.id;
        }
        ADD_FAILURE() << "collection not stored";
        return 0;
    }

    // Stores an assessment in the given collection and returns its id, or 0 if the call did not
    // set one. Apart from name and mansione the data are fixed, so tests can expect the same
    // detail lines.
    int nuovaValutazione(int raccolta, const QString& nome, const char* mansione)
    {
        AssessmentData dati;
        dati.Ambulatorio = "Ambulatorio Nord";
        dati.Mansione = mansione;
        dati.Note = "prima visita";
        // Has more than two decimals, so the detail line "Rischio: 2.29" also checks the rounding.
        dati.MaxRisk = 2.2857;
        int id = 0;
        EXPECT_EQ(CreaNuovoQuestionario(nessuno(), db(), nome, 1, dati, raccolta, &id), 0);
        return id;
    }

    // Compares the whole label and gives nullptr when no child has it. A closed branch has no
    // children, so it must be open for the search to find anything.
    QTreeWidgetItem* figlio(QTreeWidgetItem* ramo, const QString& etichetta)
    {
        for (int i = 0; i < ramo->childCount(); ++i) {
            if (ramo->child(i)->text(0) == etichetta)
                return ramo->child(i);
        }
        return nullptr;
    }

    static QStringList etichette(QTreeWidgetItem* ramo)
    {
        QStringList testi;
        for (int i = 0; i < ramo->childCount(); ++i)
            testi.append(ramo->child(i)->text(0));
        return testi;
    }

    // A point on the item's icon, where clicks count.
    QPoint su(QTreeWidgetItem* voce) const
    {
        // An item inside a closed branch has no visible rectangle, so its parents must be open
        // before a click is aimed at it.
        const QRect r = albero->visualItemRect(voce);
        return QPoint(r.left() + 10, r.center().y());
    }

    void doppioClic(QTreeWidgetItem* voce)
    {
        // A real double click arrives as a plain click followed by the double click, and the tree
        // has to cope with both, so both are sent at the same point.
        QTest::mouseClick(albero->viewport(), Qt::LeftButton, {}, su(voce));
        QTest::mouseDClick(albero->viewport(), Qt::LeftButton, {}, su(voce));
    }

    void invio(QTreeWidgetItem* voce)
    {
        // The key goes to whichever item is current, so the item is selected first.
        albero->setCurrentItem(voce);
        QTest::keyClick(albero.get(), Qt::Key_Return);
    }

    // Right-clicks the item; when a menu comes up, records it and chooses `scelta`
    // (0: dismisses it).
    MenuVisto clicDestro(QTreeWidgetItem* voce, int scelta = 0)
    {
        return menuDa(
            [&] {
                const QPoint punto = su(voce);
                QTest::mousePress(albero->viewport(), Qt::RightButton, {}, punto);
                QTest::mouseRelease(albero->viewport(), Qt::RightButton, {}, punto);
                // QTest sends the mouse events straight to the widget, without the context-menu
                // event that the window system would cause. It is therefore built by hand, with
                // the position both in the viewport and on the screen.
                QContextMenuEvent evento(QContextMenuEvent::Mouse, punto,
                                         albero->viewport()->mapToGlobal(punto));
                QApplication::sendEvent(albero->viewport(), &evento);
            },
            scelta);
    }

    // Selects the item and presses the key in the tree, as a user would with the tree in
    // front; a menu that comes up is recorded and answered as by clicDestro.
    MenuVisto tasto(QTreeWidgetItem* voce, Qt::Key chiave, Qt::KeyboardModifiers modificatori = {},
                    int scelta = 0)
    {
        albero->setCurrentItem(voce);
        // Keyboard handling depends on the focus, so the window is activated and waited for before
        // the key is sent; otherwise a result could depend on which window was in front.
        albero->activateWindow();
        albero->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(albero.get()));
        return menuDa([&] { QTest::keyClick(albero.get(), chiave, modificatori); }, scelta);
    }

    // Runs `apri` and answers the popup menu it brings up. The menu keeps control inside that
    // call, so a timer set up beforehand polls for it every 5 ms, records its entries and then
    // chooses one or closes it, which lets the call return. Without a menu the result stays empty.
    MenuVisto menuDa(const std::function<void()>& apri, int scelta)
    {
        MenuVisto visto;
        auto* timer = new QTimer(albero.get());
        timer->setInterval(5);
        // Capturing visto by reference works because the timer is deleted before this function
        // returns.
        QObject::connect(timer, &QTimer::timeout, timer, [&visto, timer, scelta] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before anything is chosen: a command may open a dialog with its own event
            // loop, in which the timer would fire again.
            timer->stop();
            visto.mostrato = true;
            EXPECT_EQ(menu->objectName(), QStringLiteral("FLOATPOPUP"));
            const QList<QAction*> azioni = menu->actions();
            for (QAction* azione : azioni) {
                // The object name of an action is its command id in digits, which is how the tests
                // recognise commands without depending on their wording.
                if (!azione->isSeparator())
                    visto.voci.append({azione->objectName().toInt(), azione->isEnabled()});
            }
            // 0 cannot be used as a command here, since it means closing the menu without a
            // choice.
            if (scelta)
                scegliDalMenu(menu, scelta);
            else
                menu->close();
        });
        timer->start();
        apri();
        // Lets events queued by the command be handled before the caller looks at the tree.
        QApplication::processEvents();
        delete timer;
        return visto;
    }

    // Opens Raccolte and the collection `id`, returning the collection's item.
    QTreeWidgetItem* apriRaccolta(int id)
    {
        // Opening Raccolte fills it from the database. If it is already open this does nothing,
        // and the search below runs over the items that are there.
        albero->expandItem(albero->voceRaccolte());
        QTreeWidgetItem* raccolte = albero->voceRaccolte();
        for (int i = 0; i < raccolte->childCount(); ++i) {
            // Matched by the stored id and not by label or position, so it also works after a
            // rename or a change in the list.
            if (DatiDellaVoce(raccolte->child(i)).id == id) {
                albero->expandItem(raccolte->child(i));
                return raccolte->child(i);
            }
        }
        ADD_FAILURE() << "collection " << id << " not in the tree";
        return nullptr;
    }

    ProgramFolder cartella;
    AppContext salvato;
    std::unique_ptr<AlberoRaccolte> albero;
    // One pair for each start of the wizard: first the collection, second the item that was
    // activated.
    QList<std::pair<DatiVoce, DatiVoce>> valutazioni;
    // One element for each item handed to the report, in order.
    QList<DatiVoce> report;
};

} // namespace

TEST_F(AlberoRaccolteTest, TheTwoTopItemsStartClosedAndEmpty)
{
    ASSERT_EQ(albero->topLevelItemCount(), 2);
    EXPECT_EQ(albero->voceNuovaRaccolta()->text(0), QStringLiteral("Nuova Raccolta"));
    // The two top items share kind 0 and differ in the second number, 0 for Nuova Raccolta and 1
    // for Raccolte.
    EXPECT_EQ(DatiDellaVoce(albero->voceNuovaRaccolta()), (DatiVoce{0, 0}));
    EXPECT_EQ(albero->voceRaccolte()->text(0), QStringLiteral("Raccolte"));
    EXPECT_EQ(DatiDellaVoce(albero->voceRaccolte()), (DatiVoce{0, 1}));
    // The policy draws the opening arrow although there are no children. Without it a branch that
    // is filled at opening could not be opened with the mouse.
    EXPECT_EQ(albero->voceRaccolte()->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_FALSE(albero->voceRaccolte()->isExpanded());
    EXPECT_EQ(albero->voceRaccolte()->childCount(), 0);
    EXPECT_FALSE(albero->voceRaccolte()->icon(0).isNull());
}

TEST_F(AlberoRaccolteTest, BranchesAreReadAtEveryOpeningAndDroppedAtEveryClosing)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int q = nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* raccolte = albero->voceRaccolte();

    albero->expandItem(raccolte);
    EXPECT_EQ(etichette(raccolte), QStringList{QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa")});
    albero->collapseItem(raccolte);
    EXPECT_EQ(raccolte->childCount(), 0);

    // A collection added meanwhile shows at the next opening.
    nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-7:0"), QStringLiteral("Beta"));
    albero->expandItem(raccolte);
    // Beta was stored after Alfa and still comes first, so the list is not in order of creation;
    // its generated name, with 7:0 against 8:0, sorts before the other.
    EXPECT_EQ(etichette(raccolte), (QStringList{QStringLiteral("RaccoltaCompilata 1/2/2024-7:0 | Beta"),
                                                QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa")}));

    QTreeWidgetItem* alfa = figlio(raccolte, QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa"));
    ASSERT_NE(alfa, nullptr);
    EXPECT_EQ(DatiDellaVoce(alfa), (DatiVoce{1, a}));
    albero->expandItem(alfa);
    // One stored assessment gives two children, because "Nuova Valutazione" takes the first place.
    // That row has the kind of an assessment, 2, with id 0, so code that looks at the kind alone
    // would take it for a stored one.
    ASSERT_EQ(alfa->childCount(), 2);
    EXPECT_EQ(alfa->child(0)->text(0), QStringLiteral("Nuova Valutazione"));
    EXPECT_EQ(DatiDellaVoce(alfa->child(0)), (DatiVoce{2, 0}));
    QTreeWidgetItem* valutazione = alfa->child(1);
    EXPECT_EQ(valutazione->text(0), QStringLiteral("ValutazioneCompilata 1/2/2024-8:5 | Infermiere"));
    EXPECT_EQ(DatiDellaVoce(valutazione), (DatiVoce{2, q}));

    albero->expandItem(valutazione);
    EXPECT_EQ(
        etichette(valutazione),
        (QStringList{QStringLiteral("Ambulatorio: Ambulatorio Nord"), QStringLiteral("Mansione: Infermiere"),
                     QStringLiteral("Note: prima visita"), QStringLiteral("Rischio: 2.29")}));
    // A detail line has a kind of its own but carries the id of its assessment.
    EXPECT_EQ(DatiDellaVoce(valutazione->child(3)), (DatiVoce{86, q}));

    // Closing a collection drops its assessments and their open lines with them.
    albero->collapseItem(alfa);
    EXPECT_EQ(alfa->childCount(), 0);
}

TEST_F(AlberoRaccolteTest, OnlyRealCollectionsAndAssessmentsHaveAMenu)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    // Opened so that the detail lines exist and have a place on the screen for the right clicks
    // below.
    albero->expandItem(alfa->child(1));

    for (QTreeWidgetItem* voce : {albero->voceNuovaRaccolta(), albero->voceRaccolte(), alfa->child(0),
                                  alfa->child(1)->child(0), alfa->child(1)->child(3)})
        EXPECT_FALSE(clicDestro(voce).mostrato) << voce->text(0).toStdString();

    // The assessment's menu has no Rinomina; the right click leaves the selection alone.
    albero->setCurrentItem(albero->voceNuovaRaccolta());
    const MenuVisto valutazione = clicDestro(alfa->child(1));
    ASSERT_TRUE(valutazione.mostrato);
    // Compared in full and in order, with the enabled state. 156 and 181, which a collection's
    // menu has, must not appear here.
    EXPECT_EQ(valutazione.voci,
              (QList<std::pair<int, bool>>{{134, true}, {160, true}, {161, true}, {180, true}, {136, true}}));
    EXPECT_EQ(albero->currentItem(), albero->voceNuovaRaccolta());
}

TEST_F(AlberoRaccolteTest, MisureOnAnAssessmentOpensItsProgrammeOrSaysItIsGone)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int q = nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);

    // The dialog comes up once the menu has gone: wait for it, read it, close it.
    QString intestazione;
    // A polling timer is needed because the dialog opens inside clicDestro, which does not return
    // until the dialog is closed. The test can therefore read it only from a callback running in
    // the dialog's own event loop.
    QTimer attesa;
    attesa.setInterval(5);
    QObject::connect(&attesa, &QTimer::timeout, &attesa, [&] {
        auto* dialogo = qobject_cast<DialogoMisure*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        // Stopped first, so that it cannot fire again while the dialog is being read and closed.
        attesa.stop();
        if (auto* etichetta = dialogo->findChild<QLabel*>(QString::number(idmisure::Intestazione)))
            intestazione = etichetta->text();
        dialogo->reject();
    });
    attesa.start();
    clicDestro(alfa->child(1), ids::MisureMiglioramento);
    // Covers the case in which no dialog appeared, when the timer would otherwise go on into the
    // second half of the test.
    attesa.stop();
    // The text was copied while the dialog was open. It is still empty, and this check fails, if
    // the dialog did not come up or had no such label.
    EXPECT_EQ(intestazione, QStringLiteral("Mansione: Infermiere   —   Ambulatorio: Ambulatorio Nord"));

    // Deleted behind the tree's back: no dialog, a message, and the branch read again.
    ASSERT_EQ(OpenAndExec(nessuno(), db(), "DELETE FROM QUESTIONARIO WHERE _id=" + QByteArray::number(q)), 0);
    MessageBoxSeam::attiva();
    // The item is still in the tree, since the row was deleted directly in the database, so its
    // menu can still be used. The command itself has to notice that the row is gone.
    clicDestro(alfa->child(1), ids::MisureMiglioramento);
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_TRUE(
        MessageBoxSeam::mostrati()[0].testo.startsWith(QStringLiteral("La valutazione non è più presente")));
    EXPECT_EQ(alfa->childCount(), 1) << "only Nuova Valutazione is left";
}

TEST_F(AlberoRaccolteTest, VisualizzaOnACollectionNeedsItOpenWithAnAssessment)
{
    const int piena =
        nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Piena"));
    const int vuota =
        nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-9:0"), QStringLiteral("Vuota"));
    nuovaValutazione(piena, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* vocePiena =
        figlio(albero->voceRaccolte(), QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Piena"));
    QTreeWidgetItem* voceVuota =
        figlio(albero->voceRaccolte(), QStringLiteral("RaccoltaCompilata 1/2/2024-9:0 | Vuota"));
    ASSERT_TRUE(vocePiena && voceVuota);
    // The two lists differ in the state of 134 alone; the other commands of a collection stay
    // enabled in both.
    const QList<std::pair<int, bool>> grigio{{134, false}, {136, true}, {156, true}, {181, true}};
    const QList<std::pair<int, bool>> attivo{{134, true}, {136, true}, {156, true}, {181, true}};

    // While closed, the collection has no children in the tree, so the command is grey although
    // the database holds an assessment.
    EXPECT_EQ(clicDestro(vocePiena).voci, grigio);
    albero->expandItem(vocePiena);
    EXPECT_EQ(clicDestro(vocePiena).voci, attivo);
    albero->expandItem(voceVuota);
    // Open, but with no child apart from "Nuova Valutazione", which does not count as an
    // assessment.
    EXPECT_EQ(clicDestro(voceVuota).voci, grigio);

    // Visualizza hands the item to the report.
    clicDestro(vocePiena, ids::Visualizza);
    EXPECT_EQ(report, QList<DatiVoce>{(DatiVoce{1, piena})});
    Q_UNUSED(vuota);
}

TEST_F(AlberoRaccolteTest, DoubleClickAndEnterOnEveryKindOfItem)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int q = nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    albero->expandItem(alfa->child(1));

    // Raccolte, a collection and a detail line: nothing, and no opening or closing.
    for (QTreeWidgetItem* voce : {albero->voceRaccolte(), alfa, alfa->child(1)->child(2)}) {
        // QTreeWidget by default opens or closes a branch on a double click, so an unchanged state
        // shows that the tree suppresses this.
        const bool aperta = voce->isExpanded();
        doppioClic(voce);
        invio(voce);
        EXPECT_EQ(voce->isExpanded(), aperta) << voce->text(0).toStdString();
    }
    EXPECT_TRUE(valutazioni.isEmpty());
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    // "Nuova Valutazione" and an assessment start the wizard in their collection.
    doppioClic(alfa->child(0));
    ASSERT_EQ(valutazioni.size(), 1);
    // The first item tells in which collection to store the result, the second whether to start
    // afresh or from a stored assessment: {2, 0} is a new one.
    EXPECT_EQ(valutazioni[0].first, (DatiVoce{1, a}));
    EXPECT_EQ(valutazioni[0].second, (DatiVoce{2, 0}));
    // The collection was read again: still open, its assessment there, its lines closed.
    ASSERT_EQ(alfa->childCount(), 2);
    EXPECT_TRUE(alfa->isExpanded());
    // The detail lines were open before the double click. That they are closed now shows that the
    // children were replaced and not merely kept.
    EXPECT_FALSE(alfa->child(1)->isExpanded());

    // The child is fetched from alfa again because the previous one was replaced; alfa itself is
    // still the same item.
    invio(alfa->child(1));
    ASSERT_EQ(valutazioni.size(), 2);
    EXPECT_EQ(valutazioni[1].second, (DatiVoce{2, q}));
    EXPECT_FALSE(alfa->child(1)->isExpanded());
}

TEST_F(AlberoRaccolteTest, ADoubleClickBesideTheLabelDoesNothing)
{
    QTreeWidgetItem* nuova = albero->voceNuovaRaccolta();
    QTreeWidgetItem* raccolte = albero->voceRaccolte();
    // Makes sure that the helper's point does count as being on the item, otherwise the refusals
    // below would prove nothing.
    ASSERT_TRUE(albero->suIconaOEtichetta(su(nuova)));
    // Past the end of "Raccolte", which is shorter than "Nuova Raccolta" above it,
    // and past the end of every row.
    const QPoint dopoRaccolte(albero->visualItemRect(nuova).right() - 3,
                              albero->visualItemRect(raccolte).center().y());
    // On the row of Nuova Raccolta, three pixels from the right edge of the viewport.
    const QPoint fuori(albero->viewport()->width() - 3, albero->visualItemRect(nuova).center().y());
    for (const QPoint& punto : {dopoRaccolte, fuori}) {
        // A precondition: if a wider font or icon moved the label under the point, the test would
        // be clicking on something else, and it stops here instead.
        ASSERT_FALSE(albero->suIconaOEtichetta(punto)) << punto.x() << "," << punto.y();
        // Nuova Raccolta is made current, so a double click wrongly applied to the current item
        // would act on it.
        albero->setCurrentItem(nuova);
        QTest::mouseDClick(albero->viewport(), Qt::LeftButton, {}, punto);
    }
    EXPECT_FALSE(raccolte->isExpanded());
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(AlberoRaccolteTest, NuovaRaccoltaCancelledRefreshesOnlyAfterADoubleClick)
{
    QTreeWidgetItem* raccolte = albero->voceRaccolte();
    // Arranged before the key is sent, since invio does not return while the dialog is open.
    AlProssimoModale([](QWidget* dialogo) { ControlloId<QPushButton>(dialogo, ids::Annulla)->click(); });
    invio(albero->voceNuovaRaccolta());
    // After Enter a cancelled dialog leaves Raccolte as it was, closed.
    EXPECT_FALSE(raccolte->isExpanded());

    AlProssimoModale([](QWidget* dialogo) { ControlloId<QPushButton>(dialogo, ids::Annulla)->click(); });
    doppioClic(albero->voceNuovaRaccolta());
    // The same cancelled dialog after a double click does refresh Raccolte, which opens it; there
    // is nothing to list, since no collection was stored.
    EXPECT_TRUE(raccolte->isExpanded());
    EXPECT_EQ(raccolte->childCount(), 0);
}

TEST_F(AlberoRaccolteTest, NuovaRaccoltaCreatesTheCollectionWithTheGeneratedName)
{
    // 126 letters and an apostrophe make 127 characters. The apostrophe, being last, would spoil
    // an SQL text built without quoting, and a shorter limit would cut it off.
    const QString nome = QString(126, QLatin1Char('n')) + QStringLiteral("'");
    AlProssimoModale([&nome](QWidget* dialogo) {
        ControlloId<QLineEdit>(dialogo, ids::CampoNome)->setText(nome);
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    invio(albero->voceNuovaRaccolta());
    QTreeWidgetItem* raccolte = albero->voceRaccolte();
    EXPECT_TRUE(raccolte->isExpanded());
    ASSERT_EQ(raccolte->childCount(), 1);
    // Fixed clock: 5 March 2024, 09:07 UTC; the 127 characters are stored whole.
    EXPECT_EQ(raccolte->child(0)->text(0), QStringLiteral("RaccoltaCompilata 5/3/2024-9:7 | ") + nome);
}

TEST_F(AlberoRaccolteTest, DeletingACollectionAsksWithItsLabelAndRefreshesRaccolte)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int b = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-9:0"), QStringLiteral("Beta"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    // Copied now, because the item is gone after the deletion and its label is needed to check the
    // question.
    const QString etichetta = alfa->text(0);

    // No and Annulla keep it.
    MessageBoxSeam::impostaRisposte({Risposta::No, Risposta::Annulla});
    // Answers are used in the order given: this click gets No and the next one Annulla.
    clicDestro(alfa, ids::Elimina);
    clicDestro(alfa, ids::Elimina);
    EXPECT_EQ(ElencaRaccolte(nessuno(), db()).voci.size(), 2);

    MessageBoxSeam::impostaRisposte({Risposta::Si});
    clicDestro(alfa, ids::Elimina);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    // One question for each of the three attempts, so the one answered with Si is at index 2.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[2].testo,
              etichetta +
                  QStringLiteral("\n\nInsieme alla raccolta sarà eliminata anche la sua valutazione."));
    EXPECT_EQ(m[2].titolo, QStringLiteral("Confermi la cancellazione?"));
    EXPECT_EQ(m[2].pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(m[2].icona, Icona::Nessuna);

    EXPECT_EQ(etichette(albero->voceRaccolte()),
              QStringList{QStringLiteral("RaccoltaCompilata 1/2/2024-9:0 | Beta")});
    // The database is read separately from the tree: a tree that merely dropped the item would
    // pass the check above.
    const ElencoVoci rimaste = ElencaRaccolte(nessuno(), db());
    ASSERT_EQ(rimaste.voci.size(), 1);
    EXPECT_EQ(rimaste.voci[0].id, b);
    // Its assessment went with it.
    EXPECT_TRUE(ElencaQuestionari(nessuno(), db(), a).voci.isEmpty());
}

TEST_F(AlberoRaccolteTest, DeletingAnAssessmentRefreshesItsCollection)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    // Its id is kept to recognise the assessment later, when it has moved up to the place of the
    // deleted one.
    const int resta = nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:6"), "Medico");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    ASSERT_EQ(alfa->childCount(), 3);

    // Index 1, because index 0 is "Nuova Valutazione". The label is copied before the item
    // disappears.
    const QString etichetta = alfa->child(1)->text(0);
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    clicDestro(alfa->child(1), ids::Elimina);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    ASSERT_EQ(m.size(), 1);
    // With no measures attached the question is the label alone, without the sentence on what else
    // would be deleted.
    EXPECT_EQ(m[0].testo, etichetta);
    EXPECT_EQ(m[0].titolo, QStringLiteral("Confermi la cancellazione?"));
    EXPECT_EQ(m[0].pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(m[0].icona, Icona::Nessuna);
    EXPECT_EQ(etichette(alfa), (QStringList{QStringLiteral("Nuova Valutazione"),
                                            QStringLiteral("ValutazioneCompilata 1/2/2024-8:6 | Medico")}));
    // Position 1 now holds the assessment that was at position 2, and its id proves that the right
    // row was deleted.
    EXPECT_EQ(DatiDellaVoce(alfa->child(1)).id, resta);
    EXPECT_TRUE(alfa->isExpanded());
}

TEST_F(AlberoRaccolteTest, RenamingChangesOnlyTheTypedName)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alfa = albero->voceRaccolte()->child(0);

    // The field starts empty; Annulla changes nothing.
    AlProssimoModale([](QWidget* dialogo) {
        EXPECT_TRUE(ControlloId<QLineEdit>(dialogo, ids::CampoNome)->text().isEmpty());
        ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
    });
    clicDestro(alfa, ids::Rinomina);
    EXPECT_EQ(albero->voceRaccolte()->child(0)->text(0),
              QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa"));

    AlProssimoModale([](QWidget* dialogo) {
        ControlloId<QLineEdit>(dialogo, ids::CampoNome)->setText(QStringLiteral("Studio dell'Aquila"));
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    // The item is taken from the tree again instead of reusing alfa, because Raccolte may have
    // been read again in the meantime.
    clicDestro(albero->voceRaccolte()->child(0), ids::Rinomina);
    ASSERT_EQ(albero->voceRaccolte()->childCount(), 1);
    EXPECT_EQ(albero->voceRaccolte()->child(0)->text(0),
              QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Studio dell'Aquila"));
    // The same id shows that the row was changed in place and not replaced by a new one, which
    // would have lost its assessments.
    EXPECT_EQ(DatiDellaVoce(albero->voceRaccolte()->child(0)).id, a);
}

TEST_F(AlberoRaccolteTest, DatiDellUnitaProduttivaAreStoredWithTheCollection)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alfa = albero->voceRaccolte()->child(0);

    // Empty at first; F1 opens the page of the window; Annulla stores nothing.
    GuidaSeam::attiva();
    const AlTermine seam(&GuidaSeam::disattiva);
    AlProssimoModale([](QWidget* dialogo) {
        EXPECT_EQ(dialogo->objectName(), QString::number(ids::DialogoDatiRaccolta));
        EXPECT_TRUE(ControlloId<QLineEdit>(dialogo, ids::CampoRagioneSociale)->text().isEmpty());
        EXPECT_FALSE(ControlloId<QCheckBox>(dialogo, ids::CasellaConsultazioneRls)->isChecked());
        EXPECT_FALSE(ControlloId<QDateEdit>(dialogo, ids::DataConsultazioneRls)->isEnabled());
        // Typed and then cancelled: the check after the menu call finds the stored data empty, so
        // nothing is written before Ok.
        ControlloId<QLineEdit>(dialogo, ids::CampoRspp)->setText(QStringLiteral("Non salvato"));
        // Sent to the field and not to the dialog, since that is where the focus is while a user
        // types; the key has to reach the dialog's help from there.
        QTest::keyClick(ControlloId<QLineEdit>(dialogo, ids::CampoRspp), Qt::Key_F1);
        ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
    });
    clicDestro(alfa, ids::DatiRaccolta);
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{ids::ArgomentoDatiRaccolta});
    EXPECT_TRUE(LeggiDatiRaccolta(nessuno(), db(), a).dati.vuoti());

    AlProssimoModale([](QWidget* dialogo) {
        ControlloId<QLineEdit>(dialogo, ids::CampoRagioneSociale)
            ->setText(QStringLiteral("Studio \"L'Aquila\""));
        ControlloId<QLineEdit>(dialogo, ids::CampoIndirizzo)->setText(QStringLiteral("Via Roma 1"));
        // The blanks at both ends must be gone in the stored value, which `attesi` gives as "Dott.
        // Rossi".
        ControlloId<QLineEdit>(dialogo, ids::CampoDatoreLavoro)->setText(QStringLiteral("  Dott. Rossi  "));
        ControlloId<QLineEdit>(dialogo, ids::CampoRspp)->setText(QStringLiteral("Ing. Verdi"));
        ControlloId<QLineEdit>(dialogo, ids::CampoMedicoCompetente)->setText(QStringLiteral("Dott.ssa Neri"));
        ControlloId<QLineEdit>(dialogo, ids::CampoRls)->setText(QStringLiteral("Sig. Gialli"));
        // Ticked before the date is set, because the date field is disabled while the box is
        // clear.
        ControlloId<QCheckBox>(dialogo, ids::CasellaConsultazioneRls)->setChecked(true);
        ControlloId<QDateEdit>(dialogo, ids::DataConsultazioneRls)->setDate(QDate(2026, 2, 20));
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    clicDestro(alfa, ids::DatiRaccolta);
    // The expected values follow the order of the fields in DatiRaccolta. The date is stored as
    // text with the year first, so 20 February 2026 becomes "2026-02-20".
    const DatiRaccolta attesi{QStringLiteral("Studio \"L'Aquila\""), QStringLiteral("Via Roma 1"),
                              QStringLiteral("Dott. Rossi"),         QStringLiteral("Ing. Verdi"),
                              QStringLiteral("Dott.ssa Neri"),       QStringLiteral("Sig. Gialli"),
                              QStringLiteral("2026-02-20")};
    EXPECT_EQ(LeggiDatiRaccolta(nessuno(), db(), a).dati, attesi);

    // Opened again it shows what is stored; unticking the consultation clears its date.
    AlProssimoModale([](QWidget* dialogo) {
        EXPECT_EQ(ControlloId<QLineEdit>(dialogo, ids::CampoRls)->text(), QStringLiteral("Sig. Gialli"));
        EXPECT_EQ(ControlloId<QDateEdit>(dialogo, ids::DataConsultazioneRls)->date(), QDate(2026, 2, 20));
        ControlloId<QCheckBox>(dialogo, ids::CasellaConsultazioneRls)->setChecked(false);
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    clicDestro(albero->voceRaccolte()->child(0), ids::DatiRaccolta);
    // Starts from the full set and clears the date alone, so the check also proves that saving
    // again kept the other six values.
    DatiRaccolta senzaData = attesi;
    senzaData.DataConsultazioneRLS.clear();
    EXPECT_EQ(LeggiDatiRaccolta(nessuno(), db(), a).dati, senzaData);
}

// An edited assessment shows its earlier versions after its detail lines; they are read-only,
// and their menu has only "Visualizza", which hands the version to the report.
TEST_F(AlberoRaccolteTest, EarlierVersionsOfAnAssessmentAreListedAndShownReadOnly)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int prima = nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Medico");
    // Moved after the first issue has been saved. Version 0 is therefore dated 2024 and the later
    // ones 2026, which lets the labels below show that each version keeps its own date.
    OrologioSeam::fissa(QDateTime(QDate(2026, 3, 5), QTime(9, 7), Qt::UTC), 1);
    const AlTermine orologio(&OrologioSeam::libera);
    AssessmentData d;
    d.Mansione = "Medico";
    int seconda = 0, terza = 0;
    ASSERT_EQ(
        SalvaValutazione(nessuno(), db(), d, prima, a, &seconda, nullptr, QStringLiteral("Nuovi ambienti")),
        0);
    // Starts from the version that the previous call made, so the three form a chain: prima, then
    // seconda, then terza. The last one is in force and the other two are earlier versions.
    ASSERT_EQ(
        SalvaValutazione(nessuno(), db(), d, seconda, a, &terza, nullptr, QStringLiteral("Nuovo personale")),
        0);

    // Held to the end of the test and created before the branch is opened, so that the dates in
    // the labels do not depend on the time zone of the machine.
    const FusoOrario utc("UTC");
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alfa = albero->voceRaccolta(a);
    albero->expandItem(alfa);
    ASSERT_EQ(alfa->childCount(), 2) << "the version in force only";
    QTreeWidgetItem* valutazione = alfa->child(1);
    EXPECT_EQ(DatiDellaVoce(valutazione).id, terza);
    albero->expandItem(valutazione);
    // The four detail lines come first, then the two earlier versions from the newest to the
    // oldest: index 4 is revision 1 and index 5 is revision 0.
    ASSERT_EQ(valutazione->childCount(), 6);
    EXPECT_EQ(valutazione->child(4)->text(0),
              QStringLiteral("Revisione n. 1 del 05/03/2026 (Nuovi ambienti) - versione precedente"));
    // The first issue, saved when the test's clock read 5 March 2024.
    EXPECT_EQ(valutazione->child(5)->text(0),
              QStringLiteral("Revisione n. 0 del 05/03/2024 (Prima emissione) - versione precedente"));
    // Each line carries the id of its own version and not that of the assessment in force, so the
    // report can open exactly that one.
    EXPECT_EQ(DatiDellaVoce(valutazione->child(4)), (DatiVoce{TipoVoce::VersionePrecedente, seconda}));
    EXPECT_EQ(DatiDellaVoce(valutazione->child(5)), (DatiVoce{TipoVoce::VersionePrecedente, prima}));

    EXPECT_EQ(clicDestro(valutazione->child(4)).voci, (QList<std::pair<int, bool>>{{134, true}}));
    clicDestro(valutazione->child(4), ids::Visualizza);
    EXPECT_EQ(report, QList<DatiVoce>{(DatiVoce{TipoVoce::VersionePrecedente, seconda})});
}

TEST_F(AlberoRaccolteTest, IdsAbove65535AreKeptWhole)
{
    // Two collections whose ids agree in their low 16 bits: 70000 and 4464.
    ASSERT_EQ(OpenAndExec(nessuno(), db(),
                          "INSERT INTO LIBRETTO (_id, Nome, DataCompilazione, Note) VALUES "
                          "(4464, 'RaccoltaCompilata 1/1/2024-1:0', '1', 'Bassa'), "
                          "(70000, 'RaccoltaCompilata 2/1/2024-1:0', '2', 'Alta')"),
              0);
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alta =
        figlio(albero->voceRaccolte(), QStringLiteral("RaccoltaCompilata 2/1/2024-1:0 | Alta"));
    ASSERT_NE(alta, nullptr);
    // 70000 - 65536 = 4464, so an id cut to 16 bits would appear here as {1, 4464}.
    EXPECT_EQ(DatiDellaVoce(alta), (DatiVoce{1, 70000}));

    MessageBoxSeam::impostaRisposte({Risposta::Si});
    // With a shortened id this would delete the other collection, which is why the check below
    // asks which one is left and not just how many.
    clicDestro(alta, ids::Elimina);
    const ElencoVoci rimaste = ElencaRaccolte(nessuno(), db());
    ASSERT_EQ(rimaste.voci.size(), 1);
    EXPECT_EQ(rimaste.voci[0].id, 4464);
}

TEST_F(AlberoRaccolteTest, DuplicaCopiesIntoTheSameCollectionAndSelectsTheCopy)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int originale =
        nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    // Gives the original a linked row in a second table, so that the duplication has more to deal
    // with than the assessment's own row.
    ASSERT_EQ(OpenAndExec(nessuno(), db(),
                          "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                              QByteArray::number(originale) + ",120,101,1)"),
              0);
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    albero->expandItem(alfa->child(1));

    clicDestro(alfa->child(1), ids::Duplica);
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    // Looked up by id again, since the branch is refreshed after the copy and the earlier pointer
    // should not be relied on.
    alfa = albero->voceRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    EXPECT_EQ(etichette(alfa),
              (QStringList{QStringLiteral("Nuova Valutazione"),
                           QStringLiteral("ValutazioneCompilata 1/2/2024-8:5 | Infermiere"),
                           QStringLiteral("ValutazioneCompilata 5/3/2024-9:7 | Infermiere")}));
    ASSERT_NE(albero->currentItem(), nullptr);
    // The copy takes its name from the fixed clock, 5/3/2024-9:7, and comes after the original at
    // index 2; it must also be the current item.
    EXPECT_EQ(albero->currentItem(), alfa->child(2));
    const int copia = DatiDellaVoce(alfa->child(2)).id;
    EXPECT_NE(copia, originale);

    // The copy's details are the original's.
    albero->expandItem(alfa->child(2));
    // Both have to be open for the comparison: closed items have no lines, and two empty lists
    // would be equal as well.
    albero->expandItem(alfa->child(1));
    EXPECT_EQ(etichette(alfa->child(2)), etichette(alfa->child(1)));
}

TEST_F(AlberoRaccolteTest, DuplicaInCopiesIntoTheChosenCollection)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int b = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-9:0"), QStringLiteral("Beta"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Medico");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);

    // Cancelled after a look at the help: nothing is copied. Then Beta is chosen.
    {
        const GuidaSeam::Attivo seam;
        for (const bool conferma : {false, true}) {
            SCOPED_TRACE(conferma);
            // Filled inside the dialog callback and checked after clicDestro has returned, when
            // the dialog no longer exists.
            QStringList elenco;
            QString proposta;
            AlProssimoModale([&](QWidget* dialogo) {
                EXPECT_EQ(dialogo->objectName(), QStringLiteral("170"));
                EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Duplica in..."));
                auto* lista = ControlloId<QListWidget>(dialogo, ids::ListaRaccolte);
                ASSERT_NE(lista, nullptr);
                for (int i = 0; i < lista->count(); ++i)
                    elenco.append(lista->item(i)->text());
                // Records whether the dialog preselects a collection; an empty string means that
                // it does not.
                proposta = lista->selectedItems().isEmpty() ? QString() : lista->selectedItems()[0]->text();
                auto* ok = ControlloId<QPushButton>(dialogo, ids::Ok);
                EXPECT_FALSE(ok->isEnabled()) << "nothing chosen yet";
                if (!conferma) {
                    // The cancelled round opens the help first, which must not close the dialog:
                    // Annulla is still pressed on it in the next line.
                    ControlloId<QPushButton>(dialogo, ids::Guida)->click();
                    ControlloId<QPushButton>(dialogo, ids::Annulla)->click();
                    return;
                }
                // Row 1 is Beta, as the list checked below shows. Choosing it is also what enables
                // Ok, which was disabled a moment ago.
                lista->setCurrentRow(1);
                ControlloId<QPushButton>(dialogo, ids::Ok)->click();
            });
            clicDestro(albero->voceRaccolta(a)->child(1), ids::DuplicaIn);
            EXPECT_EQ(elenco, (QStringList{QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa"),
                                           QStringLiteral("RaccoltaCompilata 1/2/2024-9:0 | Beta")}));
            EXPECT_EQ(proposta, QString()) << "Enter at once must not copy into Alfa";
            // No assessment in Beta after the cancelled round, one after the confirmed round. A
            // copy made in spite of Annulla would already show in the first.
            EXPECT_EQ(ElencaQuestionari(nessuno(), db(), b).voci.size(), conferma ? 1 : 0);
        }
        // A single request over both rounds, since only the cancelled one presses Guida.
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{100800});
    }
    QTreeWidgetItem* beta = albero->voceRaccolta(b);
    ASSERT_NE(beta, nullptr);
    EXPECT_TRUE(beta->isExpanded());
    EXPECT_EQ(etichette(beta), (QStringList{QStringLiteral("Nuova Valutazione"),
                                            QStringLiteral("ValutazioneCompilata 5/3/2024-9:7 | Medico")}));
    EXPECT_EQ(albero->currentItem(), beta->child(1));
    // The original is still in Alfa, so the command copied the assessment and did not move it.
    EXPECT_EQ(ElencaQuestionari(nessuno(), db(), a).voci.size(), 1);
}

TEST_F(AlberoRaccolteTest, AFailedDuplicaShowsSqliteTextAndAddsNothing)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Medico");
    // Placed after the original has been stored, because from here on no assessment can be linked
    // to a collection. The trigger makes SQLite abort with a recognisable text that must reach the
    // message box unchanged.
    ASSERT_EQ(OpenAndExec(nessuno(), db(),
                          "CREATE TRIGGER blocca BEFORE INSERT ON LINK_QUESTIONARIO_LIBRETTO "
                          "BEGIN SELECT RAISE(ABORT, 'appartenenza rifiutata'); END"),
              0);
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    clicDestro(alfa->child(1), ids::Duplica);

    const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati[0].titolo, QStringLiteral("DuplicaValutazione"));
    EXPECT_EQ(mostrati[0].testo,
              QStringLiteral("Errore nel database \"%1\": appartenenza rifiutata").arg(db()));
    EXPECT_EQ(mostrati[0].icona, Icona::Errore);
    // "Nuova Valutazione" and the original, with no half-made copy beside them.
    EXPECT_EQ(etichette(albero->voceRaccolta(a)).size(), 2);
    EXPECT_EQ(ElencaQuestionari(nessuno(), db(), a).voci.size(), 1);
}

TEST_F(AlberoRaccolteTest, EveryCommandOfTheMenuWorksFromTheKeyboard)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    QTreeWidgetItem* alfa = apriRaccolta(a);
    ASSERT_NE(alfa, nullptr);
    // The same two lists that a right click gives, so mouse and keyboard are held to one menu. The
    // collection's 134 is enabled because it is open and has an assessment.
    const QList<std::pair<int, bool>> menuValutazione{
        {134, true}, {160, true}, {161, true}, {180, true}, {136, true}};
    const QList<std::pair<int, bool>> menuRaccolta{{134, true}, {136, true}, {156, true}, {181, true}};

    // The Menu key and Shift+F10 open the item's own menu at the selected item, and nothing where a
    // right click shows nothing.
    const struct
    {
        const char* caso;
        // A function instead of a pointer, so that the item is looked up when its case runs and
        // not when the table is built.
        std::function<QTreeWidgetItem*()> voce;
        Qt::Key chiave;
        Qt::KeyboardModifiers modificatori;
        // An empty list means that no menu may appear at all.
        QList<std::pair<int, bool>> atteso;
    } casi[] = {
        {"menu key on an assessment", [&] { return alfa->child(1); }, Qt::Key_Menu, {}, menuValutazione},
        {"shift+f10 on a collection", [&] { return alfa; }, Qt::Key_F10, Qt::ShiftModifier, menuRaccolta},
        {"menu key on Raccolte", [&] { return albero->voceRaccolte(); }, Qt::Key_Menu, {}, {}},
        {"shift+f10 on Nuova Valutazione",
         [&] { return alfa->child(0); },
         Qt::Key_F10,
         Qt::ShiftModifier,
         {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const MenuVisto visto = tasto(c.voce(), c.chiave, c.modificatori);
        // Separate from the comparison of the entries, because a menu without commands would
        // otherwise look the same as no menu.
        EXPECT_EQ(visto.mostrato, !c.atteso.isEmpty());
        EXPECT_EQ(visto.voci, c.atteso);
    }

    // Chosen from the keyboard menu, a command acts on the selected item.
    tasto(alfa, Qt::Key_Menu, {}, ids::Visualizza);
    EXPECT_EQ(report, QList<DatiVoce>{(DatiVoce{TipoVoce::Raccolta, a})});

    // Canc asks as "Elimina" does, F2 renames where "Rinomina" is offered; neither does anything on
    // an item whose menu does not offer it. No confirms nothing.
    const struct
    {
        const char* caso;
        std::function<QTreeWidgetItem*()> voce;
        Qt::Key chiave;
        // Number of confirmation questions expected for the key; the next field is the number of
        // name dialogs.
        int domande;
        int dialoghiNome;
    } comandi[] = {
        {"canc on an assessment", [&] { return alfa->child(1); }, Qt::Key_Delete, 1, 0},
        {"canc on a collection", [&] { return alfa; }, Qt::Key_Delete, 1, 0},
        {"canc on Nuova Valutazione", [&] { return alfa->child(0); }, Qt::Key_Delete, 0, 0},
        {"canc on Nuova Raccolta", [&] { return albero->voceNuovaRaccolta(); }, Qt::Key_Delete, 0, 0},
        {"f2 on a collection", [&] { return alfa; }, Qt::Key_F2, 0, 1},
        {"f2 on an assessment", [&] { return alfa->child(1); }, Qt::Key_F2, 0, 0},
    };
    for (const auto& c : comandi) {
        SCOPED_TRACE(c.caso);
        // A seam for each case, so that the questions are counted from zero every time.
        const MessageBoxSeam::Attivo seam;
        // An answer is prepared only where a question is expected. No is used so that the items
        // remain for the cases that follow.
        if (c.domande)
            MessageBoxSeam::impostaRisposte({Risposta::No});
        int dialoghi = 0;
        auto* attesa = new QTimer(albero.get());
        attesa->setInterval(5);
        QObject::connect(attesa, &QTimer::timeout, attesa, [&dialoghi] {
            if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // The comparison adds 1 for the name dialog and 0 for another one. Either kind is
                // closed, so an unexpected dialog cannot block the test.
                dialoghi += dialogo->objectName() == QString::number(ids::DialogoNomeRaccolta);
                dialogo->reject();
            }
        });
        attesa->start();
        tasto(c.voce(), c.chiave);
        // Handles what the key has left in the queue while the timer can still close a dialog.
        QApplication::processEvents();
        delete attesa;
        EXPECT_EQ(MessageBoxSeam::mostrati().size(), c.domande);
        if (c.domande) {
            EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("Confermi la cancellazione?"));
        }
        EXPECT_EQ(dialoghi, c.dialoghiNome);
    }
    EXPECT_EQ(ElencaQuestionari(nessuno(), db(), a).voci.size(), 1) << "nothing was deleted";
}

TEST_F(AlberoRaccolteTest, TheMenuBarCommandsFollowTheSelectedItem)
{
    const int a = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    nuovaValutazione(a, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    albero->expandItem(albero->voceRaccolte());
    QTreeWidgetItem* alfa = albero->voceRaccolta(a);
    ASSERT_NE(alfa, nullptr);

    // Collects the ids of the enabled commands in the order of the list, leaving out the
    // separators. It reads the actions at each call, so it shows their state after the latest
    // change in the tree.
    const auto attivi = [&] {
        QList<int> ids;
        for (const QAction* azione : albero->comandiVoce()) {
            if (!azione->isSeparator() && azione->isEnabled())
                ids.append(azione->objectName().toInt());
        }
        return ids;
    };
    QList<int> tutti;
    // Separators are noted as 0, which also fixes their place. The list joins the commands of
    // assessments and collections, and what does not apply to the selected item is disabled
    // instead of removed.
    for (const QAction* azione : albero->comandiVoce())
        tutti.append(azione->isSeparator() ? 0 : azione->objectName().toInt());
    EXPECT_EQ(tutti, (QList<int>{134, 160, 161, 180, 0, 136, 156, 181}));

    albero->setCurrentItem(albero->voceRaccolte());
    EXPECT_EQ(attivi(), QList<int>{});
    albero->setCurrentItem(alfa);
    EXPECT_EQ(attivi(), (QList<int>{136, 156, 181})) << "closed: Visualizza greyed";
    albero->expandItem(alfa);
    // The selection has not changed since the previous check: opening the branch alone must enable
    // 134.
    EXPECT_EQ(attivi(), (QList<int>{134, 136, 156, 181}));
    albero->setCurrentItem(alfa->child(1));
    EXPECT_EQ(attivi(), (QList<int>{134, 160, 161, 180, 136}));
    albero->setCurrentItem(alfa->child(0));
    EXPECT_EQ(attivi(), QList<int>{});
    albero->clearSelection();
    EXPECT_EQ(attivi(), QList<int>{});
}

TEST_F(AlberoRaccolteTest, TheDeletionQuestionSaysWhatGoesWithTheItem)
{
    const struct
    {
        // The cases cover the singular and plural wordings. With {Raccolta, 4, 1}, for example,
        // four assessments ask for "le sue 4 valutazioni", while the one measure becomes "con 1
        // misura", without a possessive.
        int tipo;
        int valutazioni;
        int misure;
        const char* seguito; // after the label and a blank line, or nothing
    } casi[] = {
        {TipoVoce::Valutazione, 1, 0, nullptr},
        {TipoVoce::Valutazione, 1, 1,
         "Insieme alla valutazione sarà eliminata anche la sua misura di miglioramento."},
        {TipoVoce::Valutazione, 1, 3,
         "Insieme alla valutazione saranno eliminate anche le sue 3 misure di miglioramento."},
        {TipoVoce::Raccolta, 0, 0, nullptr},
        {TipoVoce::Raccolta, 1, 0, "Insieme alla raccolta sarà eliminata anche la sua valutazione."},
        {TipoVoce::Raccolta, 1, 2,
         "Insieme alla raccolta sarà eliminata anche la sua valutazione, con le sue 2 misure di "
         "miglioramento."},
        {TipoVoce::Raccolta, 4, 1,
         "Insieme alla raccolta saranno eliminate anche le sue 4 valutazioni, con 1 misura di "
         "miglioramento."},
        {TipoVoce::Raccolta, 4, 7,
         "Insieme alla raccolta saranno eliminate anche le sue 4 valutazioni, con le loro 7 misure di "
         "miglioramento."},
    };
    const QString etichetta = QStringLiteral("RaccoltaCompilata 1/2/2024-8:0 | Alfa");
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.valutazioni << " " << c.misure);
        // The first part calls the text function with counts set by hand, so that the wording is
        // tested apart from the database.
        DaEliminare con;
        con.valutazioni = c.valutazioni;
        con.misure = c.misure;
        EXPECT_EQ(TestoConfermaEliminazione(etichetta, c.tipo, con),
                  c.seguito ? etichetta + QStringLiteral("\n\n") + QString::fromUtf8(c.seguito) : etichetta);
    }

    // The counts come from the store: two assessments, one with 3 measures.
    const int r = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    const int q = nuovaValutazione(r, QStringLiteral("ValutazioneCompilata 1/2/2024-8:5"), "Infermiere");
    nuovaValutazione(r, QStringLiteral("ValutazioneCompilata 1/2/2024-8:6"), "Medico");
    // The three measures go to one assessment, the other has none. The collection's total is
    // therefore also 3, and the count per assessment has to come from its own rows.
    for (int i = 0; i < 3; ++i) {
        Misura m;
        m.idQuestionario = q;
        m.Descrizione = "Sostituire i guanti";
        int id = 0;
        ASSERT_EQ(CreaMisura(nessuno(), db(), m, &id), 0);
    }
    QTreeWidgetItem* alfa = apriRaccolta(r);
    ASSERT_NE(alfa, nullptr);
    // Annulla answers the question on the collection, which must survive for the second key press
    // to find its assessment; Si answers that one.
    MessageBoxSeam::impostaRisposte({Risposta::Annulla, Risposta::Si});
    tasto(alfa, Qt::Key_Delete);
    tasto(alfa->child(1), Qt::Key_Delete);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(
        m[0].testo.endsWith(QStringLiteral("le sue 2 valutazioni, con le loro 3 misure di miglioramento.")));
    EXPECT_TRUE(m[1].testo.endsWith(QStringLiteral("le sue 3 misure di miglioramento.")));
    // Read from the database by the id of the deleted assessment, where measures left behind would
    // still be found.
    EXPECT_EQ(ElencaMisure(nessuno(), db(), q).misure.size(), 0u) << "the measures went with it";
}

TEST_F(AlberoRaccolteTest, DeletingKeepsTheUsersPlaceInALongList)
{
    const int r = nuovaRaccolta(QStringLiteral("RaccoltaCompilata 1/2/2024-8:0"), QStringLiteral("Alfa"));
    // The number is padded to three digits, 000 to 079, so that sorting by name agrees with the
    // order of creation.
    for (int i = 0; i < 80; ++i)
        nuovaValutazione(r, QStringLiteral("ValutazioneCompilata %1").arg(i, 3, 10, QLatin1Char('0')),
                         "Medico");
    // A low window makes the 81 rows exceed the view, so that there is a scroll position to keep.
    albero->resize(400, 240);
    QTreeWidgetItem* alfa = apriRaccolta(r);
    ASSERT_NE(alfa, nullptr);
    ASSERT_EQ(alfa->childCount(), 81);

    // In the middle the next item takes the place, at the end the one before; each time only the
    // deleted item leaves: the others are the same items, and the view is where it was.
    for (const int posizione : {50, 79}) {
        SCOPED_TRACE(posizione);
        // Fetched before the deletion. The first round leaves 80 children, 0 to 79, so in the
        // second round 79 is the last one and its neighbour is 78; at 50 the neighbour is 51.
        QTreeWidgetItem* prossima = alfa->child(posizione == 79 ? posizione - 1 : posizione + 1);
        // The pointer is kept to compare identity: reading the whole branch again would put a
        // different item with the same label here.
        QTreeWidgetItem* prima = alfa->child(1);
        albero->setCurrentItem(alfa->child(posizione));
        albero->scrollToItem(alfa->child(posizione));
        const int scorrimento = albero->verticalScrollBar()->value();
        // At position 0 a view that jumped back to the top would go unnoticed.
        ASSERT_GT(scorrimento, 0);
        MessageBoxSeam::impostaRisposte({Risposta::Si});
        tasto(alfa->child(posizione), Qt::Key_Delete);
        EXPECT_EQ(albero->currentItem(), prossima);
        EXPECT_TRUE(prossima->isSelected());
        EXPECT_TRUE(albero->viewport()->rect().contains(albero->visualItemRect(prossima)));
        EXPECT_EQ(alfa->child(1), prima);
        // A difference of 1 is allowed because with one row fewer the scroll range shrinks, which
        // moves the view when it is at the end of the list.
        EXPECT_NEAR(albero->verticalScrollBar()->value(), scorrimento, 1);
    }
    // 81 rows less the two deleted ones; the database has one fewer than the tree, since "Nuova
    // Valutazione" is not stored.
    EXPECT_EQ(alfa->childCount(), 79);
    EXPECT_EQ(ElencaQuestionari(nessuno(), db(), r).voci.size(), 78);
}
