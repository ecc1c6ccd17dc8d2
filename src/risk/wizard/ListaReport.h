#pragma once

#include <QList>
#include <QTreeWidget>

namespace orvane {

// A read-only list in rows and columns whose columns keep fixed shares of the room inside
// its frame (the shares may leave some room free). Headers do not sort.
class ListaReport : public QTreeWidget
{
    Q_OBJECT

public:
    ListaReport(const QStringList& colonne, const QList<double>& quote, QWidget* genitore = nullptr);

    // Appends a row of texts.
    void aggiungiRiga(const QStringList& testi);

    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* evento) override;

private:
    void adattaColonne();

    QList<double> m_quote;
};

} // namespace orvane
