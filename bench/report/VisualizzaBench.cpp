// "Visualizza" from the menu command to the document in the editor pane: collections of 50 to
// 1,000 stored assessments with three agents of every type at every source, and one such
// assessment alone, also with a name as long as a restored file may give it. Each collection run gives the
// peak of the process's resident memory while it ran, and what the process held before it (the archive, the
// empty pane).

#include "ArchivioVisualizza.h"
#include "EditorPane.h"
#include "GuiBench.h"
#include "OpenAndExec.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvane;

std::unique_ptr<bench::ArchivioVisualizza>& archivioCondiviso()
{
    static std::unique_ptr<bench::ArchivioVisualizza> a;
    return a;
}

// A collection of at least `valutazioni` assessments; a run shows the first of them. It is
// made anew only when a run needs more than it holds, so that a process that runs one size
// alone (bench/run, for the peak of memory) makes only what that size needs.
bench::ArchivioVisualizza& archivio(int valutazioni)
{
    std::unique_ptr<bench::ArchivioVisualizza>& a = archivioCondiviso();
    if (!a || a->valutazioni() < valutazioni) {
        a.reset();
        a = std::make_unique<bench::ArchivioVisualizza>(valutazioni);
    }
    return *a;
}

void VisualizzaRaccolta(benchmark::State& state)
{
    const int quante = int(state.range(0));
    bench::ArchivioVisualizza& a = archivio(quante);
    if (!a.valido()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    // What the pane held before is not this run's memory.
    a.editor().AzzeraDocumento();
    double prima = 0;
    double picco = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::AzzeraPiccoMemoria();
        prima = bench::PiccoMemoriaMB();
        state.ResumeTiming();
        a.visualizzaRaccolta(quante);
        picco = std::max(picco, bench::PiccoMemoriaMB());
    }
    state.counters["caratteri"] = double(a.editor().document()->characterCount());
    state.counters["MB_prima"] = prima;
    state.counters["MB_picco"] = picco;
}
BENCHMARK(VisualizzaRaccolta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(50)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000);

void VisualizzaValutazione(benchmark::State& state)
{
    bench::ArchivioVisualizza& a = archivio(1);
    if (!a.valido()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    for (auto _ : state)
        a.visualizzaValutazione();
}
BENCHMARK(VisualizzaValutazione)->Unit(benchmark::kMillisecond);

// One assessment whose name is one word of state.range(0) characters, as a restored file may
// hold: the time must grow in proportion to the length (it grew with its square). Last, as it
// leaves that name in the shared collection.
void VisualizzaNomeLungo(benchmark::State& state)
{
    bench::ArchivioVisualizza& a = archivio(1);
    if (!a.valido()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    const QByteArray nome(state.range(0), 'x');
    if (OpenAndExec({}, a.db(),
                    "UPDATE QUESTIONARIO SET Nome='" + nome +
                        "' WHERE _id=" + QByteArray::number(a.primo())) != 0) {
        state.SkipWithError("could not store the name");
        return;
    }
    for (auto _ : state)
        a.visualizzaValutazione();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(VisualizzaNomeLungo)
    ->Unit(benchmark::kMillisecond)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace

void orvane::bench::LiberaRisorse()
{
    archivioCondiviso().reset();
}
