/*
 * Runs a modal dialog for choosing paper size and orientation, and hands the choice back as a page
 * layout. The printer is only read: its current layout fills in the dialog and is the base of the
 * result, so nothing changes until the caller applies what is returned. The list of paper sizes
 * and the combo box are filled in the same order, and the chosen row is later used as an index
 * into that list.
 */
#include "PrinterSetupDialog.h"

#include "RigaPulsanti.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace orvane::editor {

namespace {

// Never returns an empty list: output that is not native, or a printer that reports no sizes, gets
// five common formats.
QList<QPageSize> formatiDisponibili(const QPrinter& stampante)
{
    QList<QPageSize> formati;
    if (stampante.outputFormat() == QPrinter::NativeFormat)
        formati = QPrinterInfo(stampante).supportedPageSizes();
    if (formati.isEmpty()) {
        for (QPageSize::PageSizeId id :
             {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::Legal})
            formati.append(QPageSize(id));
    }
    return formati;
}

} // namespace

// Returns nothing when the dialog is cancelled or closed, so the caller can tell that from an
// accepted but unchanged layout.
std::optional<QPageLayout> ChiediImpostazioniStampante(QWidget* finestra, const QPrinter& stampante,
                                                       const std::function<void(QWidget*)>& guida)
{
    const QPageLayout attuale = stampante.pageLayout();

    QDialog dialogo(finestra);
    dialogo.setObjectName(QStringLiteral("ImpostaStampante"));
    dialogo.setWindowTitle(QStringLiteral("Imposta pagina"));

    auto* nome = new QLabel(stampante.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF")
                                                                            : stampante.printerName(),
                            &dialogo);
    auto* formato = new QComboBox(&dialogo);
    formato->setObjectName(QStringLiteral("Formato"));
    const QList<QPageSize> formati = formatiDisponibili(stampante);
    int indice = -1;
    for (const QPageSize& pagina : formati) {
        formato->addItem(pagina.name());
        // Compares dimensions and not names, so the same paper under another name still matches;
        // among several matches the last one wins.
        if (pagina.isEquivalentTo(attuale.pageSize()))
            indice = formato->count() - 1;
    }
    // A current size the list lacks gets a row of its own at the end, past the last index of
    // `formati`. With the five fallback sizes it is row 5.
    if (indice < 0) {
        formato->addItem(attuale.pageSize().name());
        indice = formato->count() - 1;
    }
    formato->setCurrentIndex(indice);

    auto* orientamento = new QComboBox(&dialogo);
    orientamento->setObjectName(QStringLiteral("Orientamento"));
    orientamento->addItem(QStringLiteral("Verticale"));
    orientamento->addItem(QStringLiteral("Orizzontale"));
    orientamento->setCurrentIndex(attuale.orientation() == QPageLayout::Landscape ? 1 : 0);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);

    auto* layout = new QFormLayout(&dialogo);
    layout->addRow(QStringLiteral("Stampante:"), nome);
    layout->addRow(QStringLiteral("&Formato carta:"), formato);
    layout->addRow(QStringLiteral("&Orientamento:"), orientamento);
    layout->addRow(pulsanti);
    // Calling an empty std::function would throw, so the help key is connected only when there is
    // a handler.
    if (guida)
        CollegaTastoGuida(&dialogo, [&dialogo, guida] { guida(&dialogo); });

    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;

    QPageLayout scelto = attuale;
    const int scelta = formato->currentIndex();
    // The extra row fails this test (5 is not below 5), which leaves the current size untouched.
    // The minimum margins are passed along because setPageSize would otherwise reset them to zero.
    if (scelta >= 0 && scelta < formati.size())
        scelto.setPageSize(formati.at(scelta), attuale.minimumMargins());
    scelto.setOrientation(orientamento->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return scelto;
}

} // namespace orvane::editor
