// Reading and writing the working copy in a large settings file (1.3 MB: many sections that are
// not ours before the working copy's, as a file shared with other tools may grow). Each read or
// write of the whole copy goes over the file once. And a settings file of nothing but blank lines.

#include "CopiaLavoro.h"
#include "Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class FileGrande
{
public:
    FileGrande() : m_percorso(m_dir.filePath(QStringLiteral("orvanedb.ini")))
    {
        QByteArray contenuto;
        for (int s = 0; contenuto.size() < 1300 * 1024; ++s) {
            contenuto += "[ALTRO_" + QByteArray::number(s) + "]\r\n";
            for (int k = 0; k < 20; ++k)
                contenuto += "chiave_" + QByteArray::number(k) + "=valore di prova " +
                             QByteArray::number(s * k) + "\r\n";
        }
        QFile f(m_percorso);
        m_valido = f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size();
        f.close();
        orvane::AssessmentData d;
        d.Mansione = "Infermiere";
        m_valido = m_valido && orvane::ScriviCopiaLavoro(m_percorso, d);
    }
    bool valido() const { return m_valido; }
    const QString& percorso() const { return m_percorso; }

private:
    QTemporaryDir m_dir;
    QString m_percorso;
    bool m_valido = false;
};

void LeggiCopiaLavoroFileGrande(benchmark::State& state)
{
    const FileGrande file;
    if (!file.valido()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    orvane::AssessmentData d;
    for (auto _ : state) {
        orvane::LeggiCopiaLavoro(file.percorso(), d);
        benchmark::DoNotOptimize(d);
    }
    if (d.Mansione != "Infermiere")
        state.SkipWithError("the working copy did not read back");
}
BENCHMARK(LeggiCopiaLavoroFileGrande)->Unit(benchmark::kMillisecond);

void ScriviCopiaLavoroFileGrande(benchmark::State& state)
{
    const FileGrande file;
    if (!file.valido()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    orvane::AssessmentData d;
    for (auto _ : state) {
        d.F1_Sel = (d.F1_Sel + 1) % 4;
        if (!orvane::ScriviCopiaLavoro(file.percorso(), d)) {
            state.SkipWithError("the working copy could not be written");
            return;
        }
    }
}
BENCHMARK(ScriviCopiaLavoroFileGrande)->Unit(benchmark::kMillisecond);

// A settings file of 8 MB of blank lines, as a hostile or damaged one may be: reading it costs in
// proportion to its bytes, whatever its number of lines (it took seconds and a gigabyte).
void LeggiProfiloDiRigheVuote(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("orvanedb.ini"));
    QFile f(percorso);
    const QByteArray contenuto = "[OPZIONI]\nAzzera=1\n" + QByteArray(8 * 1024 * 1024, '\n');
    if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    f.close();
    int azzera = 0;
    for (auto _ : state) {
        azzera = orvane::LeggiInteroProfilo(percorso, QStringLiteral("OPZIONI"), QStringLiteral("Azzera"), 0);
        benchmark::DoNotOptimize(azzera);
    }
    if (azzera != 1)
        state.SkipWithError("the key did not read back");
}
BENCHMARK(LeggiProfiloDiRigheVuote)->Unit(benchmark::kMillisecond);

} // namespace
