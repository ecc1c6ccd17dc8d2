#pragma once

// The ids the program carries (a header without a .cpp of its own). The collections tree, the
// agent lists and every operation hold a row's id as an int, whole (never cut to 16 bits), and 0
// stands for "Nuova Raccolta" and "Nuova Valutazione": a row is reachable only with an id from 1
// to IdMassimo. SQLite ids are 64-bit and a new row gets the highest id plus one, so a file may
// hold ids that an int would cut to those of other rows.

#include "OperazioneStore.h"

#include <QtGlobal>

namespace orvane {

inline constexpr qint64 IdMassimo = INT32_MAX;

inline bool IdGestito(qint64 id)
{
    return id >= 1 && id <= IdMassimo;
}

// After an insert into LIBRETTO, QUESTIONARIO or AGENTIBIOLOGICI: a new row with an id the program
// could not carry is refused and reported, for the caller's transaction to take it back.
inline int ControllaIdNuovo(Connessione& c, qint64 id)
{
    if (IdGestito(id))
        return 0;
    c.segnala(QStringLiteral("Il salvataggio non è avvenuto: la nuova riga avrebbe l'id %1, oltre %2, il "
                             "massimo che il programma gestisce.")
                  .arg(id)
                  .arg(IdMassimo));
    return SQLITE_FULL;
}

} // namespace orvane
