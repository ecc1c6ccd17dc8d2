// Typing in a long report: one key, and Enter, from the key press to the pane repainted,
// in the reports of 8 assessments (about 64 pages) and of 500 (about 4,000 pages), with the
// insertion point at the start, in the middle and at the end of the document. The document
// is whole and laid out before the first key, as it is once the user has scrolled through it.

#include "ArchivioVisualizza.h"
#include "EditorPane.h"
#include "GuiBench.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace orvane;

std::map<int, std::unique_ptr<bench::ArchivioVisualizza>>& archivi()
{
    static std::map<int, std::unique_ptr<bench::ArchivioVisualizza>> a;
    return a;
}

// Everything the event loop has to do now, done: the key, the layout, the repaint.
void finoAQuiete()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    QCoreApplication::sendPostedEvents();
    while (d->processEvents(QEventLoop::AllEvents)) {
    }
}

// The report of `valutazioni` assessments in the pane, laid out to its end, with
// its page count.
bench::ArchivioVisualizza* documento(int valutazioni, int* pagine)
{
    static std::map<int, int> pagineDi;
    std::unique_ptr<bench::ArchivioVisualizza>& a = archivi()[valutazioni];
    if (!a) {
        a = std::make_unique<bench::ArchivioVisualizza>(valutazioni);
        if (!a->valido())
            return nullptr;
        a->visualizzaRaccolta(valutazioni);
        pagineDi[valutazioni] = bench::PagineA4(a->editor());
        a->editor().document()->documentLayout()->documentSize();
        finoAQuiete();
    }
    *pagine = pagineDi[valutazioni];
    return a.get();
}

enum Punto
{
    Inizio,
    Mezzo,
    Fine
};

void posiziona(EditorPane& editor, Punto punto)
{
    QTextCursor c(editor.document());
    if (punto == Mezzo) {
        // The start of the middle paragraph: text, where the user would type.
        c.setPosition(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2).position());
    } else if (punto == Fine) {
        c.movePosition(QTextCursor::End);
    }
    editor.setTextCursor(c);
    editor.ensureCursorVisible();
    finoAQuiete();
}

void battiConTasto(benchmark::State& state, Qt::Key tasto)
{
    int pagine = 0;
    bench::ArchivioVisualizza* a = documento(int(state.range(0)), &pagine);
    if (!a) {
        state.SkipWithError("could not prepare the collection");
        return;
    }
    EditorPane& editor = a->editor();
    editor.setFocus();
    posiziona(editor, Punto(state.range(1)));
    for (auto _ : state) {
        QTest::keyClick(&editor, tasto);
        finoAQuiete();
    }
    state.counters["pagine"] = pagine;
    // Shown, and so modified: nothing of it is to be kept.
    editor.impostaModificato(false);
}

void Battitura(benchmark::State& state)
{
    battiConTasto(state, Qt::Key_X);
}
BENCHMARK(Battitura)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{8, 500}, {Inizio, Mezzo, Fine}})
    ->Iterations(30);

void BattituraInvio(benchmark::State& state)
{
    battiConTasto(state, Qt::Key_Return);
}
BENCHMARK(BattituraInvio)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{8, 500}, {Inizio, Mezzo, Fine}})
    ->Iterations(30);

} // namespace

void orvane::bench::LiberaRisorse()
{
    archivi().clear();
}
