#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace orvane {

// One copy of the program per user. The first copy listens on a local socket whose
// name is made of the window class and the window title; a later start connects,
// presents both names, and the first copy, when both match its own whole, answers
// and comes to the front. A copy with another class or another title is another
// program and does not count.
//
// The socket lies in the user's runtime folder ($XDG_RUNTIME_DIR), so copies of
// different users never meet.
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

    // The socket path for a class and a title.
    static QString NomeServer(const QString& classe, const QString& titolo);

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

    QString m_classe;
    QString m_titolo;
    QString m_nome;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orvane
