// Printing, page setup, print preview and PDF export of the pane's document.
#include "AppContext.h"
#include "EditorPanePrivate.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "PrinterSetupDialog.h"
#include "Printing.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextCursor>

namespace orvane {

using namespace editor;

namespace {

// Only StampaDocumento shows this text. ImpostaStampante stays silent without a default printer,
// and the preview and the PDF export fall back to the system's paper.
const QString testoNessunaStampante = QStringLiteral(
    "Nessuna stampante predefinita utilizzabile: impostare una stampante nel sistema per poter stampare.");

} // namespace

// Shared by the print job and the preview. The range is taken from the cursor at each call, so a
// selection is printed alone in both.
bool EditorPane::StampaSu(QPagedPaintDevice& dispositivo, QString* errore) const
{
    // textCursor() hands out a copy, so reading it leaves the pane's own selection alone.
    const QTextCursor cursore = textCursor();
    if (cursore.hasSelection())
        return StampaTesto(*document(), cursore.selectionStart(), cursore.selectionEnd(), dispositivo,
                           errore);
    // characterCount() includes the final paragraph separator, so the last cursor position is one
    // less: "abc" counts 4 and gives the range 0 to 3, an empty document counts 1 and gives 0 to
    // 0.
    return StampaTesto(*document(), 0, document()->characterCount() - 1, dispositivo, errore);
}

int EditorPane::StampaDocumento(const QString& titolo)
{
    const std::unique_ptr<QPrinter> stampante = CreaDCStampante(d->impostazioniStampante);
    if (!stampante) {
        MostraMessaggio(this, testoNessunaStampante, QStringLiteral("Stampa"), Pulsanti::Ok, Icona::Avviso);
        return 0;
    }
    // The name has to be set before StampaSu starts the job, because QPrinter refuses to change it
    // while printing.
    stampante->setDocName(NomeLavoro(titolo));
    QString errore;
    if (!StampaSu(*stampante, &errore)) {
        // Both texts go through one arg() call, so a "%2" inside a printer name is not taken for
        // the second placeholder.
        MostraMessaggio(
            this,
            QStringLiteral("Impossibile stampare su \"%1\": %2.").arg(ChiaveStampante(*stampante), errore),
            QStringLiteral("Stampa"), Pulsanti::Ok, Icona::Errore);
        return 0;
    }
    return 1;
}

int EditorPane::ImpostaStampante()
{
    bool esiste = false;
    const std::unique_ptr<QPrinter> stampante = CreaDCStampante(d->impostazioniStampante, &esiste);
    // `esiste` separates the two null results: no default printer counts as done (1), a printer
    // that cannot be set up is a failure (0).
    if (!stampante)
        return esiste ? 0 : 1;
    // Cancelling leaves the stored layout as it was and still returns 1. Confirming replaces any
    // earlier layout under the same printer key.
    if (const std::optional<QPageLayout> scelto = ChiediImpostazioniStampante(this, *stampante))
        d->impostazioniStampante.insert(ChiaveStampante(*stampante), *scelto);
    return 1;
}

int EditorPane::AnteprimaDiStampa(const QString& titolo)
{
    // Without a usable printer the preview shows the pages on the system's paper,
    // as the PDF export lays them out.
    std::unique_ptr<QPrinter> stampante = CreaDCStampante(d->impostazioniStampante);
    if (!stampante)
        stampante = StampantePdf(PaginaSenzaStampante());
    stampante->setDocName(NomeLavoro(titolo));
    // The dialog only borrows the printer, so the printer is declared first and outlives it.
    QPrintPreviewDialog anteprima(stampante.get(), this);
    anteprima.setObjectName(QStringLiteral("AnteprimaDiStampa"));
    anteprima.setWindowTitle(QStringLiteral("Anteprima di stampa"));
    // The preview asks for its pages again whenever its settings change and when the user prints,
    // so each request lays the text out anew on the printer it passes.
    connect(&anteprima, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* destinazione) { StampaSu(*destinazione); });
    return anteprima.exec() == QDialog::Accepted ? 1 : 0;
}

bool EditorPane::EsportaPdf(const QString& titolo)
{
    const QString path = ScegliFileDaSalvare(this, QStringLiteral("Esporta PDF"), d->context.documentsFolder,
                                             QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty path means the user cancelled: false without a message, unlike a failed export.
    if (path.isEmpty())
        return false;
    QString errore;
    if (!EsportaPdf(path, titolo, &errore)) {
        MostraMessaggio(this,
                        QStringLiteral("Impossibile esportare il documento nel file\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), errore),
                        QStringLiteral("Esporta PDF"), Pulsanti::Ok, Icona::Errore);
        return false;
    }
    return true;
}

bool EditorPane::EsportaPdf(const QString& path, const QString& titolo, QString* errore)
{
    // The pages of the default printer, so that the file matches what Print gives.
    QPageLayout pagina = PaginaSenzaStampante();
    // The layout is copied out because the printer lives only as long as this if statement.
    if (const std::unique_ptr<QPrinter> stampante = CreaDCStampante(d->impostazioniStampante))
        pagina = stampante->pageLayout();
    const QTextCursor cursore = textCursor();
    // The same range rule as StampaSu, so the PDF holds what a print job would.
    if (cursore.hasSelection())
        return EsportaTestoPdf(*document(), cursore.selectionStart(), cursore.selectionEnd(), pagina, path,
                               titolo, errore);
    return EsportaTestoPdf(*document(), 0, document()->characterCount() - 1, pagina, path, titolo, errore);
}

} // namespace orvane
