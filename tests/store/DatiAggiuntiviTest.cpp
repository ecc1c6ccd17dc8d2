// The data of a collection (DATI_RACCOLTA) and of an assessment (DATI_VALUTAZIONE): each table
// made on first use, and its rows going along with their collection or assessment when it is
// saved again, duplicated, deleted or backed up.

#include "BackupDatabase.h"
#include "DatiRaccolta.h"
#include "DatiValutazione.h"
#include "DuplicaValutazione.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

const DatiRaccolta Studio{QStringLiteral("Studio Medico \"L'Aquila\" s.r.l."),
                          QStringLiteral("Via Roma 1, Città di Castello"),
                          QStringLiteral("Dott. Mario Rossi"),
                          QStringLiteral("Ing. Laura Verdi"),
                          QStringLiteral("Dott.ssa Anna Neri"),
                          QStringLiteral("Sig. Paolo Gialli"),
                          QStringLiteral("2026-02-20")};

class DatiAggiuntivi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(db()));
        for (int r = 1; r <= 2; ++r)
            ASSERT_EQ(CreaNuovaRaccolta(segnala, db(), QStringLiteral("R"), 0, QStringLiteral("Raccolta")),
                      0);
    }
    QString db() const { return cartella.databasePath(); }

    int salva(const DatiValutazione* dati, int idModificato = 0, int raccolta = 1)
    {
        AssessmentData d;
        d.Mansione = "Infermiere";
        int id = 0;
        EXPECT_EQ(SalvaValutazione(segnala, db(), d, idModificato, raccolta, &id, dati), 0);
        return id;
    }
    DatiValutazione dati(int id) { return LeggiDatiValutazione(segnala, db(), id).dati; }
    bool tabella(const char* nome)
    {
        return DbDiretto(db()).intero(QByteArray("SELECT count(*) FROM sqlite_master WHERE name='") + nome +
                                      "'") == 1;
    }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    Segnalatore segnala = registro.segnalatore();
};

TEST_F(DatiAggiuntivi, TheCollectionsDataAreMadeOnFirstSaveAndReadBackAsTyped)
{
    // Reading a file as shipped changes nothing in it.
    const LetturaDatiRaccolta prima = LeggiDatiRaccolta(segnala, db(), 1);
    EXPECT_EQ(prima.esito, 0);
    EXPECT_TRUE(prima.dati.vuoti());
    EXPECT_FALSE(tabella("DATI_RACCOLTA"));

    ASSERT_EQ(SalvaDatiRaccolta(segnala, db(), 1, Studio), 0);
    EXPECT_TRUE(tabella("DATI_RACCOLTA"));
    EXPECT_EQ(LeggiDatiRaccolta(segnala, db(), 1).dati, Studio);
    EXPECT_TRUE(LeggiDatiRaccolta(segnala, db(), 2).dati.vuoti());
    // Saved again, the row is replaced, not doubled; the file's version stays.
    DatiRaccolta altro = Studio;
    altro.RLS = QStringLiteral("Sig.ra Bruni");
    ASSERT_EQ(SalvaDatiRaccolta(segnala, db(), 1, altro), 0);
    EXPECT_EQ(LeggiDatiRaccolta(segnala, db(), 1).dati, altro);
    DbDiretto diretto(db());
    EXPECT_EQ(diretto.intero("SELECT count(*) FROM DATI_RACCOLTA"), 1);
    EXPECT_EQ(diretto.intero("PRAGMA user_version"), 1);
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(DatiAggiuntivi, ABadDateOrAMissingCollectionIsRefusedAndWritesNothing)
{
    const struct
    {
        const char* caso;
        int raccolta;
        const char* data;
        const char* messaggio;
    } casi[] = {
        {"not a date", 1, "20/02/2026", "data di consultazione"},
        {"no such day", 1, "2026-02-30", "data di consultazione"},
        {"collection gone", 9, "2026-02-20", "raccolta non è più presente"},
    };
    for (const auto& c : casi) {
        registro.svuota();
        DatiRaccolta d = Studio;
        d.DataConsultazioneRLS = QString::fromLatin1(c.data);
        EXPECT_NE(SalvaDatiRaccolta(segnala, db(), c.raccolta, d), 0) << c.caso;
        ASSERT_EQ(registro.voci().size(), 1) << c.caso;
        EXPECT_TRUE(registro.voci()[0].testo.contains(QString::fromUtf8(c.messaggio))) << c.caso;
        EXPECT_TRUE(LeggiDatiRaccolta(segnala, db(), c.raccolta).dati.vuoti()) << c.caso;
    }
}

TEST_F(DatiAggiuntivi, TheCollectionsDataGoWithItAndIntoTheBackup)
{
    ASSERT_EQ(SalvaDatiRaccolta(segnala, db(), 1, Studio), 0);
    ASSERT_EQ(SalvaDatiRaccolta(segnala, db(), 2, Studio), 0);
    const DatiValutazione fasi{3, QStringLiteral("Prelievi, medicazioni")};
    const int a = salva(&fasi, 0, 1);
    const int b = salva(&fasi, 0, 2);

    const QString copia = cartella.file(QStringLiteral("copia.db"));
    ASSERT_EQ(BackupDatabase(segnala, db(), copia), 0);
    EXPECT_EQ(LeggiDatiRaccolta(segnala, copia, 1).dati, Studio);
    EXPECT_EQ(LeggiDatiValutazione(segnala, copia, a).dati, fasi);
    // A backup holding the program's own tables is fit to restore, and the restore keeps them.
    const EsameBackup esame = EsaminaBackup(segnala, copia);
    EXPECT_EQ(esame.esito, 0) << esame.motivo.toStdString();
    ASSERT_EQ(SalvaDatiRaccolta(segnala, db(), 1, DatiRaccolta{}), 0);
    ASSERT_EQ(RipristinaDatabase(segnala, db(), copia), 0);
    EXPECT_EQ(LeggiDatiRaccolta(segnala, db(), 1).dati, Studio);
    for (const char* t : {"DATI_RACCOLTA", "DATI_VALUTAZIONE", "REVISIONI"})
        EXPECT_TRUE(tabella(t)) << t;

    ASSERT_EQ(EliminaRaccolta(segnala, db(), 1), 0);
    EXPECT_TRUE(LeggiDatiRaccolta(segnala, db(), 1).dati.vuoti());
    EXPECT_TRUE(dati(a).vuoti());
    // The other collection keeps its own.
    EXPECT_EQ(LeggiDatiRaccolta(segnala, db(), 2).dati, Studio);
    EXPECT_EQ(dati(b), fasi);
    EXPECT_TRUE(registro.voci().isEmpty());
}

// Saving again gives the new version a copy of the data, or the wizard's in their place, while
// the earlier version keeps its own; "Duplica" copies them; deleting the assessment deletes
// them with every version; empty data leave no row.
TEST_F(DatiAggiuntivi, TheAssessmentsDataFollowItWhenSavedDuplicatedAndDeleted)
{
    const int senza = salva(nullptr);
    EXPECT_FALSE(tabella("DATI_VALUTAZIONE")); // nothing to store: no table

    const DatiValutazione prime{2, QStringLiteral("Visite ambulatoriali")};
    const int id = salva(&prime);
    ASSERT_TRUE(tabella("DATI_VALUTAZIONE"));
    EXPECT_EQ(dati(id), prime);
    EXPECT_TRUE(dati(senza).vuoti());

    // Saved again without new data (a caller that does not edit them): they go along, and the
    // earlier version keeps its own.
    const int spostata = salva(nullptr, id);
    ASSERT_NE(spostata, id);
    EXPECT_EQ(dati(spostata), prime);
    EXPECT_EQ(dati(id), prime);

    // Edited in the wizard: the new ones replace them.
    const DatiValutazione nuove{4, QStringLiteral("Prelievi\nMedicazioni")};
    const int modificata = salva(&nuove, spostata);
    ASSERT_NE(modificata, spostata);
    EXPECT_EQ(dati(modificata), nuove);
    EXPECT_EQ(dati(spostata), prime);

    int copia = 0;
    ASSERT_EQ(DuplicaValutazione(segnala, db(), modificata, 2, &copia), 0);
    EXPECT_EQ(dati(copia), nuove);

    // Emptied in the wizard: no row stays behind.
    const DatiValutazione vuote{};
    const int svuotata = salva(&vuote, copia);
    EXPECT_TRUE(dati(svuotata).vuoti());

    ASSERT_EQ(EliminaQuestionario(segnala, db(), modificata), 0);
    EXPECT_TRUE(dati(modificata).vuoti());
    EXPECT_TRUE(dati(id).vuoti()) << "an earlier version goes with the assessment";
    EXPECT_TRUE(dati(spostata).vuoti());
    // The duplicate is an assessment of its own: its earlier version keeps its data.
    EXPECT_EQ(dati(copia), nuove);
    EXPECT_TRUE(registro.voci().isEmpty());
}

// A new assessment on an id that another program left data under does not inherit them.
TEST_F(DatiAggiuntivi, ANewAssessmentOnAReusedIdInheritsNoLeftOverData)
{
    const DatiValutazione d{1, QStringLiteral("X")};
    const int id = salva(&d);
    DbDiretto(db()).esegui("DELETE FROM QUESTIONARIO; DELETE FROM LINK_QUESTIONARIO_LIBRETTO;");
    const int nuovo = salva(nullptr);
    ASSERT_EQ(nuovo, id);
    EXPECT_TRUE(dati(nuovo).vuoti());
}

} // namespace
