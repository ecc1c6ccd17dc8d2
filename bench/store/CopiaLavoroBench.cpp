// Reading and writing the working copy in a large settings file (1.3 MB: many sections that are
// not ours before the working copy's, as a file shared with other tools may grow). Each read or
// write of the whole copy goes over the file once.

#include "CopiaLavoro.h"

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

} // namespace
