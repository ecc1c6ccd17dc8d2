/*
 * Checks the version strings, the about box built from them and the licence viewer that a yes in
 * that box opens. The tests of the box and of the viewer run in a program folder of their own,
 * with the message boxes recorded and answered by a seam. Those that open a dialog register its
 * handler first, because the call that shows a modal dialog returns only when the dialog is
 * closed. The last test reads the texts shipped with the program instead.
 */
#include "Informazioni.h"
#include "AppContext.h"
#include "DialogoContrattoLicenza.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "VersionInfo.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace orvane;
using namespace orvane::test;

namespace {

// Points the global context at a fresh program folder for one test and puts the old context back
// afterwards, so no test sees the paths of another.
class InformazioniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("ORVANE_SENZA_SPLASH", "1");
        // Copied before CaricaPercorsi changes the global context, or TearDown would put back the
        // test's own paths.
        salvato = appContext();
        CaricaPercorsi(appContext(), cartella.file(QStringLiteral("orvane")));
        MessageBoxSeam::attiva();
    }
    void TearDown() override
    {
        MessageBoxSeam::disattiva();
        appContext() = salvato;
    }

    ProgramFolder cartella;
    AppContext salvato;
};

} // namespace

TEST(VersionInfo, ValuesMustFitTheCallersBuffer)
{
    // A known starting value shows whether the call wrote to the string or left it alone.
    QString valore = QStringLiteral("prima");
    EXPECT_EQ(LeggiInfoVersione(voceversione::FileVersion, valore, 64), 1);
    EXPECT_EQ(valore, QStringLiteral("1.0"));

    // "1.0" and its terminating zero need four characters.
    valore = QStringLiteral("prima");
    EXPECT_EQ(LeggiInfoVersione(voceversione::FileVersion, valore, 4), 1);
    // The assignment yields valore itself, so the string is reset before the call and the same
    // object is passed. With room for 3 characters the result is 0 and the string keeps its old
    // text.
    EXPECT_EQ(LeggiInfoVersione(voceversione::FileVersion, valore = QStringLiteral("prima"), 3), 0);
    EXPECT_EQ(valore, QStringLiteral("prima"));

    // The valid numbers run from 1 to 5, so 0 and 6 are the nearest ones outside.
    for (int fuori : {0, 6, -1})
        EXPECT_EQ(LeggiInfoVersione(fuori, valore, 128), 0) << fuori;

    for (int numero = 1; numero <= 5; ++numero) {
        QString letto;
        EXPECT_EQ(LeggiInfoVersione(numero, letto, 128), 1) << numero;
        EXPECT_FALSE(letto.isEmpty()) << numero;
    }
}

TEST(Informazioni, TextHasTheVersionLinesCreditsVersionAndQuestion)
{
    QString descrizione, societa, copyright;
    LeggiInfoVersione(voceversione::FileDescription, descrizione, 128);
    LeggiInfoVersione(voceversione::CompanyName, societa, 128);
    LeggiInfoVersione(voceversione::LegalCopyright, copyright, 64);

    // The split keeps empty parts, so blank lines count as rows. The credits may have any length,
    // which is why the rows after them are counted from the end.
    const QStringList righe = TestoInformazioni().split(QLatin1Char('\n'));
    // Three opening rows, at least one credit and four closing rows make 8. With fewer, the fixed
    // indexes below would overlap or leave the list.
    ASSERT_GE(righe.size(), 8);
    EXPECT_EQ(righe[0], descrizione);
    EXPECT_EQ(righe[1], QStringLiteral("Realizzato da ") + societa);
    EXPECT_EQ(righe[2], copyright);
    // The credit block, then an empty line, the version, an empty line, the question.
    const qsizetype n = righe.size();
    EXPECT_EQ(righe[n - 1], QStringLiteral("Visualizzare il contratto di licenza?"));
    EXPECT_EQ(righe[n - 2], QString());
    EXPECT_EQ(righe[n - 3], QStringLiteral("Versione 1.0"));
    EXPECT_EQ(righe[n - 4], QString());
    int crediti = 0;
    // With 8 rows only row 3 is looked at. Blank rows among the credits are allowed but not
    // counted.
    for (qsizetype i = 3; i < n - 4; ++i)
        crediti += righe[i].isEmpty() ? 0 : 1;
    EXPECT_GE(crediti, 1);
}

TEST_F(InformazioniTest, NoClosesTheBoxWithoutTheLicence)
{
    QWidget finestra;
    MessageBoxSeam::impostaRisposte({Risposta::No});
    MostraInformazioni(&finestra);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].titolo, QStringLiteral("Informazioni su Orvane"));
    EXPECT_EQ(m[0].testo, TestoInformazioni());
    EXPECT_EQ(m[0].pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(m[0].icona, Icona::Nessuna);
}

TEST_F(InformazioniTest, YesOpensTheLicenceFromTheProgramFolder)
{
    const QByteArray licenza = "CONTRATTO DI LICENZA\nRiga con accento: responsabilit\xc3\xa0.\n";
    ASSERT_TRUE(writeFile(cartella.file(QStringLiteral("eula.txt")), licenza));

    QWidget finestra;
    MessageBoxSeam::impostaRisposte({Risposta::Si});
    bool visto = false;
    // Runs while MostraInformazioni is waiting on the open dialog, so it has to be registered
    // before that call.
    AlProssimoModale([&](QWidget* dialogo) {
        visto = true;
        EXPECT_EQ(dialogo->objectName(), QStringLiteral("EULA"));
        EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Contratto di licenza per l'Utente Finale"));
        auto* testo = ControlloId<QPlainTextEdit>(dialogo, ids::TestoContratto);
        ASSERT_NE(testo, nullptr);
        EXPECT_EQ(testo->toPlainText(), QString::fromUtf8(licenza));
        EXPECT_TRUE(testo->isReadOnly());
        auto* si = ControlloId<QRadioButton>(dialogo, ids::SceltaAccetto);
        auto* no = ControlloId<QRadioButton>(dialogo, ids::SceltaNonAccetto);
        ASSERT_TRUE(si && no);
        EXPECT_EQ(si->text(), QStringLiteral("SI, ho letto ed accetto le condizioni del contratto"));
        EXPECT_EQ(no->text(), QStringLiteral("NO, non accetto le condizioni del contratto"));
        EXPECT_EQ(ControlloId<QPushButton>(dialogo, ids::Ok)->text(), QStringLiteral("&OK"));
        // The viewer only displays the contract: acceptance is shown as already given and neither
        // choice can be changed.
        EXPECT_TRUE(si->isChecked());
        EXPECT_FALSE(si->isEnabled());
        EXPECT_FALSE(no->isEnabled());
        ControlloId<QPushButton>(dialogo, ids::Ok)->click();
    });
    MostraInformazioni(&finestra);
    // Without this check a dialog that never opened would skip every expectation in the handler
    // unnoticed.
    EXPECT_TRUE(visto);
}

TEST_F(InformazioniTest, LicenceViewerResults)
{
    ASSERT_TRUE(writeFile(cartella.file(QStringLiteral("eula.txt")), "testo"));
    AlProssimoModale([](QWidget* dialogo) { ControlloId<QPushButton>(dialogo, ids::Ok)->click(); });
    EXPECT_EQ(DialogoContratto(nullptr), 1);

    // The first handler was used up by the first dialog, so the second needs its own. OK gives 1
    // and Escape gives 0.
    AlProssimoModale([](QWidget* dialogo) { QTest::keyClick(dialogo, Qt::Key_Escape); });
    EXPECT_EQ(DialogoContratto(nullptr), 0);
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
}

TEST_F(InformazioniTest, MissingLicenceFileIsReportedAndTheViewerStillOpens)
{
    const QString percorso = cartella.file(QStringLiteral("eula.txt"));
    // The dialog is built but never run, so the box recorded here comes from its constructor. The
    // box has the missing path as its title and the message as its text.
    DialogoContrattoLicenza dialogo(nullptr);
    const QList<MessageBoxSeam::Mostrato> m = MessageBoxSeam::mostrati();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].testo, QStringLiteral("Impossibile trovare il file con il contratto di licenza"));
    EXPECT_EQ(m[0].titolo, percorso);
    EXPECT_EQ(m[0].icona, Icona::Errore);
    EXPECT_TRUE(ControlloId<QPlainTextEdit>(&dialogo, ids::TestoContratto)->toPlainText().isEmpty());
}

TEST(ProgramFolderTexts, TheLicenceAndTheReadMeAreShippedInUtf8)
{
    const QString app = qEnvironmentVariable("ORVANE_APP_DIR");
    const struct
    {
        const char* file;
        const char* inizio;
    } testi[] = {{"eula.txt", "CONTRATTO DI LICENZA D'USO PER L'UTENTE FINALE"},
                 {"leggimi.txt", "ORVANE 1.0 - LEGGIMI"}};
    for (const auto& t : testi) {
        const QByteArray byte = readFile(app + QLatin1Char('/') + QLatin1String(t.file));
        ASSERT_FALSE(byte.isEmpty()) << t.file;
        const QString testo = QString::fromUtf8(byte);
        EXPECT_TRUE(testo.startsWith(QLatin1String(t.inizio))) << t.file;
        // Decoding turns bytes that are not valid UTF-8 into the replacement character, so a file
        // saved in a one-byte code page with accented letters fails here.
        EXPECT_FALSE(testo.contains(QChar::ReplacementCharacter)) << t.file;
        EXPECT_TRUE(testo.contains(QStringLiteral("\u00e0")) || testo.contains(QStringLiteral("\u00e8")))
            << t.file;
    }
}
