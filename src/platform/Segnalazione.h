#pragma once

#include <QString>

#include <functional>

namespace orvane {

// A failure that a layer without widgets (the store) wants the user to see. The
// widget layer decides who owns the message box; see segnalatoreFinestra().
enum class Gravita
{
    Errore,
    Avviso
};

struct Segnalazione
{
    QString titolo;
    QString testo;
    Gravita gravita = Gravita::Errore;
};

using Segnalatore = std::function<void(const Segnalazione&)>;

} // namespace orvane
