// The floors of the store figures: what SQLite itself costs for the same work,
// bound at link time with no bracket of ours around it. bench/run divides the
// store's times by these.

#include "BenchSupport.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Times the open and close pair alone. SQLite puts off reading the schema until a statement needs
// it, so that cost is not in this figure.
void AperturaSqliteNuda(benchmark::State& state)
{
    const orvane::bench::CopiaDatabase db;
    if (!db.valida()) {
        state.SkipWithError("shipped database not found");
        return;
    }
    const QByteArray percorso = db.percorso().toUtf8();
    for (auto _ : state) {
        sqlite3* h = nullptr;
        const int rc = sqlite3_open_v2(percorso.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        benchmark::DoNotOptimize(rc);
        // Closed whatever rc says, since SQLite normally hands back a handle even when opening
        // fails.
        sqlite3_close(h);
    }
}
BENCHMARK(AperturaSqliteNuda)->Unit(benchmark::kMicrosecond);

// A collection of 50 assessments in a private copy of the database.
class Raccolta50
{
public:
    // Does its work in order: copy, collection, assessments. An early return leaves m_id at 0, and
    // a reported failure raises m_errori; either makes valida() false.
    Raccolta50()
    {
        if (!m_db.valida())
            return;
        const orvane::Segnalatore segnala = [this](const orvane::Segnalazione&) { ++m_errori; };
        orvane::CreaNuovaRaccolta(segnala, m_db.percorso(), QStringLiteral("Raccolta 1/1/2024-9:0"), 1,
                                  QStringLiteral("B"));
        const orvane::ElencoVoci raccolte = orvane::ElencaRaccolte(segnala, m_db.percorso());
        if (raccolte.voci.isEmpty())
            return;
        // The id is taken from the list, whose first entry stands for the collection just made.
        m_id = raccolte.voci.first().id;
        for (int i = 0; i < 50; ++i) {
            orvane::AssessmentData d;
            d.Ambulatorio = "Ambulatorio " + std::to_string(i);
            d.Mansione = "Mansione " + std::to_string(i);
            // Ticks one source per assessment, in turn; the modulo keeps the index inside the
            // array when i passes the number of sources.
            d.FDR_Check[i % orvane::NumeroFontiRischio] = 1;
            int id = 0;
            orvane::SalvaValutazione(segnala, m_db.percorso(), d, 0, m_id, &id);
        }
    }
    // The id alone is not enough: the collection may exist while some of its saves reported an
    // error.
    bool valida() const { return m_id > 0 && m_errori == 0; }
    const QString& percorso() const { return m_db.percorso(); }
    int id() const { return m_id; }

private:
    orvane::bench::CopiaDatabase m_db;
    int m_id = 0;
    int m_errori = 0;
};

// Expanding the collection in the tree: its 50 assessments listed and sorted.
void ElencaRaccolta50(benchmark::State& state)
{
    const Raccolta50 raccolta;
    if (!raccolta.valida()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    int errori = 0;
    const orvane::Segnalatore segnala = [&](const orvane::Segnalazione&) { ++errori; };
    for (auto _ : state) {
        const orvane::ElencoVoci voci =
            orvane::ElencaQuestionari(segnala, raccolta.percorso(), raccolta.id());
        // Keeps a list cut short from passing as a fast one.
        if (voci.voci.size() < 50)
            ++errori;
    }
    if (errori)
        state.SkipWithError("the collection did not list its 50 assessments");
}
BENCHMARK(ElencaRaccolta50)->Unit(benchmark::kMicrosecond);

// The same rows straight from SQLite: open, one query, every row, close.
void ElencaRaccolta50Nuda(benchmark::State& state)
{
    // Built the same way as for ElencaRaccolta50, so the two figures are for like rows.
    const Raccolta50 raccolta;
    if (!raccolta.valida()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    const QByteArray percorso = raccolta.percorso().toUtf8();
    for (auto _ : state) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(percorso.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Stays null if the statement cannot be prepared; stepping then gives no row, righe
        // remains 0 and the count check below reports it.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "SELECT QUESTIONARIO._id, Nome, Mansione FROM QUESTIONARIO INNER JOIN "
            "LINK_QUESTIONARIO_LIBRETTO ON QUESTIONARIO._id=LINK_QUESTIONARIO_LIBRETTO.idQuestionario "
            "WHERE LINK_QUESTIONARIO_LIBRETTO.idLibretto=?",
            -1, &st, nullptr);
        // Parameters count from 1 but columns from 0, so column 1 in the loop below is Nome.
        sqlite3_bind_int(st, 1, raccolta.id());
        int righe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            ++righe;
        }
        // The statement goes before the connection: sqlite3_close refuses to close while one is
        // still open.
        sqlite3_finalize(st);
        sqlite3_close(h);
        if (righe < 50)
            state.SkipWithError("the bare query did not find the 50 assessments");
    }
}
BENCHMARK(ElencaRaccolta50Nuda)->Unit(benchmark::kMicrosecond);

} // namespace
