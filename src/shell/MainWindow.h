#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace orvane {

struct AppContext;
struct AzioniAlbero;
class AlberoRaccolte;
class EditorPane;

// The main window: menu bar, toolbar across the top, the collections tree in the
// left third, the editor pane in the rest and the two-part status bar at the bottom.
// Its client area is laid out by hand with CalcolaDisposizione, so every size change
// lands on the same pixels.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the whole window, in this order: tree with its two top items, editor with
    // its settings and the toolbar, the document, the status bar, the tooltip service,
    // the menu pictures, then the start page welcome.rtf. The tree gets `azioniAlbero`
    // (the program passes AzioniDelProgramma()).
    MainWindow(AppContext& context, const AzioniAlbero& azioniAlbero);
    ~MainWindow() override;

    AppContext& context() const { return m_context; }
    EditorPane* editor() const { return m_editor; }
    AlberoRaccolte* albero() const { return m_albero; }
    QToolBar* barraStrumenti() const { return m_barra; }
    QStatusBar* barraStato() const { return m_stato; }
    QString testoStato(int parte) const;

    // The action of a menu command (File, Modifica, ?) by id, or nullptr.
    QAction* azioneMenu(int id) const;

    // Lays the children out for the current client size.
    void DisponiFinestra();

    // The close question: true when the window may go (nothing to save, saved, or
    // the changes given up), false when it must stay open.
    bool ChiudiFinestra();

    // Brings the window to the front (a second start asked for it).
    void portaInPrimoPiano();

    // The toolbar's tooltip text of a command, or empty for a command not in its table.
    static QString TestoTooltipBarra(int id);

    void setVisible(bool visibile) override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void creaMenu();
    void creaBarraStato();
    void caricaPaginaIniziale();
    QAction* aggiungiComando(QMenu* menu, int id, const QString& testo);

    AppContext& m_context;
    QWidget* m_area = nullptr;
    AlberoRaccolte* m_albero = nullptr;
    EditorPane* m_editor = nullptr;
    QToolBar* m_barra = nullptr;
    QStatusBar* m_stato = nullptr;
    QLabel* m_statoFile = nullptr;
    QLabel* m_statoAutori = nullptr;
    QMenu* m_menuFile = nullptr;
    QMenu* m_menuModifica = nullptr;
    QMenu* m_menuValutazione = nullptr;
    QMenu* m_menuFormato = nullptr;
    QMenu* m_menuAiuto = nullptr;
    bool m_documentoChiuso = false;
    bool m_giaMostrata = false;
};

// Centres a window on the primary screen, keeping its size.
void CentraFinestra(QWidget* finestra);

} // namespace orvane
