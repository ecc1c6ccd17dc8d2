// Filling the template for one assessment: the whole report of a stored assessment with three
// agents of every type at every source, to a file and into memory, its floor, and the pass
// over the template alone.

#include "Agenti.h"
#include "BenchSupport.h"
#include "CompilazioneReport.h"
#include "GeneraReport.h"
#include "Misure.h"
#include "SalvaValutazione.h"
#include "ValutazioneReport.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

// A stored assessment with its agents, in a private copy of the shipped database.
class Archivio
{
public:
    Archivio()
    {
        if (!m_copia.valida())
            return;
        const Segnalatore segnala = [this](const Segnalazione&) { ++m_errori; };
        const int raccolta = bench::NuovaRaccoltaDiProva(segnala, db());
        if (raccolta == 0)
            return;
        for (int fdr = 101; fdr <= 109; ++fdr) {
            for (int tipo = 1; tipo <= 4; ++tipo) {
                const ElencoAgenti agenti = ElencaAgentiBiologici(segnala, db(), tipo, fdr);
                QList<int> ids;
                for (qsizetype i = 0; i < agenti.righe.size() && ids.size() < 3; ++i)
                    ids.append(agenti.righe[i].tag.id);
                SalvaLinkABPerFDRETipo(segnala, db(), tipo, fdr, ids);
            }
        }
        SalvaValutazione(segnala, db(), bench::ValutazioneDiProva(0), 0, raccolta, &m_id);
    }

    bool valido() const { return m_id > 0 && m_errori == 0; }
    QString db() const { return m_copia.percorso(); }
    QString file() const { return m_copia.cartella() + QStringLiteral("/_emplate_1.rtf"); }
    int id() const { return m_id; }

private:
    bench::CopiaDatabase m_copia;
    int m_id = 0;
    int m_errori = 0;
};

void GeneraReportConAgenti(benchmark::State& state)
{
    const Archivio archivio;
    if (!archivio.valido()) {
        state.SkipWithError("could not prepare the assessment");
        return;
    }
    const QByteArray modello = CaricaModelloReport();
    int errori = 0;
    const Segnalatore segnala = [&](const Segnalazione&) { ++errori; };
    for (auto _ : state) {
        if (GeneraReport(segnala, archivio.db(), archivio.id(), archivio.file(), modello) !=
            EsitoReport::Scritto)
            ++errori;
    }
    state.counters["byte"] = double(QFile(archivio.file()).size());
    if (errori)
        state.SkipWithError("a report was not written");
}
BENCHMARK(GeneraReportConAgenti)->Unit(benchmark::kMillisecond);

// The report as "Visualizza" makes it, into memory: to compare with its floor below.
void ScriviReportConAgenti(benchmark::State& state)
{
    const Archivio archivio;
    if (!archivio.valido()) {
        state.SkipWithError("could not prepare the assessment");
        return;
    }
    const QByteArray modello = CaricaModelloReport();
    int errori = 0;
    const Segnalatore segnala = [&](const Segnalazione&) { ++errori; };
    QByteArray uscita;
    for (auto _ : state) {
        uscita.clear();
        QBuffer buffer(&uscita);
        buffer.open(QIODevice::WriteOnly);
        if (ScriviReport(segnala, archivio.db(), archivio.id(), buffer, modello) != EsitoReport::Scritto)
            ++errori;
    }
    state.counters["byte"] = double(uscita.size());
    if (errori)
        state.SkipWithError("a report was not written");
}
BENCHMARK(ScriviReportConAgenti)->Unit(benchmark::kMillisecond);

// What one report cannot do without: one copy of the template, the store operation that
// reads the assessment, its names and its links, and the one that reads its measures.
void PavimentoReport(benchmark::State& state)
{
    const Archivio archivio;
    if (!archivio.valido()) {
        state.SkipWithError("could not prepare the assessment");
        return;
    }
    const QByteArray modello = CaricaModelloReport();
    for (auto _ : state) {
        QByteArray copia(modello.constData(), modello.size());
        benchmark::DoNotOptimize(copia.data());
        benchmark::DoNotOptimize(LeggiValutazioneReport({}, archivio.db(), archivio.id()));
        benchmark::DoNotOptimize(ElencaMisure({}, archivio.db(), archivio.id()));
    }
}
BENCHMARK(PavimentoReport)->Unit(benchmark::kMillisecond);

void CompilaModelloInMemoria(benchmark::State& state)
{
    const QByteArray modello = CaricaModelloReport();
    const std::vector<Segnaposto> valori = ValoriSegnaposto(bench::ValutazioneDiProva(0));
    const QByteArray elenco(4000, 'a');
    QByteArray uscita;
    for (auto _ : state) {
        uscita.clear();
        QBuffer buffer(&uscita);
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(CompilaModello(
            modello, valori, [&] { return elenco; }, buffer));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * modello.size());
}
BENCHMARK(CompilaModelloInMemoria)->Unit(benchmark::kMicrosecond);

} // namespace
