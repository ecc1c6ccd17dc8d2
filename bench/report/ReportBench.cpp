// Filling the template for one assessment: the whole report of a stored assessment with three
// agents of every type at every source, to a file and into memory, its floor, and the pass
// over the template alone.

#include "Agenti.h"
#include "CompilazioneReport.h"
#include "GeneraReport.h"
#include "Misure.h"
#include "Raccolte.h"
#include "SalvaValutazione.h"
#include "ValutazioneReport.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

AssessmentData Valutazione()
{
    AssessmentData d;
    d.Ambulatorio = "Ambulatorio di Medicina Generale – Città di Castello";
    d.Mansione = "Infermiere professionale";
    d.Note = "Prelievi ematici\ndue volte a settimana";
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        d.FDR_Check[k] = 1;
        d.FDR_D_Sel[k] = k % 4;
        d.FDR_C_Sel[k] = (k + 1) % 4;
    }
    for (int j = 0; j < NumeroRequisitiF3; ++j)
        d.F3_Check[j] = 1;
    for (int j = 0; j < NumeroProcedureF4; ++j)
        d.F4_Check[j] = 1;
    d.F_Value[0] = 0.5;
    d.F_Value[5] = 1.0;
    d.MaxRisk = 4.5;
    d.RiskRange = 2;
    return d;
}

// A stored assessment with its agents, in a private copy of the shipped database.
class Archivio
{
public:
    Archivio()
    {
        if (!m_dir.isValid() || !QFile::copy(QStringLiteral(ORVANE_SHIPPED_DB), db()))
            return;
        QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
        const Segnalatore segnala = [this](const Segnalazione&) { ++m_errori; };
        CreaNuovaRaccolta(segnala, db(), QStringLiteral("RaccoltaCompilata 1/1/2024-9:0"), 1,
                          QStringLiteral("B"));
        const ElencoVoci raccolte = ElencaRaccolte(segnala, db());
        if (raccolte.voci.isEmpty())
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
        SalvaValutazione(segnala, db(), Valutazione(), 0, raccolte.voci.first().id, &m_id);
    }

    bool valido() const { return m_id > 0 && m_errori == 0; }
    QString db() const { return m_dir.filePath(QStringLiteral("orvanedb.db")); }
    QString file() const { return m_dir.filePath(QStringLiteral("_emplate_1.rtf")); }
    int id() const { return m_id; }

private:
    QTemporaryDir m_dir;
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
    const std::vector<Segnaposto> valori = ValoriSegnaposto(Valutazione());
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
