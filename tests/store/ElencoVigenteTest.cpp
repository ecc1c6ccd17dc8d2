// The list of agents in force added to a database beside the 2008 rows: on the shipped file and
// on a file already in use, once only, all or nothing; and the update of an assessment's working
// links to it, which alone changes what the agent dialog's OK would give.

#include "ElencoVigente.h"
#include "Agenti.h"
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

// Rows of the shipped 2008 list used below (ids as in data/agenti_allegato_XLVI.csv).
constexpr int CandidaAlbicans = 3; // the same in both lists
constexpr int Coronaviridae = 281; // group 2; split into SARS-CoV, SARS-CoV-2, MERS-CoV, others
constexpr int EpatiteG = 292;      // group 3; not in the list in force
constexpr int StaphAureus = 230;   // gains T in the list in force
constexpr int Righe2008 = 375;
constexpr int Righe2021 = 509;
constexpr int Uguali = 182;

class ElencoVigente : public ::testing::Test
{
protected:
    QString db() const { return cartella.databasePath(); }

    // Every row of every table and the schema, as the file holds them.
    QList<QVariantList> istantanea(bool conElenchi = true)
    {
        DbDiretto d(db());
        QList<QVariantList> tutto = d.righe("SELECT type, name, sql FROM sqlite_master ORDER BY name");
        for (const char* t : {"LIBRETTO", "QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED",
                              "AGENTIBIOLOGICI", "android_metadata"})
            tutto += d.righe(QByteArray("SELECT * FROM ") + t + " ORDER BY rowid");
        if (conElenchi && d.intero("SELECT count(*) FROM sqlite_master WHERE name='AGENTI_ELENCHI'"))
            tutto += d.righe("SELECT * FROM AGENTI_ELENCHI ORDER BY idAgente");
        tutto.append({d.valore("PRAGMA user_version")});
        return tutto;
    }
    QList<QVariantList> righe(const QByteArray& sql) { return DbDiretto(db()).righe(sql); }
    qint64 intero(const QByteArray& sql) { return DbDiretto(db()).intero(sql); }
    qint64 idDi(const char* nome)
    {
        DbDiretto d(db());
        const QList<QVariantList> r =
            d.righe(QByteArray("SELECT _id FROM AGENTIBIOLOGICI WHERE Nome='") + nome + "'");
        return r.size() == 1 ? r[0][0].toLongLong() : -1;
    }

    // A stored assessment with the given agents at the given sources, and nothing left on the
    // working id.
    int salvaConAgenti(const QList<std::pair<int, int>>& fdrEAgente, AssessmentData d = {})
    {
        for (const auto& [fdr, agente] : fdrEAgente)
            DbDiretto(db()).esegui(
                QByteArray("INSERT INTO LINK_AB_CHECHED (idQuestionario, idAgente, fdr, Tipo) "
                           "SELECT 0, _id, ") +
                QByteArray::number(fdr) +
                ", Tipo FROM AGENTIBIOLOGICI WHERE _id=" + QByteArray::number(agente));
        int id = 0;
        d.Mansione = "Medico di medicina generale";
        EXPECT_EQ(SalvaValutazione(segnala, db(), d, 0, 1, &id), 0);
        EXPECT_EQ(EliminaLinkABDalQuestionario(segnala, db(), 0), 0);
        return id;
    }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    Segnalatore segnala = registro.segnalatore();
};

TEST_F(ElencoVigente, ShippedFileGainsTheListInForceOnceAndKeepsItsRows)
{
    ASSERT_TRUE(QFile::exists(db()));
    const QList<QVariantList> prima = righe("SELECT * FROM AGENTIBIOLOGICI ORDER BY _id");
    ASSERT_EQ(prima.size(), Righe2008);

    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_TRUE(registro.voci().isEmpty());

    // The 2008 rows are untouched, with the same ids; the new ones follow them.
    EXPECT_EQ(righe("SELECT * FROM AGENTIBIOLOGICI WHERE _id<=375 ORDER BY _id"), prima);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTIBIOLOGICI"), Righe2008 + Righe2021 - Uguali);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2021=1"), Righe2021);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2008=1"), Righe2008);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2008=1 AND Elenco2021=1"), Uguali);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2008=0 AND Elenco2021=0"), 0);
    EXPECT_EQ(intero("SELECT min(idAgente) FROM AGENTI_ELENCHI WHERE Elenco2008=0"), Righe2008 + 1);
    EXPECT_EQ(intero("PRAGMA user_version"), 1);

    struct Caso
    {
        qint64 id;
        int elenco2008, elenco2021;
    };
    const qint64 sars2 = idDi("Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2)");
    const qint64 aureusNuovo = DbDiretto(db()).intero(
        "SELECT _id FROM AGENTIBIOLOGICI WHERE Nome='Staphylococcus aureus' AND _id>375");
    for (const Caso& c : {Caso{CandidaAlbicans, 1, 1}, Caso{Coronaviridae, 1, 0}, Caso{EpatiteG, 1, 0},
                          Caso{StaphAureus, 1, 0}, Caso{sars2, 0, 1}, Caso{aureusNuovo, 0, 1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(righe("SELECT Elenco2008, Elenco2021 FROM AGENTI_ELENCHI WHERE idAgente=" +
                        QByteArray::number(c.id)),
                  (QList<QVariantList>{{qint64(c.elenco2008), qint64(c.elenco2021)}}));
    }
    EXPECT_EQ(righe("SELECT Tipo, Danno, Note FROM AGENTIBIOLOGICI WHERE _id=" + QByteArray::number(sars2)),
              (QList<QVariantList>{{qint64(2), qint64(3), QByteArray("(0a)")}}));
    EXPECT_EQ(
        righe("SELECT Tipo, Danno, Note FROM AGENTIBIOLOGICI WHERE _id=" + QByteArray::number(aureusNuovo)),
        (QList<QVariantList>{{qint64(1), qint64(2), QByteArray("T")}}));

    // A second open finds the list and writes nothing.
    const QList<QVariantList> dopo = istantanea();
    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_EQ(istantanea(), dopo);
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(ElencoVigente, FileInUseGainsOnlyTheAdditions)
{
    ASSERT_EQ(CreaNuovaRaccolta(segnala, db(), QStringLiteral("Ambulatorio"), 0, QStringLiteral("Note")), 0);
    int propria = 0;
    ASSERT_EQ(CreaNuovoAgenteBiologico(segnala, db(), QStringLiteral("Agente dell'ambulatorio"), 1, 3,
                                       QStringLiteral("PROP,D"), &propria),
              0);
    salvaConAgenti({{101, Coronaviridae}, {101, propria}, {105, CandidaAlbicans}});
    // Another program renamed a catalogue row: it is no longer taken for the 2008 agent.
    DbDiretto(db()).esegui("UPDATE AGENTIBIOLOGICI SET Nome='Candida tropicalis (rinominata)' WHERE _id=4");
    const QList<QVariantList> prima = istantanea();

    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_TRUE(registro.voci().isEmpty());

    // Everything that was there is still there, row for row; only the new table and the new
    // agents after the user's own are added.
    DbDiretto d(db());
    QList<QVariantList> vecchio =
        d.righe("SELECT type, name, sql FROM sqlite_master WHERE name<>'AGENTI_ELENCHI' ORDER BY name");
    for (const char* t : {"LIBRETTO", "QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED"})
        vecchio += d.righe(QByteArray("SELECT * FROM ") + t + " ORDER BY rowid");
    vecchio += d.righe("SELECT * FROM AGENTIBIOLOGICI WHERE _id<=" + QByteArray::number(propria) +
                       " ORDER BY rowid");
    vecchio += d.righe("SELECT * FROM android_metadata ORDER BY rowid");
    vecchio.append({d.valore("PRAGMA user_version")});
    EXPECT_EQ(vecchio, prima);

    EXPECT_EQ(d.intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE idAgente=" + QByteArray::number(propria)),
              0);
    EXPECT_EQ(d.intero("SELECT min(idAgente) FROM AGENTI_ELENCHI WHERE Elenco2008=0"), propria + 1);
    EXPECT_EQ(d.intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE idAgente=4"), 0);
    EXPECT_EQ(d.intero("SELECT count(*) FROM AGENTIBIOLOGICI a JOIN AGENTI_ELENCHI e ON e.idAgente=a._id "
                       "WHERE a.Nome='Candida tropicalis' AND e.Elenco2021=1 AND a._id>375"),
              1);
    EXPECT_EQ(d.intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2021=1"), Righe2021);

    const QList<QVariantList> dopo = istantanea();
    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_EQ(istantanea(), dopo);
}

TEST_F(ElencoVigente, FailureHalfwayLeavesTheFileAsItWas)
{
    salvaConAgenti({{101, Coronaviridae}});
    // A fault after hundreds of rows have gone in, as a full disk would give.
    DbDiretto(db()).esegui("CREATE TRIGGER guasto AFTER INSERT ON AGENTIBIOLOGICI WHEN NEW._id > 600 "
                           "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    const QList<QVariantList> prima = istantanea();

    EXPECT_NE(AggiungiElencoVigente(segnala, db()), 0);
    ASSERT_FALSE(registro.voci().isEmpty());
    EXPECT_TRUE(registro.voci().front().testo.contains(QStringLiteral("disco pieno")));
    EXPECT_EQ(istantanea(), prima);

    // Once the fault is gone the next open adds the whole list.
    DbDiretto(db()).esegui("DROP TRIGGER guasto");
    registro.svuota();
    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_EQ(intero("SELECT count(*) FROM AGENTI_ELENCHI WHERE Elenco2021=1"), Righe2021);
}

TEST_F(ElencoVigente, StoredDamageStaysUntilTheUpdateWhichShowsAndMakesTheChange)
{
    AssessmentData dati;
    dati.FDR_Check[0] = 1;
    dati.FDR_D_Sel[0] = 1; // D 2, as the dialog gave it for Coronaviridae
    dati.FDR_Check[1] = 1;
    dati.FDR_D_Sel[1] = 2;
    const int id = salvaConAgenti({{101, Coronaviridae}, {101, CandidaAlbicans}, {102, EpatiteG}}, dati);
    const QList<QVariantList> valutazione = righe("SELECT * FROM QUESTIONARIO");

    ASSERT_EQ(AggiungiElencoVigente(segnala, db()), 0);
    EXPECT_EQ(righe("SELECT * FROM QUESTIONARIO"), valutazione);

    // Opened again in the wizard, the 2008 agents count with their stored group.
    ASSERT_EQ(CopiaLinkABSulLavoro(segnala, db(), id), 0);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 2);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 102), 3);

    const AggiornamentoElenco piano = PreparaAggiornamentoElenco(segnala, db());
    ASSERT_EQ(piano.esito, 0);
    ASSERT_EQ(piano.sostituzioni.size(), 2);
    const SostituzioneAgente& corona = piano.sostituzioni[0];
    EXPECT_EQ(corona.fdr, 101);
    EXPECT_EQ(corona.vecchio.id, Coronaviridae);
    QStringList nuovi;
    for (const AgenteElenco& a : corona.nuovi)
        nuovi << QStringLiteral("%1:%2").arg(a.nome).arg(a.danno);
    EXPECT_EQ(nuovi,
              (QStringList{
                  QStringLiteral("Severe acute respiratory syndrome-related coronavirus (coronavirus della "
                                 "sindrome respiratoria acuta grave, SARS-CoV):3"),
                  QStringLiteral("Sindrome respiratoria acuta grave da coronavirus 2 (SARS-CoV-2):3"),
                  QStringLiteral("Middle East respiratory syndrome coronavirus (coronavirus della sindrome "
                                 "respiratoria mediorientale, MERS-CoV):3"),
                  QStringLiteral("Altri Coronaviridae noti come patogeni:2")}));
    EXPECT_EQ(piano.sostituzioni[1].vecchio.id, EpatiteG);
    EXPECT_TRUE(piano.sostituzioni[1].nuovi.isEmpty());
    ASSERT_EQ(piano.danni.size(), 2);
    EXPECT_EQ(piano.danni[0].fdr, 101);
    EXPECT_EQ(piano.danni[0].prima, 2);
    EXPECT_EQ(piano.danni[0].dopo, 3);
    EXPECT_EQ(piano.danni[1].fdr, 102);
    EXPECT_EQ(piano.danni[1].prima, 3);
    EXPECT_EQ(piano.danni[1].dopo, 3);

    // Preparing wrote nothing; applying changes only the working links.
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 2);
    const QList<QVariantList> salvati =
        righe("SELECT * FROM LINK_AB_CHECHED WHERE idQuestionario<>0 ORDER BY _id");
    ASSERT_EQ(ApplicaAggiornamentoElenco(segnala, db(), piano), 0);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 101), 3);
    EXPECT_EQ(CalcolaDannoMax(segnala, db(), 102), 3);
    EXPECT_EQ(intero("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND fdr=101"), 5);
    EXPECT_EQ(intero("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND idAgente=" +
                     QByteArray::number(Coronaviridae)),
              0);
    EXPECT_EQ(intero("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario=0 AND idAgente=" +
                     QByteArray::number(EpatiteG)),
              1);
    EXPECT_EQ(righe("SELECT * FROM LINK_AB_CHECHED WHERE idQuestionario<>0 ORDER BY _id"), salvati);
    EXPECT_EQ(righe("SELECT * FROM QUESTIONARIO"), valutazione);

    // Nothing left to update but the agent the list dropped, which stays.
    const AggiornamentoElenco ancora = PreparaAggiornamentoElenco(segnala, db());
    ASSERT_EQ(ancora.sostituzioni.size(), 1);
    EXPECT_EQ(ancora.sostituzioni[0].vecchio.id, EpatiteG);
    EXPECT_TRUE(registro.voci().isEmpty());
}

} // namespace
