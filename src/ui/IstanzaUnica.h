#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace orvane {

// One copy of the program per user. The first copy listens on a local socket whose
// name is made of the window class and the window title; a later start connects,
// presents both names, and the first copy, when both match its own whole, answers
// and comes to the front. A copy with another class or another title is another
// program and does not count.
//
// The socket lies in a folder that only this user can enter: the runtime folder
// ($XDG_RUNTIME_DIR) when it is one, otherwise "orvane-<uid>" in the temporary folder,
// created for the purpose. Both ends also check that the other runs under the same
// user, so nobody else can answer in this program's name or ask it to come forward.
// Without such a folder the program runs without the guard rather than not at all.
class IstanzaUnica : public QObject
{
    Q_OBJECT

public:
    IstanzaUnica(const QString& classe, const QString& titolo);
    ~IstanzaUnica() override;

    // Looks for a running copy; when one answers it has been asked to come to the
    // front and the result is true. Otherwise this process starts listening (false).
    // A socket left behind by a copy that ended abnormally is taken over.
    bool CercaCopiaInEsecuzione();

    bool inAscolto() const;

    // The socket path for a class and a title; empty when no private folder can be had.
    static QString NomeServer(const QString& classe, const QString& titolo);

    // The private folder the socket lies in, created when missing; empty when there is none
    // (a folder of that name that belongs to someone else or that others can enter).
    static QString CartellaPrivata();

    // A request longer than this is no request of ours; it is dropped unread.
    static constexpr qint64 MassimoRichiesta = 4096;
    // A connection that has not made its request by then is dropped.
    static constexpr int AttesaRichiesta = 1000;

Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void primoPianoRichiesto();

private:
    enum class Esito
    {
        Nessuna,  // nobody listens: the socket is free or stale
        Risponde, // a copy with both names answered
        Occupato, // someone listens under the name but is not this program
    };
    Esito contatta();
    void accogli();
    void rispondi(QLocalSocket* socket);

    QString m_classe;
    QString m_titolo;
    QString m_nome;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orvane
