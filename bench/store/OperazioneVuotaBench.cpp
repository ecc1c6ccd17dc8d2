// Cost of the bracket every store operation pays: bind the library, open and check the
// database, close it, release the library.

#include "BenchSupport.h"
#include "OperazioneStore.h"

#include <benchmark/benchmark.h>

namespace {

void OperazioneVuota(benchmark::State& state)
{
    const orvane::bench::CopiaDatabase db;
    if (!db.valida()) {
        state.SkipWithError("shipped database not found");
        return;
    }
    int errori = 0;
    const orvane::Segnalatore segnala = [&](const orvane::Segnalazione&) { ++errori; };
    for (auto _ : state) {
        const int esito = orvane::EseguiOperazione(segnala, db.percorso(), QStringLiteral("Vuota"),
                                                   [](orvane::Connessione&) { return 0; });
        benchmark::DoNotOptimize(esito);
    }
    if (errori)
        state.SkipWithError("the operation reported a failure");
}
BENCHMARK(OperazioneVuota)->Unit(benchmark::kMicrosecond);

} // namespace
