// The measures dialog and the form of one measure, driven as a user drives them on a copy of the
// generated database. With every factor value 1.0, F is 1, so P = C and R = C x D.

#include "DialogoMisure.h"
#include "DialogoMisura.h"
#include "HelpViewer.h"
#include "IdMisure.h"
#include "MessageBox.h"
#include "Misure.h"
#include "Modali.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"
#include "ValutazioneDiProva.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace orvane;
using namespace Qt::StringLiterals;
using orvane::test::AlProssimoModale;
using orvane::test::ControlloId;
using orvane::test::ProgramFolder;

namespace {

// Source 0: D4 C4, R 16 Inaccettabile. Source 2: D2 C2, R 4 Medio. Source 6: D3 C3, R 9 Alto.
AssessmentData Record()
{
    // Each row is source, damage level, contamination level, with levels written as they are
    // displayed, from 1 up.
    const int fonti[3][3] = {{0, 4, 4}, {2, 2, 2}, {6, 3, 3}};
    return test::ValutazioneDiProva()
        .identita("Ambulatorio San Rocco", "Infermiere", "")
        .fonti([&fonti](int i, int& applicata, int& danno, int& contaminazione) {
            // The three outputs are references and start at zero, so a source that is not in the
            // table stays not applied.
            applicata = danno = contaminazione = 0;
            for (const auto& f : fonti)
                if (f[0] == i) {
                    applicata = 1;
                    // Damage and contamination are stored as list positions, one below the level:
                    // row {6, 3, 3} stores 2 and 2, which the dialog shows as R 9.
                    danno = f[1] - 1;
                    contaminazione = f[2] - 1;
                }
        })
        .calcolati({1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 0.0, 0);
}

// Takes the entries in display order, so that comparing the result checks the order of a list as
// well as its texts.
QStringList Voci(const QComboBox* lista)
{
    QStringList v;
    for (int i = 0; i < lista->count(); ++i)
        v.append(lista->itemText(i));
    return v;
}

// Gives each test a database of its own with one stored assessment, whose id the measures hang on.
// The seams and the fixed clock are switched through static calls, so they outlive the fixture
// object and must be released in TearDown.
class DialogoMisureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The message seam goes on before the first store call, because a store function that
        // fails reports through a message box.
        MessageBoxSeam::attiva();
        GuidaSeam::attiva();
        // The form offers this day as the deadline before one is chosen, so a test can expect 10
        // February 2026 whatever the day it runs.
        OrologioSeam::fissa(QDateTime(QDate(2026, 2, 10), QTime(9, 0), Qt::UTC), 1);
        ASSERT_EQ(CreaNuovaRaccolta({}, db(), QStringLiteral("R"), 0, QStringLiteral("Raccolta")), 0);
        // Fills id, which crea() and stored() use from here on. An ASSERT that fails in SetUp
        // keeps the test body from running.
        ASSERT_EQ(SalvaValutazione({}, db(), record, 0, 1, &id), 0);
    }
    void TearDown() override
    {
        OrologioSeam::libera();
        GuidaSeam::disattiva();
        MessageBoxSeam::disattiva();
    }
    QString db() const { return cartella.databasePath(); }

    // Stores a measure under the fixture's assessment and returns its new id. The assessment id is
    // overwritten here, so callers can write 0 for the first two fields. The check is an EXPECT
    // because ASSERT can only be used in functions that return void.
    int crea(Misura m)
    {
        m.idQuestionario = id;
        int nuovo = 0;
        EXPECT_EQ(CreaMisura({}, db(), m, &nuovo), 0);
        return nuovo;
    }
    // Reads the database again on each call, so a test sees what was really written and not what a
    // dialog holds in memory. The tests take back() as the measure stored last.
    std::vector<Misura> stored() { return ElencaMisure({}, db(), id).misure; }

    // Texts of the top rows, and of each row's children.
    static QList<QStringList> Righe(const QTreeWidget* elenco)
    {
        // Each row starts with the heading of the group, followed by one string per measure with
        // its five columns joined by bars. Empty columns keep their bar: a measure with no person
        // and no deadline ends in "||".
        QList<QStringList> righe;
        for (int i = 0; i < elenco->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* g = elenco->topLevelItem(i);
            QStringList riga{g->text(0)};
            for (int j = 0; j < g->childCount(); ++j)
                riga.append(g->child(j)->text(0) + QLatin1Char('|') + g->child(j)->text(1) +
                            QLatin1Char('|') + g->child(j)->text(2) + QLatin1Char('|') +
                            g->child(j)->text(3) + QLatin1Char('|') + g->child(j)->text(4));
            righe.append(riga);
        }
        return righe;
    }
    // With no child given, or a negative one, the result is the heading row of the group. When a
    // child is asked for, the group itself must exist.
    static QTreeWidgetItem* Riga(QTreeWidget* elenco, int gruppo, int figlio = -1)
    {
        QTreeWidgetItem* g = elenco->topLevelItem(gruppo);
        return figlio < 0 ? g : g->child(figlio);
    }

    ProgramFolder cartella;
    // Passed to the dialogs directly, while the copy saved by SetUp gives the measures an
    // assessment to belong to.
    AssessmentData record = Record();
    int id = 0;
};

TEST_F(DialogoMisureTest, ListGroupsSourcesByRiskAndWarnsOfHighRiskWithoutMeasures)
{
    // Created in the order source 2, source 0, whole job, which is not the order expected below,
    // so the list has to sort the groups itself.
    crea({0, 0, 2, "Sanificazione", TipoMisura::Procedurale, StatoMisura::Attuata, "", ""});
    // The line break matters: the list shows only the first line and an ellipsis, while the
    // tooltip must hold both lines.
    crea({0, 0, 0, "Contenitori\nrigidi", TipoMisura::Tecnica, StatoMisura::InCorso, "Preposto",
          "2026-03-31"});
    // FdrMansione ties the measure to the whole job instead of one source. Its group comes first
    // and carries R 16, the highest of 16, 9 and 4.
    crea({0, 0, FdrMansione, "Formazione", TipoMisura::Formazione, StatoMisura::Programmata, "RSPP", ""});

    DialogoMisure dialogo(nullptr, db(), id, record);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Misure di miglioramento"));
    EXPECT_EQ(ControlloId<QLabel>(&dialogo, idmisure::Intestazione)->text(),
              QStringLiteral("Mansione: Infermiere   —   Ambulatorio: Ambulatorio San Rocco"));
    // After the whole job, the groups run by falling risk: 16, 9, 4. Source 6 appears although it
    // has no measure, and its heading says so because its class is Alto.
    const QList<QStringList> attese{
        {u"Intera mansione (R 16.00 - Inaccettabile)"_s,
         u"Formazione|Formazione e informazione|Programmata|RSPP|"_s},
        {u"Pazienti - Sangue (R 16.00 - Inaccettabile)"_s,
         u"Contenitori …|Tecnica|In corso|Preposto|31/03/2026"_s},
        {u"Pazienti - Tosse/aerosol e droplet (R 9.00 - Alto) — nessuna misura programmata"_s},
        {u"Rifiuti - Sangue (R 4.00 - Medio)"_s, u"Sanificazione|Procedurale|Attuata||"_s},
    };
    EXPECT_EQ(Righe(dialogo.elenco()), attese);
    // The whole description on every column, as text that wraps.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Riga(dialogo.elenco(), 1, 0)->toolTip(c),
                  QStringLiteral("<p style=\"white-space:pre-wrap\">Contenitori\nrigidi</p>"));

    QLabel* avviso = dialogo.avviso();
    // The dialog is never shown in this test, so isVisible() would be false in either case;
    // isHidden() tells whether the label itself was hidden.
    EXPECT_FALSE(avviso->isHidden());
    EXPECT_TRUE(avviso->text().contains(QStringLiteral("Pazienti - Tosse/aerosol e droplet (Alto)")));

    // Only a measure can be changed or deleted; tooltips come from the shared service.
    auto* modifica = ControlloId<QPushButton>(&dialogo, idmisure::Modifica);
    auto* elimina = ControlloId<QPushButton>(&dialogo, idmisure::Elimina);
    // Nothing has been selected yet, so there is no measure to act on.
    EXPECT_FALSE(modifica->isEnabled());
    // A heading row is a selection too, but it stands for a source, and the buttons must stay
    // disabled.
    dialogo.elenco()->setCurrentItem(Riga(dialogo.elenco(), 3));
    EXPECT_FALSE(modifica->isEnabled());
    EXPECT_FALSE(elimina->isEnabled());
    // The child row under the same heading is a measure, and selecting it enables both buttons.
    dialogo.elenco()->setCurrentItem(Riga(dialogo.elenco(), 3, 0));
    EXPECT_TRUE(modifica->isEnabled());
    EXPECT_TRUE(elimina->isEnabled());
    EXPECT_EQ(ControlloId<QPushButton>(&dialogo, idmisure::Nuova)->toolTip(),
              QStringLiteral("Cliccare per programmare una nuova misura di miglioramento"));

    QTest::mouseClick(ControlloId<QPushButton>(&dialogo, idmisure::Guida), Qt::LeftButton);
    // The help seam records the topic asked for, and the whole list is compared, so one click must
    // ask exactly once.
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{idmisure::ArgomentoMisure});
}

TEST_F(DialogoMisureTest, NewMeasureThroughTheFormIsStoredAndNoLongerWarnedOf)
{
    DialogoMisure dialogo(nullptr, db(), id, record);
    ASSERT_FALSE(dialogo.avviso()->isHidden());
    // Selecting a heading is enough to choose the source that the new form starts with.
    dialogo.elenco()->setCurrentItem(Riga(dialogo.elenco(), 2)); // source 6, Alto, none yet

    // The checks inside the callback count only if it runs. This flag, asserted after the click,
    // keeps the test from passing without them.
    bool visto = false;
    // The callback has to be registered before the click on Nuova, because that click does not
    // return until the modal form has been closed from inside the callback.
    AlProssimoModale<DialogoMisura>([&](DialogoMisura* modulo) {
        visto = true;
        EXPECT_EQ(modulo->windowTitle(), QStringLiteral("Nuova misura di miglioramento"));
        auto* fonte = ControlloId<QComboBox>(modulo, idmisure::Fonte);
        // The form offers the same sources in the same order as the list, but without the remark
        // about missing measures.
        EXPECT_EQ(Voci(fonte), (QStringList{u"Intera mansione (R 16.00 - Inaccettabile)"_s,
                                            u"Pazienti - Sangue (R 16.00 - Inaccettabile)"_s,
                                            u"Pazienti - Tosse/aerosol e droplet (R 9.00 - Alto)"_s,
                                            u"Rifiuti - Sangue (R 4.00 - Medio)"_s}));
        // Row 2 of the list and entry 2 of the box are both source 6, since the two share their
        // order.
        EXPECT_EQ(fonte->currentIndex(), 2) << "the source chosen in the list";
        EXPECT_EQ(Voci(ControlloId<QComboBox>(modulo, idmisure::Tipo)),
                  (QStringList{u"Tecnica"_s, u"Organizzativa"_s, u"Procedurale"_s,
                               u"Formazione e informazione"_s, u"DPI"_s, u"Sorveglianza sanitaria"_s}));
        EXPECT_EQ(Voci(ControlloId<QComboBox>(modulo, idmisure::Stato)),
                  (QStringList{u"Programmata"_s, u"In corso"_s, u"Attuata"_s}));
        auto* data = ControlloId<QDateEdit>(modulo, idmisure::Scadenza);
        EXPECT_FALSE(data->isEnabled()) << "no deadline until the box is ticked";
        EXPECT_TRUE(data->calendarPopup());
        EXPECT_EQ(data->calendarWidget()->locale().language(), QLocale::Italian) << "month names in Italian";
        // Even while disabled, the entry already holds the day of the fixed clock.
        EXPECT_EQ(data->date(), QDate(2026, 2, 10));

        // The braces are part of the text and must come back unchanged in the stored measure.
        ControlloId<QPlainTextEdit>(modulo, idmisure::Descrizione)
            ->setPlainText(u"Mascherine FFP2 {EN 149}"_s);
        ControlloId<QComboBox>(modulo, idmisure::Tipo)->setCurrentIndex(TipoMisura::Dpi);
        ControlloId<QComboBox>(modulo, idmisure::Stato)->setCurrentIndex(StatoMisura::InCorso);
        QTest::keyClicks(ControlloId<QLineEdit>(modulo, idmisure::Responsabile), u"Datore di lavoro"_s);
        // The click goes near the left edge, at half height, where the box itself is. The default
        // point is the centre of the widget, which may lie outside the part that reacts when the
        // widget is wider than its text.
        QTest::mouseClick(ControlloId<QCheckBox>(modulo, idmisure::ConScadenza), Qt::LeftButton, {},
                          QPoint(5, ControlloId<QCheckBox>(modulo, idmisure::ConScadenza)->height() / 2));
        EXPECT_TRUE(data->isEnabled());
        data->setDate(QDate(2026, 5, 31));
        QTest::mouseClick(ControlloId<QPushButton>(modulo, idmisure::Ok), Qt::LeftButton);
        // Checked inside the callback, right after the click: OK must have stored the measure and
        // closed the form by itself.
        EXPECT_FALSE(modulo->isVisible());
        EXPECT_EQ(modulo->result(), QDialog::Accepted);
    });
    QTest::mouseClick(ControlloId<QPushButton>(&dialogo, idmisure::Nuova), Qt::LeftButton);
    ASSERT_TRUE(visto);

    // Stops the test here if nothing was stored, because the lines below read element 0.
    ASSERT_EQ(stored().size(), 1u);
    // The id is taken from the stored measure, since the database assigns it; the other seven
    // fields are compared with what was entered.
    const Misura attesa{
        stored()[0].id,     id,          6, "Mascherine FFP2 {EN 149}", TipoMisura::Dpi, StatoMisura::InCorso,
        "Datore di lavoro", "2026-05-31"};
    EXPECT_EQ(stored()[0], attesa);
    // Source 0 (Inaccettabile) still has none; source 6 is no longer named.
    EXPECT_EQ(
        dialogo.avviso()->text(),
        u"Attenzione: nessuna misura di miglioramento è programmata per la fonte di rischio di classe Alto o "
        u"Inaccettabile: Pazienti - Sangue (Inaccettabile)."_s);
    // The deadline is stored as 2026-05-31 and shown with the day first. The row is still number
    // 2, as adding a measure does not change the order of the groups.
    EXPECT_EQ(Riga(dialogo.elenco(), 2)->child(0)->text(4), QStringLiteral("31/05/2026"));
    // With nothing selected the comparison uses 0, so the test reports a failure instead of
    // following a null pointer.
    EXPECT_EQ(dialogo.misuraSelezionata() ? dialogo.misuraSelezionata()->id : 0, attesa.id)
        << "the new measure is selected";
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(DialogoMisureTest, FormRefusesAMissingOrOverlongDescriptionAndKeepsWhatWasTyped)
{
    struct Caso
    {
        QString descrizione;
        QString messaggio; // empty: stored
    };
    // Covers both sides of the limit: 1024 characters are refused and 1023 accepted. The accepted
    // text is made of è, two bytes each in UTF-8, so its 2046 bytes show that characters are
    // counted and not bytes. A text of blanks, line breaks and tabs counts as missing.
    const Caso casi[] = {
        {QString(), u"Descrivere la misura di miglioramento da attuare."_s},
        {u"  \n\t "_s, u"Descrivere la misura di miglioramento da attuare."_s},
        {QString(1024, QLatin1Char('x')),
         u"La descrizione della misura contiene 1024 caratteri: ne sono ammessi al massimo 1023. Abbreviarla "
         u"prima di registrarla."_s},
        {QString(1023, QChar(0x00e8)), QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione.left(8).toStdString());
        // Starts the record of messages afresh, so that the count of one below concerns this case
        // alone.
        MessageBoxSeam::attiva();
        // The cases share one database, so the checks compare with the count before the case and
        // not with a fixed number.
        const std::size_t prima = stored().size();
        Misura nuova;
        nuova.idQuestionario = id;
        DialogoMisura modulo(nullptr, db(), record, nuova);
        // Shown without exec(), so the test keeps control and can inspect the form after the click
        // on OK.
        modulo.show();
        ControlloId<QPlainTextEdit>(&modulo, idmisure::Descrizione)->setPlainText(c.descrizione);
        QTest::mouseClick(ControlloId<QPushButton>(&modulo, idmisure::Ok), Qt::LeftButton);
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(modulo.result(), QDialog::Accepted);
            ASSERT_EQ(stored().size(), prima + 1);
            // The stored text is UTF-8 and is converted back before comparing, which proves that
            // none of the 1023 letters was cut or altered.
            EXPECT_EQ(QString::fromStdString(stored().back().Descrizione), c.descrizione);
            continue;
        }
        ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].testo, c.messaggio);
        // After a refusal the form stays open with the text as typed, and the database is
        // unchanged.
        EXPECT_TRUE(modulo.isVisible());
        EXPECT_EQ(ControlloId<QPlainTextEdit>(&modulo, idmisure::Descrizione)->toPlainText(), c.descrizione);
        EXPECT_EQ(stored().size(), prima);
    }
}

TEST_F(DialogoMisureTest, EditingKeepsWhatTheFormHasNoEntryFor)
{
    // Three values have no counterpart in the form: source 8 does not apply in this assessment, 9
    // is not one of the six kinds, and the deadline is free text instead of a date.
    const int idMisura = crea({0, 0, 8, "Filtri", 9, StatoMisura::Programmata, "Ditta", "entro l'estate"});
    DialogoMisure dialogo(nullptr, db(), id, record);
    // Source 8 does not apply: its measure is listed after the applicable sources.
    ASSERT_EQ(dialogo.elenco()->topLevelItemCount(), 5);
    // The fifth group follows the whole job and the three applicable sources, and exists only
    // because a measure refers to source 8.
    EXPECT_EQ(Riga(dialogo.elenco(), 4)->text(0),
              QStringLiteral("Impianto aeraulico - Aerosol (fonte non applicabile)"));
    dialogo.elenco()->setCurrentItem(Riga(dialogo.elenco(), 4, 0));

    bool visto = false;
    AlProssimoModale<DialogoMisura>([&](DialogoMisura* modulo) {
        visto = true;
        EXPECT_EQ(ControlloId<QComboBox>(modulo, idmisure::Fonte)->currentText(),
                  QStringLiteral("Impianto aeraulico - Aerosol (fonte non applicabile)"));
        EXPECT_EQ(ControlloId<QComboBox>(modulo, idmisure::Tipo)->currentText(),
                  QStringLiteral("Tipo non riconosciuto (9)"));
        // Text that is not a date cannot tick the box, so a separate label shows what is recorded.
        EXPECT_FALSE(ControlloId<QCheckBox>(modulo, idmisure::ConScadenza)->isChecked());
        EXPECT_TRUE(ControlloId<QLabel>(modulo, idmisure::ScadenzaRegistrata)
                        ->text()
                        .contains(u"«entro l'estate»"_s));
        QLineEdit* responsabile = ControlloId<QLineEdit>(modulo, idmisure::Responsabile);
        // Selecting first makes the typed text replace "Ditta" instead of being added to it.
        responsabile->selectAll();
        QTest::keyClicks(responsabile, u"Ufficio tecnico"_s);
        QTest::mouseClick(ControlloId<QPushButton>(modulo, idmisure::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(ControlloId<QPushButton>(&dialogo, idmisure::Modifica), Qt::LeftButton);
    ASSERT_TRUE(visto);
    ASSERT_EQ(stored().size(), 1u);
    // Only the responsible person changes. The kind 9, the source and the deadline text must
    // survive a save through a form that cannot offer them.
    EXPECT_EQ(stored()[0], (Misura{idMisura, id, 8, "Filtri", 9, StatoMisura::Programmata, "Ufficio tecnico",
                                   "entro l'estate"}));

    // Annulla stores nothing, once the user has said that the change may go.
    MessageBoxSeam::attiva();
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    AlProssimoModale<DialogoMisura>([&](DialogoMisura* modulo) {
        // The text must differ from the stored one, otherwise the form would have nothing to ask
        // about on closing.
        ControlloId<QPlainTextEdit>(modulo, idmisure::Descrizione)->setPlainText(u"cambiata"_s);
        QTest::mouseClick(ControlloId<QPushButton>(modulo, idmisure::Chiudi), Qt::LeftButton);
    });
    // Nothing is selected again here: the measure must still be the current row after the first
    // save, or this click would open no form and the count of one question below would fail.
    QTest::mouseClick(ControlloId<QPushButton>(&dialogo, idmisure::Modifica), Qt::LeftButton);
    EXPECT_EQ(stored()[0].Descrizione, "Filtri");
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
}

TEST_F(DialogoMisureTest, DeletingAsksFirst)
{
    // Source 0 is the second group, after the whole job, so this measure is row 1, child 0.
    crea({0, 0, 0, "Guanti in nitrile", TipoMisura::Dpi, StatoMisura::Attuata, "", ""});
    DialogoMisure dialogo(nullptr, db(), id, record);
    auto* elimina = ControlloId<QPushButton>(&dialogo, idmisure::Elimina);
    // Needed for the second pass, where a key press has to reach the list in an active window.
    dialogo.show();
    // With the button, then with Canc in the list; either way Enter in the question would say No.
    for (const Risposta risposta : {Risposta::No, Risposta::Si}) {
        MessageBoxSeam::attiva();
        MessageBoxSeam::impostaRisposte({risposta});
        // No comes first in the loop because it leaves the row in place, so that the second pass
        // can select it again and delete it.
        dialogo.elenco()->setCurrentItem(Riga(dialogo.elenco(), 1, 0));
        if (risposta == Risposta::No) {
            QTest::mouseClick(elimina, Qt::LeftButton);
        } else {
            // The key is sent only once the window is active and the list has the focus, as when a
            // user presses it.
            dialogo.activateWindow();
            dialogo.elenco()->setFocus();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
            QTest::keyClick(dialogo.elenco(), Qt::Key_Delete);
        }
        ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
        // The default answer is No whichever way the deletion was started, so a hasty Enter
        // deletes nothing.
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].predefinita, Risposta::No);
        EXPECT_EQ(
            MessageBoxSeam::mostrati()[0].testo,
            u"Eliminare la misura di miglioramento «Guanti in nitrile»?\nL'operazione non può essere annullata."_s);
        EXPECT_EQ(MessageBoxSeam::mostrati()[0].pulsanti, Pulsanti::SiNo);
        EXPECT_EQ(stored().size(), risposta == Risposta::No ? 1u : 0u);
    }
    // The heading remains without children, because source 0 still applies after its only measure
    // has gone.
    EXPECT_EQ(Riga(dialogo.elenco(), 1)->childCount(), 0);
    EXPECT_FALSE(dialogo.avviso()->isHidden()) << "source 0 is Inaccettabile again without a measure";
}

TEST_F(DialogoMisureTest, AProgrammeThatCannotBeReadIsNotShownAsEmpty)
{
    crea({0, 0, 0, "Guanti", TipoMisura::Dpi, StatoMisura::Attuata, "", ""});
    // The new table has the right name but only the _id column, so the database still opens and it
    // is the reading of the measures that fails.
    test::DbDiretto(db()).esegui("DROP TABLE MISURE; CREATE TABLE MISURE (_id INTEGER PRIMARY KEY)");
    DialogoMisure dialogo(nullptr, db(), id, record);
    // Not even the headings are shown: a source listed without measures would look as if none had
    // been planned.
    EXPECT_EQ(dialogo.elenco()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialogo.avviso()->text().startsWith(QStringLiteral("Impossibile leggere")));
    // No measure can be added to a programme that could not be read.
    EXPECT_FALSE(ControlloId<QPushButton>(&dialogo, idmisure::Nuova)->isEnabled());
    ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1) << "the store said why";
    EXPECT_EQ(MessageBoxSeam::mostrati()[0].titolo, QStringLiteral("ElencaMisure"));
}

TEST_F(DialogoMisureTest, TheFormWorksFromTheKeyboard)
{
    // Each case opens a new form, types into the field that has the focus at opening, then presses
    // keys; what is checked: whether the form closed, whether a measure was stored, how many
    // questions were asked (each answered as scripted) and which help topics were asked for.
    struct Caso
    {
        const char* nome;
        QList<Risposta> risposte;
        // A function and not a key code, because one case has to move the focus before it presses
        // a key.
        std::function<void(DialogoMisura*)> tasti;
        bool chiuso;
        bool registrata;
        int domande;
        QList<int> guida;
    };
    // Builds the action for one key press. The key goes to the widget that has the focus, not to
    // the form, so the test also covers how it travels from there to the form. Key and modifiers
    // are captured by value, as the action runs later from the table.
    const auto premi = [](Qt::Key tasto, Qt::KeyboardModifiers mod = {}) {
        return [tasto, mod](DialogoMisura*) {
            QTest::keyClick(QApplication::focusWidget(), tasto, mod);
            // A button's accelerator clicks it a moment later, as a click seen on screen.
            if (mod & Qt::AltModifier)
                QTest::qWait(250);
        };
    };
    // Closing and storing are separate columns: Escape answered with Yes closes the form but
    // stores nothing. Enter alone belongs to the text field, so it neither closes nor stores.
    const Caso casi[] = {
        {"ctrl+enter confirms from the description",
         {},
         premi(Qt::Key_Return, Qt::ControlModifier),
         true,
         true,
         0,
         {}},
        {"ctrl+keypad enter too",
         {},
         premi(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier),
         true,
         true,
         0,
         {}},
        {"enter is a new line", {}, premi(Qt::Key_Return), false, false, 0, {}},
        {"enter on the focused OK presses it",
         {},
         [](DialogoMisura* m) {
             ControlloId<QPushButton>(m, idmisure::Ok)->setFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         true,
         true,
         0,
         {}},
        {"alt+o is OK", {}, premi(Qt::Key_O, Qt::AltModifier), true, true, 0, {}},
        {"escape asks, no keeps the form", {Risposta::No}, premi(Qt::Key_Escape), false, false, 1, {}},
        {"escape asks, yes closes", {Risposta::Si}, premi(Qt::Key_Escape), true, false, 1, {}},
        {"alt+a asks as Annulla", {Risposta::No}, premi(Qt::Key_A, Qt::AltModifier), false, false, 1, {}},
        {"f1 opens the help", {}, premi(Qt::Key_F1), false, false, 0, {idmisure::ArgomentoMisure}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        MessageBoxSeam::attiva();
        MessageBoxSeam::impostaRisposte(c.risposte);
        // The help record starts afresh too, since the list of topics is compared as a whole for
        // each case.
        GuidaSeam::attiva();
        const std::size_t prima = stored().size();
        Misura nuova;
        nuova.idQuestionario = id;
        // Source 0 is chosen beforehand, so that the check after typing can tell whether the keys
        // changed it.
        nuova.fdr = 0;
        DialogoMisura modulo(nullptr, db(), record, nuova);
        modulo.show();
        modulo.activateWindow();
        // Until the window is active, focusWidget() may be null or belong to another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&modulo));
        // The focus starts in the description: typing there never changes the source.
        auto* descrizione = ControlloId<QPlainTextEdit>(&modulo, idmisure::Descrizione);
        ASSERT_EQ(QApplication::focusWidget(), descrizione);
        QTest::keyClicks(descrizione, u"Sostituire i guanti"_s);
        // The data of an entry is the number of the source, not its position: source 0 is the
        // second entry, after the whole job.
        EXPECT_EQ(ControlloId<QComboBox>(&modulo, idmisure::Fonte)->currentData().toInt(), 0);
        c.tasti(&modulo);
        EXPECT_EQ(!modulo.isVisible(), c.chiuso);
        // Cases that store leave their measure in the database, so the expected count is relative
        // to the one before.
        EXPECT_EQ(stored().size(), prima + (c.registrata ? 1 : 0));
        if (c.registrata) {
            EXPECT_EQ(stored().back().Descrizione, "Sostituire i guanti");
        }
        EXPECT_EQ(MessageBoxSeam::mostrati().size(), c.domande);
        for (const MessageBoxSeam::Mostrato& m : MessageBoxSeam::mostrati())
            EXPECT_EQ(m.predefinita, Risposta::No);
        EXPECT_EQ(GuidaSeam::argomentiRichiesti(), c.guida);
        // Closes the forms that a case left open, four of the nine, before the next one needs the
        // focus.
        modulo.done(QDialog::Rejected);
    }

    // A form closed untouched asks nothing.
    MessageBoxSeam::attiva();
    // Uses a measure stored by the loop above, so this part relies on at least one case having
    // stored.
    DialogoMisura intatto(nullptr, db(), record, stored().front());
    intatto.show();
    intatto.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&intatto));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(intatto.isVisible());
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(DialogoMisureTest, TheListKeepsItsColumnsAndAnswersF1)
{
    DialogoMisure dialogo(nullptr, db(), id, record);
    dialogo.show();
    // The widths are read only after the window has appeared, when its layout has been applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    const auto larghezze = [&] {
        QList<int> l;
        // Column 0, the description, is left out; the four others must keep their width.
        for (int c = 1; c < 5; ++c)
            l.append(dialogo.elenco()->columnWidth(c));
        return l;
    };
    const QList<int> prima = larghezze();
    AlProssimoModale<DialogoMisura>([&](DialogoMisura* modulo) {
        // Long texts in the description and the person, with the widest kind, would stretch the
        // columns if these followed their contents.
        ControlloId<QPlainTextEdit>(modulo, idmisure::Descrizione)
            ->setPlainText(QString(300, QLatin1Char('d')));
        ControlloId<QComboBox>(modulo, idmisure::Tipo)->setCurrentIndex(TipoMisura::SorveglianzaSanitaria);
        ControlloId<QLineEdit>(modulo, idmisure::Responsabile)->setText(QString(127, QLatin1Char('W')));
        ControlloId<QPushButton>(modulo, idmisure::Ok)->click();
    });
    ControlloId<QPushButton>(&dialogo, idmisure::Nuova)->click();
    // Also proves that the form accepted these lengths; without a stored row, unchanged widths
    // would mean nothing.
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(larghezze(), prima);
    // The widest kind fits its column.
    const QFontMetrics fm(dialogo.elenco()->font());
    // Element 0 is column 1, the kind, because the measured columns start at 1.
    EXPECT_GE(prima[0], fm.horizontalAdvance(u"Sorveglianza sanitaria"_s));

    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    QTest::keyClick(dialogo.elenco(), Qt::Key_F1);
    EXPECT_EQ(GuidaSeam::argomentiRichiesti(), QList<int>{idmisure::ArgomentoMisure});
}

} // namespace
