#include "FontDialog.h"

#include "EditorIds.h"
#include "Icons.h"
#include "TextColours.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvane::editor {

namespace {

bool grassetto(const QFont& font)
{
    return font.weight() >= QFont::DemiBold;
}

} // namespace

std::optional<ModificheCarattere> ChiediCarattere(QWidget* owner, const CarattereSelezione& selezione,
                                                  const QString& famigliaPredefinita, double puntiPredefiniti)
{
    QDialog dialogo(owner);
    dialogo.setObjectName(QStringLiteral("Carattere"));
    dialogo.setWindowTitle(QStringLiteral("Carattere"));

    // Qt's own font chooser, embedded without its buttons, so that a colour choice
    // can sit beside its effects.
    auto* scelta = new QFontDialog(&dialogo);
    scelta->setObjectName(QStringLiteral("SceltaCarattere"));
    scelta->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog |
                       QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts |
                       QFontDialog::ProportionalFonts | QFontDialog::MonospacedFonts);
    scelta->setWindowFlags(Qt::Widget);
    // The writing-system box has no meaning for our documents.
    if (auto* sistema = scelta->findChild<QComboBox*>())
        sistema->setEnabled(false);

    QFont iniziale(selezione.famiglia.value_or(famigliaPredefinita));
    iniziale.setPointSizeF(selezione.punti.value_or(puntiPredefiniti));
    iniziale.setBold(selezione.grassetto.value_or(false));
    iniziale.setItalic(selezione.corsivo.value_or(false));
    iniziale.setUnderline(selezione.sottolineato.value_or(false));
    iniziale.setStrikeOut(selezione.barrato.value_or(false));
    scelta->setCurrentFont(iniziale);
    // Compare later with what the dialog made of it, not with `iniziale`: the dialog
    // may round a size or substitute a face the system lacks.
    const QFont partenza = scelta->currentFont();

    auto* colore = new QComboBox(&dialogo);
    colore->setObjectName(QStringLiteral("Colore"));
    for (int id = CmdPrimoColore; id <= CmdAutomatico; ++id)
        colore->addItem(IconaColore(id), EtichettaColore(id));
    int indiceIniziale = -1;
    if (selezione.colore) {
        indiceIniziale = PosizioneColore(*selezione.colore);
        if (indiceIniziale == PosizioneAutomatico && selezione.colore->has_value()) {
            colore->addItem(QStringLiteral("Personalizzato"));
            indiceIniziale = colore->count() - 1;
        }
    }
    colore->setCurrentIndex(indiceIniziale);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);

    auto* riga = new QFormLayout;
    riga->addRow(QStringLiteral("Co&lore:"), colore);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(scelta);
    layout->addLayout(riga);
    layout->addWidget(pulsanti);

    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;

    const QFont scelto = scelta->currentFont();
    ModificheCarattere modifiche;
    if (scelto.family() != partenza.family())
        modifiche.famiglia = scelto.family();
    if (std::abs(scelto.pointSizeF() - partenza.pointSizeF()) > 0.01)
        modifiche.punti = scelto.pointSizeF();
    if (grassetto(scelto) != grassetto(partenza))
        modifiche.grassetto = grassetto(scelto);
    if (scelto.italic() != partenza.italic())
        modifiche.corsivo = scelto.italic();
    if (scelto.underline() != partenza.underline())
        modifiche.sottolineato = scelto.underline();
    if (scelto.strikeOut() != partenza.strikeOut())
        modifiche.barrato = scelto.strikeOut();
    const int indice = colore->currentIndex();
    if (indice != indiceIniziale && indice >= 0 && indice <= PosizioneAutomatico) {
        if (indice == PosizioneAutomatico)
            modifiche.colore = std::optional<QColor>();
        else
            modifiche.colore = std::optional<QColor>(TextColours()[static_cast<std::size_t>(indice)].colore);
    }
    return modifiche;
}

} // namespace orvane::editor
