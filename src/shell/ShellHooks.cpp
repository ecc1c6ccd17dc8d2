/*
 * Holds each hook in a function-local static, empty until its setter runs and built on first use,
 * so a setter may run even during static initialisation; a later call replaces the earlier hook.
 */
#include "ShellHooks.h"

namespace orvane {

namespace {

CompilaValutazioneHook& hookValutazione()
{
    static CompilaValutazioneHook hook;
    return hook;
}

VisualizzaReportHook& hookReport()
{
    static VisualizzaReportHook hook;
    return hook;
}

} // namespace

void ImpostaCompilaValutazione(CompilaValutazioneHook hook)
{
    hookValutazione() = std::move(hook);
}

void ImpostaVisualizzaReport(VisualizzaReportHook hook)
{
    hookReport() = std::move(hook);
}

const CompilaValutazioneHook& CompilaValutazione()
{
    return hookValutazione();
}

const VisualizzaReportHook& VisualizzaReport()
{
    return hookReport();
}

} // namespace orvane
