/*
 * Gives each wizard test its own database and a fixed environment, and drives the wizard with
 * simulated mouse clicks. SetUp points the process-wide AppContext at the test's folder, switches
 * on the message box, help and clock seams that TearDown switches off, and inserts the collection
 * that compila and salvaValutazione work on. The database helpers each open their own DbDiretto on
 * the same file, while the free functions act on the running wizard and report through their
 * results whether a step worked.
 */
#include "WizardTestSupport.h"
#include "ValutazioneDiProva.h"

#include "AppContext.h"
#include "CompilaValutazione.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "SalvaValutazione.h"

#include <QTest>
#include <QTreeWidget>

namespace orvane::test {

void WizardTest::SetUp()
{
    // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, so no test
    // runs without its database.
    ASSERT_TRUE(QFile::exists(db())) << "generated database missing";
    AppContext& contesto = appContext();
    contesto.programFolder = cartella.path();
    contesto.databasePath = db();
    contesto.settingsPath = ini();
    contesto.helpPath = cartella.file(QStringLiteral("orvane.qhc"));
    MessageBoxSeam::attiva();
    GuidaSeam::attiva();
    OrologioSeam::fissa(QDateTime(QDate(2018, 3, 14), QTime(9, 5), Qt::UTC), 123456);
    // Every test starts from a working record as the program starts with.
    RecordDiLavoro() = AssessmentData{};

    DbDiretto d(db());
    d.esegui(
        "INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) VALUES ('RaccoltaCompilata 1/3/2018-8:0', '1', "
        "'Studio Rossi')");
    // Reads back the id of the row inserted above, relying on a new row taking the highest _id.
    idRaccolta = int(d.intero("SELECT max(_id) FROM LIBRETTO"));
}

void WizardTest::TearDown()
{
    MessageBoxSeam::disattiva();
    GuidaSeam::disattiva();
    OrologioSeam::libera();
}

void WizardTest::compila(int idValutazione, const std::function<void(WizardValutazione*)>& passi)
{
    // The steps must be handed over before the call below, because the wizard runs inside
    // CompilaValutazione and no later line could drive it.
    AlProssimoModale<WizardValutazione>(passi);
    EXPECT_EQ(CompilaValutazione(nullptr, idRaccolta, idValutazione), 0);
}

int WizardTest::salvaValutazione(const AssessmentData& dati, const QList<Link>& link)
{
    DbDiretto d(db());
    // Clears links left under idQuestionario 0 by an earlier call, so that only those in `link`
    // are there when the assessment is created.
    d.esegui("DELETE FROM LINK_AB_CHECHED WHERE idQuestionario=0");
    for (const Link& l : link) {
        // Link is declared as fdr, agente, tipo, but the columns here take the agent first.
        d.esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (0," +
                 QByteArray::number(l.agente) + "," + QByteArray::number(l.fdr) + "," +
                 QByteArray::number(l.tipo) + ")");
    }
    int id = 0;
    EXPECT_EQ(CreaNuovoQuestionario({}, db(), QStringLiteral("ValutazioneCompilata 1/3/2018-8:30"), 7, dati,
                                    idRaccolta, &id),
              0);
    return id;
}

qint64 WizardTest::conta(const QByteArray& sql)
{
    DbDiretto d(db());
    return d.intero(sql);
}

QList<QVariantList> WizardTest::righe(const QByteArray& sql)
{
    DbDiretto d(db());
    return d.righe(sql);
}

void WizardTest::esegui(const QByteArray& sql)
{
    DbDiretto d(db());
    d.esegui(sql);
}

int WizardTest::agente(int tipo, int danno)
{
    // Ordering by _id makes the choice repeatable when several agents share the kind and group.
    return int(conta("SELECT _id FROM AGENTIBIOLOGICI WHERE Tipo=" + QByteArray::number(tipo) +
                     " AND Danno=" + QByteArray::number(danno) + " ORDER BY _id LIMIT 1"));
}

// True means only that the click was sent; whether the page changed is for Avanti and Indietro to
// find out by comparing ids.
bool Premi(WizardValutazione* w, QWizard::WizardButton pulsante)
{
    QAbstractButton* b = w ? w->button(pulsante) : nullptr;
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

bool Avanti(WizardValutazione* w)
{
    const int prima = w->currentId();
    return Premi(w, QWizard::NextButton) && w->currentId() != prima;
}

bool Indietro(WizardValutazione* w)
{
    const int prima = w->currentId();
    return Premi(w, QWizard::BackButton) && w->currentId() != prima;
}

// Moves forward only, with at most 10 clicks, so a page that is never reached ends in false, not
// in an endless loop. Already being on the page succeeds without a click.
bool VaiA(WizardValutazione* w, int id)
{
    for (int passi = 0; passi < 10 && w->currentId() != id; ++passi) {
        if (!Avanti(w))
            return false;
    }
    return w->currentId() == id;
}

void Clicca(QAbstractButton* pulsante)
{
    ASSERT_NE(pulsante, nullptr);
    // Half the height serves for both coordinates: a box 200 wide and 20 high is clicked at (10,
    // 10), near its left edge, not at the centre (100, 10).
    QTest::mouseClick(pulsante, Qt::LeftButton, {}, QPoint(pulsante->height() / 2, pulsante->height() / 2));
}

QList<QStringList> RigheLista(WizardValutazione* w, int pagina, int id)
{
    QList<QStringList> risultato;
    // A missing list gives the same empty result as a list without rows.
    auto* lista = Su<QTreeWidget>(w, pagina, id);
    if (!lista)
        return risultato;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList riga;
        for (int c = 0; c < lista->columnCount(); ++c)
            riga.append(lista->topLevelItem(i)->text(c));
        risultato.append(riga);
    }
    return risultato;
}

AssessmentData RecordDiProva()
{
    return ValutazioneDiProva()
        .identita("Ambulatorio di Medicina generale", "Medico di medicina generale", "Turni di 6 ore")
        .fonti([](int i, int& applicata, int& danno, int& contaminazione) {
            // The two levels differ at each index: i = 0 gives 1 and 2, i = 2 gives 3 and 0, so
            // swapped fields would show up.
            applicata = i % 3 == 0;
            danno = (i + 1) % 4;
            contaminazione = (i + 2) % 4;
        })
        .bande(1, 2, 1)
        .f3([](int j, int& spuntato, int& scelta) {
            spuntato = j < 6;
            scelta = j % 2;
        })
        .f5([](int j, int& spuntato, int& scelta) {
            spuntato = 1;
            scelta = j == 4;
        });
}

} // namespace orvane::test
