// The reports go into the editor pane, a widget: the benchmarks run with an application
// object of widgets, on the offscreen platform unless another is asked for.
#include "GuiBench.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    orvane::bench::LiberaRisorse();
    benchmark::Shutdown();
    return 0;
}
