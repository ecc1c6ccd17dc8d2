#pragma once

// Fixed identifier of the help viewer: the topic it starts from ("Pagina iniziale"), also
// shown when the topic asked for does not exist.
namespace orvane::idguida {

inline constexpr int ArgomentoGuida = 100100;

} // namespace orvane::idguida
