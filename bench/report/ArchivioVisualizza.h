#pragma once

// What the widget benchmarks of the report share: a collection of stored assessments with
// three agents of every type at every source, in a private copy of the shipped database,
// and an editor pane with its toolbar and a status bar in a main window to show them in.

#include "AppContext.h"
#include "BenchSupport.h"

#include <QList>

#include <memory>

class QMainWindow;

namespace orvane {
class EditorPane;
}

namespace orvane::bench {

class ArchivioVisualizza
{
public:
    // A collection of `valutazioni` assessments.
    explicit ArchivioVisualizza(int valutazioni);
    ~ArchivioVisualizza();

    bool valido() const;
    int valutazioni() const { return int(m_ids.size()); }
    int primo() const { return m_ids.isEmpty() ? 0 : m_ids.first(); }
    int raccolta() const { return m_raccolta; }
    QString db() const { return m_copia.percorso(); }

    // "Visualizza" on the whole collection, or on its first `quante` assessments, as the tree
    // asks for it: the children of the collection with the "Nuova Valutazione" entry (id 0)
    // first. The document is then marked unmodified, so that the next one asks nothing.
    void visualizzaRaccolta(int quante);
    void visualizzaValutazione();

    EditorPane& editor() { return *m_editor; }
    QMainWindow& finestra() { return *m_finestra; }

private:
    CopiaDatabase m_copia;
    AppContext m_ctx;
    std::unique_ptr<QMainWindow> m_finestra;
    EditorPane* m_editor = nullptr;
    QList<int> m_ids;
    int m_raccolta = 0;
    int m_errori = 0;
};

// The pages of the document on A4 paper with one-inch margins, laid out on a copy as the
// screen measures text: the size of a document in the words of its reader.
int PagineA4(const EditorPane& editor);

// The peak of the process's resident memory since the last call, in megabytes; the first
// call starts the count.
double PiccoMemoriaMB();
void AzzeraPiccoMemoria();

} // namespace orvane::bench
