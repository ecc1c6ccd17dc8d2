#include "IstanzaUnica.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvane {

namespace {

constexpr int AttesaRisposta = 3000;
constexpr quint8 RispostaStessoProgramma = 1;
constexpr quint8 RispostaAltroProgramma = 0;

// Waits, with an event loop of its own, until `fine` holds or the time is up. A
// nested loop rather than the blocking waits of QLocalSocket, so a copy that listens
// in this same thread (tests) can still answer.
template <typename Fine>
bool attendi(QLocalSocket& socket, Fine fine)
{
    if (fine())
        return true;
    QEventLoop ciclo;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, &ciclo, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::connected, &ciclo, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &ciclo, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::disconnected, &ciclo, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &ciclo, &QEventLoop::quit);
    scadenza.start(AttesaRisposta);
    while (!fine() && scadenza.isActive() && socket.state() != QLocalSocket::UnconnectedState)
        ciclo.exec(QEventLoop::ExcludeUserInputEvents);
    return fine();
}

// A lock on an open file, held until the object goes: the kernel drops it when the process
// ends, however it ends, so none is ever left behind, and taking it writes nothing to the
// disk (a lock file with contents is flushed to the disk each time, for milliseconds at
// every start where the private folder is not in memory).
class BloccoFile
{
public:
    explicit BloccoFile(const QString& percorso)
        : m_fd(::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                      0600))
    {}
    ~BloccoFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BloccoFile(const BloccoFile&) = delete;
    BloccoFile& operator=(const BloccoFile&) = delete;

    // True once held; false when the file cannot be opened or another holds it `attesa` ms.
    bool prendi(int attesa)
    {
        if (m_fd < 0)
            return false;
        QElapsedTimer trascorso;
        trascorso.start();
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || trascorso.elapsed() >= attesa)
                return false;
            ::usleep(5000);
        }
        return true;
    }

private:
    int m_fd;
};

// A folder (not a link to one) of this user's that nobody else can enter.
bool soloNostra(const QByteArray& percorso)
{
    struct stat st;
    if (::lstat(percorso.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The other end of a connected socket runs under this user.
bool stessoUtente(qintptr descrittore)
{
    struct ucred credenziali = {};
    socklen_t lunghezza = sizeof credenziali;
    if (::getsockopt(int(descrittore), SOL_SOCKET, SO_PEERCRED, &credenziali, &lunghezza) != 0)
        return false;
    return credenziali.uid == ::geteuid();
}

} // namespace

QString IstanzaUnica::CartellaPrivata()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && soloNostra(runtime))
        return QFile::decodeName(runtime);

    // The shared temporary folder: anyone could have made the name first, so what is found
    // there counts only when it is ours and closed to others.
    const QByteArray cartella =
        QFile::encodeName(QDir::tempPath()) + "/orvane-" + QByteArray::number(::geteuid());
    if (::mkdir(cartella.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QString();
    struct stat st;
    if (::lstat(cartella.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(cartella.constData(), S_IRWXU); // ours, left open by an earlier umask or by hand
    return soloNostra(cartella) ? QFile::decodeName(cartella) : QString();
}

IstanzaUnica::IstanzaUnica(const QString& classe, const QString& titolo)
    : m_classe(classe), m_titolo(titolo), m_nome(NomeServer(classe, titolo))
{}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::NomeServer(const QString& classe, const QString& titolo)
{
    const QString cartella = CartellaPrivata();
    if (cartella.isEmpty())
        return QString();
    QCryptographicHash impronta(QCryptographicHash::Sha256);
    impronta.addData(classe.toUtf8());
    impronta.addData(QByteArrayView("\n", 1));
    impronta.addData(titolo.toUtf8());
    return cartella + QStringLiteral("/orvane-") + QString::fromLatin1(impronta.result().toHex().left(24));
}

bool IstanzaUnica::inAscolto() const
{
    return m_server && m_server->isListening();
}

IstanzaUnica::Esito IstanzaUnica::contatta()
{
    QLocalSocket socket;
    socket.connectToServer(m_nome);
    if (!attendi(socket, [&socket] { return socket.state() == QLocalSocket::ConnectedState; }))
        return Esito::Nessuna;
    // Whoever listens under another user's name is not a copy of ours, whatever it answers.
    if (!stessoUtente(socket.socketDescriptor()))
        return Esito::Occupato;

    QByteArray richiesta;
    QDataStream scrittura(&richiesta, QIODevice::WriteOnly);
    scrittura << m_classe << m_titolo;
    socket.write(richiesta);
    socket.flush();

    if (!attendi(socket, [&socket] { return socket.bytesAvailable() > 0; }))
        return Esito::Occupato;
    char risposta = 0;
    socket.getChar(&risposta);
    socket.disconnectFromServer();
    return static_cast<quint8>(risposta) == RispostaStessoProgramma ? Esito::Risponde : Esito::Occupato;
}

bool IstanzaUnica::CercaCopiaInEsecuzione()
{
    if (m_nome.isEmpty())
        return false;
    // Two starts at the same moment must not both take the name: the check and the
    // listen happen under one lock.
    BloccoFile blocco(m_nome + QStringLiteral(".lock"));
    blocco.prendi(5000);

    const Esito esito = contatta();
    if (esito == Esito::Risponde)
        return true;

    // The socket lies in a folder only this user can enter (CartellaPrivata), which is what
    // keeps others out. Qt's own user-only option would make it in a temporary folder of its
    // own first, whose random name seeds Qt's generator: milliseconds at every start, and
    // the most of this check's time on a busy machine.
    m_server = std::make_unique<QLocalServer>();
    connect(m_server.get(), &QLocalServer::newConnection, this, &IstanzaUnica::accogli);
    // Nobody answered: whatever lies at the path is left over from a copy that
    // ended without cleaning up. A foreign listener keeps its socket; this copy then
    // runs without the single-instance guard rather than not at all.
    if (!m_server->listen(m_nome) && esito == Esito::Nessuna) {
        QLocalServer::removeServer(m_nome);
        m_server->listen(m_nome);
    }
    return false;
}

void IstanzaUnica::accogli()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!stessoUtente(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt stops reading from the socket once this much waits unread, so a sender that
        // never stops cannot make the program grow.
        socket->setReadBufferSize(MassimoRichiesta + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { rispondi(socket); });
        QTimer::singleShot(AttesaRichiesta, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

void IstanzaUnica::rispondi(QLocalSocket* socket)
{
    if (socket->bytesAvailable() > MassimoRichiesta) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QDataStream lettura(socket);
    lettura.startTransaction();
    QString classe;
    QString titolo;
    lettura >> classe >> titolo;
    if (!lettura.commitTransaction()) {
        // Only a request cut short may still be completed; anything else is no request.
        if (lettura.status() != QDataStream::ReadPastEnd) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const bool stesso = classe == m_classe && titolo == m_titolo;
    const char risposta = static_cast<char>(stesso ? RispostaStessoProgramma : RispostaAltroProgramma);
    socket->write(&risposta, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (stesso)
        Q_EMIT primoPianoRichiesto();
}

} // namespace orvane
