// The improvement measures of an assessment: the table made on first use, the operations on one
// measure, and the measures going along with their assessment when it is saved again, duplicated,
// deleted or deleted with its collection, all in the transaction of that operation.

#include "Misure.h"
#include "DuplicaValutazione.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Fills every field but `id`, which stays as `Misura` sets it until a test assigns one;
// `CreaMisura` hands the stored id back through its own pointer. The filled-in person and due date
// matter to tests that compare whole measures, because a field lost on the way to the table shows
// up as a difference.
Misura UnaMisura(int idQuestionario, int fdr, const std::string& descrizione)
{
    Misura m;
    m.idQuestionario = idQuestionario;
    m.fdr = fdr;
    m.Descrizione = descrizione;
    m.Tipo = TipoMisura::Procedurale;
    m.Stato = StatoMisura::InCorso;
    m.Responsabile = "Dott.ssa Bianchi";
    m.Scadenza = "2026-06-30";
    return m;
}

// Each test gets its own fixture, hence its own database, so ids start again from 1 and the tests
// can rely on literal ones. `SetUp` adds two collections, which the tests address as 1 and 2.
// Stored results are read either through the store's functions or through `DbDiretto`, which
// queries the file without them.
class Misure : public ::testing::Test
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
    static QByteArray n(qint64 v) { return QByteArray::number(v); }

    // With `idModificato` 0 this stores a new assessment; any other value saves that assessment
    // again, and the id returned is that of the new version. The check is an `EXPECT` because
    // gtest's `ASSERT` macros cannot be used in a function that returns a value, so a failed save
    // lets the test carry on.
    int salva(int idModificato = 0, int raccolta = 1)
    {
        AssessmentData d;
        d.Mansione = "Infermiere";
        int id = 0;
        EXPECT_EQ(SalvaValutazione(segnala, db(), d, idModificato, raccolta, &id), 0);
        return id;
    }
    int crea(int idQuestionario, int fdr, const std::string& descrizione)
    {
        int id = 0;
        EXPECT_EQ(CreaMisura(segnala, db(), UnaMisura(idQuestionario, fdr, descrizione), &id), 0);
        return id;
    }
    // Description of each measure of the assessment, in stored order.
    std::vector<std::string> descrizioni(int idQuestionario)
    {
        // The outcome is checked here because an empty list alone is ambiguous: it can mean no
        // measures or a failed read. A missing table counts as no measures, with outcome 0.
        const ElencoMisure e = ElencaMisure(segnala, db(), idQuestionario);
        EXPECT_EQ(e.esito, 0);
        std::vector<std::string> d;
        for (const Misura& m : e.misure)
            d.push_back(m.Descrizione);
        return d;
    }
    // Looks in SQLite's own schema table, so the answer does not depend on how the store treats a
    // missing table.
    bool tabellaEsiste()
    {
        return DbDiretto(db()).intero("SELECT count(*) FROM sqlite_master WHERE name='MISURE'") == 1;
    }
    // Every row of every table an assessment lives in.
    QList<QVariantList> istantanea()
    {
        // Ordering by `_id` makes two snapshots comparable row by row. MISURE must already exist
        // for its query to work, so the tests that call this create a measure first.
        DbDiretto diretto(db());
        QList<QVariantList> tutto;
        for (const char* t :
             {"QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED", "LIBRETTO", "MISURE"})
            tutto += diretto.righe(QByteArray("SELECT * FROM ") + t + " ORDER BY _id");
        return tutto;
    }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    // Must stay below `registro`: members are initialised in declaration order, and this one is
    // obtained from it.
    Segnalatore segnala = registro.segnalatore();
};

TEST_F(Misure, TableMadeOnFirstMeasureOnlyAndUserVersionStaysOne)
{
    // A file as shipped: no table, and reading, saving and deleting assessments do not make one.
    ASSERT_FALSE(tabellaEsiste());
    const int primo = salva();
    const int secondo = salva();
    EXPECT_TRUE(descrizioni(primo).empty());
    ASSERT_EQ(EliminaQuestionario(segnala, db(), secondo), 0);
    // Collection 2 is empty here, as both assessments went into collection 1, so `primo` survives
    // to receive the first measure.
    ASSERT_EQ(EliminaRaccolta(segnala, db(), 2), 0);
    EXPECT_FALSE(tabellaEsiste());

    // Braces, a backslash, an apostrophe, a dash and accented letters must all come back byte for
    // byte. An apostrophe would end an SQL literal if the text were pasted into the statement.
    Misura m =
        UnaMisura(primo, 3, "Contenitori rigidi per taglienti {tipo \\B} – verifica già fatta, l'ultima");
    m.Responsabile = "Preposto d'ambulatorio – Sig. Rossi";
    int id = 0;
    ASSERT_EQ(CreaMisura(segnala, db(), m, &id), 0);
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(tabellaEsiste());
    DbDiretto diretto(db());
    EXPECT_EQ(diretto.intero("PRAGMA user_version"), 1);
    // Reads the raw row, so the stored numbers are pinned as well: `Procedurale` is 2 and
    // `InCorso` is 1. `typeof(fdr)` tells an integer from a text that merely looks like one.
    EXPECT_EQ(
        diretto.righe("SELECT _id, idQuestionario, fdr, Descrizione, Tipo, Stato, Responsabile, Scadenza, "
                      "typeof(fdr) FROM MISURE"),
        (QList<QVariantList>{{qint64(1), qint64(primo), qint64(3), QByteArray::fromStdString(m.Descrizione),
                              qint64(2), qint64(1), QByteArray::fromStdString(m.Responsabile),
                              QByteArray("2026-06-30"), QByteArray("integer")}}));

    const ElencoMisure letto = ElencaMisure(segnala, db(), primo);
    ASSERT_EQ(letto.misure.size(), 1u);
    // `m` was built without an id; it needs the one the store assigned before whole measures can
    // be compared.
    m.id = 1;
    EXPECT_EQ(letto.misure[0], m);
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Misure, EditAndDeleteOneMeasureLeaveTheOthers)
{
    const int valutazione = salva();
    const int altra = salva();
    const int prima = crea(valutazione, FdrMansione, "Formazione annuale");
    const int seconda = crea(valutazione, 0, "Guanti in nitrile");
    crea(altra, 0, "Di un'altra valutazione");

    Misura cambiata = UnaMisura(valutazione, 8, "Manutenzione dei filtri");
    // The id selects the row to change; the other fields are its new contents, including two texts
    // that become empty.
    cambiata.id = seconda;
    cambiata.Tipo = TipoMisura::Tecnica;
    cambiata.Stato = StatoMisura::Attuata;
    cambiata.Responsabile = "";
    cambiata.Scadenza = "";
    ASSERT_EQ(ModificaMisura(segnala, db(), cambiata), 0);
    const ElencoMisure e = ElencaMisure(segnala, db(), valutazione);
    ASSERT_EQ(e.misure.size(), 2u);
    // The edited measure is still second although its `fdr` went from 0 to 8, so an edit does not
    // move it in the list.
    EXPECT_EQ(e.misure[1], cambiata);

    ASSERT_EQ(EliminaMisura(segnala, db(), prima), 0);
    EXPECT_EQ(descrizioni(valutazione), std::vector<std::string>{"Manutenzione dei filtri"});
    EXPECT_EQ(descrizioni(altra), std::vector<std::string>{"Di un'altra valutazione"});
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Misure, RowsThatAreGoneAreReportedNotRecreated)
{
    const int valutazione = salva();
    const int misura = crea(valutazione, 0, "Guanti");
    ASSERT_EQ(EliminaMisura(segnala, db(), misura), 0);
    EXPECT_EQ(EliminaMisura(segnala, db(), misura), 0) << "already gone: nothing to do";
    EXPECT_TRUE(registro.voci().isEmpty());

    struct Caso
    {
        const char* nome;
        std::function<int()> operazione;
        QString titolo;
    };
    // Only one assessment exists, so its id plus 5 matches no row. `sparita` instead names a
    // living assessment but carries the id of the measure just deleted. Unlike a repeated delete,
    // which succeeds silently, both operations must fail.
    Misura orfana = UnaMisura(valutazione + 5, 0, "Per una valutazione che non c'è");
    Misura sparita = UnaMisura(valutazione, 0, "Cambiata");
    sparita.id = misura;
    const Caso casi[] = {
        {"a measure of an assessment that is gone", [&] { return CreaMisura(segnala, db(), orfana); },
         QStringLiteral("CreaMisura")},
        {"an edit of a measure that is gone", [&] { return ModificaMisura(segnala, db(), sparita); },
         QStringLiteral("ModificaMisura")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that the count of exactly one report below belongs to this
        // operation alone.
        registro.svuota();
        const QList<QVariantList> prima = istantanea();
        EXPECT_NE(c.operazione(), 0);
        EXPECT_EQ(istantanea(), prima);
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_EQ(registro.voci()[0].titolo, c.titolo);
        EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("non è più presente")));
    }
}

TEST_F(Misure, MeasuresFollowTheirAssessmentWhenItIsSavedAgain)
{
    // Two assessments, so that the one saved again is not the newest: with ids 1 and 2, saving 1
    // again must give 3.
    const int vecchio = salva();
    const int ultimo = salva();
    crea(vecchio, 0, "Del vecchio");
    crea(ultimo, 2, "Dell'ultimo");
    crea(ultimo, FdrMansione, "Dell'ultimo, per la mansione");

    // The new version gets a new id and copies of the measures; the earlier version keeps its
    // own, as they were when it was replaced.
    const int spostato = salva(vecchio);
    EXPECT_EQ(spostato, ultimo + 1);
    EXPECT_EQ(descrizioni(vecchio), std::vector<std::string>{"Del vecchio"});
    EXPECT_EQ(descrizioni(spostato), std::vector<std::string>{"Del vecchio"});

    // Now the newest assessment is saved again. Its replaced version keeps its row, so the id is
    // not reused and 3 leads to 4.
    const int ancora = salva(spostato);
    EXPECT_EQ(ancora, spostato + 1);
    EXPECT_EQ(descrizioni(ancora), std::vector<std::string>{"Del vecchio"});
    EXPECT_EQ(descrizioni(ultimo), (std::vector<std::string>{"Dell'ultimo", "Dell'ultimo, per la mansione"}));
    EXPECT_TRUE(registro.voci().isEmpty());
}

TEST_F(Misure, DeletingAnAssessmentOrACollectionTakesTheirMeasuresOnly)
{
    const int primo = salva(0, 1);
    const int secondo = salva(0, 1);
    // The ids are 1, 2 and 3, which is why the surviving description below is "Misura 3".
    const int terzo = salva(0, 2);
    for (int id : {primo, secondo, terzo})
        crea(id, 0, "Misura " + std::to_string(id));

    ASSERT_EQ(EliminaQuestionario(segnala, db(), primo), 0);
    EXPECT_TRUE(descrizioni(primo).empty());
    EXPECT_EQ(descrizioni(secondo).size(), 1u);

    // Collection 1 still holds `secondo`, whose measure must go with it; `terzo` is in collection
    // 2 and keeps the single row left in MISURE.
    ASSERT_EQ(EliminaRaccolta(segnala, db(), 1), 0);
    EXPECT_TRUE(descrizioni(secondo).empty());
    EXPECT_EQ(descrizioni(terzo), std::vector<std::string>{"Misura 3"});
    EXPECT_EQ(DbDiretto(db()).intero("SELECT count(*) FROM MISURE"), 1);
}

TEST_F(Misure, ADuplicateGetsCopiesOfTheMeasuresAllOrNothing)
{
    // Without the table the copy is made and no table appears.
    const int senza = salva();
    int copia = 0;
    ASSERT_EQ(DuplicaValutazione(segnala, db(), senza, 2, &copia), 0);
    EXPECT_GT(copia, senza);
    EXPECT_FALSE(tabellaEsiste());

    const int originale = salva();
    crea(originale, 0, "Guanti {nitrile}");
    crea(originale, FdrMansione, "Formazione annuale");
    ASSERT_EQ(DuplicaValutazione(segnala, db(), originale, 2, &copia), 0);
    EXPECT_EQ(descrizioni(copia), (std::vector<std::string>{"Guanti {nitrile}", "Formazione annuale"}));
    EXPECT_EQ(descrizioni(originale), descrizioni(copia));
    const std::vector<Misura> copiate = ElencaMisure(segnala, db(), copia).misure;
    const std::vector<Misura> originali = ElencaMisure(segnala, db(), originale).misure;
    ASSERT_EQ(copiate.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // The expected copy is the original with only its two ids replaced, so the comparison
        // covers the remaining fields without naming them.
        Misura attesa = originali[i];
        attesa.id = copiate[i].id;
        attesa.idQuestionario = copia;
        EXPECT_EQ(copiate[i], attesa) << "every field but the ids";
        EXPECT_NE(copiate[i].id, originali[i].id);
    }

    // The measures refused: no copy of the assessment either.
    const QList<QVariantList> prima = istantanea();
    // `RAISE(ABORT)` undoes only the statement that fired the trigger. Rows the operation had
    // already written vanish only if the store rolls back its whole transaction, which is what the
    // snapshots compare.
    DbDiretto(db()).esegui(
        "CREATE TRIGGER blocco BEFORE INSERT ON MISURE BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    registro.svuota();
    EXPECT_NE(DuplicaValutazione(segnala, db(), originale, 1), 0);
    DbDiretto(db()).esegui("DROP TRIGGER blocco");
    EXPECT_EQ(istantanea(), prima);
    ASSERT_FALSE(registro.voci().isEmpty());
    EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("bloccato")));
}

TEST_F(Misure, NewAssessmentOnAReusedIdInheritsNoLeftOverMeasures)
{
    // Another program deleted the newest assessment without knowing of its measures.
    salva();
    const int ultimo = salva();
    crea(ultimo, 0, "Rimasta senza valutazione");
    // Deleting directly in the file bypasses the store, so the measure stays behind, still
    // pointing at the deleted id.
    DbDiretto(db()).esegui("DELETE FROM QUESTIONARIO WHERE _id=" + n(ultimo));

    const int nuovo = salva();
    // The case rests on this: only if the deleted id is given out again could the left-over
    // measure pass for one of the new assessment, so the test stops here otherwise.
    ASSERT_EQ(nuovo, ultimo);
    EXPECT_TRUE(descrizioni(nuovo).empty());
}

TEST_F(Misure, AFailureInTheMiddleLeavesEverythingAsItWas)
{
    const int vecchio = salva(0, 1);
    salva(0, 1);
    crea(vecchio, 0, "Da non perdere");
    crea(vecchio, FdrMansione, "Nemmeno questa");
    // Gives the assessment an agent link too, so the snapshots also show a link lost or added by a
    // half-done operation.
    DbDiretto(db()).esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           n(vecchio) + ",100,101,1)");

    // Each operation refused at its last step, once the assessment's other rows have changed.
    struct Caso
    {
        const char* nome;
        const char* trigger;
        std::function<int()> operazione;
    };
    // The cases run in turn on the same file, and each needs `vecchio` and collection 1 intact,
    // which holds because every refused operation must leave the rows unchanged.
    const Caso casi[] = {
        {"saving the edited assessment, copying its measures", "BEFORE INSERT ON MISURE",
         [&] { return SalvaValutazione(segnala, db(), AssessmentData{}, vecchio, 1); }},
        {"deleting the assessment, with its measures", "BEFORE DELETE ON MISURE",
         [&] { return EliminaQuestionario(segnala, db(), vecchio); }},
        {"deleting its collection, with the measures", "BEFORE DELETE ON LIBRETTO",
         [&] { return EliminaRaccolta(segnala, db(), 1); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QList<QVariantList> prima = istantanea();
        DbDiretto(db()).esegui(QByteArray("CREATE TRIGGER blocco ") + c.trigger +
                               " BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
        registro.svuota();
        EXPECT_NE(c.operazione(), 0);
        // Removed before the next case, which creates a trigger of the same name.
        DbDiretto(db()).esegui("DROP TRIGGER blocco");
        EXPECT_EQ(istantanea(), prima);
        ASSERT_FALSE(registro.voci().isEmpty());
        EXPECT_TRUE(registro.voci()[0].testo.contains(QStringLiteral("bloccato")));
    }
    EXPECT_EQ(descrizioni(vecchio), (std::vector<std::string>{"Da non perdere", "Nemmeno questa"}));
}

TEST_F(Misure, UnreadableMeasuresAreAFailureNotAnEmptyProgramme)
{
    const int valutazione = salva();
    crea(valutazione, 0, "Guanti");
    // A table of another shape under the same name: the query cannot be compiled.
    DbDiretto(db()).esegui("DROP TABLE MISURE; CREATE TABLE MISURE (_id INTEGER PRIMARY KEY)");
    const ElencoMisure e = ElencaMisure(segnala, db(), valutazione);
    // The list is empty here just as for an assessment without measures; only the outcome and the
    // report tell the two apart.
    EXPECT_NE(e.esito, 0);
    EXPECT_TRUE(e.misure.empty());
    ASSERT_EQ(registro.voci().size(), 1);
    EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("ElencaMisure"));
}

} // namespace
