#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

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

} // namespace

IstanzaUnica::IstanzaUnica(const QString& classe, const QString& titolo)
    : m_classe(classe), m_titolo(titolo), m_nome(NomeServer(classe, titolo))
{}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::NomeServer(const QString& classe, const QString& titolo)
{
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (cartella.isEmpty())
        cartella = QDir::tempPath();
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
    // Two starts at the same moment must not both take the name: the check and the
    // listen happen under one lock.
    QLockFile blocco(m_nome + QStringLiteral(".lock"));
    blocco.setStaleLockTime(10000);
    const bool bloccato = blocco.tryLock(5000);

    const Esito esito = contatta();
    if (esito == Esito::Risponde)
        return true;

    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &IstanzaUnica::accogli);
    // Nobody answered: whatever lies at the path is left over from a copy that
    // ended without cleaning up. A foreign listener keeps its socket; this copy then
    // runs without the single-instance guard rather than not at all.
    if (!m_server->listen(m_nome) && esito == Esito::Nessuna) {
        QLocalServer::removeServer(m_nome);
        m_server->listen(m_nome);
    }
    if (bloccato)
        blocco.unlock();
    return false;
}

void IstanzaUnica::accogli()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream lettura(socket);
            lettura.startTransaction();
            QString classe;
            QString titolo;
            lettura >> classe >> titolo;
            if (!lettura.commitTransaction())
                return; // the rest of the request is still on its way
            const bool stesso = classe == m_classe && titolo == m_titolo;
            const char risposta =
                static_cast<char>(stesso ? RispostaStessoProgramma : RispostaAltroProgramma);
            socket->write(&risposta, 1);
            socket->flush();
            socket->disconnectFromServer();
            if (stesso)
                Q_EMIT primoPianoRichiesto();
        });
    }
}

} // namespace orvane
