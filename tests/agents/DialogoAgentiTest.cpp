// The agent selection dialog, driven as a user drives it, on a copy of the generated database.
#include "DialogoAgenti.h"
#include "Agenti.h"
#include "DialogoNuovo.h"
#include "ElencoVigente.h"
#include "HelpViewer.h"
#include "IdAgenti.h"
#include "ListaAgenti.h"
#include "MessageBox.h"
#include "Modali.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::AlProssimoModale;
using test::ControlloId;
using namespace Qt::StringLiterals;

// The source most of these tests open the dialog for; its label reads "Rifiuti - Sangue".
constexpr int Rifiuti = 103;

// Gives each test its own program folder and switches on the two seams that record message boxes
// and help requests. The non-static helpers read and write the database directly, beside the
// dialog, to prepare rows and check what was stored. The static ones act on an open dialog and are
// meant for the callbacks passed to AlProssimoModale.
class DialogoAgentiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When this fails SetUp ends before the seams are on; GoogleTest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(QFile::exists(cartella.databasePath())) << "generated database missing";
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
    }
    void TearDown() override
    {
        // The seams are switched through static functions, so their state would otherwise outlive
        // the fixture and reach the next test.
        MessageBoxSeam::disattiva();
        GuidaSeam::disattiva();
    }

    QString db() const { return cartella.databasePath(); }

    // Some catalogue agent of that type and damage.
    int agente(int tipo, int danno)
    {
        test::DbDiretto d(db());
        // The lowest _id is taken, so the same arguments name the same agent while the table is
        // unchanged. Agents added by the user are not excluded: tests that add some call this
        // first.
        return int(d.intero("SELECT _id FROM AGENTIBIOLOGICI WHERE Tipo=" + QByteArray::number(tipo) +
                            " AND Danno=" + QByteArray::number(danno) + " ORDER BY _id LIMIT 1"));
    }

    // Returns the integer a query yields; besides counts, the tests use it to look up an _id by
    // name.
    qint64 conta(const QByteArray& sql)
    {
        test::DbDiretto d(db());
        return d.intero(sql);
    }

    void esegui(const QByteArray& sql)
    {
        test::DbDiretto d(db());
        d.esegui(sql);
    }

    int agenteUtente(const QString& nome, int tipo)
    {
        int id = 0;
        // Success is 0 and the new id comes back through the last argument. The check is an EXPECT
        // because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(CreaNuovoAgenteBiologico({}, db(), nome, tipo, 2, QStringLiteral("PROP"), &id), 0);
        return id;
    }

    // Ticks (or unticks) the row of agent `id` as a click on its check box would.
    static QTreeWidgetItem* voce(DialogoAgenti* d, int id)
    {
        // The list holds the rows of the current tab, so an agent of another type is not found
        // until its tab is opened. Rows hidden by the search are still found.
        for (int i = 0; i < d->lista()->topLevelItemCount(); ++i) {
            if (ListaAgenti::tagDi(d->lista()->topLevelItem(i)).id == id)
                return d->lista()->topLevelItem(i);
        }
        // Null tells the tests that an agent is not listed, for instance after it was deleted.
        return nullptr;
    }

    static void spunta(DialogoAgenti* d, int id, bool si = true)
    {
        QTreeWidgetItem* v = voce(d, id);
        // A failed ASSERT leaves this helper only: the calling test is marked failed but goes on
        // without the tick.
        ASSERT_NE(v, nullptr) << "agent " << id << " not listed";
        v->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
    }

    // Opens a tab by its position from 0; the agent type it shows is one higher, so scheda(d, 1)
    // shows type 2, the viruses.
    static void scheda(DialogoAgenti* d, int indice)
    {
        auto* schede = ControlloId<QTabBar>(d, idagenti::Schede);
        ASSERT_NE(schede, nullptr);
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(indice).center());
        // Stops here if the click did not change the tab, so that a wrong tab is reported where it
        // happened.
        ASSERT_EQ(schede->currentIndex(), indice);
    }

    // Presses the button with a real mouse click at its centre. When the button opens a modal
    // dialog, the click returns only after that dialog has closed.
    static void premi(DialogoAgenti* d, int id)
    {
        auto* pulsante = ControlloId<QPushButton>(d, id);
        ASSERT_NE(pulsante, nullptr);
        QTest::mouseClick(pulsante, Qt::LeftButton);
    }

    // A right click at `punto` of the list's viewport. Returns whether a menu came up; when it
    // did and `scegli` is set, "Elimina" is chosen, otherwise the menu is dismissed.
    static bool clicDestro(DialogoAgenti* d, const QPoint& punto, bool scegli)
    {
        bool menu = false;
        // Queued before the event is sent: a menu that runs its own loop blocks sendEvent(), and
        // only a timer already waiting can act inside that loop. With no popup open the callback
        // leaves `menu` false.
        QTimer::singleShot(0, qApp, [&menu, scegli] {
            auto* aperto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!aperto)
                return;
            menu = true;
            // The menu entry carries its numeric id as object name, like the controls of the
            // dialog.
            auto* elimina = aperto->findChild<QAction*>(QString::number(idagenti::Elimina));
            EXPECT_NE(elimina, nullptr);
            if (elimina) {
                EXPECT_EQ(elimina->text(), QStringLiteral("Elimina"));
            }
            // The click lands at the centre of the entry's rectangle; closing the menu instead
            // chooses nothing.
            if (scegli && elimina)
                QTest::mouseClick(aperto, Qt::LeftButton, {}, aperto->actionGeometry(elimina).center());
            else
                aperto->close();
        });
        QWidget* vista = d->lista()->viewport();
        // The event needs the same point twice, in the viewport's coordinates and in the screen's.
        // It goes to the viewport because that is the widget the rows are drawn on and receive the
        // mouse on.
        QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, vista->mapToGlobal(punto));
        QApplication::sendEvent(vista, &evento);
        // Drain the queued timer when no menu ran its own loop.
        QCoreApplication::processEvents();
        // The timer's callback holds a reference to `menu`, so it must have run before this
        // return; the processEvents() above sees to that.
        return menu;
    }

    static QPoint suNome(DialogoAgenti* d, QTreeWidgetItem* v)
    {
        // Only the height of the row is taken from its rectangle; the horizontal position comes
        // from the column, so a name column 300 pixels wide is clicked at 200.
        const QRect cella = d->lista()->visualItemRect(v);
        // Well to the right of the check box, still inside the name column.
        return QPoint(d->lista()->columnWidth(0) * 2 / 3, cella.center().y());
    }

    // Built anew with the fixture for each test, so rows one test adds or deletes are not seen by
    // the next.
    test::ProgramFolder cartella;
};

// Checks the state in which the dialog opens: caption, source, four tabs, sorted rows, and ticks
// taken from the links of assessment 0 for this source.
TEST_F(DialogoAgentiTest, OpensOnBacteriaOfTheSourceSortedWithItsWorkingTicks)
{
    // The two agents differ in damage, so they are certainly two different rows of the bacteria
    // tab.
    const int attaccato = agente(1, 2);
    const int altraFonte = agente(1, 3);
    // Only the first link should show as a tick. The second has the right assessment, 0, but
    // source 101; the third has the right source, 103, but assessment 5.
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (0," +
           QByteArray::number(attaccato) + ",103,1), (0," + QByteArray::number(altraFonte) + ",101,1), (5," +
           QByteArray::number(altraFonte) + ",103,1)");
    // Counted from the table rather than written as a number, so the check follows the generated
    // catalogue.
    const qint64 batteri = conta("SELECT count(*) FROM AGENTIBIOLOGICI WHERE Tipo=1");

    // The callback is registered before the dialog is opened at the end of the test, since that
    // call blocks until the dialog closes. It may capture locals by reference because both happen
    // in this scope.
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Agenti biologici"));
        EXPECT_EQ(ControlloId<QLabel>(d, idagenti::FonteRischio)->text(),
                  QStringLiteral("Fonte di rischio: Rifiuti - Sangue"));
        auto* schede = ControlloId<QTabBar>(d, idagenti::Schede);
        ASSERT_EQ(schede->count(), 4);
        const QStringList nomi{QStringLiteral("Batteri"), QStringLiteral("Virus"),
                               QStringLiteral("Parassiti"), QStringLiteral("Funghi")};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(schede->tabText(i), nomi[i]);
            EXPECT_FALSE(schede->tabIcon(i).isNull());
        }
        EXPECT_EQ(schede->currentIndex(), 0);

        ListaAgenti* lista = d->lista();
        ASSERT_EQ(lista->topLevelItemCount(), batteri);
        EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("Agente biologico"));
        EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Note"));
        QList<int> spuntati;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            if (i > 0) {
                // Each row is compared with the one before it, ignoring case; equal names are
                // allowed.
                EXPECT_LE(lista->topLevelItem(i - 1)->text(0).compare(lista->topLevelItem(i)->text(0),
                                                                      Qt::CaseInsensitive),
                          0)
                    << "row " << i;
            }
            if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
                spuntati.append(ListaAgenti::tagDi(lista->topLevelItem(i)).id);
        }
        // Comparing the whole list also proves that neither of the two other links produced a
        // tick.
        EXPECT_EQ(spuntati, QList<int>{attaccato});
        EXPECT_EQ(lista->toolTip(),
                  QStringLiteral("Selezionare o deselezionare dalla lista gli Agenti biologici desiderati"));

        premi(d, idagenti::Guida);
        // The seam records the topics asked for and keeps them, so the F1 check below expects the
        // same topic twice.
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{idagenti::ArgomentoAgenti});
        // F1 opens the same help, wherever the focus is.
        QTest::keyClick(lista, Qt::Key_F1);
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(),
                  (QList<int>{idagenti::ArgomentoAgenti, idagenti::ArgomentoAgenti}));
        // Asking for help must leave the dialog open.
        EXPECT_TRUE(d->isVisible());
        premi(d, idagenti::Annulla);
    });
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
}

TEST_F(DialogoAgentiTest, ShowsItsTextsAndTooltipsAndNamesTheSourceOfEachCode)
{
    // Ordered by code: entry i belongs to code 101 + i, so entry 2 is code 103.
    const QStringList fonti{u"Pazienti - Sangue"_s,
                            u"Strumenti - Sangue"_s,
                            u"Rifiuti - Sangue"_s,
                            u"Superfici/oggetti contaminati - Sangue"_s,
                            u"Pazienti - Altri liquidi corporei"_s,
                            u"Superfici/oggetti contaminati - Altri liquidi corporei"_s,
                            u"Pazienti - Tosse/aerosol e droplet"_s,
                            u"Superfici/oggetti contaminati - Tosse/aerosol e droplet"_s,
                            u"Impianto aeraulico - Aerosol"_s};
    // What one control must show. An empty tooltip is an expectation too: the "?" button has none.
    struct Controllo
    {
        int id;
        QString testo; // empty: not a button
        QString tooltip;
    };
    const QList<Controllo> controlli{
        {idagenti::Aggiungi, u"+"_s, u"Cliccare per aggiungere un nuovo Agente biologico"_s},
        {idagenti::Ok, u"OK"_s, u"Cliccare per confermare le selezioni effettuate"_s},
        {idagenti::Guida, u"?"_s, {}},
        {idagenti::Annulla, u"Annulla"_s,
         u"Cliccare per chiudere la finestra senza confermare le selezioni effettuate"_s},
        {idagenti::Lista, {}, u"Selezionare o deselezionare dalla lista gli Agenti biologici desiderati"_s},
        {idagenti::Schede,
         {},
         u"Selezionare la linguetta corrispondente al tipo di Agente biologico desiderato"_s},
    };
    for (int i = 0; i < fonti.size(); ++i) {
        const int codice = 101 + i;
        SCOPED_TRACE(codice);
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            EXPECT_EQ(d->fdrCode(), codice);
            EXPECT_EQ(ControlloId<QLabel>(d, idagenti::FonteRischio)->text(),
                      u"Fonte di rischio: "_s + fonti[i]);
            // Codes 102 to 109 stop after the source label; the controls, tabs and columns below
            // are checked once, with 101.
            if (i > 0)
                return;
            bool suggerimento = false;
            // The hint is searched for by its text among all the labels of the dialog.
            for (const QLabel* l : d->findChildren<QLabel*>()) {
                suggerimento = suggerimento || l->text() ==
                                                   u"L'elenco non è esaustivo. Per aggiungere un Agente "
                                                   u"biologico usare il pulsante +"_s;
            }
            EXPECT_TRUE(suggerimento);
            for (const Controllo& c : controlli) {
                SCOPED_TRACE(c.id);
                // Looked up as a plain QWidget because the table mixes buttons, the list and the
                // tab bar; the cast to a button follows only where a text is expected.
                auto* controllo = ControlloId<QWidget>(d, c.id);
                ASSERT_NE(controllo, nullptr);
                EXPECT_EQ(controllo->toolTip(), c.tooltip);
                if (!c.testo.isEmpty()) {
                    auto* pulsante = qobject_cast<QPushButton*>(controllo);
                    ASSERT_NE(pulsante, nullptr);
                    EXPECT_EQ(pulsante->text(), c.testo);
                    // A QPushButton inside a QDialog is autoDefault unless told otherwise, and
                    // Enter would then press it; both properties must be off.
                    EXPECT_FALSE(pulsante->isDefault() || pulsante->autoDefault())
                        << "Enter must press nothing";
                }
            }
            // Tabs carry their AgentType in order.
            auto* schede = ControlloId<QTabBar>(d, idagenti::Schede);
            ASSERT_EQ(schede->count(), 4);
            // The data of a tab is the agent type its rows are read with, so position 0 holds 1
            // and position 3 holds 4.
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ(schede->tabData(t).toInt(), t + 1);
            // The list's own columns: half the room each, headers that do not sort.
            ListaAgenti* lista = d->lista();
            EXPECT_EQ(lista->columnCount(), 2);
            EXPECT_FALSE(lista->isSortingEnabled());
            // An odd width cannot be halved evenly: 401 pixels give 200 and 201, hence the
            // tolerance of one.
            EXPECT_LE(std::abs(lista->columnWidth(0) - lista->columnWidth(1)), 1);
            EXPECT_GE(lista->columnWidth(0) + lista->columnWidth(1), lista->viewport()->width() - 1);
        });
        EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), codice), 0);
    }
}

// Ticks are stored tab by tab: changing tab stores the one being left, OK also stores the current
// one, and Annulla drops only the current one's.
TEST_F(DialogoAgentiTest, LeavingATabSavesItsTicksOkReturnsTheHighestDamageAnnullaReturnsZero)
{
    const int batterio = agente(1, 2);
    const int virus = agente(2, 3);
    for (const bool conferma : {true, false}) {
        SCOPED_TRACE(conferma ? "OK" : "Annulla");
        // Both rounds use the same database, so the links of the first must go before the second
        // is counted.
        esegui("DELETE FROM LINK_AB_CHECHED");
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            spunta(d, batterio);
            // Leaving the bacteria tab is what stores the first tick, before either button is
            // pressed.
            scheda(d, 1);
            EXPECT_EQ(d->tipoCorrente(), 2);
            spunta(d, virus);
            premi(d, conferma ? idagenti::Ok : idagenti::Annulla);
        });
        // The ticked agents have damage 2 and 3, so OK returns 3, the higher, although they sit on
        // different tabs. Annulla returns 0 whatever has been stored.
        EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), conferma ? 3 : 0);
        // Expected in both rounds: Annulla does not take back a tab that was already left.
        EXPECT_EQ(
            conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND fdr=103 AND Tipo=1 AND "
                  "idAgente=" +
                  QByteArray::number(batterio)),
            1);
        // The virus was ticked on the tab still open, so its link exists only after OK.
        EXPECT_EQ(
            conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND fdr=103 AND Tipo=2 AND "
                  "idAgente=" +
                  QByteArray::number(virus)),
            conferma ? 1 : 0);
        // The total shows that no further links were written under another source or assessment.
        EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED"), conferma ? 2 : 1);
    }
}

TEST_F(DialogoAgentiTest, OkWithoutAgentsReturnsZeroAndUntickingRemovesTheLinks)
{
    const int batterio = agente(1, 3);
    // The same agent is attached to two sources, so that removing it from 103 can be told apart
    // from removing it everywhere.
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (0," +
           QByteArray::number(batterio) + ",103,1), (0," + QByteArray::number(batterio) + ",104,1)");
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        spunta(d, batterio, false);
        premi(d, idagenti::Ok);
    });
    // The 0 here comes from OK with nothing ticked, so a caller cannot tell it from a cancelled
    // dialog by the value alone.
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE fdr=103"), 0);
    // Saving replaces the links of the dialog's own source; the one for 104 must survive.
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE fdr=104"), 1);
}

TEST_F(DialogoAgentiTest, EnterConfirmsNothingEscapeAndTheCloseBoxReturnZero)
{
    const int batterio = agente(1, 2);
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Escape" : "close box");
        esegui("DELETE FROM LINK_AB_CHECHED");
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            // With an agent of damage 2 ticked, a wrongly accepted Enter would make the dialog
            // return 2 instead of 0.
            spunta(d, batterio);
            // Enter is tried on the list and on both buttons, since a focused button is where a
            // dialog would normally react to it.
            for (QWidget* fuoco : {static_cast<QWidget*>(d->lista()),
                                   static_cast<QWidget*>(ControlloId<QPushButton>(d, idagenti::Ok)),
                                   static_cast<QWidget*>(ControlloId<QPushButton>(d, idagenti::Annulla))}) {
                ASSERT_NE(fuoco, nullptr);
                fuoco->setFocus();
                // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter),
                // so both are sent.
                QTest::keyClick(fuoco, Qt::Key_Return);
                QTest::keyClick(fuoco, Qt::Key_Enter);
                EXPECT_TRUE(d->isVisible());
            }
            if (esc)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
            // Checked inside the callback, so that it is the key or the close box that closed the
            // dialog.
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
        // The current tab was never left: its tick is dropped.
        EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED"), 0);
    }
}

// Goes through every outcome of the context menu: no menu at all, deletion declined, deletion
// confirmed, deletion refused because the agent is in use, and deletion of an agent ticked but not
// saved.
TEST_F(DialogoAgentiTest, RightClickDeletesOnlyAgentsTheUserAdded)
{
    const int catalogo = agente(1, 2);
    const int libero = agenteUtente(QStringLiteral("Agente di prova libero"), 1);
    const int usato = agenteUtente(QStringLiteral("Agente di prova usato"), 1);
    const int spuntato = agenteUtente(QStringLiteral("Agente di prova spuntato"), 1);
    // The link belongs to assessment 7, not to the working assessment 0, and to source 101, not to
    // the 103 shown: a reference from any other place must still block the deletion.
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (7," +
           QByteArray::number(usato) + ",101,1)");
    // No, Yes, Yes (refused: its message takes Ok), Yes.
    MessageBoxSeam::impostaRisposte({Risposta::No, Risposta::Si, Risposta::Si, Risposta::Ok, Risposta::Si});

    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        // A catalogue agent has no menu.
        EXPECT_FALSE(clicDestro(d, suNome(d, voce(d, catalogo)), false));
        // Nor has the check box of one of the user's, nor empty space.
        QTreeWidgetItem* v = voce(d, libero);
        ASSERT_NE(v, nullptr);
        const QRect cella = d->lista()->visualItemRect(v);
        // Aims at the check box: half a row height plus 3 pixels from the left edge of the row.
        EXPECT_FALSE(clicDestro(d, QPoint(cella.left() + cella.height() / 2 + 3, cella.center().y()), false))
            << "a click on the check box";
        // Ten pixels past the end of the name column, hence inside the notes.
        EXPECT_FALSE(clicDestro(d, QPoint(d->lista()->columnWidth(0) + 10, cella.center().y()), false))
            << "a click on the note column";

        // No: kept. Yes: gone.
        EXPECT_TRUE(clicDestro(d, suNome(d, v), true));
        // The first answer is No, so the row must still be there.
        EXPECT_NE(voce(d, libero), nullptr);
        // The row is looked up again rather than reusing `v`, so the test does not depend on the
        // item outliving the first menu.
        EXPECT_TRUE(clicDestro(d, suNome(d, voce(d, libero)), true));
        EXPECT_EQ(voce(d, libero), nullptr);

        // Referenced by a saved assessment: refused, row kept.
        EXPECT_TRUE(clicDestro(d, suNome(d, voce(d, usato)), true));
        // The user confirmed, yet the row stays: the reference is found after the question has
        // been answered.
        EXPECT_NE(voce(d, usato), nullptr);

        // Ticked here but not yet saved: it may go, tick and all.
        spunta(d, spuntato);
        // This tick exists only in the list; no link has been stored for it, so nothing stands in
        // the way of the deletion.
        EXPECT_TRUE(clicDestro(d, suNome(d, voce(d, spuntato)), true));
        EXPECT_EQ(voce(d, spuntato), nullptr);
        premi(d, idagenti::Ok);
    });
    // OK returns 0 because the one ticked agent was deleted; its tick must not count towards the
    // highest damage.
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);

    const QList<MessageBoxSeam::Mostrato> mostrati = MessageBoxSeam::mostrati();
    // Five boxes: two questions for the first agent, question and refusal for the second, one
    // question for the third. The clicks that brought up no menu added none. The ASSERT protects
    // the indexing below.
    ASSERT_EQ(mostrati.size(), 5);
    // The agent's name is the text of the box and the question is its title.
    EXPECT_EQ(mostrati[0].testo, QStringLiteral("Agente di prova libero"));
    EXPECT_EQ(mostrati[0].titolo, QStringLiteral("Confermi la cancellazione?"));
    EXPECT_EQ(mostrati[0].pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(mostrati[0].icona, Icona::Nessuna);
    // Boxes 2 and 3 belong together: the question about the agent in use, then the refusal.
    EXPECT_EQ(mostrati[2].testo, QStringLiteral("Agente di prova usato"));
    EXPECT_EQ(mostrati[3].titolo, QStringLiteral("Attenzione"));
    EXPECT_EQ(
        mostrati[3].testo,
        QStringLiteral(
            "Impossibile cancellare l'agente biologico, perchè è referenziato in una o più Valutazioni"));
    EXPECT_EQ(mostrati[4].testo, QStringLiteral("Agente di prova spuntato"));

    // The rows must be gone from the table too, not just from the list.
    EXPECT_EQ(conta("SELECT count(*) FROM AGENTIBIOLOGICI WHERE _id IN (" + QByteArray::number(libero) + "," +
                    QByteArray::number(spuntato) + ")"),
              0);
    // The catalogue agent, whose row offered no menu, and the refused one are both still stored.
    EXPECT_EQ(conta("SELECT count(*) FROM AGENTIBIOLOGICI WHERE _id IN (" + QByteArray::number(catalogo) +
                    "," + QByteArray::number(usato) + ")"),
              2);
}

// Adding an agent stores the current tab first. Once the new agent is created the dialog moves to
// its tab; if the second dialog is cancelled, the tab and its ticks stay as they were.
TEST_F(DialogoAgentiTest, PlusSavesTheTabAndShowsTheNewAgentOnItsTab)
{
    const int batterio = agente(1, 2);
    struct Caso
    {
        const char* nome;
        bool crea;
    };
    // Only one round creates the agent, and the database is shared by both, so its name stays
    // unique for the search below.
    for (const Caso caso : {Caso{"created", true}, Caso{"cancelled", false}}) {
        SCOPED_TRACE(caso.nome);
        esegui("DELETE FROM LINK_AB_CHECHED");
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            spunta(d, batterio);
            // Registered while the first dialog is open and just before "+" is pressed, so the
            // next modal dialog is the one for the new agent. Pressing "+" then blocks until that
            // dialog is closed.
            AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
                if (!caso.crea) {
                    QTest::mouseClick(ControlloId<QPushButton>(n, idagenti::Annulla), Qt::LeftButton);
                    return;
                }
                QTest::keyClicks(ControlloId<QLineEdit>(n, idagenti::Nome), QStringLiteral("Fungo di prova"));
                // Entry 3 of the type box is type 4, the fungi; the dialog below is expected to
                // move there from the bacteria tab.
                ControlloId<QComboBox>(n, idagenti::Tipo)->setCurrentIndex(3);
                QTest::mouseClick(ControlloId<QPushButton>(n, idagenti::Ok), Qt::LeftButton);
            });
            premi(d, idagenti::Aggiungi);
            // The tick was saved before the new-agent dialog opened.
            EXPECT_EQ(
                conta(
                    "SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND fdr=103 AND idAgente=" +
                    QByteArray::number(batterio)),
                1);
            // Tooltips are the agent dialog's again.
            EXPECT_EQ(ControlloId<QPushButton>(d, idagenti::Aggiungi)->toolTip(),
                      QStringLiteral("Cliccare per aggiungere un nuovo Agente biologico"));
            if (caso.crea) {
                EXPECT_EQ(d->tipoCorrente(), 4);
                const QList<QTreeWidgetItem*> nuovi =
                    d->lista()->findItems(QStringLiteral("Fungo di prova"), Qt::MatchExactly, 0);
                ASSERT_EQ(nuovi.size(), 1);
                // Creating an agent does not attach it to the source: the user still has to tick
                // it.
                EXPECT_EQ(nuovi[0]->checkState(0), Qt::Unchecked);
                // This flag sets it apart from the catalogue agents.
                EXPECT_TRUE(ListaAgenti::tagDi(nuovi[0]).creatoDaUtente);
            } else {
                EXPECT_EQ(d->tipoCorrente(), 1);
                // Cancelling brings the user back to the bacteria tab with the tick still in
                // place.
                EXPECT_EQ(voce(d, batterio)->checkState(0), Qt::Checked);
            }
            premi(d, idagenti::Annulla);
        });
        // Annulla returns 0 in both rounds, even though "+" has already stored the bacterium's
        // link.
        EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
    }
}

// Searching hides rows without removing them, so a tick that is out of sight is still stored and
// still counts towards the result.
TEST_F(DialogoAgentiTest, SearchFiltersByNameAndHiddenTicksAreStillSaved)
{
    const int batterio = agente(1, 3);
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        spunta(d, batterio);
        const QString nome = voce(d, batterio)->text(0);
        // The search field is found by a name of its own, not by a numeric id like the other
        // controls.
        auto* ricerca = d->findChild<QLineEdit*>(QStringLiteral("RicercaAgente"));
        ASSERT_NE(ricerca, nullptr);
        // Typed in capitals and compared below in lower case, so the match has to ignore case.
        QTest::keyClicks(ricerca, QStringLiteral("STAPH"));
        int visibili = 0;
        for (int i = 0; i < d->lista()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* v = d->lista()->topLevelItem(i);
            const bool corrisponde = v->text(0).contains(QStringLiteral("staph"), Qt::CaseInsensitive);
            // Checks both directions: matching rows are visible and all others are hidden.
            EXPECT_EQ(!v->isHidden(), corrisponde) << v->text(0).toStdString();
            visibili += corrisponde;
        }
        // Without a match the loop above would also pass on a list with every row hidden.
        EXPECT_GT(visibili, 0);
        // The ticked agent must not match the search, or the check that it is hidden would mean
        // nothing.
        ASSERT_FALSE(nome.contains(QStringLiteral("staph"), Qt::CaseInsensitive));
        EXPECT_TRUE(voce(d, batterio)->isHidden());
        // Enter in the search field confirms nothing either.
        QTest::keyClick(ricerca, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // Another tab is filtered by the same text.
        scheda(d, 1);
        for (int i = 0; i < d->lista()->topLevelItemCount(); ++i)
            EXPECT_TRUE(d->lista()->topLevelItem(i)->isHidden()) << "no virus is called staph";
        // The bacteria tab was left while the ticked row was hidden; coming back to it must find
        // the tick again.
        scheda(d, 0);
        ricerca->clear();
        EXPECT_FALSE(voce(d, batterio)->isHidden());
        EXPECT_EQ(voce(d, batterio)->checkState(0), Qt::Checked);
        premi(d, idagenti::Ok);
    });
    // The agent hidden during the search has damage 3, so OK returns 3.
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 3);
}

// Space acts on the current row, so when the search hides that row the current row has to move to
// a visible one, or to none.
TEST_F(DialogoAgentiTest, SpaceInASearchedListTicksARowOnShowNeverAHiddenOne)
{
    const int batterio = agente(1, 3);
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        ListaAgenti* lista = d->lista();
        ASSERT_FALSE(voce(d, batterio)->text(0).contains(u"staph"_s, Qt::CaseInsensitive));
        // Made current and ticked from the keyboard first, so that the row the search is about to
        // hide is the one Space would act on.
        lista->setCurrentItem(voce(d, batterio));
        QTest::keyClick(lista, Qt::Key_Space);
        ASSERT_EQ(voce(d, batterio)->checkState(0), Qt::Checked);

        auto* ricerca = d->findChild<QLineEdit*>(QStringLiteral("RicercaAgente"));
        ASSERT_NE(ricerca, nullptr);
        QTest::keyClicks(ricerca, u"staph"_s);
        ASSERT_TRUE(voce(d, batterio)->isHidden());
        QTreeWidgetItem* corrente = lista->currentItem();
        ASSERT_NE(corrente, nullptr);
        // The search has moved the current row to one the user can see.
        EXPECT_FALSE(corrente->isHidden());
        QTest::keyClick(lista, Qt::Key_Space);
        // Had Space reached the hidden row, it would have unticked it.
        EXPECT_EQ(voce(d, batterio)->checkState(0), Qt::Checked) << "untouched out of sight";
        EXPECT_EQ(corrente->checkState(0), Qt::Checked) << corrente->text(0).toStdString();

        // With nothing on show there is no current row, and Space changes nothing.
        ricerca->clear();
        QTest::keyClicks(ricerca, u"nessun agente ha questo nome"_s);
        // No agent has this name, so there is no visible row left to be current.
        EXPECT_EQ(lista->currentItem(), nullptr);
        QTest::keyClick(lista, Qt::Key_Space);
        ricerca->clear();
        // Two ticks: the first bacterium and the visible row ticked during the search. A Space
        // that reached any row in the empty list would have changed the number.
        EXPECT_EQ(lista->idSpuntati().size(), 2);
        premi(d, idagenti::Annulla);
    });
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
}

// The counts on the tabs cover the tabs that are not open as well, and must agree with the rows
// seen once they are opened.
TEST_F(DialogoAgentiTest, WhileSearchingEachTabSaysHowManyOfItsAgentsMatch)
{
    // The list in force must be added before the dialog opens, since the coronaviruses looked for
    // below belong to it.
    ASSERT_EQ(AggiungiElencoVigente({}, db()), 0);
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        auto* schede = ControlloId<QTabBar>(d, idagenti::Schede);
        auto* ricerca = d->findChild<QLineEdit*>(QStringLiteral("RicercaAgente"));
        ASSERT_NE(schede, nullptr);
        ASSERT_NE(ricerca, nullptr);
        const auto testi = [schede] {
            QStringList t;
            for (int i = 0; i < schede->count(); ++i)
                t << schede->tabText(i);
            return t;
        };
        // Counts the rows the search leaves on show in the current tab; each comparison adds 0 or
        // 1.
        const auto visibili = [d] {
            int n = 0;
            for (int i = 0; i < d->lista()->topLevelItemCount(); ++i)
                n += !d->lista()->topLevelItem(i)->isHidden();
            return n;
        };
        const QStringList senzaRicerca{u"Batteri"_s, u"Virus"_s, u"Parassiti"_s, u"Funghi"_s};
        EXPECT_EQ(testi(), senzaRicerca);

        // Typed on the bacteria tab, a virus's name finds nothing there, and the virus tab says so.
        ricerca->setFocus();
        QTest::keyClicks(ricerca, u"coronavirus"_s);
        EXPECT_EQ(visibili(), 0);
        EXPECT_EQ(schede->tabText(0), u"Batteri (0)"_s);
        EXPECT_EQ(schede->tabText(2), u"Parassiti (0)"_s);
        const QString virus = schede->tabText(1);
        ASSERT_TRUE(virus.startsWith(u"Virus ("_s)) << virus.toStdString();
        // "Virus (" is seven characters long: from "Virus (12)" mid(7) leaves "12)" and chopped(1)
        // leaves "12".
        const int annunciati = virus.mid(7).chopped(1).toInt();
        EXPECT_GE(annunciati, 3) << "SARS-CoV, SARS-CoV-2 and MERS-CoV at least";

        scheda(d, 1);
        // The number announced while the tab was closed must equal the rows on show after it is
        // opened.
        EXPECT_EQ(visibili(), annunciati);
        EXPECT_EQ(schede->tabText(1), virus);
        // The id is looked up by name because it was assigned when the list in force was added.
        EXPECT_FALSE(voce(d, int(conta("SELECT _id FROM AGENTIBIOLOGICI WHERE Nome='Sindrome respiratoria "
                                       "acuta grave da coronavirus 2 (SARS-CoV-2)'")))
                         ->isHidden());

        // Emptying the field gives the tabs back their names; blanks alone are no search.
        ricerca->setFocus();
        // The field is emptied with the keyboard, as a user would, rather than with clear().
        QTest::keyClick(ricerca, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ricerca, Qt::Key_Backspace);
        EXPECT_EQ(testi(), senzaRicerca);
        QTest::keyClicks(ricerca, u"  "_s);
        EXPECT_EQ(testi(), senzaRicerca);
        premi(d, idagenti::Annulla);
    });
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
}

// A tab that cannot be read must show no number, since a 0 would claim that none of its agents
// match.
TEST_F(DialogoAgentiTest, WhileSearchingATabWhoseAgentsCannotBeReadShowsNoCountAndReportsOnce)
{
    const QString altrove = db() + u".via"_s;
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        auto* schede = ControlloId<QTabBar>(d, idagenti::Schede);
        auto* ricerca = d->findChild<QLineEdit*>(QStringLiteral("RicercaAgente"));
        ASSERT_NE(schede, nullptr);
        ASSERT_NE(ricerca, nullptr);
        // Moved away while the dialog is open: the bacteria have already been read, the other
        // three tabs have not.
        ASSERT_TRUE(QFile::rename(db(), altrove));
        ricerca->setFocus();
        QTest::keyClicks(ricerca, u"virus"_s);
        EXPECT_TRUE(schede->tabText(0).startsWith(u"Batteri ("_s)) << "the rows on show are counted";
        EXPECT_EQ(schede->tabText(1), u"Virus"_s) << "no false 0 for rows never read";
        EXPECT_EQ(schede->tabText(3), u"Funghi"_s);
        // Typing "virus" sends five keys and three tabs cannot be read, so a report per key would
        // make fifteen boxes.
        EXPECT_EQ(MessageBoxSeam::mostrati().size(), 3) << "one report per unread tab, not per key";
        // Put back before the dialog closes, so the checks that follow find the database in its
        // place.
        ASSERT_TRUE(QFile::rename(altrove, db()));
        premi(d, idagenti::Annulla);
    });
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), Rifiuti), 0);
}

// Covers agents of the old list once the list in force has been added: they are shown only for the
// source they are attached to, with a suffix, and disappear after being unticked. It also covers
// how the search compares names.
TEST_F(DialogoAgentiTest, ListInForceShowsTheOld2008AgentsOnlyWhereAttachedAndMarked)
{
    ASSERT_EQ(AggiungiElencoVigente({}, db()), 0);
    // These ids appear again as plain numbers in the two INSERT statements below and must be
    // changed together with them.
    constexpr int Coronaviridae = 281; // 2008 only, group 2
    constexpr int EpatiteG = 292;      // 2008 only, group 3, dropped by the list in force
    const int propria = agenteUtente(QStringLiteral("Virus dell'ambulatorio"), 2);
    const int sars2 = int(conta("SELECT _id FROM AGENTIBIOLOGICI WHERE Nome='Sindrome respiratoria acuta "
                                "grave da coronavirus 2 (SARS-CoV-2)'"));
    // One old agent is attached to source 101 and the other to 102, so each dialog must show one
    // of them and leave out the other.
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) VALUES (0, 281, 101, 2)");
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) VALUES (0, 292, 102, 2)");

    const auto etichette = [](DialogoAgenti* d) {
        QStringList tutte;
        for (int i = 0; i < d->lista()->topLevelItemCount(); ++i)
            tutte << d->lista()->topLevelItem(i)->text(0);
        return tutte;
    };
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        scheda(d, 1);
        const QStringList viste = etichette(d);
        // 180 viruses in force, one added by the user and one old agent attached to this source
        // make 182.
        EXPECT_EQ(viste.size(), 180 + 1 + 1) << "the viruses in force, the user's own and the attached one";
        EXPECT_TRUE(viste.contains(QStringLiteral("Coronaviridae (elenco 2008)")));
        EXPECT_FALSE(viste.contains(QStringLiteral("Virus dell'epatite G (elenco 2008)")));
        EXPECT_TRUE(viste.contains(
            QStringLiteral("Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2)")));
        EXPECT_TRUE(viste.contains(QStringLiteral("Virus dell'ambulatorio")));
        EXPECT_EQ(voce(d, Coronaviridae)->checkState(0), Qt::Checked);
        EXPECT_NE(voce(d, propria), nullptr);

        // The search finds an agent by any part of its scientific or common name, whatever the
        // letter case, the accents or the order of the words.
        auto* ricerca = d->findChild<QLineEdit*>(QStringLiteral("RicercaAgente"));
        ASSERT_NE(ricerca, nullptr);
        // A text to search for and one agent that must be among the rows left on show.
        struct Caso
        {
            QString testo;
            QString atteso;
        };
        // In order: a common name, a scientific name in capitals, a name typed without its accent,
        // words in another order, and a curved apostrophe where the stored name has a straight
        // one.
        for (const Caso& c :
             {Caso{u"epatite c"_s, u"Hepacivirus C (virus dell'epatite C)"_s},
              Caso{u"HEPACIVIRUS"_s, u"Hepacivirus C (virus dell'epatite C)"_s},
              Caso{u"junin"_s, u"Argentinian mammarenavirus (virus Junín)"_s},
              Caso{u"2 sars-cov"_s, u"Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2)"_s},
              Caso{u"dell\u2019epatite c"_s, u"Hepacivirus C (virus dell'epatite C)"_s}}) {
            SCOPED_TRACE(c.testo.toStdString());
            // setText() replaces the whole search at once, so each case starts without the text of
            // the one before.
            ricerca->setText(c.testo);
            QStringList visibili;
            for (int i = 0; i < d->lista()->topLevelItemCount(); ++i) {
                if (!d->lista()->topLevelItem(i)->isHidden())
                    visibili << d->lista()->topLevelItem(i)->text(0);
            }
            // Other agents may match too; only the expected one is required.
            EXPECT_TRUE(visibili.contains(c.atteso)) << visibili.join(u" | ").toStdString();
        }
        ricerca->clear();
        premi(d, idagenti::Ok);
    });
    // The old agent counts with its stored group until the user updates it.
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), 101), 2);

    // The same list seen from source 102: now hepatitis G is shown and Coronaviridae is not.
    AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
        scheda(d, 1);
        EXPECT_TRUE(etichette(d).contains(QStringLiteral("Virus dell'epatite G (elenco 2008)")));
        EXPECT_FALSE(etichette(d).contains(QStringLiteral("Coronaviridae (elenco 2008)")));
        // Once unticked and saved, it is gone from the list for good.
        spunta(d, EpatiteG, false);
        // Leaving the tab stores the removal of the tick, and coming back reads the rows again.
        scheda(d, 0);
        scheda(d, 1);
        EXPECT_FALSE(etichette(d).contains(QStringLiteral("Virus dell'epatite G (elenco 2008)")));
        // SARS-CoV-2 of the list in force counts with its group 3.
        spunta(d, sars2);
        premi(d, idagenti::Ok);
    });
    // Hepatitis G has group 3 as well, but it was unticked and is no longer listed, so the 3 comes
    // from SARS-CoV-2.
    EXPECT_EQ(DialogoAgentiBiologici(nullptr, db(), 102), 3);
}

} // namespace
} // namespace orvane
