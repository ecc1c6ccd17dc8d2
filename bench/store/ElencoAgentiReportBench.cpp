// The agent list of one assessment in the report: nine counts, and for every source with agents
// the name lists of the four types, each a store operation of its own; against the one
// operation the report makes, which reads the record, the names and every link at once.

#include "Agenti.h"
#include "BenchSupport.h"
#include "OpenAndExec.h"
#include "SalvaValutazione.h"
#include "ValutazioneReport.h"

#include <benchmark/benchmark.h>

namespace {

// Assessment 1 with three agents of every type at every source: all 45 operations run. The
// record itself is saved into collection 1 first, so that the one-operation read finds it.
bool PreparaLink(const orvane::Segnalatore& segnala, const QString& db)
{
    QByteArray sql = "INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) VALUES ('R', '1', 'R');";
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
    if (orvane::OpenAndExec(segnala, db, sql) != 0)
        return false;
    int id = 0;
    orvane::AssessmentData d;
    d.FDR_Check[0] = 1;
    // Saving moves the working links (id 0) to the new row; there are none, so the links of
    // id 1 stay, and the new row is id 1 in the shipped database's empty table.
    return orvane::SalvaValutazione(segnala, db, d, 0, 1, &id) == 0 && id == 1;
}

void ElencoAgentiReport(benchmark::State& state)
{
    const orvane::bench::CopiaDatabase db;
    if (!db.valida()) {
        state.SkipWithError("shipped database not found");
        return;
    }
    int errori = 0;
    const orvane::Segnalatore segnala = [&](const orvane::Segnalazione&) { ++errori; };
    if (!PreparaLink(segnala, db.percorso())) {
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

void LeggiValutazioneReport(benchmark::State& state)
{
    const orvane::bench::CopiaDatabase db;
    if (!db.valida()) {
        state.SkipWithError("shipped database not found");
        return;
    }
    int errori = 0;
    const orvane::Segnalatore segnala = [&](const orvane::Segnalazione&) { ++errori; };
    if (!PreparaLink(segnala, db.percorso())) {
        state.SkipWithError("could not prepare the links");
        return;
    }
    qsizetype agenti = 0;
    for (auto _ : state) {
        const orvane::ValutazioneReport v = orvane::LeggiValutazioneReport(segnala, db.percorso(), 1);
        if (!v.trovata)
            ++errori;
        agenti = v.agenti.size();
    }
    state.counters["agenti"] = double(agenti);
    if (errori || agenti != 9 * 4 * 3)
        state.SkipWithError("the assessment was not read whole");
}
BENCHMARK(LeggiValutazioneReport)->Unit(benchmark::kMillisecond);

} // namespace
