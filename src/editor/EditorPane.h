#pragma once

#include <QTextEdit>

class QMenu;
class QToolBar;

namespace orvane {

struct AppContext;

// The editor pane of the main window (object name "13"): one rich-text document,
// its file commands, formatting, printing and pasted pictures. The shell creates it,
// places it, and routes every editor command here.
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
    void ChiudiDocumento();

    // Files: true when read or written; on failure the document is unchanged.
    bool CaricaFileRtf(const QString& path);
    bool ScriviFileRtf(const QString& path);

    // Streams RTF into the whole document or into the current selection (reports).
    bool SostituisciConRtf(const QByteArray& rtf);
    bool InserisciRtfNellaSelezione(const QByteArray& rtf);

    // Formatting (32777, 32782 ... 32806, 32808 ... 32810) and printing (103, 157).
    void EseguiComandoFormato(int id);
    int StampaDocumento(const QString& titolo);
    int ImpostaStampante();

Q_SIGNALS:
    // The text of the status bar's first part: the current file or "Nessun file selezionato".
    void testoStatoCambiato(const QString& testo);

private:
    struct Private;
    Private* d;
};

} // namespace orvane
