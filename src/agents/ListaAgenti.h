#pragma once

#include "Agenti.h"

#include <QList>
#include <QTreeWidget>

namespace orvane {

class SuggerimentoTroncato;

// The agents of one type: name and note explanation, a check box per row, rows kept in
// ascending order of name (letter case aside), one selectable row, column headers that do not
// sort. Each row keeps the agent's tag.
class ListaAgenti : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ListaAgenti(QWidget* parent = nullptr);

    // Replaces the rows with these, sorted.
    void mostra(const QList<AgentRow>& righe);

    // Ids of the ticked rows in list order, hidden rows included.
    QList<int> idSpuntati() const;

    static AgentTag tagDi(const QTreeWidgetItem* voce);

    // Shows only the rows whose name (scientific and common, as the label holds both) contains
    // every word of `testo`, in any order, letter case, accents and apostrophe kinds aside; an
    // empty text shows them all. Hiding changes no tick; a hidden current row gives way to the
    // first row shown.
    void filtra(const QString& testo);

    // Whether a row labelled `etichetta` is shown by filtra(testo).
    static bool corrisponde(const QString& etichetta, const QString& testo);

    // Whether `punto` (viewport coordinates) lies on the row's name or icon, the place that a
    // right click on a row means: not its check box, not the note column, not empty space.
    bool suNome(const QTreeWidgetItem* voce, const QPoint& punto) const;

protected:
    bool viewportEvent(QEvent* evento) override;

private:
    void adattaColonne();

    SuggerimentoTroncato* m_delegato;
};

} // namespace orvane
