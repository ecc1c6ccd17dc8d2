// Fault injection: a child process saves, edits and deletes assessments and is killed with
// SIGKILL at random points, runs out of disk, or meets a file it cannot write. Whatever the
// fault, the file afterwards passes SQLite's integrity check, every assessment is wholly one
// generation with its membership row and its agent links, nothing belongs to no assessment,
// and the set of assessments is the one before the interrupted operation or the one after it.

#include "CaricaValutazione.h"
#include "ErroriDatabase.h"
#include "Raccolte.h"
#include "ScenarioGuasti.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

using namespace orvane;
using namespace orvane::test::guasti;
using orvane::test::DbDiretto;
using orvane::test::ProgramFolder;
using orvane::test::RegistroSegnalazioni;

namespace {

constexpr unsigned Seme = 20261218;

// What the child printed: the operations it completed, and the texts the store reported.
struct Uscita
{
    int fatte = 0;
    QStringList segnalazioni;
};

Uscita leggiUscita(const QByteArray& byte)
{
    Uscita u;
    const qsizetype a = byte.indexOf('\n');
    const QByteArray punti = a < 0 ? byte : byte.left(a);
    u.fatte = int(punti.count('.'));
    if (a >= 0)
        u.segnalazioni = QString::fromUtf8(byte.mid(a + 1)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return u;
}

std::string elenco(const std::set<int>& g)
{
    std::string s = "{";
    for (int x : g)
        s += " " + std::to_string(x);
    return s + " }";
}

class Banco
{
public:
    Banco()
    {
        EXPECT_EQ(CreaNuovaRaccolta(registro.segnalatore(), db(),
                                    QStringLiteral("RaccoltaCompilata 1/1/2026-0:0"), 0,
                                    QStringLiteral("Guasti")),
                  0);
        idRaccolta = int(DbDiretto(db()).intero("SELECT max(_id) FROM LIBRETTO"));
    }

    QString db() const { return cartella.databasePath(); }

    // Runs `op` here, without faults, to set up a starting state.
    void prepara(int k, bool soloNuove = false)
    {
        std::map<int, int> ids;
        ASSERT_TRUE(IdPerGenerazione(registro.segnalatore(), db(), idRaccolta, ids));
        const Operazione op = Scegli(Seme, k, presenti, soloNuove);
        ASSERT_EQ(Esegui(registro.segnalatore(), db(), idRaccolta, op, ids), 0);
        presenti = Dopo(op, presenti);
    }

    void avvia(QProcess& figlio, const char* modo, int prima) const
    {
        figlio.start(QStringLiteral(ORVANE_FIGLIO_GUASTI),
                     {db(), QString::fromLatin1(modo), QString::number(Seme), QString::number(prima)});
        ASSERT_TRUE(figlio.waitForStarted(10000)) << figlio.errorString().toStdString();
    }

    // Checks the file as a whole and returns the generations it holds, each checked whole.
    std::set<int> verifica()
    {
        std::set<int> trovate;
        DbDiretto d(db());
        EXPECT_EQ(d.valore("PRAGMA integrity_check").toByteArray(), QByteArray("ok"));
        // Nothing that belongs to no assessment: memberships and links (the working links of
        // id 0 are the leftovers of an unfinished entry, which the next wizard clears).
        EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario NOT IN "
                           "(SELECT _id FROM QUESTIONARIO)"),
                  0);
        EXPECT_EQ(d.intero("SELECT count(*) FROM LINK_AB_CHECHED WHERE idQuestionario<>0 AND idQuestionario "
                           "NOT IN (SELECT _id FROM QUESTIONARIO)"),
                  0);
        // A row outside every collection is an earlier version of one that is in one.
        EXPECT_EQ(d.intero("SELECT count(*) FROM QUESTIONARIO WHERE _id NOT IN (SELECT idQuestionario FROM "
                           "LINK_QUESTIONARIO_LIBRETTO) AND _id NOT IN (SELECT idPrecedente FROM REVISIONI)"),
                  0);
        for (const QVariantList& riga : d.righe("SELECT _id, Mansione FROM QUESTIONARIO WHERE _id IN (SELECT "
                                                "idQuestionario FROM LINK_QUESTIONARIO_LIBRETTO)")) {
            const int id = riga[0].toInt();
            const int g = Generazione(QString::fromUtf8(riga[1].toByteArray()));
            SCOPED_TRACE("assessment " + std::to_string(id) + ", generation " + std::to_string(g));
            EXPECT_NE(g, 0);
            EXPECT_TRUE(trovate.insert(g).second) << "generation stored twice";
            AssessmentData letta;
            EXPECT_EQ(FromRecordToStruct(registro.segnalatore(), db(), letta, id), 0);
            EXPECT_TRUE(letta == Valutazione(g)) << "fields of more than one generation";
            const QByteArray membri =
                "SELECT count(*) FROM LINK_QUESTIONARIO_LIBRETTO WHERE idQuestionario=" +
                QByteArray::number(id);
            EXPECT_EQ(d.intero(membri), 1);
            EXPECT_EQ(d.intero(membri + " AND idLibretto=" + QByteArray::number(idRaccolta)), 1);
            QList<Link> links;
            for (const QVariantList& l : d.righe("SELECT idAgente, fdr, Tipo FROM LINK_AB_CHECHED WHERE "
                                                 "idQuestionario=" +
                                                 QByteArray::number(id) + " ORDER BY fdr"))
                links.append(Link{l[0].toInt(), l[1].toInt(), l[2].toInt()});
            QList<Link> attesi = Links(g);
            std::sort(attesi.begin(), attesi.end());
            std::sort(links.begin(), links.end());
            EXPECT_EQ(links.size(), attesi.size());
            EXPECT_TRUE(links == attesi) << "agent links of another generation";
        }
        // The store itself reads the file again, and lists what is there.
        const ElencoVoci elenco = ElencaQuestionari(registro.segnalatore(), db(), idRaccolta);
        EXPECT_EQ(elenco.esito, 0);
        EXPECT_EQ(elenco.voci.size(), qsizetype(trovate.size()));
        EXPECT_TRUE(registro.voci().isEmpty());
        return trovate;
    }

    ProgramFolder cartella;
    RegistroSegnalazioni registro;
    int idRaccolta = 0;
    std::set<int> presenti; // the generations the file holds as far as the test knows
};

// Kills the child at random moments while it works, more than thirty times, each time checking
// the file and carrying on from what it holds.
void uccisioni(Banco& b)
{
    std::mt19937 caso(Seme);
    std::uniform_int_distribution<int> attesa(0, 25000); // microseconds after an operation ended
    int k = 0;
    int giornaliCaldi = 0;
    for (int giro = 0; giro < 40; ++giro) {
        SCOPED_TRACE("kill " + std::to_string(giro) + " from operation " + std::to_string(k));
        QProcess figlio;
        b.avvia(figlio, "ciclo", k);
        ASSERT_TRUE(figlio.waitForReadyRead(20000)) << figlio.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::microseconds(attesa(caso)));
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(10000));
        ASSERT_EQ(figlio.exitStatus(), QProcess::CrashExit)
            << "the child stopped by itself: " << figlio.readAllStandardOutput().toStdString()
            << figlio.readAllStandardError().toStdString();
        const Uscita u = leggiUscita(figlio.readAllStandardOutput());
        if (QFile::exists(b.db() + QStringLiteral("-journal")))
            ++giornaliCaldi;

        std::set<int> prima = b.presenti;
        for (int i = 0; i < u.fatte; ++i)
            prima = Dopo(Scegli(Seme, k + i, prima), prima);
        const std::set<int> dopo = Dopo(Scegli(Seme, k + u.fatte, prima), prima);
        const std::set<int> trovate = b.verifica();
        ASSERT_TRUE(trovate == prima || trovate == dopo)
            << "found " << elenco(trovate) << ", expected " << elenco(prima) << " or " << elenco(dopo);
        k += u.fatte + (trovate == dopo ? 1 : 0);
        b.presenti = trovate;
    }
    // How many kills fell inside a transaction; not a condition, as it depends on timing.
    std::cout << "[ info ] " << giornaliCaldi << " of 40 kills left a journal to roll back, " << k
              << " operations completed\n";
}

// The file may not grow: the save that needs more room fails, is reported, and leaves nothing of
// itself. A size limit reaches SQLite as a failed write (EFBIG), which it calls an I/O error; it
// says "full" only for ENOSPC.
void discoPieno(Banco& b)
{
    for (int k = 0; k < 3; ++k)
        b.prepara(k, true);
    QProcess figlio;
    b.avvia(figlio, "pieno", 3);
    ASSERT_TRUE(figlio.waitForFinished(60000));
    const Uscita u = leggiUscita(figlio.readAllStandardOutput());
    ASSERT_EQ(figlio.exitCode(), 2) << figlio.readAllStandardError().toStdString();
    ASSERT_FALSE(u.segnalazioni.isEmpty());
    EXPECT_EQ(u.segnalazioni.size(), 1) << "one report for the one failed operation";
    const QString frase = FraseErroreSqlite(SQLITE_IOERR_WRITE);
    EXPECT_TRUE(u.segnalazioni.front().contains(frase)) << u.segnalazioni.front().toStdString();
    EXPECT_TRUE(u.segnalazioni.front().contains(b.db())) << "the report names the database";

    std::set<int> attese = b.presenti;
    for (int i = 0; i < u.fatte; ++i)
        attese = Dopo(Scegli(Seme, 3 + i, attese, true), attese);
    EXPECT_EQ(b.verifica(), attese) << "the failed save left something of itself";
    // With room again the same save goes through.
    b.presenti = attese;
    b.prepara(3 + u.fatte, true);
}

// A file this user may not write: every kind of change fails, is reported as read-only, and
// the file stays as it was; reading it still works.
void solaLettura(Banco& b)
{
    for (int k = 0; k < 4; ++k)
        b.prepara(k);
    const std::set<int> prima = b.presenti;
    ASSERT_FALSE(prima.empty());
    ASSERT_TRUE(QFile::setPermissions(b.db(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    // Under root the child runs as "nobody", who must reach the file.
    const auto aperta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(b.cartella.path(), aperta));
    QProcess figlio;
    b.avvia(figlio, "sola-lettura", 1000);
    const bool finito = figlio.waitForFinished(60000);
    QFile::setPermissions(b.db(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(b.cartella.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(finito);
    const Uscita u = leggiUscita(figlio.readAllStandardOutput());
    ASSERT_EQ(figlio.exitCode(), 2) << figlio.readAllStandardError().toStdString();
    ASSERT_EQ(u.segnalazioni.size(), 3) << "one report per failed operation";
    for (const QString& s : u.segnalazioni)
        EXPECT_TRUE(s.contains(FraseErroreSqlite(SQLITE_READONLY))) << s.toStdString();
    EXPECT_EQ(b.verifica(), prima);
}

struct Guasto
{
    const char* nome;
    void (*prova)(Banco&);
};

class Guasti : public ::testing::TestWithParam<Guasto>
{};

TEST_P(Guasti, LeaveEveryAssessmentWholeAndTheFileSound)
{
    Banco banco;
    GetParam().prova(banco);
}

INSTANTIATE_TEST_SUITE_P(Store, Guasti,
                         ::testing::Values(Guasto{"KilledAtRandomPoints", uccisioni},
                                           Guasto{"DiskFull", discoPieno},
                                           Guasto{"ReadOnlyFile", solaLettura}),
                         [](const ::testing::TestParamInfo<Guasto>& caso) {
                             return std::string(caso.param.nome);
                         });

} // namespace
