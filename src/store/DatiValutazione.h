#pragma once

// The data of one assessment beyond its QUESTIONARIO row (table DATI_VALUTAZIONE): the number of
// workers of the job role who are exposed and the work phases that expose them. One row per
// assessment, keyed by its id.
//
// The table is created on first use; until then every assessment has none. The row follows its
// assessment: saving an edited assessment moves it to the new id, "Duplica" copies it, deleting
// the assessment or its collection deletes it (IstruzioniDati.h), all in the transaction of that
// operation.

#include "Segnalazione.h"

#include <QString>

namespace orvane {

struct DatiValutazione
{
    int Lavoratori = 0; // exposed workers; 0 when not given
    QString Fasi;       // work phases that expose, free text

    bool vuoti() const { return Lavoratori <= 0 && Fasi.trimmed().isEmpty(); }
    bool operator==(const DatiValutazione&) const = default;
};

// Input limits.
inline constexpr int MaxLavoratoriValutazione = 99999;
inline constexpr int MaxCaratteriFasiValutazione = 2047;

struct LetturaDatiValutazione
{
    int esito = 0;
    DatiValutazione dati;
};

// The data of assessment `idQuestionario`; empty when it has none or the table does not exist.
LetturaDatiValutazione LeggiDatiValutazione(const Segnalatore& segnala, const QString& databasePath,
                                            int idQuestionario);

} // namespace orvane
