// Whole wizard runs as a user makes them, from the launch to the rows left in the database and
// the working copy left in the settings file.
#include "CaricaValutazione.h"
#include "CompilaValutazione.h"
#include "CopiaLavoro.h"
#include "DatiValutazione.h"
#include "DialogoAgenti.h"
#include "DialogoAggiornamentoElenco.h"
#include "DialogoMisura.h"
#include "DialogoMisure.h"
#include "ElencoVigente.h"
#include "ErroriDatabase.h"
#include "HelpViewer.h"
#include "IdAgenti.h"
#include "IdMisure.h"
#include "ListaAgenti.h"
#include "MessageBox.h"
#include "Misure.h"
#include "PaginaFonti.h"
#include "RiskComputation.h"
#include "WizardTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace orvane {
namespace {

using namespace test;
namespace id = idwizard;

// Ticks agent `idAgente` in the open agent dialog.
void Spunta(DialogoAgenti* d, int idAgente)
{
    // Searches the rows of the list as it stands and compares the id in each row's tag, not the
    // name. An agent of another type is not among them until its tab has been chosen, so Scheda
    // comes first for those.
    for (int i = 0; i < d->lista()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* v = d->lista()->topLevelItem(i);
        if (ListaAgenti::tagDi(v).id == idAgente) {
            v->setCheckState(0, Qt::Checked);
            return;
        }
    }
    ADD_FAILURE() << "agent " << idAgente << " not listed";
}

// Selects a tab of the open agent dialog by clicking it.
void Scheda(DialogoAgenti* d, int indice)
{
    // The tab bar is found by its object name. The ASSERT ends only this helper, and the calling
    // steps go on.
    auto* schede = d->findChild<QTabBar*>(QStringLiteral("1099"));
    ASSERT_NE(schede, nullptr);
    QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(indice).center());
}

// The tests follow one pattern: compila opens the wizard on the assessment with the given id, 0
// for a new one, and hands it to a function that plays the user; conta and righe then read the
// database, and ini() is the settings file with the working copy.
class WizardFlowTest : public WizardTest
{};

TEST_F(WizardFlowTest, ANewAssessmentEnteredPageByPageIsStoredRowByRow)
{
    // Azzera is set: the working copy of an earlier run is not offered.
    writeFile(ini(), "[OPZIONI]\nAzzera=1\n[GENERALI]\nMansione=Vecchia mansione\n[FDR]\nFDR_Check_0=1\n");
    // The first number is the type of agent and the second its group. The group is what D comes
    // from: agents of groups 2 and 3 on one source give D 3, the higher of the two.
    const int batterio = agente(1, 2);
    const int virus = agente(2, 3);
    // Links under idQuestionario 0 belong to the assessment being edited. The fdr code is 101 plus
    // the index of the source, so 105 is the source with index 4.
    esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (0," +
           QByteArray::number(virus) + ",105,2)"); // left over from an entry that was never saved

    // An apostrophe and double quotes would break an SQL statement put together without quoting;
    // both must come back unchanged.
    const QString ambulatorio = QStringLiteral("Ambulatorio dell'ospedale \"San Rocco\"");
    const QString mansione = QStringLiteral("Infermiere professionale");
    // An ASSERT that fails in this function leaves only the function, so the checks on the
    // database below still run.
    compila(0, [&](WizardValutazione* w) {
        EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED"), 0) << "working links removed at launch";
        ASSERT_EQ(w->currentId(), id::PaginaValutazione);
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione)->text(), QString());
        QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Ambulatorio), ambulatorio);
        QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione), mansione);
        auto* note = Su<QPlainTextEdit>(w, id::PaginaValutazione, id::Note);
        QTest::keyClicks(note, QStringLiteral("Prima riga"));
        // Ctrl+Return enters a line break in the notes; it is stored as the newline between the
        // two lines.
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(note, QStringLiteral("seconda riga "));
        // The accented letter is sent as the text of a key event with an unknown key, so it does
        // not depend on a key being found for it.
        QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, QStringLiteral("è"), Qt::NoModifier);
        ASSERT_TRUE(Avanti(w));
        // The page between the first one and the sources needs no answer, hence two steps in a
        // row.
        ASSERT_TRUE(Avanti(w));
        ASSERT_EQ(w->currentId(), id::PaginaFonti);

        // Source 2 "Rifiuti - Sangue": its agents give D 3, which the user then raises to 4.
        EXPECT_FALSE(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte)->isChecked());
        // The controls of the sources have consecutive ids, so adding the index of a source to the
        // first id gives its own control: 2 is the third source.
        Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 2));
        // The steps for the dialog are set up before the click that opens it, because a modal
        // dialog keeps that click from returning until it is closed.
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            EXPECT_EQ(d->fdrCode(), 103);
            Spunta(d, batterio);
            Scheda(d, 1);
            Spunta(d, virus);
            // This button confirms the dialog; D and the links are read only after it.
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("1082")), Qt::LeftButton);
        });
        QTest::mouseClick(Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[2]), Qt::LeftButton);
        auto* d2 = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 2);
        EXPECT_EQ(d2->currentText(), QStringLiteral("3"));
        // The list starts at 1 and its indices at 0, so index 3 is the value 4. The database
        // stores the index, which is why 3 is expected there.
        d2->setCurrentIndex(3);
        Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 2)->setCurrentIndex(3);

        // F1 ... F6 as they open: every factor at its most favourable answer.
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        EXPECT_EQ(
            RigheLista(w, id::PaginaRischio, id::ListaFattori),
            (QList<QStringList>{{QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                 QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0")}}));
        // The columns are source, D, C, P and R. With the factors at 0.0, C 4 gives P = 4/7, shown
        // as 0.57, and R = 4 x 0.5714 = 2.29. Multiplying the rounded 0.57 would give 2.28, so R
        // is worked out before rounding.
        EXPECT_EQ(
            RigheLista(w, id::PaginaRischio, id::ListaLivelli),
            (QList<QStringList>{{QStringLiteral("Rifiuti - Sangue"), QStringLiteral("4"), QStringLiteral("4"),
                                 QStringLiteral("0.57"), QStringLiteral("2.29")}}));
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("2.29  - Medio"));
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
        EXPECT_FALSE(w->isVisible());
    });

    const QList<QVariantList> salvate = righe("SELECT * FROM QUESTIONARIO");
    // A single row is required before it is taken apart below.
    ASSERT_EQ(salvate.size(), 1);
    const QVariantList& r = salvate[0];
    // The columns are checked by position: the id at 0, the texts at 3 to 5, three runs of nine
    // for the sources from 6 to 32, the other answers from 33 to 79, the six factors from 80, then
    // the highest risk and its class. A column added or moved shows up here first.
    ASSERT_EQ(r.size(), 88);
    const int nuovo = r[0].toInt();
    // The day, month, hour and minute in the name have no leading zeros: month 3 and minute 5 stay
    // one digit long.
    EXPECT_EQ(r[1].toByteArray(), QByteArray("ValutazioneCompilata 14/3/2018-9:5"));
    EXPECT_EQ(r[2].toByteArray(), QByteArray("123456"));
    // Text is fetched as bytes and decoded here, so a value stored in an encoding other than UTF-8
    // would not match.
    EXPECT_EQ(QString::fromUtf8(r[3].toByteArray()), ambulatorio);
    EXPECT_EQ(QString::fromUtf8(r[4].toByteArray()), mansione);
    EXPECT_EQ(QString::fromUtf8(r[5].toByteArray()), QStringLiteral("Prima riga\nseconda riga è"));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[6 + i].toInt(), i == 2 ? 1 : 0);  // FDR_Check
        EXPECT_EQ(r[15 + i].toInt(), i == 2 ? 3 : 0); // FDR_D_Sel
        EXPECT_EQ(r[24 + i].toInt(), i == 2 ? 3 : 0); // FDR_C_Sel
    }
    for (int c = 33; c <= 79; ++c)
        EXPECT_EQ(r[c].toInt(), 0) << "column " << c;
    for (int c = 80; c <= 85; ++c)
        EXPECT_EQ(r[c].toDouble(), 0.0) << "column " << c;
    // The risk is stored as shown, with two decimals, and not as 2.2857.
    EXPECT_EQ(r[86].toDouble(), 2.29);
    EXPECT_EQ(r[87].toInt(), 2);

    // The new row is entered in the collection the wizard was opened for, and only there.
    EXPECT_EQ(righe("SELECT idLibretto, idQuestionario FROM LINK_QUESTIONARIO_LIBRETTO"),
              (QList<QVariantList>{{qint64(idRaccolta), qint64(nuovo)}}));
    // The query has no filter on the id, so it also shows that no link remains under the working
    // id 0.
    EXPECT_EQ(righe("SELECT idQuestionario, idAgente, fdr, Tipo FROM LINK_AB_CHECHED ORDER BY Tipo"),
              (QList<QVariantList>{{qint64(nuovo), qint64(batterio), qint64(103), qint64(1)},
                                   {qint64(nuovo), qint64(virus), qint64(103), qint64(2)}}));

    // The working copy holds the answers as they were when the wizard closed.
    AssessmentData copia;
    // Read from the settings file into a fresh record, so the check does not lean on what the
    // program still has in memory.
    LeggiCopiaLavoro(ini(), copia);
    EXPECT_EQ(QString::fromStdString(copia.Mansione), mansione);
    EXPECT_EQ(QString::fromStdString(copia.Note), QStringLiteral("Prima riga\nseconda riga è"));
    EXPECT_EQ(copia.FDR_Check[2], 1);
    EXPECT_EQ(copia.FDR_D_Sel[2], 3);
    EXPECT_EQ(copia.FDR_Check[0], 0);
    // An empty list means that the whole run went through without a message to the user.
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

// The edited assessment is saved as its next revision; the old row stays, out of the collection,
// as the earlier version with its own agents.
TEST_F(WizardFlowTest, AnEditedAssessmentReplacesTheOldOneWithItsAgents)
{
    AssessmentData vecchia = RecordDiProva();
    // The factors are derived from the answers and the risk from the factors, so they are brought
    // up to date in this order before the record is stored.
    for (int f = 1; f <= 6; ++f)
        AggiornaFattore(vecchia, f);
    CalcolaRischio(vecchia);
    const int batterio = agente(1, 3);
    const int fungo = agente(4, 2);
    // Each link is given as source code, agent and type: the bacterium on source 0 (101), the
    // fungus on source 3 (104).
    const int modificata = salvaValutazione(vecchia, {{101, batterio, 1}, {104, fungo, 4}});
    AssessmentData altra = RecordDiProva();
    altra.Mansione = "Altra mansione";
    // A second assessment with a higher id: the new version has to come after it and leave it and
    // its agent alone.
    const int ultima = salvaValutazione(altra, {{109, fungo, 4}});
    ASSERT_GT(ultima, modificata);

    compila(modificata, [&](WizardValutazione* w) {
        EXPECT_EQ(
            righe("SELECT idAgente, fdr, Tipo FROM LINK_AB_CHECHED WHERE idQuestionario=0 ORDER BY fdr"),
            (QList<QVariantList>{{qint64(batterio), qint64(101), qint64(1)},
                                 {qint64(fungo), qint64(104), qint64(4)}}))
            << "links copied to the working id";
        EXPECT_EQ(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione)->text(),
                  QStringLiteral("Medico di medicina generale"));
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        EXPECT_TRUE(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 3)->isChecked());
        EXPECT_EQ(Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 3)->currentIndex(), 0);
        EXPECT_EQ(Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 3)->currentIndex(), 1);
        ASSERT_TRUE(VaiA(w, id::PaginaF1));
        EXPECT_TRUE(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 1)->isChecked());
        // The stored band is 1; this is the one answer that changes, so every other difference in
        // the new row would be an error.
        Clicca(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + 2));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });

    EXPECT_EQ(conta("SELECT count(*) FROM QUESTIONARIO WHERE _id=" + QByteArray::number(modificata)), 1);
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" +
                    QByteArray::number(modificata)),
              0);
    // The new version has an id of its own, one above the last, so saving inserted a row and did
    // not write over the edited one.
    const qint64 nuovo = conta("SELECT max(_id) FROM QUESTIONARIO");
    EXPECT_EQ(nuovo, ultima + 1);
    const QList<QVariantList> riga =
        righe("SELECT Mansione, F1_Sel, F_Value_0, F2_Sel, F_Value_1, FDR_C_Sel_3, "
              "MaxRisk, RiskRange FROM QUESTIONARIO WHERE _id=" +
              QByteArray::number(nuovo));
    // The fields are read by index below, so the row has to be there.
    ASSERT_EQ(riga.size(), 1);
    EXPECT_EQ(riga[0][0].toByteArray(), QByteArray("Medico di medicina generale"));
    EXPECT_EQ(riga[0][1].toInt(), 2);
    // Band 2 is worth 1.0; the factor was worked out again from the band chosen in the wizard, not
    // copied from the stored row.
    EXPECT_EQ(riga[0][2].toDouble(), 1.0);
    EXPECT_EQ(riga[0][3].toInt(), 2);
    EXPECT_EQ(riga[0][4].toDouble(), 1.0);
    EXPECT_EQ(riga[0][5].toInt(), 1);
    // The expected risk starts from the stored record with the one changed answer. The factor is
    // refreshed before the risk, or the risk would still rest on band 1.
    AssessmentData attesa = vecchia;
    attesa.F1_Sel = 2;
    AggiornaFattore(attesa, 1);
    CalcolaRischio(attesa);
    // Rounding the expected value to two decimals through text gives the same double as the stored
    // one, so the two can be compared exactly.
    EXPECT_EQ(riga[0][6].toDouble(), std::stod(FormattaDecimali(attesa.MaxRisk, 2)));
    EXPECT_EQ(riga[0][7].toInt(), attesa.RiskRange);

    // The links were copied and not moved: the old version keeps its two, the new one has the same
    // two, and the other assessment still has its own. None is left under 0.
    EXPECT_EQ(righe("SELECT idQuestionario, idAgente, fdr FROM LINK_AB_CHECHED ORDER BY idQuestionario, fdr"),
              (QList<QVariantList>{{qint64(modificata), qint64(batterio), qint64(101)},
                                   {qint64(modificata), qint64(fungo), qint64(104)},
                                   {qint64(ultima), qint64(fungo), qint64(109)},
                                   {nuovo, qint64(batterio), qint64(101)},
                                   {nuovo, qint64(fungo), qint64(104)}}));
    // The row of the new version points back to the one it replaces; the first revision has number
    // 1.
    EXPECT_EQ(
        righe("SELECT idPrecedente, Numero FROM REVISIONI WHERE idQuestionario=" + QByteArray::number(nuovo)),
        (QList<QVariantList>{{qint64(modificata), qint64(1)}}));
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" +
                    QByteArray::number(nuovo)),
              1);
    // The other assessment is untouched, and the edited one is the next run's starting point.
    EXPECT_EQ(conta("SELECT count(*) FROM QUESTIONARIO WHERE _id=" + QByteArray::number(ultima)), 1);
    AssessmentData copia;
    LeggiCopiaLavoro(ini(), copia);
    EXPECT_EQ(copia.F1_Sel, 2);
    EXPECT_EQ(copia.Mansione, vecchia.Mansione);
}

// The exposed workers and phases are edited on the first page, read with a stored assessment and
// saved with it on Finish under its new id.
TEST_F(WizardFlowTest, TheWorkersPhasesAndReasonOfTheRevisionAreSavedWithTheAssessment)
{
    // Two equal assessments are stored and the first is edited, so the new id cannot be mistaken
    // for that of the edited one plus one.
    const int modificata = salvaValutazione(RecordDiProva());
    const int ultima = salvaValutazione(RecordDiProva());
    const DatiValutazione prime{2, QStringLiteral("Prelievi")};
    // The table is made by the test, with a row for the edited assessment only. The other one must
    // not gain a row through the save.
    esegui(
        "CREATE TABLE DATI_VALUTAZIONE (idQuestionario INTEGER PRIMARY KEY, Lavoratori INTEGER, Fasi TEXT);"
        "INSERT INTO DATI_VALUTAZIONE VALUES (" +
        QByteArray::number(modificata) + ", 2, 'Prelievi')");

    compila(modificata, [&](WizardValutazione* w) {
        auto* lavoratori = Su<QSpinBox>(w, id::PaginaValutazione, id::Lavoratori);
        auto* fasi = Su<QPlainTextEdit>(w, id::PaginaValutazione, id::Fasi);
        // Both controls are used straight away, so a missing one has to end the steps here.
        ASSERT_TRUE(lavoratori && fasi);
        EXPECT_EQ(lavoratori->value(), prime.Lavoratori);
        EXPECT_EQ(fasi->toPlainText(), prime.Fasi);
        lavoratori->setValue(5);
        fasi->setPlainText(QStringLiteral("Prelievi\nMedicazioni"));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // The reason of the revision is given on the result page.
        auto* motivo = Su<QLineEdit>(w, id::PaginaRischio, id::MotivoRevisione);
        ASSERT_NE(motivo, nullptr);
        // The field opens with a text already in it; replacing that shows that the reason typed is
        // the one that is saved.
        EXPECT_EQ(motivo->text(), QStringLiteral("Aggiornamento della valutazione"));
        motivo->setText(QStringLiteral("Nuovo personale"));
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });

    const int nuovo = int(conta("SELECT max(_id) FROM QUESTIONARIO"));
    ASSERT_EQ(nuovo, ultima + 1);
    // The earlier version keeps its 2 workers and single phase, the new one has the 5 workers and
    // both phases, with the line break kept.
    EXPECT_EQ(righe("SELECT idQuestionario, Lavoratori, Fasi FROM DATI_VALUTAZIONE ORDER BY idQuestionario"),
              (QList<QVariantList>{{qint64(modificata), qint64(2), QByteArray("Prelievi")},
                                   {qint64(nuovo), qint64(5), QByteArray("Prelievi\nMedicazioni")}}));
    EXPECT_EQ(righe("SELECT idPrecedente, Numero, Motivo FROM REVISIONI WHERE idQuestionario=" +
                    QByteArray::number(nuovo)),
              (QList<QVariantList>{{qint64(modificata), qint64(1), QByteArray("Nuovo personale")}}));
}

// Every answer at its worst: each factor 1.0, so F is 1 and source 0 (D 4, C 4) has R 16.
AssessmentData RecordAlRischioMassimo()
{
    AssessmentData d;
    d.Mansione = "Infermiere";
    d.F1_Sel = d.F2_Sel = d.F6_Sel = 2;
    // One ticked item with its choice at the worst is enough to bring each list's factor to 1.0:
    // items that are not ticked do not lower it.
    d.F3_Check[0] = d.F4_Check[0] = d.F5_Check[0] = 1;
    d.F3_Sel[0] = 1;
    d.F4_Sel[0] = 2;
    d.F5_Sel[0] = 1;
    d.FDR_Check[0] = 1;
    // Index 3 stands for the value 4 in both lists.
    d.FDR_D_Sel[0] = d.FDR_C_Sel[0] = 3;
    // Factors before risk, as the risk is computed from them.
    for (int f = 1; f <= 6; ++f)
        AggiornaFattore(d, f);
    CalcolaRischio(d);
    return d;
}

TEST_F(WizardFlowTest, MeasuresPlannedFromTheResultPageFollowTheEditedAssessment)
{
    const int modificata = salvaValutazione(RecordAlRischioMassimo());
    const int ultima = salvaValutazione(RecordAlRischioMassimo());
    // Stored before the wizard opens and tied to source 0, the one source at high risk, so the
    // result page starts without its warning.
    Misura guanti{0, modificata, 0, "Guanti", TipoMisura::Dpi, StatoMisura::Attuata, "", ""};
    ASSERT_EQ(CreaMisura({}, db(), guanti), 0);

    compila(modificata, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        ASSERT_EQ(Su<QLineEdit>(w, id::PaginaRischio, id::Risultato)->text(),
                  QStringLiteral("16.00  - Inaccettabile"));
        EXPECT_TRUE(Su<QLabel>(w, id::PaginaRischio, id::AvvisoMisure)->isHidden())
            << "source 0 has a measure";
        auto* pulsante = Su<QPushButton>(w, id::PaginaRischio, id::PulsanteMisure);
        ASSERT_TRUE(pulsante->isEnabled());

        // Set by the steps inside the dialog. Without it, a dialog that never opened would leave
        // those checks undone and unnoticed.
        bool visto = false;
        AlProssimoModale<DialogoMisure>([&](DialogoMisure* dialogo) {
            visto = true;
            // Row 0 of the tree stands for the job as a whole and row 1 for the source at risk;
            // the measures are the children of the row they belong to.
            EXPECT_EQ(dialogo->elenco()->topLevelItem(1)->text(0),
                      QStringLiteral("Pazienti - Sangue (R 16.00 - Inaccettabile)"));
            // The one measure goes, after the question: the page then warns of source 0.
            MessageBoxSeam::impostaRisposte({Risposta::Si});
            dialogo->elenco()->setCurrentItem(dialogo->elenco()->topLevelItem(1)->child(0));
            // Asks for confirmation and gets the answer prepared above, so that answer has to be
            // in place before the call.
            dialogo->elimina();
            // Set up ahead of nuova(), which opens the form as a modal dialog on top of this one.
            AlProssimoModale<DialogoMisura>([&](DialogoMisura* modulo) {
                ControlloId<QPlainTextEdit>(modulo, idmisure::Descrizione)
                    ->setPlainText(QStringLiteral("Formazione"));
                QTest::mouseClick(ControlloId<QPushButton>(modulo, idmisure::Ok), Qt::LeftButton);
            });
            // The selected row decides what the new measure is for: here the job as a whole, not
            // source 0.
            dialogo->elenco()->setCurrentItem(dialogo->elenco()->topLevelItem(0));
            dialogo->nuova();
        });
        // Returns after the dialog has closed, with all the steps above done, so what follows sees
        // the page as it was refreshed.
        QTest::mouseClick(pulsante, Qt::LeftButton);
        ASSERT_TRUE(visto);
        // The measure just added belongs to the job as a whole and does not count for source 0, so
        // the warning is back.
        EXPECT_FALSE(Su<QLabel>(w, id::PaginaRischio, id::AvvisoMisure)->isHidden());
        EXPECT_EQ(pulsante->toolTip(),
                  QStringLiteral("Cliccare per programmare le misure di miglioramento della "
                                 "valutazione (disponibile per una valutazione già salvata)"))
            << "the page's tooltips are its own again";
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });

    const int nuovo = int(conta("SELECT max(_id) FROM QUESTIONARIO"));
    ASSERT_EQ(nuovo, ultima + 1);
    // The new version has copies of the measures as they were at Finish; the earlier version,
    // whose measures the result page planned, keeps them.
    EXPECT_EQ(ElencaMisure({}, db(), modificata).misure.size(), 1u);
    const std::vector<Misura> spostate = ElencaMisure({}, db(), nuovo).misure;
    ASSERT_EQ(spostate.size(), 1u);
    EXPECT_EQ(spostate[0].Descrizione, "Formazione");
    // The copy keeps what the measure was planned for, as well as its text.
    EXPECT_EQ(spostate[0].fdr, FdrMansione);
}

TEST_F(WizardFlowTest, ANewAssessmentWarnsOfHighRiskAndPlansMeasuresOnlyOnceSaved)
{
    AssessmentData d = RecordAlRischioMassimo();
    // The answers reach the wizard through the settings file: a new assessment starts from the
    // working copy, which spares filling in every page.
    ASSERT_TRUE(ScriviCopiaLavoro(ini(), d));
    compila(0, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // A measure is stored with the id of its assessment, and a new one has no id before it is
        // saved.
        EXPECT_FALSE(Su<QPushButton>(w, id::PaginaRischio, id::PulsanteMisure)->isEnabled());
        auto* avviso = Su<QLabel>(w, id::PaginaRischio, id::AvvisoMisure);
        EXPECT_FALSE(avviso->isHidden());
        EXPECT_EQ(avviso->text(),
                  QStringLiteral(
                      "Attenzione: nessuna misura di miglioramento è programmata per la fonte di rischio "
                      "di classe Alto o Inaccettabile: Pazienti - Sangue (Inaccettabile). Le misure si "
                      "programmano dopo il salvataggio, con la voce \"Misure di miglioramento...\" del "
                      "menu della valutazione nell'elenco delle raccolte."));
    });
}

TEST_F(WizardFlowTest, CancelKeepsTheAnswersOfEveryPageLeftAndStoresNothing)
{
    // A case says which page to go to, what to change there, what the working copy must then hold,
    // and whether Escape or the button closes the wizard.
    struct Caso
    {
        const char* nome;
        int pagina;
        std::function<void(WizardValutazione*)> cambia;
        std::function<void(const AssessmentData&)> verifica;
        bool esc;
    };
    // The change is made on the page that is open when the wizard is cancelled, so the answers
    // have to be collected from that page too and not only from those left with Next.
    const QList<Caso> casi{
        {"first page", id::PaginaValutazione, [](WizardValutazione*) {}, [](const AssessmentData&) {}, false},
        {"F2", id::PaginaF2,
         [](WizardValutazione* w) { Clicca(Su<QRadioButton>(w, id::PaginaF2, id::PrimaFasciaF2 + 2)); },
         [](const AssessmentData& c) { EXPECT_EQ(c.F2_Sel, 2); }, false},
        {"sources, by Escape", id::PaginaFonti,
         [](WizardValutazione* w) {
             Clicca(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + 5));
             // Index 2 on the C list, together with the tick on the same source, shows that both
             // kinds of control on the page are read.
             Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaC + 5)->setCurrentIndex(2);
         },
         [](const AssessmentData& c) {
             EXPECT_EQ(c.FDR_Check[5], 1);
             EXPECT_EQ(c.FDR_C_Sel[5], 2);
         },
         true},
        {"F4", id::PaginaF4,
         [](WizardValutazione* w) {
             Clicca(Su<QCheckBox>(w, id::PaginaF4, id::PrimaCasellaF4 + 6));
             Su<QComboBox>(w, id::PaginaF4, id::PrimaListaF4 + 6)->setCurrentIndex(1);
         },
         [](const AssessmentData& c) {
             EXPECT_EQ(c.F4_Check[6], 1);
             EXPECT_EQ(c.F4_Sel[6], 1);
         },
         false},
        {"result", id::PaginaRischio, [](WizardValutazione*) {}, [](const AssessmentData&) {}, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(ini());
        // The settings file and the record in memory are the two places answers could carry over
        // from, so both are emptied before each case.
        RecordDiLavoro() = AssessmentData{};
        compila(0, [&](WizardValutazione* w) {
            // The first page cannot be left without a job name, because Next stays disabled while
            // the field is empty.
            QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione),
                             QStringLiteral("Tecnico"));
            ASSERT_TRUE(VaiA(w, caso.pagina));
            caso.cambia(w);
            // Escape closes the wizard without the Cancel button, and the answers must be kept
            // that way as well.
            if (caso.esc)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                ASSERT_TRUE(Premi(w, QWizard::CancelButton));
            EXPECT_FALSE(w->isVisible());
        });
        // Nothing is stored on Cancel, so the tables stay empty through all the cases.
        EXPECT_EQ(conta("SELECT count(*) FROM QUESTIONARIO"), 0);
        EXPECT_EQ(conta("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO"), 0);
        AssessmentData copia;
        LeggiCopiaLavoro(ini(), copia);
        EXPECT_EQ(copia.Mansione, "Tecnico");
        // First check, on the answers as they were written to the settings file.
        caso.verifica(copia);

        // The next new assessment starts from there.
        RecordDiLavoro() = AssessmentData{};
        // The record in memory was cleared just above, so what this second run shows can only come
        // from the file.
        compila(0, [&](WizardValutazione* w) {
            EXPECT_EQ(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione)->text(),
                      QStringLiteral("Tecnico"));
            ASSERT_TRUE(Premi(w, QWizard::CancelButton));
        });
        // Second check, on the record in memory that the second launch filled.
        caso.verifica(RecordDiLavoro());
    }
}

TEST_F(WizardFlowTest, CancellingAnEditKeepsTheStoredAgentsAndTheNextLaunchDropsTheWorkingOnes)
{
    const int batterio = agente(1, 2);
    const int virus = agente(2, 3);
    // The stored assessment has the bacterium alone on source 0; the virus added below must never
    // reach its links.
    const int salvata = salvaValutazione(RecordDiProva(), {{101, batterio, 1}});
    compila(salvata, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        AlProssimoModale<DialogoAgenti>([&](DialogoAgenti* d) {
            Scheda(d, 1);
            Spunta(d, virus);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("1082")), Qt::LeftButton);
        });
        // The first button belongs to source 0, whose code 101 is the one the stored link carries.
        QTest::mouseClick(Su<QPushButton>(w, id::PaginaFonti, id::PulsantiAgenti[0]), Qt::LeftButton);
        // The virus is of group 3, which raises D on the page; nothing of this is in the stored
        // row yet.
        EXPECT_EQ(Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD)->currentText(), QStringLiteral("3"));
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
    EXPECT_EQ(righe("SELECT idAgente, fdr FROM LINK_AB_CHECHED WHERE idQuestionario=" +
                    QByteArray::number(salvata)),
              (QList<QVariantList>{{qint64(batterio), qint64(101)}}));
    // The copied bacterium and the added virus are still there under the working id after Cancel;
    // it is the next launch that removes them.
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0"), 2);
    EXPECT_EQ(conta("SELECT count(*) FROM QUESTIONARIO"), 1);
    // The cancelled edit changed nothing stored: the row reads back as it was saved.
    AssessmentData letta;
    // 0 means that the row was read. The stored D is compared with a fresh test record, which is
    // what was saved.
    ASSERT_EQ(FromRecordToStruct({}, db(), letta, salvata), 0);
    EXPECT_EQ(letta.FDR_D_Sel[0], RecordDiProva().FDR_D_Sel[0]);

    compila(0, [&](WizardValutazione* w) {
        // Checked as soon as the wizard is open, so the removal belongs to the launch and not to
        // the way it is closed.
        EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0"), 0);
        ASSERT_TRUE(Premi(w, QWizard::CancelButton));
    });
    EXPECT_EQ(
        conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=" + QByteArray::number(salvata)), 1);
}

TEST_F(WizardFlowTest, TheOptionAzzeraDecidesWhereANewAssessmentStarts)
{
    // The working copy holds only a few answers, enough to tell it from a cleared record: a job
    // name and band 2 of F1.
    const QByteArray copia = "[GENERALI]\nAmbulatorio=Ambulatorio Nord\nMansione=Ostetrica\n[F1]\nF1_Sel=2\n";
    const int salvata = salvaValutazione(RecordDiProva());
    struct Caso
    {
        const char* nome;
        QByteArray opzioni;
        int idValutazione;
        QString mansione;
        int fasciaF1;
    };
    // The last case shows that the option concerns new assessments only: a stored one opens with
    // its own job and its band 1, even with Azzera=1.
    const QList<Caso> casi{
        {"no option", "", 0, QStringLiteral("Ostetrica"), 2},
        {"Azzera=0", "[OPZIONI]\nAzzera=0\n", 0, QStringLiteral("Ostetrica"), 2},
        {"Azzera=1", "[OPZIONI]\nAzzera=1\n", 0, QString(), 0},
        {"Azzera=1, stored assessment", "[OPZIONI]\nAzzera=1\n", salvata,
         QStringLiteral("Medico di medicina generale"), 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The settings file is written afresh each time, with the option, if there is one, ahead
        // of the same working copy.
        writeFile(ini(), caso.opzioni + copia);
        // The record in memory gets a job name that no case expects, so a wizard that started from
        // memory would be found out at once.
        RecordDiLavoro() = RecordDiProva();
        RecordDiLavoro().Mansione = "In memoria";
        compila(caso.idValutazione, [&](WizardValutazione* w) {
            EXPECT_EQ(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione)->text(), caso.mansione);
            // Next is enabled exactly when a job name is there, so it is disabled only in the case
            // that clears the record.
            EXPECT_EQ(w->button(QWizard::NextButton)->isEnabled(), !caso.mansione.isEmpty());
            if (caso.mansione.isEmpty()) {
                // A cleared record: every page as the program first shows it.
                QTest::keyClicks(Su<QLineEdit>(w, id::PaginaValutazione, id::Mansione), QStringLiteral("x"));
                // Possible only because a letter was typed above: with an empty job name the
                // wizard would stay on the first page.
                ASSERT_TRUE(VaiA(w, id::PaginaFonti));
                for (int i = 0; i < NumeroFontiRischio; ++i) {
                    EXPECT_FALSE(Su<QCheckBox>(w, id::PaginaFonti, id::PrimaCasellaFonte + i)->isChecked());
                    // The text 1 is the first entry of the list, the clear state of D.
                    EXPECT_EQ(Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + i)->currentText(),
                              QStringLiteral("1"));
                }
            }
            ASSERT_TRUE(VaiA(w, id::PaginaF1));
            // The bands have consecutive ids, so the expected band is added to the first one.
            EXPECT_TRUE(Su<QRadioButton>(w, id::PaginaF1, id::PrimaFasciaF1 + caso.fasciaF1)->isChecked());
            ASSERT_TRUE(Premi(w, QWizard::CancelButton));
        });
    }
}

TEST_F(WizardFlowTest, AFailedSaveIsReportedAndTheWizardStaysOnTheResultPage)
{
    const int batterio = agente(1, 3);
    AssessmentData vecchia = RecordDiProva();
    const int salvata = salvaValutazione(vecchia, {{101, batterio, 1}});
    compila(salvata, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaF2));
        // Chooses band 0 where the stored record has 2, so the old and the new answer can be told
        // apart in every check below.
        Clicca(Su<QRadioButton>(w, id::PaginaF2, id::PrimaFasciaF2));
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        {
            // Another program holds the database's write lock while Finish is pressed.
            DbDiretto altro(db());
            // A second connection takes the exclusive lock, and SQLite then refuses the save with
            // an error that says the database is locked.
            altro.esegui("BEGIN EXCLUSIVE");
            // True means that the button could be pressed, not that the save succeeded.
            EXPECT_TRUE(Premi(w, QWizard::FinishButton));
            // The lock is given up before the checks, which read the same database and would find
            // it locked too.
            altro.esegui("ROLLBACK");
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->currentId(), id::PaginaRischio);
        // The last message is read next, so the list must not be empty.
        ASSERT_FALSE(MessageBoxSeam::mostrati().isEmpty());
        EXPECT_TRUE(MessageBoxSeam::mostrati().last().testo.contains(QStringLiteral("locked")))
            << MessageBoxSeam::mostrati().last().testo.toStdString();
        // The edited assessment is still exactly as it was stored.
        EXPECT_EQ(righe("SELECT F2_Sel FROM QUESTIONARIO WHERE _id=" + QByteArray::number(salvata)),
                  (QList<QVariantList>{{qint64(2)}}));
        EXPECT_EQ(
            conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=" + QByteArray::number(salvata)),
            1);
        // Once the file is free again, Finish saves.
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
        // The second attempt starts from the same open wizard, so the failed one lost none of the
        // answers.
        EXPECT_FALSE(w->isVisible());
    });
    // The new version in the collection, the stored one kept as the earlier version.
    EXPECT_EQ(conta("SELECT count(*) FROM QUESTIONARIO"), 2);
    // The join leaves out rows that are in no collection, so only the new version, with band 0,
    // comes up.
    EXPECT_EQ(righe("SELECT F2_Sel FROM QUESTIONARIO INNER JOIN LINK_QUESTIONARIO_LIBRETTO ON "
                    "QUESTIONARIO._id=LINK_QUESTIONARIO_LIBRETTO.idQuestionario"),
              (QList<QVariantList>{{qint64(0)}}));
    EXPECT_EQ(righe("SELECT F2_Sel FROM QUESTIONARIO WHERE _id=" + QByteArray::number(salvata)),
              (QList<QVariantList>{{qint64(2)}}));
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0"), 0);
    // One link for the stored version and one for the new one: the failed attempt left none
    // behind.
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED"), 2);
}

// Editing an assessment that cannot be loaded: the wizard does not open on the answers of the
// last run as if they were this assessment's, the user is told, and nothing changes.
TEST_F(WizardFlowTest, AnAssessmentThatCannotBeLoadedNeverOpensTheWizard)
{
    struct Caso
    {
        const char* nome;
        bool danneggia; // a damaged page, else the row is gone
        Icona icona;
        QString frase;
    };
    // A missing row is a warning and a database that cannot be read is an error. The damaged case
    // comes last, because the clearing at the start of a round needs a table that is still whole.
    const Caso casi[] = {
        {"rowGone", false, Icona::Avviso, QStringLiteral("non è più presente")},
        {"damagedPage", true, Icona::Errore, FraseErroreSqlite(SQLITE_CORRUPT)},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        esegui(
            "DELETE FROM QUESTIONARIO; DELETE FROM LINK_QUESTIONARIO_LIBRETTO; DELETE FROM LINK_AB_CHECHED");
        // The id is new in each round, as the tables were emptied just before.
        const int salvata = salvaValutazione(RecordDiProva(), {{101, agente(1, 3), 1}});
        if (caso.danneggia)
            DanneggiaPagina(db(), "QUESTIONARIO", false);
        else
            esegui("DELETE FROM QUESTIONARIO WHERE _id=" + QByteArray::number(salvata));
        // A record that differs from the stored one stands in memory, so a load that fails halfway
        // and leaves traces in it would be seen.
        AssessmentData ultima;
        ultima.Mansione = "della corsa precedente";
        RecordDiLavoro() = ultima;
        // Called in every round, so that the boxes are counted afresh and exactly one is expected
        // each time.
        MessageBoxSeam::attiva();

        bool aperto = false;
        // A safeguard against a hang: if the wizard did open, its event loop would run this
        // function, which notes the fact and closes it. Otherwise the call below would wait for a
        // user for ever.
        QTimer::singleShot(0, qApp, [&aperto] {
            if (auto* w = qobject_cast<WizardValutazione*>(QApplication::activeModalWidget())) {
                aperto = true;
                w->reject();
            }
        });
        // 0 is returned when no assessment was saved.
        EXPECT_EQ(CompilaValutazione(nullptr, idRaccolta, salvata), 0);
        // When no wizard opened, the timer may still be waiting. It is run here, while the
        // variable it holds by reference still exists.
        QCoreApplication::processEvents();

        EXPECT_FALSE(aperto);
        // The whole record is compared, so a single field touched by the failed load is enough to
        // fail.
        EXPECT_TRUE(RecordDiLavoro() == ultima);
        ASSERT_EQ(MessageBoxSeam::mostrati().size(), 1);
        const MessageBoxSeam::Mostrato box = MessageBoxSeam::mostrati().front();
        EXPECT_EQ(box.titolo, QStringLiteral("FromRecordToStruct"));
        EXPECT_EQ(box.icona, caso.icona);
        EXPECT_TRUE(box.testo.contains(caso.frase)) << box.testo.toStdString();
        EXPECT_TRUE(box.testo.contains(db())) << box.testo.toStdString();
        // The links are counted only where the database is still sound; the other round has
        // damaged its file.
        if (!caso.danneggia) {
            EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0"), 0);
        }
        // The working copy was not written from a wizard that never ran.
        EXPECT_FALSE(QFile::exists(ini()));
    }
}

// An assessment stored under the 2008 list keeps its D until the user updates it; the update
// shows every agent and every D that changes before it changes anything, and after it source 1
// with SARS-CoV-2 has D 3.
TEST_F(WizardFlowTest, TheUpdateToTheListInForceShowsWhatChangesAndChangesOnlyWhenConfirmed)
{
    // Adds the agents of the list in force, which have to be in the table before one of them is
    // looked up by name below.
    ASSERT_EQ(AggiungiElencoVigente({}, db()), 0);
    constexpr int Coronaviridae = 281; // 2008 only, group 2
    constexpr int EpatiteG = 292;      // 2008 only, group 3, not in the list in force
    AssessmentData dati;
    dati.Mansione = "Medico di medicina generale";
    dati.FDR_Check[0] = 1;
    dati.FDR_D_Sel[0] = 1; // D 2, as the dialog gave it for Coronaviridae
    dati.FDR_C_Sel[0] = 3;
    dati.FDR_Check[6] = 1;
    // Index 2 is D 3, the group of the agent linked to this source.
    dati.FDR_D_Sel[6] = 2;
    dati.FDR_C_Sel[6] = 1;
    // Codes 101 and 107 are the sources with index 0 and 6: one agent that has successors in the
    // new list and one that has none.
    const int id = salvaValutazione(dati, {{101, Coronaviridae, 2}, {107, EpatiteG, 2}});
    // Looked up by name, since the id of an added agent is not fixed here as those of the 2008
    // agents are.
    const qint64 sars2 = conta("SELECT _id FROM AGENTIBIOLOGICI WHERE Nome='Sindrome respiratoria acuta "
                               "grave da coronavirus 2 (SARS-CoV-2)'");

    compila(id, [&](WizardValutazione* w) {
        ASSERT_TRUE(VaiA(w, id::PaginaFonti));
        auto* avviso = Su<QLabel>(w, id::PaginaFonti, id::AvvisoElenco);
        auto* aggiorna = Su<QPushButton>(w, id::PaginaFonti, id::AggiornaElenco);
        // The two D lists to follow: source 0, whose D is to change, and source 6, whose D has to
        // stay.
        auto* d1 = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD);
        auto* d7 = Su<QComboBox>(w, id::PaginaFonti, id::PrimaListaD + 6);
        ASSERT_TRUE(avviso && aggiorna && d1 && d7);
        EXPECT_TRUE(avviso->isVisible());
        EXPECT_TRUE(avviso->text().contains(QStringLiteral("elenco del 2008")))
            << avviso->text().toStdString();
        EXPECT_TRUE(aggiorna->isVisible() && aggiorna->isEnabled());
        EXPECT_EQ(d1->currentText(), QStringLiteral("2"));

        // The first round cancels and the second confirms on the same open page, so the first also
        // proves that looking at the changes alters neither D nor the links.
        for (const bool conferma : {false, true}) {
            SCOPED_TRACE(conferma);
            AlProssimoModale<DialogoAggiornamentoElenco>([&](DialogoAggiornamentoElenco* d) {
                auto* agenti = d->findChild<QTreeWidget*>(QString::number(idagenti::ElencoSostituzioni));
                auto* danni = d->findChild<QTreeWidget*>(QString::number(idagenti::ElencoDanni));
                ASSERT_TRUE(agenti && danni);
                // One row per successor; the source and the 2008 agent head the first.
                QList<QStringList> righeAgenti;
                for (int i = 0; i < agenti->topLevelItemCount(); ++i) {
                    // The columns are the source, the 2008 agent, its group, the successor and the
                    // successor's group. Coronaviridae has four successors, three of group 3 and
                    // one of group 2.
                    const QTreeWidgetItem* v = agenti->topLevelItem(i);
                    righeAgenti.append({v->text(0), v->text(1), v->text(2), v->text(3), v->text(4)});
                }
                const QString tre = QStringLiteral("3");
                EXPECT_EQ(
                    righeAgenti,
                    (QList<QStringList>{
                        {QStringLiteral("Pazienti - Sangue"), QStringLiteral("Coronaviridae"),
                         QStringLiteral("2"),
                         QStringLiteral(
                             "Severe acute respiratory syndrome-related coronavirus (coronavirus della "
                             "sindrome respiratoria acuta grave, SARS-CoV)"),
                         tre},
                        {{},
                         {},
                         {},
                         QStringLiteral("Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2)"),
                         tre},
                        {{},
                         {},
                         {},
                         QStringLiteral("Middle East respiratory syndrome coronavirus (coronavirus della "
                                        "sindrome respiratoria mediorientale, MERS-CoV)"),
                         tre},
                        {{},
                         {},
                         {},
                         QStringLiteral("Altri Coronaviridae noti come patogeni"),
                         QStringLiteral("2")},
                        {QStringLiteral("Pazienti - Tosse/aerosol e droplet"),
                         QStringLiteral("Virus dell'epatite G"),
                         tre,
                         QStringLiteral("Non più presente nell'elenco vigente: resta associato, da rivedere"),
                         {}}}));
                // Only the source whose agents change has its D shown, now and after.
                ASSERT_EQ(danni->topLevelItemCount(), 1);
                // D goes from 2 to 3, the highest group among the successors. Source 6 keeps its
                // agent and its D 3, so it has no row here.
                EXPECT_EQ(danni->topLevelItem(0)->text(0), QStringLiteral("Pazienti - Sangue"));
                EXPECT_EQ(danni->topLevelItem(0)->text(1), QStringLiteral("2"));
                EXPECT_EQ(danni->topLevelItem(0)->text(2), QStringLiteral("3"));
                // Done in one round only, so that the list of topics asked for holds exactly these
                // two.
                if (!conferma) {
                    // "?" and F1 open the help on the two lists.
                    QTest::mouseClick(d->findChild<QPushButton*>(QString::number(idagenti::Guida)),
                                      Qt::LeftButton);
                    QTest::keyClick(agenti, Qt::Key_F1);
                    EXPECT_EQ(GuidaSeam::argomentiRichiesti(),
                              (QList<int>{idagenti::ArgomentoElenchi, idagenti::ArgomentoElenchi}));
                }
                // The same click ends both rounds; only the button differs.
                QTest::mouseClick(
                    d->findChild<QPushButton*>(QString::number(conferma ? idagenti::Ok : idagenti::Annulla)),
                    Qt::LeftButton);
            });
            QTest::mouseClick(aggiorna, Qt::LeftButton);
            EXPECT_EQ(d1->currentText(), conferma ? QStringLiteral("3") : QStringLiteral("2"));
            // The source whose agent has no successor keeps its D in both rounds.
            EXPECT_EQ(d7->currentText(), QStringLiteral("3"));
            // On confirmation the link to the 2008 agent goes from 1 to 0 and the one to its
            // successor, counted next, from 0 to 1. Both are links under the working id, so the
            // stored assessment is not touched yet.
            EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND idAgente=281"),
                      conferma ? 0 : 1);
            EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND idAgente=" +
                            QByteArray::number(sars2)),
                      conferma ? 1 : 0);
        }
        // The dropped agent stays, and the notice says it is to be reviewed.
        EXPECT_TRUE(avviso->isVisible());
        EXPECT_TRUE(avviso->text().contains(QStringLiteral("non è più presente")));
        // The agent that is left has no successor, so there is nothing more to update: the button
        // goes off while the notice stays.
        EXPECT_FALSE(aggiorna->isEnabled());
        // The risk of source 1 follows its new D: R = P x D with D 3.
        ASSERT_TRUE(VaiA(w, id::PaginaRischio));
        // Tells whether the row was met at all; without it, a list that lacks the source would
        // pass with nothing checked.
        bool trovata = false;
        for (const QStringList& riga : RigheLista(w, id::PaginaRischio, id::ListaLivelli)) {
            if (riga.value(0) != QStringLiteral("Pazienti - Sangue"))
                continue;
            trovata = true;
            ASSERT_EQ(riga.size(), 5);
            EXPECT_EQ(riga[1], QStringLiteral("3"));
            // Both figures are shown rounded, so they are compared with a margin. With C 4 and the
            // factors at 0, P = 4/7 is shown as 0.57, and 0.57 x 3 = 1.71 agrees with R = 1.7143
            // shown as 1.71.
            EXPECT_NEAR(riga[4].toDouble(), riga[3].toDouble() * 3, 0.006) << riga.join(u' ').toStdString();
        }
        EXPECT_TRUE(trovata);
        ASSERT_TRUE(Premi(w, QWizard::FinishButton));
    });

    const qint64 nuovo = conta("SELECT max(_id) FROM QUESTIONARIO");
    // Index 2 for both sources, that is D 3: the first rose from index 1 through the update, the
    // second is as it was.
    EXPECT_EQ(
        righe("SELECT FDR_D_Sel_0, FDR_D_Sel_6 FROM QUESTIONARIO WHERE _id=" + QByteArray::number(nuovo)),
        (QList<QVariantList>{{qint64(2), qint64(2)}}));
    // The successor is saved under the code of the source that had the 2008 agent, and under the
    // new id.
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=" + QByteArray::number(nuovo) +
                    " AND idAgente=" + QByteArray::number(sars2) + " AND fdr=101"),
              1);
    // The agent without a successor goes with the new version too, still on its own source, so the
    // user can review it later.
    EXPECT_EQ(conta("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=" + QByteArray::number(nuovo) +
                    " AND idAgente=292 AND fdr=107"),
              1);
}

} // namespace
} // namespace orvane
