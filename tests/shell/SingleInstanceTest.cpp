/*
 * Checks how IstanzaUnica finds out whether another copy is running. The first object for a class
 * and title gets false from CercaCopiaInEsecuzione and starts listening; a later one gets true,
 * does not listen and makes the first emit primoPianoRichiesto. The socket sits under
 * XDG_RUNTIME_DIR, so the fixture points that variable at a temporary folder before a test builds
 * its objects.
 */
#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Every test gets a runtime folder of its own, so no running copy of the program and
// no other test can answer.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        precedente = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cartella.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", precedente); }

    QTemporaryDir cartella;
    QByteArray precedente;
};

const QString Classe = QStringLiteral("ORVANE");
const QString Titolo = QStringLiteral("Orvane");

} // namespace

TEST_F(SingleInstanceTest, TheFirstCopyListensAndTheSecondFindsIt)
{
    IstanzaUnica prima(Classe, Titolo);
    EXPECT_FALSE(prima.CercaCopiaInEsecuzione());
    EXPECT_TRUE(prima.inAscolto());
    EXPECT_TRUE(IstanzaUnica::NomeServer(Classe, Titolo).startsWith(cartella.path()));

    QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
    // Both copies live in this process, and the request has reached the spy by the time the second
    // call returns.
    IstanzaUnica seconda(Classe, Titolo);
    EXPECT_TRUE(seconda.CercaCopiaInEsecuzione());
    EXPECT_FALSE(seconda.inAscolto());
    EXPECT_EQ(richieste.count(), 1);
}

TEST_F(SingleInstanceTest, AnotherClassOrAnotherTitleDoesNotCount)
{
    IstanzaUnica altraClasse(QStringLiteral("ALTRO"), Titolo);
    IstanzaUnica altroTitolo(Classe, QStringLiteral("Orvane - bozza"));
    // "Orv" is the beginning of "Orvane": a match on the start of the title would wrongly count
    // it.
    IstanzaUnica prefisso(Classe, QStringLiteral("Orv"));
    ASSERT_FALSE(altraClasse.CercaCopiaInEsecuzione());
    ASSERT_FALSE(altroTitolo.CercaCopiaInEsecuzione());
    ASSERT_FALSE(prefisso.CercaCopiaInEsecuzione());

    IstanzaUnica nostra(Classe, Titolo);
    EXPECT_FALSE(nostra.CercaCopiaInEsecuzione());
    EXPECT_TRUE(nostra.inAscolto());
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedCopyIsTakenOver)
{
    const QString nome = IstanzaUnica::NomeServer(Classe, Titolo);
    {
        // A plain file under the socket's name stands for the leftover: it exists, but nobody
        // answers on it.
        QFile resto(nome);
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    }
    IstanzaUnica copia(Classe, Titolo);
    EXPECT_FALSE(copia.CercaCopiaInEsecuzione());
    EXPECT_TRUE(copia.inAscolto());
}

TEST_F(SingleInstanceTest, TheCopyThatEndedFreesTheName)
{
    {
        // The inner scope destroys the first copy, which has to give up the name.
        IstanzaUnica prima(Classe, Titolo);
        ASSERT_FALSE(prima.CercaCopiaInEsecuzione());
    }
    IstanzaUnica dopo(Classe, Titolo);
    EXPECT_FALSE(dopo.CercaCopiaInEsecuzione());
    EXPECT_TRUE(dopo.inAscolto());
}
