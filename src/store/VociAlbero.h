#pragma once

// What the collection and assessment listings give the collections tree: the items of one
// branch, already in the order the tree shows them. The tree inserts them as they come.

#include <QList>
#include <QString>

namespace orvane {

// Kinds of tree items. The detail lines of an assessment are known by the position of the
// QUESTIONARIO column they show.
namespace TipoVoce {
inline constexpr int Radice = 0;
inline constexpr int Raccolta = 1;
inline constexpr int Valutazione = 2; // also the tree's "Nuova Valutazione", with id 0
inline constexpr int Ambulatorio = 3;
inline constexpr int Mansione = 4;
inline constexpr int Note = 5;
inline constexpr int Rischio = 86;
inline constexpr int VersionePrecedente = 87; // an earlier, read-only version of an assessment
} // namespace TipoVoce

// Labels are never cut: with the input limits they stay well below the 524 characters the
// tree once had room for, and a longer one from elsewhere is shown whole.
struct VoceAlbero
{
    QString etichetta;
    int tipo = 0;
    int id = 0; // the row's _id, whole
    int icona = 0;
    int iconaSelezionata = 0;
    bool haFigli = false;

    bool operator==(const VoceAlbero&) const = default;
};

struct ElencoVoci
{
    int esito = 0; // as every store operation: 0, or why it failed (already reported)
    QList<VoceAlbero> voci;
};

// The tree's own order of siblings: by label without regard to case, and, for labels that
// differ only in case, by label with regard to case (so the order never depends on the order
// the database returned the rows in). Both comparisons are by Unicode code unit, not by locale.
bool PrimaNellAlbero(const QString& a, const QString& b);

// Sorts the items into that order; equal labels keep their relative order.
void OrdinaComeAlbero(QList<VoceAlbero>& voci);

} // namespace orvane
