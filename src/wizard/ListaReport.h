#pragma once

#include <QList>
#include <QTreeWidget>

namespace orvane {

// A read-only list in rows and columns whose columns keep fixed shares of the room inside
// its frame (the shares may leave some room free). Headers do not sort. It asks for the room
// of `righe` rows, so that a list that never holds more shows all of them without scrolling.
class ListaReport : public QTreeWidget
{
    Q_OBJECT

public:
    ListaReport(const QStringList& colonne, const QList<double>& quote, int righe, QWidget* parent = nullptr);

    // Height of one row, as the list lays its rows out.
    int altezzaRiga() const;

    // Appends a row of texts.
    void aggiungiRiga(const QStringList& testi);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool viewportEvent(QEvent* evento) override;

private:
    void adattaColonne();

    QList<double> m_quote;
    int m_righe;
};

} // namespace orvane
