// "Visualizza" from the menu command to the document in the editor pane: a collection of 50
// stored assessments with three agents of every type at every source, one such assessment
// alone, and one with a name as long as a restored file may give it.

#include "AppContext.h"
#include "BenchSupport.h"
#include "EditorPane.h"
#include "GeneraReport.h"
#include "GuiBench.h"
#include "OpenAndExec.h"
#include "SalvaValutazione.h"
#include "VisualizzaReport.h"

#include <QFile>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvane;

constexpr int Valutazioni = 50;

// A collection of 50 assessments, each with 108 agent links, in a private copy of the shipped
// database, and an editor pane in a main window to show them in.
class Archivio
{
public:
    Archivio()
    {
        if (!m_copia.valida())
            return;
        const Segnalatore segnala = [this](const Segnalazione&) { ++m_errori; };
        m_raccolta = bench::NuovaRaccoltaDiProva(segnala, db());
        if (m_raccolta == 0)
            return;
        QByteArray link;
        const int primi[] = {96, 247, 27, 1}; // first id of bacteria, viruses, parasites, fungi
        for (int n = 0; n < Valutazioni; ++n) {
            int id = 0;
            SalvaValutazione(segnala, db(), bench::ValutazioneDiProva(n), 0, m_raccolta, &id);
            m_ids.append(id);
            for (int fdr = 101; fdr <= 109; ++fdr) {
                for (int tipo = 1; tipo <= 4; ++tipo) {
                    for (int k = 0; k < 3; ++k) {
                        link += "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                                QByteArray::number(id) + "," +
                                QByteArray::number(primi[tipo - 1] + (k + fdr + n) % 20) + "," +
                                QByteArray::number(fdr) + "," + QByteArray::number(tipo) + ");";
                    }
                }
            }
        }
        OpenAndExec(segnala, db(), link);

        m_ctx.programFolder = m_copia.cartella();
        m_ctx.databasePath = db();
        m_ctx.reportStem = m_copia.cartella() + QStringLiteral("/_emplate");
        m_finestra = std::make_unique<QMainWindow>();
        m_editor = new EditorPane(m_ctx, m_finestra.get());
        m_finestra->setCentralWidget(m_editor);
        m_editor->ImpostaEditor();
        m_editor->InizializzaDocumento();
        m_finestra->resize(1000, 700);
        m_finestra->show();
    }

    bool valido() const { return m_errori == 0 && m_ids.size() == Valutazioni && m_ids.last() > 0; }
    QString db() const { return m_copia.percorso(); }

    // The tree's children of the collection: "Nuova Valutazione" (id 0), then the assessments.
    void visualizza(int tipo, int id)
    {
        QList<int> figli{0};
        figli += m_ids;
        VisualizzaReport(m_finestra.get(), *m_editor, m_ctx, tipo, id, figli);
        // Shown, and so modified: the next run would ask about saving it.
        m_editor->impostaModificato(false);
    }

    int primo() const { return m_ids.first(); }
    int raccolta() const { return m_raccolta; }
    EditorPane& editor() { return *m_editor; }

private:
    bench::CopiaDatabase m_copia;
    AppContext m_ctx;
    std::unique_ptr<QMainWindow> m_finestra;
    EditorPane* m_editor = nullptr;
    QList<int> m_ids;
    int m_raccolta = 0;
    int m_errori = 0;
};

std::unique_ptr<Archivio>& archivioCondiviso()
{
    static std::unique_ptr<Archivio> a;
    return a;
}

Archivio& archivio()
{
    std::unique_ptr<Archivio>& a = archivioCondiviso();
    if (!a)
        a = std::make_unique<Archivio>();
    return *a;
}

void VisualizzaRaccolta(benchmark::State& state)
{
    Archivio& a = archivio();
    if (!a.valido()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    for (auto _ : state)
        a.visualizza(TipoVoceReport::Raccolta, a.raccolta());
    state.counters["caratteri"] = double(a.editor().document()->characterCount());
}
BENCHMARK(VisualizzaRaccolta)->Unit(benchmark::kMillisecond)->Iterations(3);

void VisualizzaValutazione(benchmark::State& state)
{
    Archivio& a = archivio();
    if (!a.valido()) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    for (auto _ : state)
        a.visualizza(TipoVoceReport::Valutazione, a.primo());
}
BENCHMARK(VisualizzaValutazione)->Unit(benchmark::kMillisecond);

// One assessment whose name is one word of state.range(0) characters, as a restored file may
// hold: the time must grow in proportion to the length (it grew with its square).
void VisualizzaNomeLungo(benchmark::State& state)
{
    Archivio& a = archivio();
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
        a.visualizza(TipoVoceReport::Valutazione, a.primo());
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
