// The new agent dialog: what it stores for each choice, and when it refuses.
#include "DialogoNuovo.h"
#include "HelpViewer.h"
#include "IdAgenti.h"
#include "MessageBox.h"
#include "Modali.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::AlProssimoModale;
using test::ControlloId;
using namespace Qt::StringLiterals;

// Every test follows one pattern: a handler is queued with AlProssimoModale, then
// DialogoNuovoAgente is called, and the handler drives the dialog while that call is still
// running. The handler has to be queued first, since the call returns only once the dialog is
// done. The test then checks the returned type number, the rows added to AGENTIBIOLOGICI, and what
// the message box and help seams recorded. The fixture gives each test its own database folder and
// notes the highest _id beforehand, so the agents already there don't count.
class DialogoNuovoAgenteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test goes on to report misleading
        // results about a database that isn't there.
        ASSERT_TRUE(QFile::exists(cartella.databasePath())) << "generated database missing";
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
        test::DbDiretto d(db());
        agentiPrima = d.intero("SELECT count(*) FROM AGENTIBIOLOGICI");
        ultimoPrima = d.intero("SELECT max(_id) FROM AGENTIBIOLOGICI");
    }
    void TearDown() override
    {
        // The seams are switched through static functions and so aren't tied to this fixture's
        // lifetime; each activation in SetUp needs its counterpart here.
        MessageBoxSeam::disattiva();
        GuidaSeam::disattiva();
    }

    QString db() const { return cartella.databasePath(); }

    // The rows added since the test began: Nome, Tipo, Danno, Note.
    QList<QVariantList> aggiunti()
    {
        test::DbDiretto d(db());
        // Ordering by _id puts the newest agent last, which is why callers read last() after each
        // insert. Columns are then read by position: 0 is Nome, 1 Tipo, 2 Danno, 3 Note.
        return d.righe("SELECT Nome, Tipo, Danno, Note FROM AGENTIBIOLOGICI WHERE _id>" +
                       QByteArray::number(ultimoPrima) + " ORDER BY _id");
    }

    static void ok(DialogoNuovo* n)
    {
        QTest::mouseClick(ControlloId<QPushButton>(n, idagenti::Ok), Qt::LeftButton);
    }

    test::ProgramFolder cartella;
    qint64 agentiPrima = 0;
    // Highest _id before the test. If it were 200, aggiunti() would return only rows from 201 up.
    qint64 ultimoPrima = 0;
};

TEST_F(DialogoNuovoAgenteTest, ShowsItsTextsEntriesAndTooltipsAndStartsEmpty)
{
    struct Controllo
    {
        int id;
        QString testo; // empty: not a button or check box
        QString tooltip;
    };
    const QString nota = u"Selezionare per assegnare la nota all'Agente biologico"_s;
    // An empty tooltip is an expectation too: the help button must have none.
    const QList<Controllo> controlli{
        {idagenti::Nome, {}, u"Digitare il nome da assegnare al nuovo Agente biologico"_s},
        {idagenti::Tipo, {}, u"Selezionare dalla lista il tipo di Agente biologico"_s},
        {idagenti::Classificazione,
         {},
         u"Selezionare dalla lista il valore del Danno da assegnare all'Agente biologico"_s},
        {idagenti::NotaA, u"A - possibili effetti allergici"_s, nota},
        {idagenti::NotaD,
         u"D - l'elenco dei lavoratori che hanno operato con questo agente dove essere conservato per almeno "
         u"10 "
         u"anni dalla cessazione dell'ultima attivita' comportante rischio di esposizione"_s,
         nota},
        {idagenti::NotaT, u"T - produzione di tossine"_s, nota},
        {idagenti::NotaV, u"V - vaccino efficace disponibile"_s, nota},
        {idagenti::NotaAsterischi,
         u"(**) - puo' comportare un rischio di infezione limitato perche' normalmente non è veicolato dall'aria"_s,
         nota},
        {idagenti::Ok, u"OK"_s, u"Cliccare per creare il nuovo Agente Biologico"_s},
        {idagenti::Guida, u"?"_s, {}},
        {idagenti::Annulla, u"Annulla"_s,
         u"Cliccare per chiudere la finestra senza creare il nuovo Agente Biologico"_s},
    };
    // The lambda captures the test's locals by reference. That works because it runs inside the
    // DialogoNuovoAgente call below, while they still exist.
    AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
        QStringList etichette;
        for (const QLabel* l : n->findChildren<QLabel*>())
            etichette.append(l->text());
        for (const QString& t :
             {u"Nome dell'Agente:"_s, u"Tipo di Agente biologico:"_s, u"Classificazione:"_s})
            EXPECT_TRUE(etichette.contains(t)) << t.toStdString();
        QStringList gruppi;
        for (const QGroupBox* g : n->findChildren<QGroupBox*>())
            gruppi.append(g->title());
        // Comparing the whole list also fails on an extra group box, whereas the label check above
        // tolerates further labels.
        EXPECT_EQ(gruppi, QStringList{u"Note"_s});
        for (const Controllo& c : controlli) {
            SCOPED_TRACE(c.id);
            auto* controllo = ControlloId<QWidget>(n, c.id);
            ASSERT_NE(controllo, nullptr);
            EXPECT_EQ(controllo->toolTip(), c.tooltip);
            // QAbstractButton is the common base of push buttons and check boxes, so one cast
            // covers the text of both; the inner casts add what applies to each kind.
            if (auto* pulsante = qobject_cast<QAbstractButton*>(controllo)) {
                EXPECT_EQ(pulsante->text(), c.testo);
                if (auto* casella = qobject_cast<QCheckBox*>(pulsante)) {
                    EXPECT_FALSE(casella->isChecked());
                }
                if (auto* p = qobject_cast<QPushButton*>(pulsante)) {
                    // Qt makes push buttons inside a QDialog auto-default unless told otherwise,
                    // so this holds only if the dialog turns it off on each button.
                    EXPECT_FALSE(p->isDefault() || p->autoDefault()) << "Enter must press nothing";
                }
            } else {
                EXPECT_TRUE(c.testo.isEmpty());
            }
        }
        const auto voci = [](const QComboBox* lista) {
            QStringList v;
            for (int i = 0; i < lista->count(); ++i)
                v.append(lista->itemText(i));
            return v;
        };
        auto* tipo = ControlloId<QComboBox>(n, idagenti::Tipo);
        auto* classe = ControlloId<QComboBox>(n, idagenti::Classificazione);
        ASSERT_TRUE(tipo && classe);
        // The order matters as much as the words, because the stored number follows the list
        // position: batteri at 0 is stored as 1, funghi at 3 as 4.
        EXPECT_EQ(voci(tipo), (QStringList{u"batteri"_s, u"virus"_s, u"parassiti"_s, u"funghi"_s}));
        EXPECT_EQ(voci(classe), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        EXPECT_FALSE(tipo->isEditable() || classe->isEditable());
        EXPECT_EQ(tipo->currentIndex(), 0);
        EXPECT_EQ(classe->currentIndex(), 0);
        EXPECT_TRUE(ControlloId<QLineEdit>(n, idagenti::Nome)->text().isEmpty());
        EXPECT_EQ(n->nota(), u"PROP"_s);
    });
    // The handler only looks and never presses OK, so the result must be 0, the value for no agent
    // created.
    EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), 0);
}

TEST_F(DialogoNuovoAgenteTest, StoresTheChoicesAndReturnsTheType)
{
    // List positions count from 0 and expected values from 1: tipo 2 with classe 2 must give Tipo
    // 3 and Danno 3.
    struct Caso
    {
        const char* nome;
        int tipo;        // list position
        int classe;      // list position
        QList<int> note; // boxes ticked
        int tipoAtteso;
        int dannoAtteso;
        const char* notaAttesa;
    };
    // The third case ticks the boxes in the order (**), T, A, V, D yet expects
    // "PROP,A,D,T,V,(**)": the note has a fixed order, whatever the order of the clicks.
    const QList<Caso> casi{
        {"abc", 0, 0, {}, 1, 1, "PROP"},
        {"Parassita di prova", 2, 2, {idagenti::NotaD, idagenti::NotaV}, 3, 3, "PROP,D,V"},
        {"Tutte le note",
         1,
         3,
         {idagenti::NotaAsterischi, idagenti::NotaT, idagenti::NotaA, idagenti::NotaV, idagenti::NotaD},
         2,
         4,
         "PROP,A,D,T,V,(**)"},
        {"  ", 3, 1, {}, 4, 2, "PROP"},                   // blanks are a name too
        {"abc", 0, 0, {idagenti::NotaT}, 1, 1, "PROP,T"}, // the same name again is a second agent
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A handler serves one dialog, so each case queues its own.
        AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
            EXPECT_EQ(n->windowTitle(), QStringLiteral("Nuovo agente biologico"));
            auto* tipo = ControlloId<QComboBox>(n, idagenti::Tipo);
            auto* classe = ControlloId<QComboBox>(n, idagenti::Classificazione);
            ASSERT_TRUE(tipo && classe);
            // Checked in every case, so choices made in an earlier dialog must not carry over into
            // the next one.
            EXPECT_EQ(tipo->currentText(), QStringLiteral("batteri"));
            EXPECT_EQ(classe->currentText(), QStringLiteral("1"));
            QTest::keyClicks(ControlloId<QLineEdit>(n, idagenti::Nome), QString::fromUtf8(caso.nome));
            tipo->setCurrentIndex(caso.tipo);
            classe->setCurrentIndex(caso.classe);
            // A click toggles the box, so an id listed twice in a case would end up unticked.
            for (const int id : caso.note)
                QTest::mouseClick(ControlloId<QCheckBox>(n, id), Qt::LeftButton);
            ok(n);
            EXPECT_FALSE(n->isVisible());
        });
        EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), caso.tipoAtteso);
        const QList<QVariantList> righe = aggiunti();
        // Stops before last() is called on an empty list.
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_EQ(righe.last()[0].toByteArray(), QByteArray(caso.nome));
        EXPECT_EQ(righe.last()[1].toInt(), caso.tipoAtteso);
        EXPECT_EQ(righe.last()[2].toInt(), caso.dannoAtteso);
        EXPECT_EQ(righe.last()[3].toByteArray(), QByteArray(caso.notaAttesa));
    }
    // Five cases must give five rows, which shows that the repeated name "abc" neither replaced
    // nor blocked anything.
    EXPECT_EQ(aggiunti().size(), casi.size());
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(DialogoNuovoAgenteTest, AnEmptyNameIsRefusedAndTheDialogKeepsTheChoices)
{
    AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
        // Choices other than the defaults, so that a dialog reset by the refusal would be noticed.
        ControlloId<QComboBox>(n, idagenti::Tipo)->setCurrentIndex(1);
        QTest::mouseClick(ControlloId<QCheckBox>(n, idagenti::NotaV), Qt::LeftButton);
        ok(n);
        EXPECT_TRUE(n->isVisible());
        // Fatal, because the lines below index the first message.
        ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].testo,
                  QStringLiteral("Digitare il nome dell'Agente biologico"));
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("Attenzione"));
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].icona, Icona::Errore);
        EXPECT_EQ(ControlloId<QComboBox>(n, idagenti::Tipo)->currentIndex(), 1);
        EXPECT_TRUE(ControlloId<QCheckBox>(n, idagenti::NotaV)->isChecked());
        QTest::keyClicks(ControlloId<QLineEdit>(n, idagenti::Nome), QStringLiteral("Virus di prova"));
        // The same dialog is confirmed again, now with a name, using the type and note chosen
        // before the refusal.
        ok(n);
    });
    EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), 2);
    // Exactly one row: the refused attempt must not have stored anything.
    ASSERT_EQ(aggiunti().size(), 1);
    EXPECT_EQ(aggiunti()[0][3].toByteArray(), QByteArray("PROP,V"));
}

TEST_F(DialogoNuovoAgenteTest, TheNameTakesAtMost127Characters)
{
    AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
        // One character over the limit, so the last keystroke must be dropped and the first 127
        // kept.
        QTest::keyClicks(ControlloId<QLineEdit>(n, idagenti::Nome), QString(128, QLatin1Char('x')));
        EXPECT_EQ(ControlloId<QLineEdit>(n, idagenti::Nome)->text().size(), 127);
        ok(n);
    });
    EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), 1);
    ASSERT_EQ(aggiunti().size(), 1);
    EXPECT_EQ(aggiunti()[0][0].toByteArray(), QByteArray(127, 'x'));
}

TEST_F(DialogoNuovoAgenteTest, EnterDoesNothingEscapeAndAnnullaStoreNothing)
{
    // One pass closes with Escape, the other with Annulla; both must return 0.
    for (const bool esc : {true, false}) {
        AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
            auto* nome = ControlloId<QLineEdit>(n, idagenti::Nome);
            QTest::keyClicks(nome, QStringLiteral("Mai creato"));
            QTest::keyClick(nome, Qt::Key_Return);
            // Enter is sent straight to the OK button as well, since a focused auto-default button
            // would take it as a click.
            QTest::keyClick(ControlloId<QPushButton>(n, idagenti::Ok), Qt::Key_Enter);
            EXPECT_TRUE(n->isVisible());
            QTest::mouseClick(ControlloId<QPushButton>(n, idagenti::Guida), Qt::LeftButton);
            if (esc)
                QTest::keyClick(n, Qt::Key_Escape);
            else
                QTest::mouseClick(ControlloId<QPushButton>(n, idagenti::Annulla), Qt::LeftButton);
            EXPECT_FALSE(n->isVisible());
        });
        EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), 0);
    }
    EXPECT_TRUE(aggiunti().isEmpty());
    // One help request per pass. The list builds up over both dialogs, and a third entry would
    // mean that some other key or click had asked for help.
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(),
              (QList<int>{idagenti::ArgomentoNuovoAgente, idagenti::ArgomentoNuovoAgente}));
}

TEST_F(DialogoNuovoAgenteTest, AFailedInsertKeepsTheDialogOpenWithWhatWasTyped)
{
    AlProssimoModale<DialogoNuovo>([&](DialogoNuovo* n) {
        QTest::keyClicks(ControlloId<QLineEdit>(n, idagenti::Nome), QStringLiteral("Fungo bloccato"));
        ControlloId<QComboBox>(n, idagenti::Tipo)->setCurrentIndex(3);
        {
            // Another program holds the database's write lock.
            test::DbDiretto altro(db());
            // SQLite lets no other connection write while this transaction is open, so the OK
            // click below can't insert its row.
            altro.esegui("BEGIN EXCLUSIVE");
            ok(n);
            // The lock has to be released before the second OK, which is expected to succeed.
            altro.esegui("ROLLBACK");
        }
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1) << "the store's report of the failure";
        EXPECT_EQ(ControlloId<QLineEdit>(n, idagenti::Nome)->text(), QStringLiteral("Fungo bloccato"));
        ok(n);
    });
    // Type position 3 gives 4, so the choice made before the failure was still in place for the
    // retry.
    EXPECT_EQ(DialogoNuovoAgente(nullptr, db()), 4);
    // A single row shows that the failed attempt left nothing behind and the retry inserted once.
    ASSERT_EQ(aggiunti().size(), 1);
    EXPECT_EQ(aggiunti()[0][0].toByteArray(), QByteArray("Fungo bloccato"));
}

} // namespace
} // namespace orvane
