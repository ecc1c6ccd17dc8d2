#pragma once

#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPagedPaintDevice;
class QPrinter;
class QTextCharFormat;
class QToolBar;

namespace orvane {

struct AppContext;

// The editor pane of the main window (object name "13"): one rich-text document,
// its file commands, formatting, printing and pasted pictures. The shell creates it,
// places it, and routes every editor command here.
//
// Commands. The toolbar and the Formato menus carry out the formatting commands
// (32777, 32782 ... 32806, 32808 ... 32810) themselves. Every other command of the
// toolbar and of the Formato popup (151, 110, 101, 103, 104, 154, 40024, 40025, 40027)
// is only asked for through comandoRichiesto(id): the main window's dispatcher
// carries it out, as it does for its own menus.
class EditorPane : public QTextEdit
{
    Q_OBJECT

public:
    EditorPane(AppContext& context, QWidget* parent);
    ~EditorPane() override;

    // Creation steps, called by the main window in this order.
    void ImpostaEditor();
    QToolBar* CreaBarraStrumenti(QWidget* mainWindow); // the formatting toolbar, object name "12"
    int InizializzaDocumento();
    QMenu* CreaMenuFormato(QWidget* parent); // "&Formato", third menu of the menu bar
    // Gives the pictures of New, Open, Save, Print, Copy, Paste, Cut, About and Help to
    // the actions with those ids (object names) found under `mainWindow`.
    void ImpostaBitmapMenu(QWidget* mainWindow);

    // The action of a toolbar or Formato command by id, or nullptr. The alignment
    // items of the Formato menus are actions of their own (azioneMenu), because word
    // wrap disables only the toolbar's alignment buttons.
    QAction* azione(int id) const;
    QAction* azioneMenu(int id) const;

    // Document commands (151, 110, 101, 102).
    void NuovoDocumento();
    void ApriDocumento();
    void SalvaDocumento();
    void SalvaDocumentoConNome();

    // The save-changes question. Returns true when the caller may go on (nothing to
    // save, saved, or answered No); false when it must stop. With controllaVuoto the
    // question is skipped for an empty document.
    bool ChiediSalvataggio(bool controllaVuoto = true);
    bool DocumentoVuoto() const;
    bool modificato() const;
    void impostaModificato(bool modificato);
    int AzzeraDocumento();
    void ChiudiDocumento();

    // The text of the status bar's first part for the current file name.
    QString testoStato() const;

    // Files: true when read or written; on failure the document is unchanged and,
    // when `errore` is given, it receives the reason. Neither touches the modified
    // flag or the current file name, and neither shows a message: the commands do.
    bool CaricaFileRtf(const QString& path, QString* errore = nullptr);
    bool ScriviFileRtf(const QString& path, QString* errore = nullptr);

    // Streams RTF into the whole document or into the current selection (reports).
    // Replacing the whole document also forgets the current file name (the status
    // bar then reads "Nessun file selezionato"), so that Save never writes a report
    // over the file that was open before. The modified flag is left as it was.
    bool SostituisciConRtf(const QByteArray& rtf);
    bool InserisciRtfNellaSelezione(const QByteArray& rtf);
    // The same replacement with several documents one after the other (a collection's
    // reports), read in one change of the document; `dopoOgni` hears how many are in after
    // each. The cursor ends at the start. Returns how many went in; with none the document
    // is as it was.
    int SostituisciConRtf(const QList<QByteArray>& rtf, const std::function<void(int)>& dopoOgni = {});
    // The same with the documents asked for one at a time (rtf::LeggiRtfInSequenza);
    // `continua` is asked after each one and once more before the new document is shown.
    // When it answers false the reading stops, the document is as it was and the result is 0.
    int SostituisciConRtf(const std::function<std::optional<QByteArray>()>& prossimo,
                          const std::function<bool(int)>& continua);

    // Formatting (32777, 32782 ... 32806, 32808 ... 32810) and printing (103, 157).
    void EseguiComandoFormato(int id);
    // Brings the toolbar's check marks in step with the selection; runs by itself on
    // every selection or cursor change.
    void AggiornaBarraStrumenti();
    // Pictures and check marks of a menu holding the Formato items; runs by itself
    // when a Formato menu opens.
    void PreparaMenuFormato(QMenu* menu);
    // The Formato popup (F8, right-button release) and the colour popup (32801).
    void MostraMenuFormato(const QPoint& posizioneGlobale);
    void MostraMenuColori(const QPoint& posizioneGlobale);
    bool WordWrapOn() const;

    // Printing on the default printer: 1 when printed, 0 when there is no default
    // printer or the job did not start (a message then says why).
    int StampaDocumento(const QString& titolo);
    // The printer's settings (paper, orientation) for later jobs: 1 when done, also
    // without a default printer; 0 when the printer cannot be set up.
    int ImpostaStampante();
    // The print preview of the default printer, from which the user can print;
    // without a usable printer, on the system's paper (CartaDelSistema). Returns 1
    // when printed, 0 otherwise.
    int AnteprimaDiStampa(const QString& titolo);
    // "Esporta PDF...": asks for a file name and writes the document as PDF with the
    // pages the default printer would print (the system's paper without one).
    bool EsportaPdf(const QString& titolo);
    bool EsportaPdf(const QString& path, const QString& titolo, QString* errore);
    // The selection, or the whole text without one, laid out page by page into the
    // one-inch render rectangle of `dispositivo`. False, with the reason in `errore`, when
    // it cannot be printed (StampaTesto).
    bool StampaSu(QPagedPaintDevice& dispositivo, QString* errore = nullptr) const;

Q_SIGNALS:
    // The text of the status bar's first part: the current file or "Nessun file selezionato".
    void testoStatoCambiato(const QString& testo);
    // A toolbar or popup command that the main window's dispatcher carries out.
    void comandoRichiesto(int id);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    struct Private;
    std::unique_ptr<Private> d;

    void creaAzioni();
    void impostaNomeFile(const QString& path);
    bool leggiRtf(const QByteArray& rtf, QString* errore);
    // Writes the document to `path` and clears the modified flag; on failure says why
    // and leaves the document as it was.
    bool salvaIn(const QString& path);
    void applicaFormato(const std::function<void(QTextCharFormat&)>& modifica);
    void comandoCarattere();
    void impostaStatoBarra(int id, bool attivo);
};

} // namespace orvane
