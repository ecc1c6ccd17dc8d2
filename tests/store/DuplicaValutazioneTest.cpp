// Duplicating a stored assessment: the copy's row, membership and agent links, and a copy that
// fails leaving nothing behind.

#include "DuplicaValutazione.h"
#include "Orologio.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"
#include "ValutazioneDiProva.h"

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

// Runs DuplicaValutazione on a real database file and compares the rows it leaves with those of
// the original, reading them by direct SQL and not through the store's own functions. prepara()
// builds the starting state: two collections, a saved assessment with two agent links, one more
// link on the working id 0, and a fixed clock. It is separate from SetUp so that the test of
// refused copies can rebuild that state for each case.
QByteArray n(qint64 v)
{
    return QByteArray::number(v);
}

class Duplica : public ::testing::Test
{
protected:
    void SetUp() override { prepara(); }
    // A fresh database with two collections and one assessment with two agent links.
    void prepara()
    {
        // The old folder goes when the new one takes its place. db() asks cartella for the path on
        // each call, so later statements reach the new file.
        cartella = std::make_unique<ProgramFolder>();
        ASSERT_TRUE(QFile::exists(db()));
        // The tests rely on these two getting ids 1 and 2 in the fresh database.
        for (const char* nome : {"Prima", "Seconda"})
            ASSERT_EQ(CreaNuovaRaccolta(segnala, db(), QStringLiteral("R"), 0, QString::fromLatin1(nome)), 0);
        const AssessmentData d =
            test::ValutazioneDiProva()
                .identita("Ambulatorio \"Sant'Anna\"", "Infermiere/a – prelievi", "prima riga\nseconda")
                .fonti([](int i, int& applicata, int& danno, int& contaminazione) {
                    // Source 1 gets 1, 1, 2 and source 2 gets 0, 2, 1. Varying values make a
                    // column copied into its neighbour's place show up.
                    applicata = i % 2;
                    danno = i % 4;
                    contaminazione = 3 - i % 4;
                })
                // The last column of each checklist away from the clear state too.
                .f3([](int j, int& spuntato, int& scelta) {
                    spuntato = j % 2;
                    scelta = (j + 1) % 2;
                })
                .f4([](int j, int& spuntato, int& scelta) {
                    // For the last column, j = 6, this gives tick 0 and choice 8 % 3 = 2.
                    spuntato = j % 2;
                    scelta = (j + 2) % 3;
                })
                .calcolati({0.0, 0.0, 0.0, 0.5, 0.0, 0.0}, 2.2857, 2);
        // The original's links, then links of the assessment open in the wizard (id 0).
        collega(0, 120, 101, 1);
        collega(0, 300, 107, 2);
        ASSERT_EQ(SalvaValutazione(segnala, db(), d, 0, 1, &originale), 0);
        // Added after the save, so it stays on id 0 and belongs to no stored assessment. A copy
        // that took its links from the working id would pick it up.
        collega(0, 5, 109, 4);
        // Fixed last, so that the name and tick the tests expect on a copy are known in advance.
        OrologioSeam::fissa(QDateTime(QDate(2025, 11, 3), QTime(8, 4)), 4242);
    }
    // The fixed clock is static state that would otherwise carry over into later tests.
    void TearDown() override { OrologioSeam::libera(); }

    QString db() const { return cartella->databasePath(); }
    void collega(int id, int agente, int fdr, int tipo)
    {
        DbDiretto(db()).esegui("INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                               n(id) + "," + n(agente) + "," + n(fdr) + "," + n(tipo) + ")");
    }
    // Gives an empty list when the id has no row, so callers check the size before indexing.
    QVariantList riga(int id)
    {
        const QList<QVariantList> r = DbDiretto(db()).righe("SELECT * FROM QUESTIONARIO WHERE _id=" + n(id));
        return r.isEmpty() ? QVariantList() : r.first();
    }
    // The row ids set the order but are left out of the result, because a copy's links have ids of
    // their own.
    QList<QVariantList> collegamenti(int id)
    {
        return DbDiretto(db()).righe("SELECT idAgente, fdr, Tipo FROM LINK_AB_CHECHED WHERE idQuestionario=" +
                                     n(id) + " ORDER BY _id");
    }
    // Every row of the tables a copy writes to, to show that a failed one changed nothing.
    QList<QVariantList> tutto()
    {
        // Whole rows, ids included, are joined in a fixed table order, so one comparison catches
        // an added, removed or changed row in the four tables.
        DbDiretto d(db());
        QList<QVariantList> righe;
        for (const char* t : {"QUESTIONARIO", "LINK_QUESTIONARIO_LIBRETTO", "LINK_AB_CHECHED", "LIBRETTO"})
            righe += d.righe(QByteArray("SELECT * FROM ") + t + " ORDER BY _id");
        return righe;
    }

    std::unique_ptr<ProgramFolder> cartella;
    RegistroSegnalazioni registro;
    // Initialised from registro, which must therefore stay declared before it.
    Segnalatore segnala = registro.segnalatore();
    int originale = 0;
};

TEST_F(Duplica, CopyEqualsTheOriginalButForIdNameAndTick)
{
    // Collection 1 already holds the original and collection 2 does not, so both a copy beside it
    // and a copy elsewhere are covered.
    for (const int raccolta : {1, 2}) {
        SCOPED_TRACE(raccolta);
        int copia = 0;
        ASSERT_EQ(DuplicaValutazione(segnala, db(), originale, raccolta, &copia), 0);
        EXPECT_TRUE(registro.voci().isEmpty());
        ASSERT_NE(copia, 0);
        ASSERT_NE(copia, originale);

        const QVariantList a = riga(originale);
        const QVariantList b = riga(copia);
        ASSERT_EQ(a.size(), 88);
        ASSERT_EQ(b.size(), a.size());
        EXPECT_EQ(b[0], QVariant(qint64(copia)));
        // Day, month, hour and minute carry no leading zeros: 08:04 gives "8:4".
        EXPECT_EQ(b[1], QVariant(QByteArray("ValutazioneCompilata 3/11/2025-8:4")));
        EXPECT_EQ(b[2], QVariant(QByteArray("4242")));
        // Value and storage class of every other column (an integer copied as text would differ).
        for (int i = 3; i < a.size(); ++i)
            EXPECT_EQ(b[i], a[i]) << "column " << i;

        EXPECT_EQ(collegamenti(copia), collegamenti(originale));
        // Without this, two empty lists would satisfy the comparison above.
        EXPECT_EQ(collegamenti(originale).size(), 2);
        EXPECT_EQ(DbDiretto(db()).righe(
                      "SELECT idLibretto FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" + n(copia)),
                  (QList<QVariantList>{{qint64(raccolta)}}));
    }
    // The original keeps its membership, and the wizard's working links stay where they were.
    EXPECT_EQ(DbDiretto(db()).intero(
                  "SELECT idLibretto FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" + n(originale)),
              1);
    EXPECT_EQ(collegamenti(0), (QList<QVariantList>{{qint64(5), qint64(109), qint64(4)}}));
    // The copy is listed in its collection like any other assessment.
    const ElencoVoci elenco = ElencaQuestionari(segnala, db(), 2);
    // Only the second round copied into collection 2, so exactly one entry is expected.
    ASSERT_EQ(elenco.voci.size(), 1);
    EXPECT_EQ(elenco.voci[0].etichetta,
              QStringLiteral("ValutazioneCompilata 3/11/2025-8:4 | Infermiere/a – prelievi"));
}

TEST_F(Duplica, OlderRowsAreCopiedByteForByteWithTheirNulls)
{
    // Windows-1252 text and NULL numbers, as rows of the older program hold them.
    DbDiretto(db()).eseguiConByte(
        "INSERT INTO QUESTIONARIO (_id, Nome, Ambulatorio, Mansione) VALUES (40, ?, ?, ?)",
        {QByteArray("Vecchia"), QByteArray("Citt\xE0"), QByteArray("Caposala \x80")});
    DbDiretto(db()).esegui(
        "INSERT INTO LINK_QUESTIONARIO_LIBRETTO (idLibretto, idQuestionario) VALUES (1, 40)");
    int copia = 0;
    ASSERT_EQ(DuplicaValutazione(segnala, db(), 40, 1, &copia), 0);
    const QVariantList a = riga(40);
    const QVariantList b = riga(copia);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_EQ(b.mid(3), a.mid(3));
    // Confirms that the compared rows really hold a NULL, and that it did not become 0 or an empty
    // text.
    EXPECT_TRUE(b[10].isNull());
}

TEST_F(Duplica, RefusedCopiesLeaveNothing)
{
    struct Caso
    {
        const char* nome;
        QByteArray preparazione; // run on the file before the copy
        int idQuestionario;      // -1: the original
        int idRaccolta;
        QString testo; // expected in the report
    };
    // The three triggers stop the copy at different tables. RAISE(ABORT) undoes only the statement
    // that hit it, so whatever the copy wrote earlier must be rolled back by the copy itself. The
    // message "no" is too short to search for alone, hence the quote and colon before it. Id 0 has
    // a link but no assessment row, so it is refused like the unknown id 999.
    const QList<Caso> casi = {
        {"trigger on the links",
         "CREATE TRIGGER blocca BEFORE INSERT ON LINK_AB_CHECHED BEGIN SELECT RAISE(ABORT, 'collegamenti "
         "bloccati'); "
         "END",
         -1, 1, QStringLiteral("collegamenti bloccati")},
        {"trigger on the membership",
         "CREATE TRIGGER blocca BEFORE INSERT ON LINK_QUESTIONARIO_LIBRETTO BEGIN SELECT RAISE(ABORT, 'no'); "
         "END",
         -1, 2, QStringLiteral("\": no")},
        {"trigger on the row",
         "CREATE TRIGGER blocca BEFORE INSERT ON QUESTIONARIO BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); "
         "END",
         -1, 1, QStringLiteral("riga rifiutata")},
        {"assessment gone", "", 999, 1,
         QStringLiteral("La valutazione da duplicare non è più nel database.")},
        {"working id", "", 0, 1, QStringLiteral("La valutazione da duplicare non è più nel database.")},
        {"collection gone", "", -1, 7, QStringLiteral("La raccolta di destinazione non è più nel database.")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Each case needs a new file, since the previous one may hold a copy made at the end of
        // its round.
        prepara();
        if (!caso.preparazione.isEmpty())
            DbDiretto(db()).esegui(caso.preparazione);
        // Taken after the preparation, so that only what the copy does can make a difference.
        const QList<QVariantList> prima = tutto();
        // The register is not rebuilt by prepara(), and exactly one report is expected below.
        registro.svuota();

        // Starts at -1 so that the 0 expected afterwards shows the call itself resets it on
        // failure.
        int copia = -1;
        EXPECT_NE(DuplicaValutazione(segnala, db(), caso.idQuestionario < 0 ? originale : caso.idQuestionario,
                                     caso.idRaccolta, &copia),
                  0);
        EXPECT_EQ(copia, 0);
        EXPECT_EQ(tutto(), prima);
        ASSERT_EQ(registro.voci().size(), 1);
        EXPECT_EQ(registro.voci()[0].titolo, QStringLiteral("DuplicaValutazione"));
        EXPECT_TRUE(registro.voci()[0].testo.contains(caso.testo)) << registro.voci()[0].testo.toStdString();
        // Without the obstacle the same copy goes through.
        DbDiretto(db()).esegui("DROP TRIGGER IF EXISTS blocca");
        // Selects the three trigger cases, whose obstacle is now gone; ids 999 and 0 and
        // collection 7 would still be refused. This call also covers leaving out the pointer for
        // the new id.
        if (caso.idQuestionario < 0 && caso.idRaccolta < 3) {
            EXPECT_EQ(DuplicaValutazione(segnala, db(), originale, caso.idRaccolta), 0);
        }
    }
}

} // namespace
