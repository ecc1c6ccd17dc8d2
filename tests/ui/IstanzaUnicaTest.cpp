/*
 * Checks that a second start of the program finds the first over a local socket and asks it to
 * come to the front. A copy calls CercaCopiaInEsecuzione once: true means that another copy
 * answered, false that this one goes on as the first and listens if it has a socket name. The name
 * depends on the window class and title and lies in the runtime folder, or else in a private
 * folder inside the temporary one. The fixtures therefore redirect XDG_RUNTIME_DIR and TMPDIR and
 * put them back, since the environment is shared by the whole process.
 */
#include "IstanzaUnica.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace orvane;

namespace {

// Every test gets a runtime folder of its own, so no running copy of the program and
// no other test can answer.
class IstanzaUnicaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        precedente = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cartella.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", precedente); }

    // QTemporaryDir makes a folder that only its owner can enter, as it must be here: a runtime
    // folder open to others is passed over.
    QTemporaryDir cartella;
    QByteArray precedente;
};

const QString Classe = QStringLiteral("ORVANE");
const QString Titolo = QStringLiteral("Orvane");

} // namespace

TEST_F(IstanzaUnicaTest, TheFirstCopyListensAndTheSecondFindsIt)
{
    IstanzaUnica prima(Classe, Titolo);
    // The call both looks for a copy and, when it finds none, starts to listen, so inAscolto is
    // checked after it.
    EXPECT_FALSE(prima.CercaCopiaInEsecuzione());
    EXPECT_TRUE(prima.inAscolto());
    EXPECT_TRUE(IstanzaUnica::NomeServer(Classe, Titolo).startsWith(cartella.path()));

    QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
    IstanzaUnica seconda(Classe, Titolo);
    EXPECT_TRUE(seconda.CercaCopiaInEsecuzione());
    EXPECT_FALSE(seconda.inAscolto());
    // The signal has already come when the second copy's search returns; the test runs no event
    // loop in between.
    EXPECT_EQ(richieste.count(), 1);
}

TEST_F(IstanzaUnicaTest, AnotherClassOrAnotherTitleDoesNotCount)
{
    // Each of the three differs from ours in one point: the class, a title that goes on after
    // ours, and a title that is only the beginning of ours, so a comparison by prefix would be
    // caught.
    IstanzaUnica altraClasse(QStringLiteral("ALTRO"), Titolo);
    IstanzaUnica altroTitolo(Classe, QStringLiteral("Orvane - bozza"));
    IstanzaUnica prefisso(Classe, QStringLiteral("Orv"));
    ASSERT_FALSE(altraClasse.CercaCopiaInEsecuzione());
    ASSERT_FALSE(altroTitolo.CercaCopiaInEsecuzione());
    ASSERT_FALSE(prefisso.CercaCopiaInEsecuzione());

    IstanzaUnica nostra(Classe, Titolo);
    EXPECT_FALSE(nostra.CercaCopiaInEsecuzione());
    EXPECT_TRUE(nostra.inAscolto());
}

TEST_F(IstanzaUnicaTest, ASocketLeftByACrashedCopyIsTakenOver)
{
    const QString nome = IstanzaUnica::NomeServer(Classe, Titolo);
    {
        // A plain file takes the place of the socket: the name is occupied but nobody listens
        // behind it.
        QFile resto(nome);
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    }
    IstanzaUnica copia(Classe, Titolo);
    EXPECT_FALSE(copia.CercaCopiaInEsecuzione());
    EXPECT_TRUE(copia.inAscolto());
}

TEST_F(IstanzaUnicaTest, AStartWaitsForTheOneThatHoldsTheLockAndALeftoverLockFileIsNoHindrance)
{
    const QByteArray blocco =
        QFile::encodeName(IstanzaUnica::NomeServer(Classe, Titolo) + QStringLiteral(".lock"));
    {
        // What a lock file of an earlier version, or of a copy that ended, leaves behind.
        QFile resto(QFile::decodeName(blocco));
        ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
        resto.write("4242\norvane\nhost\n");
    }
    // Another start holds the lock for a while, then lets it go.
    const int fd = ::open(blocco.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file and not to the process, so this lock also holds back a copy
    // that opens the file again in the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The thread gets the descriptor by value, and closing it gives up the lock, since there is no
    // duplicate of it.
    std::thread rilascio([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::close(fd);
    });
    QElapsedTimer trascorso;
    trascorso.start();
    IstanzaUnica copia(Classe, Titolo);
    const bool trovata = copia.CercaCopiaInEsecuzione();
    const qint64 attesa = trascorso.elapsed();
    // Joined before any ASSERT can leave the test, because destroying a thread that is still
    // joinable ends the process.
    rilascio.join();
    EXPECT_FALSE(trovata);
    EXPECT_TRUE(copia.inAscolto());
    // The thread starts before the timer does, so part of its 300 ms may pass unmeasured; 250
    // leaves room for that.
    EXPECT_GE(attesa, 250);
    EXPECT_LT(attesa, 5000);
    // The lock went with the check: the next start takes it at once.
    const int dopo = ::open(blocco.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(dopo, 0);
    // LOCK_NB makes the call fail at once if the lock is still held, where a plain LOCK_EX would
    // hang the test.
    EXPECT_EQ(::flock(dopo, LOCK_EX | LOCK_NB), 0);
    ::close(dopo);
}

TEST_F(IstanzaUnicaTest, TheCopyThatEndedFreesTheName)
{
    {
        // The inner block destroys the first copy before the next one looks for it.
        IstanzaUnica prima(Classe, Titolo);
        ASSERT_FALSE(prima.CercaCopiaInEsecuzione());
    }
    IstanzaUnica dopo(Classe, Titolo);
    EXPECT_FALSE(dopo.CercaCopiaInEsecuzione());
    EXPECT_TRUE(dopo.inAscolto());
}

// Without a runtime folder the socket goes into a folder of this user's own in the temporary
// folder, which nobody else may enter; a name there that is not such a folder is not used.
class SenzaRuntime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporanea.isValid());
        runtime = qgetenv("XDG_RUNTIME_DIR");
        tmpdir = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        // On Unix the temporary folder is taken from TMPDIR, so the private folder ends up inside
        // temporanea.
        qputenv("TMPDIR", QFile::encodeName(temporanea.path()));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", runtime);
        // qgetenv gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing; the first case has to be unset again.
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    }
    // The name carries the effective user id: for user 1000 it is orvane-1000.
    QString privata() const { return temporanea.filePath(QStringLiteral("orvane-%1").arg(::geteuid())); }
    static mode_t modo(const QString& percorso)
    {
        // lstat describes a link itself and not what it points to. The mask drops the file type
        // and keeps the permissions: 040700 gives 0700.
        struct stat st = {};
        EXPECT_EQ(::lstat(QFile::encodeName(percorso).constData(), &st), 0);
        return st.st_mode & 07777;
    }

    QTemporaryDir temporanea;
    QByteArray runtime;
    QByteArray tmpdir;
};

TEST_F(SenzaRuntime, APrivateFolderIsMadeAndUsed)
{
    EXPECT_EQ(IstanzaUnica::CartellaPrivata(), privata());
    EXPECT_EQ(modo(privata()), mode_t(0700));
    EXPECT_TRUE(IstanzaUnica::NomeServer(Classe, Titolo).startsWith(privata() + QLatin1Char('/')));
    IstanzaUnica prima(Classe, Titolo);
    EXPECT_FALSE(prima.CercaCopiaInEsecuzione());
    IstanzaUnica seconda(Classe, Titolo);
    EXPECT_TRUE(seconda.CercaCopiaInEsecuzione());
}

TEST_F(SenzaRuntime, AFolderOfOursLeftOpenIsClosedFirst)
{
    ASSERT_TRUE(QDir().mkdir(privata()));
    // chmod sets exactly 0755, while the mode of a folder just made depends on the umask of the
    // run.
    ASSERT_EQ(::chmod(QFile::encodeName(privata()).constData(), 0755), 0);
    EXPECT_EQ(IstanzaUnica::CartellaPrivata(), privata());
    EXPECT_EQ(modo(privata()), mode_t(0700));
}

TEST_F(SenzaRuntime, ANameTakenByALinkOrAFileIsNotUsedAndTheProgramStillStarts)
{
    QTemporaryDir altrove;
    for (const bool collegamento : {true, false}) {
        SCOPED_TRACE(collegamento ? "link" : "file");
        // In the second round this removes the link and not the folder it points to, which frees
        // the name for the file.
        QFile::remove(privata());
        if (collegamento) {
            // The link leads to a real folder of the same user, so only its being a link speaks
            // against it.
            ASSERT_TRUE(QFile::link(altrove.path(), privata()));
        } else {
            QFile f(privata());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(IstanzaUnica::CartellaPrivata().isEmpty());
        EXPECT_TRUE(IstanzaUnica::NomeServer(Classe, Titolo).isEmpty());
        IstanzaUnica copia(Classe, Titolo);
        // Without a folder there is no socket name: the copy can neither find another nor listen,
        // and false lets the program start all the same.
        EXPECT_FALSE(copia.CercaCopiaInEsecuzione());
        EXPECT_FALSE(copia.inAscolto());
        // Nothing may have been created through the link.
        EXPECT_TRUE(QDir(altrove.path()).isEmpty());
    }
}

TEST_F(SenzaRuntime, ARuntimeFolderOthersCanEnterIsNotUsed)
{
    QTemporaryDir aperta;
    ASSERT_EQ(::chmod(QFile::encodeName(aperta.path()).constData(), 0755), 0);
    // TearDown puts back the value saved by SetUp, so the change needs no undoing here.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(aperta.path()));
    EXPECT_EQ(IstanzaUnica::CartellaPrivata(), privata());
}

// Whatever connects to the first copy and does not make a real request in time is dropped
// without an answer, and the copy goes on answering real requests.
TEST_F(IstanzaUnicaTest, ARequestTooLongMalformedOrNeverMadeIsDropped)
{
    QByteArray troppoLunga;
    {
        QDataStream s(&troppoLunga, QIODevice::WriteOnly);
        // QDataStream writes a string as a 32-bit length in bytes followed by UTF-16 text: 40000
        // characters make 4 + 80000 bytes before the title.
        s << QString(40000, QLatin1Char('x')) << Titolo;
    }
    QByteArray lunghezzaDispari;
    {
        QDataStream s(&lunghezzaDispari, QIODevice::WriteOnly);
        // Announces a string of 3 bytes and supplies them, but UTF-16 text takes two bytes a unit,
        // so its length cannot be odd.
        s << quint32(3) << quint8(1) << quint8(2) << quint8(3);
    }
    struct Caso
    {
        const char* nome;
        QByteArray richiesta;
    };
    // The request cut to 100 bytes announces 80000 and brings only 96 of them, so it never becomes
    // complete.
    const Caso casi[] = {
        {"tooLong", troppoLunga},
        {"malformed", lunghezzaDispari},
        {"cutShort", troppoLunga.left(100)},
        {"nothing", QByteArray()},
    };

    IstanzaUnica prima(Classe, Titolo);
    ASSERT_FALSE(prima.CercaCopiaInEsecuzione());
    QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QLocalSocket socket;
        // Set up before the connection, so that a drop that comes before the wait begins is still
        // counted; the wait itself sees only later ones.
        QSignalSpy chiuso(&socket, &QLocalSocket::disconnected);
        socket.connectToServer(IstanzaUnica::NomeServer(Classe, Titolo));
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(caso.richiesta);
        socket.flush();
        // Well past the second the server allows; the wait ends as soon as it drops us.
        EXPECT_TRUE(chiuso.wait(10000) || chiuso.count() > 0);
        EXPECT_TRUE(socket.readAll().isEmpty()) << "an answer to no request";
    }
    EXPECT_EQ(richieste.count(), 0);
    // The same first copy still answers after the bad requests, and the count goes from 0 to 1 for
    // the real one.
    IstanzaUnica seconda(Classe, Titolo);
    EXPECT_TRUE(seconda.CercaCopiaInEsecuzione());
    EXPECT_EQ(richieste.count(), 1);
}
