// Printing the reports of a collection to PDF, as "Esporta PDF" and orvane-report do it: the
// template's report N times in one document, from reading to the written file. The time per
// report should not grow with N: the layout goes stretch by stretch between page breaks.

#include "GeneraReport.h"
#include "Printing.h"
#include "Rtf.h"

#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

void EsportaPdfReport(benchmark::State& state)
{
    const int quanti = int(state.range(0));
    const QByteArray modello = CaricaModelloReport();
    const QList<QByteArray> documenti(quanti, modello);
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("raccolta.pdf"));
    const QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    qint64 byte = 0;
    for (auto _ : state) {
        QTextDocument documento;
        if (rtf::LeggiRtfInSequenza(documenti, &documento) != quanti ||
            !editor::EsportaTestoPdf(documento, 0, documento.characterCount() - 1, pagina, pdf,
                                     QStringLiteral("Raccolta"))) {
            state.SkipWithError("the collection was not exported");
            return;
        }
        byte = QFile(pdf).size();
    }
    state.counters["report"] = quanti;
    // Reports per second: the same for every N when the time is linear.
    state.counters["report_al_secondo"] =
        benchmark::Counter(double(quanti), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["byte"] = double(byte);
}
BENCHMARK(EsportaPdfReport)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
