// Throughput of the RTF reader and writer on a table-heavy document of about
// 1 MB and on one whose weight is pictures. The inputs come from
// ORVANE_BENCH_TABLES and ORVANE_BENCH_PICTURES, or are generated here with the
// shared generator script and gen_pictures.py (python3). compare.sh runs this
// beside pandoc and unrtf on the same files.

#include "Reader.h"
#include "Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Filled once by main before the benchmarks run and only read afterwards; an empty array means
// that the input could not be had.
QByteArray g_tables;
QByteArray g_pictures;

// A file named by the variable wins, and the script is then not run. Otherwise the script gets the
// target path as its one argument and must write the file there. Every failure comes back as an
// empty array.
QByteArray input(const char* variable, const QString& script, const QString& target)
{
    QString path = qEnvironmentVariable(variable);
    if (path.isEmpty()) {
        path = target;
        QProcess p;
        p.start(QStringLiteral("python3"), {script, path});
        // waitForFinished is also false when python3 could not be started or is still running
        // after two minutes, so the exit code is looked at only once the process has ended.
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "cannot generate %s with %s\n", qPrintable(path), qPrintable(script));
            return {};
        }
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each pass reads into a new document, so its construction and destruction are part of the time.
void read(benchmark::State& state, const QByteArray& rtf)
{
    if (rtf.isEmpty()) {
        state.SkipWithError("no input");
        return;
    }
    for (auto _ : state) {
        QTextDocument doc;
        const bool ok = orvane::rtf::LeggiRtf(rtf, &doc);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}

// Stops at the Model and makes no QTextDocument, to be set against read() on the same bytes.
void parse(benchmark::State& state, const QByteArray& rtf)
{
    for (auto _ : state) {
        orvane::rtf::Model m = orvane::rtf::readModel(rtf);
        benchmark::DoNotOptimize(m.body.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}

// As read(), but through a cursor at the start of an empty document.
void insert(benchmark::State& state, const QByteArray& rtf)
{
    for (auto _ : state) {
        QTextDocument doc;
        QTextCursor c(&doc);
        const bool ok = orvane::rtf::InserisciRtf(rtf, c);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}

void write(benchmark::State& state, const QByteArray& rtf)
{
    if (rtf.isEmpty()) {
        state.SkipWithError("no input");
        return;
    }
    // Read once outside the loop, so that only ScriviRtf is timed.
    QTextDocument doc;
    orvane::rtf::LeggiRtf(rtf, &doc);
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray out = orvane::rtf::ScriviRtf(&doc);
        written = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    // The rate counts the bytes produced, not those read: 10 passes writing 2 MB each make 20 MB,
    // whatever the size of the input. The two counters let the sizes be compared.
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
    state.counters["input_bytes"] = double(rtf.size());
    state.counters["output_bytes"] = double(written);
}

// A font table of n fonts, each used by a run of the body: the cost must grow
// with n, not with its square (Qt's format collection once hashed every font's
// family list alike).
QByteArray manyFonts(int n)
{
    // For n = 2 the table holds \f0 "Font 0" and \f1 "Font 1", and the body is {\f0 x}{\f1 x}, so
    // both the table and the runs grow with n.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 Font " + QByteArray::number(i) + ";}";
    rtf += "}\\pard ";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " x}";
    return rtf + "\\par}";
}

void BM_ReadFontTable(benchmark::State& s)
{
    // Built before the timed loop in read(). The same n goes to SetComplexityN, without which the
    // fit would have nothing to set the times against.
    const QByteArray rtf = manyFonts(int(s.range(0)));
    read(s, rtf);
    s.SetComplexityN(s.range(0));
}

void BM_ReadTables(benchmark::State& s)
{
    read(s, g_tables);
}
void BM_ParseTables(benchmark::State& s)
{
    parse(s, g_tables);
}
void BM_InsertTables(benchmark::State& s)
{
    insert(s, g_tables);
}
void BM_WriteTables(benchmark::State& s)
{
    write(s, g_tables);
}
void BM_ReadPictures(benchmark::State& s)
{
    read(s, g_pictures);
}
void BM_WritePictures(benchmark::State& s)
{
    write(s, g_pictures);
}

BENCHMARK(BM_ReadTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ParseTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WritePictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Runs n = 1250, 4096, 16384 and 20000: the two ends and the powers of 4 between them. The fit is
// linear whatever the times are, so a quadratic cost shows as a large RMS, not as a failure.
BENCHMARK(BM_ReadFontTable)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(4)
    ->Range(1250, 20000)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this must come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Holds the generated files until main returns; the benchmarks work on the bytes in memory.
    QTemporaryDir dir;
    const QString shared = qEnvironmentVariable("ORVANE_TEST_SHARED", QStringLiteral(ORVANE_SHARED_DIR));
    g_tables = input("ORVANE_BENCH_TABLES", shared + QStringLiteral("/rtf-samples/tools/gen_bench.py"),
                     dir.filePath(QStringLiteral("tables.rtf")));
    g_pictures = input("ORVANE_BENCH_PICTURES", QStringLiteral(ORVANE_BENCH_DIR "/gen_pictures.py"),
                       dir.filePath(QStringLiteral("pictures.rtf")));
    // Both inputs are ready before the flags are read, so a run filtered to one benchmark still
    // prepares the two.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
