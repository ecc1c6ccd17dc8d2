/*
 * Checks MostraMessaggio in two modes. With MessageBoxSeam switched on, answers come from a
 * scripted queue and each call is recorded, so those tests compare return values and records
 * without driving a window. With the seam off, real QMessageBox windows open, and quandoAppare
 * must be called before the blocking call so that its timer can press keys or buttons from inside
 * the modal loop. The last test starts a separate program and reads its output, since the failures
 * it looks for must not count as failures here.
 */
#include "MessageBox.h"
#include "RegistroSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orvane;

namespace {

// Runs `azione` on the message box as soon as it is up; the modal loop is running
// then, so the test drives the box from inside it.
void quandoAppare(std::function<void(QMessageBox*)> azione)
{
    // Polls every 5 ms until a box is up. The call must come before MostraMessaggio, which blocks
    // until the box closes. The timer goes on until it finds a box, so each call needs one box to
    // follow it.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    // The lambda keeps its own copy of `azione`, because quandoAppare has returned long before the
    // first tick.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, azione] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal widget yet, one of another type, or a box not yet visible: wait for the next
        // tick.
        if (!box || !box->isVisible())
            return;
        // Stopped before the action runs, so that a tick handled while the action is sending
        // events cannot run it a second time.
        timer->stop();
        // The timer is emitting the signal that runs this lambda, so its deletion has to wait for
        // the event loop.
        timer->deleteLater();
        azione(box);
    });
    timer->start();
}

// Switches the seam on before each test and off after it, so neither records nor queued answers
// pass from one test to the next, and the real-box tests find it off.
class MessageBoxSeamTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageBoxSeam::attiva(); }
    void TearDown() override { MessageBoxSeam::disattiva(); }
};

TEST_F(MessageBoxSeamTest, ScriptedAnswersAreUsedInOrderAndEveryBoxIsRecorded)
{
    // Two answers for three calls: the first takes Si, the second No, and the third finds the
    // queue empty.
    MessageBoxSeam::impostaRisposte({Risposta::Si, Risposta::No});
    EXPECT_EQ(
        MostraMessaggio(nullptr, QStringLiteral("uno"), QStringLiteral("T1"), Pulsanti::SiNo, Icona::Domanda),
        Risposta::Si);
    EXPECT_EQ(MostraMessaggio(nullptr, QStringLiteral("due"), QStringLiteral("T2"), Pulsanti::SiNoAnnulla,
                              Icona::Avviso),
              Risposta::No);
    // None left: the Escape answer.
    EXPECT_EQ(MostraMessaggio(nullptr, QStringLiteral("tre"), QStringLiteral("T3"), Pulsanti::OkAnnulla,
                              Icona::Errore),
              Risposta::Annulla);

    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    // Fatal, because the lines below index the list up to 2.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].testo, QStringLiteral("uno"));
    EXPECT_EQ(m[0].titolo, QStringLiteral("T1"));
    EXPECT_EQ(m[0].pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(m[0].icona, Icona::Domanda);
    EXPECT_EQ(m[1].pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(m[1].icona, Icona::Avviso);
    EXPECT_EQ(m[2].testo, QStringLiteral("tre"));
    EXPECT_EQ(m[2].icona, Icona::Errore);
}

// The answer with an empty queue depends on the button set: Annulla where there is one, otherwise
// No, and Ok when that is the only button.
TEST_F(MessageBoxSeamTest, WithoutScriptTheEscapeAnswerIsGiven)
{
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::Ok, Icona::Nessuna), Risposta::Ok);
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::OkAnnulla, Icona::Nessuna), Risposta::Annulla);
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNo, Icona::Nessuna), Risposta::No);
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNoAnnulla, Icona::Nessuna), Risposta::Annulla);
}

TEST_F(MessageBoxSeamTest, AttivaForgetsEarlierRecordsAndAnswersAndTheRegistryCountsTheDropped)
{
    // Leaves one record behind, which the second attiva() has to clear.
    MostraMessaggio(nullptr, QStringLiteral("vecchio"), {}, Pulsanti::Ok, Icona::Nessuna);
    MessageBoxSeam::attiva();
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());

    // Dropped by disattiva(), and queued while off then dropped by attiva(): neither reaches a box.
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    // Drops the one queued Si. The next line queues two more while the seam is off, and attiva()
    // drops those, which gives the 3 in the message below.
    MessageBoxSeam::disattiva();
    MessageBoxSeam::impostaRisposte({Risposta::Si, Risposta::Annulla});
    MessageBoxSeam::attiva();
    // A leftover answer would show here as Si. No is what an empty queue gives for SiNo.
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNo, Icona::Nessuna), Risposta::No);
    EXPECT_EQ(RegistroSeam::RestiESpegni(),
              QStringList{QStringLiteral("MessageBoxSeam: left switched on, 3 scripted answers never used")});
    EXPECT_TRUE(RegistroSeam::RestiESpegni().isEmpty()); // switched off and forgotten
}

// Uses the scope object in place of the fixture: its destructor switches the seam off at the
// closing brace. The one queued answer is used inside the block, so the registry has nothing to
// report afterwards.
TEST(MessageBoxSeamGuard, SwitchesOffWhenTheScopeEndsAndLeavesNothingBehind)
{
    {
        const MessageBoxSeam::Attivo seam;
        MessageBoxSeam::impostaRisposte({Risposta::Si});
        EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNo, Icona::Nessuna), Risposta::Si);
    }
    EXPECT_TRUE(RegistroSeam::RestiESpegni().isEmpty());
}

// If the second call replaced the queue instead of adding to it, the first box would answer
// Annulla.
TEST_F(MessageBoxSeamTest, ImpostaRisposteAppendsToTheQueue)
{
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    MessageBoxSeam::impostaRisposte({Risposta::Annulla});
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNoAnnulla, Icona::Nessuna), Risposta::Si);
    EXPECT_EQ(MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNoAnnulla, Icona::Nessuna), Risposta::Annulla);
}

// The reporter takes a title, a text and a gravity. Errore and Avviso must map to the icons of the
// same name, with Ok as the only button.
TEST_F(MessageBoxSeamTest, SegnalatoreShowsAnOkBoxWithTheIconOfTheGravity)
{
    QWidget finestra;
    const Segnalatore segnala = segnalatoreFinestra(&finestra);
    segnala({QStringLiteral("Titolo errore"), QStringLiteral("Testo errore"), Gravita::Errore});
    segnala({QStringLiteral("Titolo avviso"), QStringLiteral("Testo avviso"), Gravita::Avviso});

    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].titolo, QStringLiteral("Titolo errore"));
    EXPECT_EQ(m[0].testo, QStringLiteral("Testo errore"));
    EXPECT_EQ(m[0].pulsanti, Pulsanti::Ok);
    EXPECT_EQ(m[0].icona, Icona::Errore);
    EXPECT_EQ(m[1].titolo, QStringLiteral("Titolo avviso"));
    EXPECT_EQ(m[1].pulsanti, Pulsanti::Ok);
    EXPECT_EQ(m[1].icona, Icona::Avviso);
}

TEST_F(MessageBoxSeamTest, SegnalatoreOutlivingItsOwnerStillReports)
{
    auto finestra = std::make_unique<QWidget>();
    const Segnalatore segnala = segnalatoreFinestra(finestra.get());
    // The window is destroyed while the reporter lives on, so the report below must get through
    // without using the pointer it was built from.
    finestra.reset();
    segnala({QStringLiteral("T"), QStringLiteral("X"), Gravita::Avviso});
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
}

// Real boxes, driven from inside their modal loop.

struct CasoEscape
{
    Pulsanti pulsanti;
    // The exact set of buttons the box must carry; one too many fails as well as one missing.
    QMessageBox::StandardButtons attesi;
    Risposta risposta;
};

class MessageBoxEscapeTest : public ::testing::TestWithParam<CasoEscape>
{};

TEST_P(MessageBoxEscapeTest, EscapeAndCloseBoxGiveTheWindowsAnswer)
{
    const CasoEscape caso = GetParam();
    // Runs each case twice, first with the Escape key and then by closing the box, since both must
    // give the same answer.
    for (const bool conChiusura : {false, true}) {
        QWidget finestra;
        // The checks in the lambda run only if a box appeared, so this flag proves that they ran.
        bool visto = false;
        // Capturing locals by reference works because MostraMessaggio returns only after the box
        // has been closed from here.
        quandoAppare([&](QMessageBox* box) {
            visto = true;
            EXPECT_EQ(box->parentWidget(), &finestra);
            EXPECT_EQ(box->text(), QStringLiteral("Salvare?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Orvane"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), caso.attesi);
            if (conChiusura)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        const Risposta r = MostraMessaggio(&finestra, QStringLiteral("Salvare?"), QStringLiteral("Orvane"),
                                           caso.pulsanti, Icona::Domanda);
        EXPECT_TRUE(visto);
        EXPECT_EQ(r, caso.risposta) << "close box: " << conChiusura;
    }
}

// The first argument is a prefix for the test names, not the enum. Escape gives Annulla if the box
// has it, otherwise No, otherwise Ok.
INSTANTIATE_TEST_SUITE_P(
    Pulsanti, MessageBoxEscapeTest,
    ::testing::Values(
        CasoEscape{Pulsanti::Ok, QMessageBox::Ok, Risposta::Ok},
        CasoEscape{Pulsanti::OkAnnulla, QMessageBox::Ok | QMessageBox::Cancel, Risposta::Annulla},
        CasoEscape{Pulsanti::SiNo, QMessageBox::Yes | QMessageBox::No, Risposta::No},
        CasoEscape{Pulsanti::SiNoAnnulla, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   Risposta::Annulla}));

struct CasoClic
{
    Pulsanti pulsanti;
    // A single button rather than a set, as QMessageBox::button() looks up one button.
    QMessageBox::StandardButton pulsante;
    Risposta risposta;
};

class MessageBoxClicTest : public ::testing::TestWithParam<CasoClic>
{};

TEST_P(MessageBoxClicTest, ClickedButtonIsTheAnswer)
{
    const CasoClic caso = GetParam();
    quandoAppare([&](QMessageBox* box) {
        QAbstractButton* b = box->button(caso.pulsante);
        // button() returns null when the box lacks that button.
        ASSERT_NE(b, nullptr);
        b->click();
    });
    EXPECT_EQ(
        MostraMessaggio(nullptr, QStringLiteral("x"), QStringLiteral("y"), caso.pulsanti, Icona::Nessuna),
        caso.risposta);
}

// Pairs every button set with each of its own buttons: 1 + 2 + 2 + 3 = 8 cases.
INSTANTIATE_TEST_SUITE_P(
    Pulsanti, MessageBoxClicTest,
    ::testing::Values(CasoClic{Pulsanti::Ok, QMessageBox::Ok, Risposta::Ok},
                      CasoClic{Pulsanti::OkAnnulla, QMessageBox::Ok, Risposta::Ok},
                      CasoClic{Pulsanti::OkAnnulla, QMessageBox::Cancel, Risposta::Annulla},
                      CasoClic{Pulsanti::SiNo, QMessageBox::Yes, Risposta::Si},
                      CasoClic{Pulsanti::SiNo, QMessageBox::No, Risposta::No},
                      CasoClic{Pulsanti::SiNoAnnulla, QMessageBox::Yes, Risposta::Si},
                      CasoClic{Pulsanti::SiNoAnnulla, QMessageBox::No, Risposta::No},
                      CasoClic{Pulsanti::SiNoAnnulla, QMessageBox::Cancel, Risposta::Annulla}));

// With no default named, Enter presses the first button, which is Si for SiNoAnnulla.
TEST(MessageBoxReal, EnterTakesTheFirstButton)
{
    quandoAppare([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(MostraMessaggio(nullptr, QStringLiteral("x"), QStringLiteral("y"), Pulsanti::SiNoAnnulla,
                              Icona::Domanda),
              Risposta::Si);
}

// Naming No as the default overrides the first button, so Enter gives No where it would otherwise
// give Si.
TEST(MessageBoxReal, EnterTakesTheNamedDefaultAndTheDetailsAreApart)
{
    QString dettagli;
    QString testo;
    quandoAppare([&](QMessageBox* box) {
        // Copied out while the box is open and compared after the call has returned.
        dettagli = box->detailedText();
        testo = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MostraMessaggio(
                  nullptr, QStringLiteral("Eliminare?"), QStringLiteral("y"), Pulsanti::SiNo, Icona::Domanda,
                  {.predefinita = Risposta::No, .dettagli = QStringLiteral("file is not a database")}),
              Risposta::No);
    EXPECT_EQ(testo, QStringLiteral("Eliminare?"));
    EXPECT_EQ(dettagli, QStringLiteral("file is not a database"));

    // The seam records what Enter would press and the details.
    MessageBoxSeam::attiva();
    // The first record keeps the named default No. The second names none and must be recorded as
    // Si, the button Enter would press, not as an empty choice.
    MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNo, Icona::Nessuna,
                    {.predefinita = Risposta::No, .dettagli = {}});
    MostraMessaggio(nullptr, {}, {}, Pulsanti::SiNoAnnulla, Icona::Nessuna,
                    {.predefinita = {}, .dettagli = QStringLiteral("d")});
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    // This test has no fixture, so the seam is switched off before the fatal assertion, which
    // could end the test early.
    MessageBoxSeam::disattiva();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].predefinita, Risposta::No);
    EXPECT_EQ(m[1].predefinita, Risposta::Si);
    EXPECT_EQ(m[1].dettagli, QStringLiteral("d"));
}

struct CasoIcona
{
    Icona icona;
    QMessageBox::Icon qt;
};

class MessageBoxIconaTest : public ::testing::TestWithParam<CasoIcona>
{};

TEST_P(MessageBoxIconaTest, IconIsShown)
{
    const CasoIcona caso = GetParam();
    QMessageBox::Icon vista = QMessageBox::NoIcon;
    quandoAppare([&](QMessageBox* box) {
        // Read before close(), which ends the modal loop and lets MostraMessaggio return.
        vista = box->icon();
        box->close();
    });
    MostraMessaggio(nullptr, QStringLiteral("x"), QStringLiteral("y"), Pulsanti::Ok, caso.icona);
    EXPECT_EQ(vista, caso.qt);
}

// One case for each icon the test knows, with Nessuna mapped to a box without an icon.
INSTANTIATE_TEST_SUITE_P(Icone, MessageBoxIconaTest,
                         ::testing::Values(CasoIcona{Icona::Nessuna, QMessageBox::NoIcon},
                                           CasoIcona{Icona::Errore, QMessageBox::Critical},
                                           CasoIcona{Icona::Avviso, QMessageBox::Warning},
                                           CasoIcona{Icona::Informazione, QMessageBox::Information},
                                           CasoIcona{Icona::Domanda, QMessageBox::Question}));

// The same reporter with the seam off: title, icon, button and parent must reach a real box.
TEST(MessageBoxReal, SegnalatoreShowsARealBoxOwnedByTheWindow)
{
    QWidget finestra;
    QString titolo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    QMessageBox::StandardButtons pulsanti;
    QWidget* finestraVista = nullptr;
    quandoAppare([&](QMessageBox* box) {
        titolo = box->windowTitle();
        icona = box->icon();
        pulsanti = box->standardButtons();
        finestraVista = box->parentWidget();
        box->close();
    });
    segnalatoreFinestra (&finestra)(
        {QStringLiteral("LoadLibrary"), QStringLiteral("ElencaRaccolte"), Gravita::Errore});
    EXPECT_EQ(titolo, QStringLiteral("LoadLibrary"));
    EXPECT_EQ(icona, QMessageBox::Critical);
    // The explicit conversion gives both sides the same flags type for the comparison.
    EXPECT_EQ(pulsanti, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(finestraVista, &finestra);
}

} // namespace

// Runs a program whose tests leave seams in a bad state on purpose, and looks for the expected
// failures in its output.
TEST(ControlloSeam, FailsATestThatLeavesASeamOnOrAnswersUnusedAndSwitchesItOff)
{
    QProcess programma;
    // Joins standard error to standard output, so readAll() below returns both.
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(QStringLiteral(ORVANE_SEAM_LASCIATI));
    // False if the program does not start or is still running after 30 seconds.
    ASSERT_TRUE(programma.waitForFinished(30000));
    const QString uscita = QString::fromUtf8(programma.readAll());
    EXPECT_NE(programma.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("MessageBoxSeam: left switched on"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("FileDialogSeam: 1 scripted file names never used")))
        << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  FAILED  ] SeamLasciati.LeftOn"))) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  FAILED  ] SeamLasciati.AnswersUnused")))
        << uscita.toStdString();
    // A test that passes in the same run shows that the state left by the failing ones was
    // cleared.
    EXPECT_TRUE(uscita.contains(QStringLiteral("[       OK ] SeamLasciati.TheNextTestStartsClean")))
        << uscita.toStdString();
}
