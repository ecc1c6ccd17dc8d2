// "Visualizza" from the menu command to the document in the editor pane: collections of 50 to
// 1,000 stored assessments with three agents of every type at every source, and one such
// assessment alone, also with a name as long as a restored file may give it. Each collection run gives the
// peak of the process's resident memory while it ran, and what the process held before it (the archive, the
// empty pane).

#include "ArchivioVisualizza.h"
#include "EditorPane.h"
#include "GuiBench.h"
#include "OpenAndExec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// orvane-report on a collection of `quante` assessments, to RTF or
// PDF, as a process of its own: its time per assessment, to set beside "Visualizza"'s above and
// to stay the same for every size, and the peak of its resident memory, which should grow with
// the document alone.

void OrvaneReportRaccolta(benchmark::State& state)
{
    const int quante = int(state.range(0));
    const bool pdf = state.range(1) != 0;
    // The tool takes a whole collection: one of this size alone.
    bench::ArchivioVisualizza a(quante);
    QTemporaryDir cartella;
    if (!a.valido() || !cartella.isValid()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    const QByteArray uscita =
        QFile::encodeName(cartella.filePath(pdf ? QStringLiteral("r.pdf") : QStringLiteral("r.rtf")));
    const QByteArray db = QFile::encodeName(a.db());
    const QByteArray id = QByteArray::number(a.raccolta());
    QByteArray programma = ORVANE_REPORT_EXE;
    QByteArray opzione = "--collection";
    char* argomenti[] = {programma.data(),
                         const_cast<char*>(db.constData()),
                         opzione.data(),
                         const_cast<char*>(id.constData()),
                         const_cast<char*>(uscita.constData()),
                         nullptr};
    double picco = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, programma.constData(), nullptr, nullptr, argomenti, environ) != 0) {
            state.SkipWithError("orvane-report did not start");
            return;
        }
        // The peak of its own memory, read while it runs: what wait4 gives for a child
        // started from this process counts this process's too.
        const QString stato = QStringLiteral("/proc/%1/status").arg(pid);
        int esito = 0;
        pid_t finito = 0;
        while ((finito = waitpid(pid, &esito, WNOHANG)) == 0) {
            QFile f(stato);
            if (f.open(QIODevice::ReadOnly)) {
                for (const QByteArray& riga : f.readAll().split('\n')) {
                    if (riga.startsWith("VmHWM:"))
                        picco =
                            std::max(picco, riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0);
                }
            }
            usleep(10000);
        }
        if (finito != pid || !WIFEXITED(esito) || WEXITSTATUS(esito) != 0) {
            state.SkipWithError("orvane-report failed");
            return;
        }
    }
    state.counters["valutazioni_al_secondo"] =
        benchmark::Counter(double(quante), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB_picco"] = picco;
    state.counters["MB_per_valutazione"] = picco / quante;
    state.counters["byte"] = double(QFile(QFile::decodeName(uscita)).size());
}
BENCHMARK(OrvaneReportRaccolta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->ArgsProduct({{8, 64, 256}, {0, 1}});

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
