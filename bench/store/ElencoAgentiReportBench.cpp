// The agent list of one assessment in the report: nine counts, and for every source with agents
// the name lists of the four types, each a store operation of its own.

#include "Agenti.h"
#include "BenchSupport.h"
#include "OpenAndExec.h"

#include <benchmark/benchmark.h>

namespace {

void ElencoAgentiReport(benchmark::State& state)
{
    const orvane::bench::CopiaDatabase db;
    if (!db.valida()) {
        state.SkipWithError("shipped database not found");
        return;
    }
    int errori = 0;
    const orvane::Segnalatore segnala = [&](const orvane::Segnalazione&) { ++errori; };

    // Assessment 1 with three agents of every type at every source: all 45 operations run.
    QByteArray sql;
    const int primi[] = {96, 247, 27, 1}; // first id of bacteria, viruses, parasites, fungi
    for (int fdr = 101; fdr <= 109; ++fdr) {
        for (int tipo = 1; tipo <= 4; ++tipo) {
            for (int k = 0; k < 3; ++k) {
                sql += "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (1," +
                       QByteArray::number(primi[tipo - 1] + k + fdr - 101) + "," + QByteArray::number(fdr) +
                       "," + QByteArray::number(tipo) + ");";
            }
        }
    }
    if (orvane::OpenAndExec(segnala, db.percorso(), sql) != 0) {
        state.SkipWithError("could not prepare the links");
        return;
    }

    int operazioni = 0;
    for (auto _ : state) {
        qsizetype caratteri = 0;
        for (int fdr = 101; fdr <= 109; ++fdr) {
            ++operazioni;
            if (orvane::ContaABPerFDR(segnala, db.percorso(), 1, fdr) == 0)
                continue;
            for (int tipo = 1; tipo <= 4; ++tipo) {
                ++operazioni;
                QString testo;
                if (orvane::TrovaABPerFDRETipo(segnala, db.percorso(), 1, fdr, tipo, testo) > 0)
                    caratteri += testo.size();
            }
        }
        benchmark::DoNotOptimize(caratteri);
    }
    state.counters["operazioni"] = benchmark::Counter(double(operazioni) / double(state.iterations()));
    if (errori)
        state.SkipWithError("an operation reported a failure");
}
BENCHMARK(ElencoAgentiReport)->Unit(benchmark::kMillisecond);

} // namespace
