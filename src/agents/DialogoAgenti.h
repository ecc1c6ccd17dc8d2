#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidgetItem;

namespace orvane {

class ListaAgenti;

// "Agenti biologici": the agents of one risk source, ticked type by type. The ticks are the
// working links (assessment id 0) of the source: each type's ticks are written when its tab is
// left, before "+" and on OK. OK ends the dialog with the highest Danno among the agents then
// attached to the source; Annulla, Escape and the close box end it with 0, dropping only the
// ticks of the current tab not yet written.
class DialogoAgenti : public QDialog
{
    Q_OBJECT

public:
    DialogoAgenti(QWidget* parent, const QString& databasePath, int fdrCode);

    int fdrCode() const { return m_fdr; }
    // AgentType of the selected tab, 0 when none is selected.
    int tipoCorrente() const;
    ListaAgenti* lista() const { return m_lista; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void costruisci();
    void registraTooltip();
    void salvaSchedaCorrente();
    void riempiLista();
    void schedaCambiata(int indice);
    void aggiungi();
    void conferma();
    void menuLista(const QPoint& punto);
    void elimina(QTreeWidgetItem* voce);
    void filtra();
    void contaTrovati();

    QString m_db;
    int m_fdr;
    // The type whose rows the list holds, so that its ticks are saved before another tab's
    // rows replace them.
    int m_tipoInLista = 0;
    // The row names of the other tabs, for the counts shown while searching; none for a tab
    // whose rows could not be read.
    QHash<int, std::optional<QStringList>> m_nomiAltreSchede;

    QTabBar* m_schede = nullptr;
    ListaAgenti* m_lista = nullptr;
    QLineEdit* m_ricerca = nullptr;
    QLabel* m_fonte = nullptr;
};

// Runs the dialog for the risk source `fdrCode` (101 to 109) over `finestra`, on the
// program's database: on OK the highest Danno of the agents attached to the source (0 when
// none), otherwise 0.
int DialogoAgentiBiologici(QWidget* finestra, int fdrCode);

// The same on a given database file.
int DialogoAgentiBiologici(QWidget* finestra, const QString& databasePath, int fdrCode);

} // namespace orvane
