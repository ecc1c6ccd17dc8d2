#pragma once

#include <QTreeWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace orvane {

struct AppContext;
struct VoceAlbero;

// What a tree item stands for: its kind (TipoVoce) and the record id, whole: ids are
// never cut to 16 bits, so no id can stand for another row.
struct DatiVoce
{
    int tipo = 0;
    int id = 0;

    bool operator==(const DatiVoce&) const = default;
};

// The two things the tree starts but that live in other subsystems, given to the tree
// when it is made. The program always gives both (AzioniDelProgramma); a tree made
// without one, as a test may make it, does nothing for that action.
struct AzioniAlbero
{
    // The assessment wizard, for a new assessment (valutazione.id 0, the "Nuova
    // Valutazione" item) or an existing one, in the collection `raccolta`. It returns
    // when the wizard has closed; the tree then reads the collection afresh.
    std::function<void(QWidget* finestraPrincipale, const DatiVoce& raccolta, const DatiVoce& valutazione)>
        compilaValutazione;
    // "Visualizza": the reports of an assessment item, or of every assessment under an
    // expanded collection item (its children after the first, in tree order), shown in
    // the editor pane. DatiDellaVoce() reads an item's data.
    std::function<void(QWidget* finestraPrincipale, QTreeWidgetItem* voce)> visualizzaReport;
};

// The collections tree (child 14 of the main window): "Nuova Raccolta", then
// "Raccolte" with the collections, their assessments and each assessment's detail
// lines. It keeps no data of its own: a branch is read from the store every time it
// opens and dropped every time it closes.
class AlberoRaccolte : public QTreeWidget
{
    Q_OBJECT

public:
    AlberoRaccolte(AppContext& context, AzioniAlbero azioni, QWidget* parent);
    ~AlberoRaccolte() override;

    // The two top-level items: "Nuova Raccolta" first, "Raccolte" last.
    void InserisciRadici();
    QTreeWidgetItem* voceNuovaRaccolta() const { return topLevelItem(0); }
    QTreeWidgetItem* voceRaccolte() const { return topLevelItem(1); }

    // Closes the item, dropping its children, and opens it again, which reads the
    // branch afresh from the store.
    void AggiornaRamo(QTreeWidgetItem* voce);

    // Enter or double click on the selected item. For a double click `posizione` (in
    // viewport coordinates) must lie on the item's icon or label.
    void ApriVoce(bool doppioClic, const QPoint& posizione = QPoint());

    // The right-click menu of the item under `posizione` (viewport coordinates).
    void MenuVoce(const QPoint& posizione);
    // The same menu for the selected item, below its label: the Menu key and Shift+F10.
    void MenuVoceScelta();

    // The menu's commands as the menu bar offers them ("Valutazione"), for the selected item
    // and enabled as its menu has them; "Elimina" also on Canc and "Rinomina" on F2 while the
    // tree has the focus.
    const QList<QAction*>& comandiVoce() const { return m_comandi; }

    // The actions of the menu.
    void VisualizzaVoce(QTreeWidgetItem* voce);
    // Asks first, naming what goes with the item; once deleted, the item alone leaves its branch,
    // and when it was the selected one its next sibling (else the one before) takes its place.
    void EliminaVoce(QTreeWidgetItem* voce);
    void RinominaVoce(QTreeWidgetItem* voce);
    // "Duplica" (into the assessment's own collection) and "Duplica in..." (into the collection
    // the user picks): the copy is stored, its collection's branch read afresh and the copy
    // selected. Returns the copy's id, 0 when nothing was copied.
    int DuplicaVoce(QTreeWidgetItem* voce, bool scegliRaccolta);

    // "Misure di miglioramento..." on an assessment: its programme of measures.
    void ApriMisure(QTreeWidgetItem* voce);
    // "Dati dell'unità produttiva..." on a collection: its company, employer and people.
    void ApriDatiRaccolta(QTreeWidgetItem* voce);

    // The item of collection `idRaccolta` under "Raccolte", or null while it is not shown.
    QTreeWidgetItem* voceRaccolta(int idRaccolta) const;

    // The right-click menu "FLOATPOPUP" for an item of kind `tipo`: "Visualizza" is
    // greyed for a collection unless it is open with at least one assessment under
    // its "Nuova Valutazione" item, and has "Dati dell'unità produttiva..." after "Rinomina";
    // an assessment has no "Rinomina" and has "Duplica", "Duplica in..." and "Misure di
    // miglioramento..." after "Visualizza".
    static std::unique_ptr<QMenu> CreaMenuVoce(int tipo, bool espansa, int figli, QWidget* finestra);

    // The commands of that menu for an item, in menu order, each with whether it is enabled;
    // none for an item that has no menu.
    static QList<std::pair<int, bool>> ComandiDellaVoce(const QTreeWidgetItem* voce);

    // True when `posizione` (viewport coordinates) lies on an item's icon or label,
    // not on the empty space beside it.
    bool suIconaOEtichetta(const QPoint& posizione) const;

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void espandi(QTreeWidgetItem* voce);
    void comprimi(QTreeWidgetItem* voce);
    void aggiungi(QTreeWidgetItem* ramo, const QList<VoceAlbero>& voci);
    void creaRaccolta(bool doppioClic);
    void creaComandi();
    void aggiornaComandi();
    void eseguiMenu(QTreeWidgetItem* voce, const QPoint& globale);
    void eseguiComando(int id, QTreeWidgetItem* voce);
    void togliVoce(QTreeWidgetItem* voce);
    void scegliVoce(QTreeWidgetItem* voce);
    QTreeWidgetItem* voceScelta() const;

    AppContext& m_context;
    const AzioniAlbero m_azioni;
    QList<QAction*> m_comandi;
};

// The text of the deletion question: the item's label, then, when the deletion takes
// assessments or measures with it, how many.
struct DaEliminare;
QString TestoConfermaEliminazione(const QString& etichetta, int tipo, const DaEliminare& con);

// The data of a tree item.
DatiVoce DatiDellaVoce(const QTreeWidgetItem* voce);

} // namespace orvane
