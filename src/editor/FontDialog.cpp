#include "FontDialog.h"

#include "EditorIds.h"
#include "Icons.h"
#include "TextColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvane::editor {

namespace {

// The style box: plain, italic, bold, bold italic.
enum Stile
{
    Normale,
    Corsivo,
    Grassetto,
    GrassettoCorsivo
};

int indiceStile(const std::optional<bool>& grassetto, const std::optional<bool>& corsivo)
{
    if (!grassetto || !corsivo)
        return -1;
    return (*grassetto ? 2 : 0) + (*corsivo ? 1 : 0);
}

Qt::CheckState stato(const std::optional<bool>& valore)
{
    if (!valore)
        return Qt::PartiallyChecked;
    return *valore ? Qt::Checked : Qt::Unchecked;
}

QCheckBox* casella(const QString& testo, const QString& nome, const std::optional<bool>& valore,
                   QWidget* parent)
{
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    c->setTristate(!valore.has_value());
    c->setCheckState(stato(valore));
    return c;
}

QString testoPunti(double punti)
{
    return QLocale(QLocale::Italian).toString(punti, 'g', 4);
}

} // namespace

std::optional<ModificheCarattere> ChiediCarattere(QWidget* owner, const CarattereSelezione& selezione)
{
    QDialog dialogo(owner);
    dialogo.setObjectName(QStringLiteral("Carattere"));
    dialogo.setWindowTitle(QStringLiteral("Carattere"));

    auto* famiglia = new QComboBox(&dialogo);
    famiglia->setObjectName(QStringLiteral("Famiglia"));
    QStringList famiglie = QFontDatabase::families();
    if (selezione.famiglia && !famiglie.contains(*selezione.famiglia))
        famiglie.prepend(*selezione.famiglia);
    famiglia->addItems(famiglie);
    const int famigliaIniziale = selezione.famiglia ? int(famiglie.indexOf(*selezione.famiglia)) : -1;
    famiglia->setCurrentIndex(famigliaIniziale);

    auto* stile = new QComboBox(&dialogo);
    stile->setObjectName(QStringLiteral("Stile"));
    stile->addItems({QStringLiteral("Normale"), QStringLiteral("Corsivo"), QStringLiteral("Grassetto"),
                     QStringLiteral("Grassetto corsivo")});
    const int stileIniziale = indiceStile(selezione.grassetto, selezione.corsivo);
    stile->setCurrentIndex(stileIniziale);

    // Sizes in points, halves included: superscript text is 7.5 pt.
    auto* dimensione = new QComboBox(&dialogo);
    dimensione->setObjectName(QStringLiteral("Dimensione"));
    dimensione->setEditable(true);
    for (int punti : {8, 9, 10, 11, 12, 14, 15, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        dimensione->addItem(testoPunti(punti));
    auto* validatore = new QDoubleValidator(1.0, 1638.0, 1, dimensione);
    validatore->setLocale(QLocale(QLocale::Italian));
    validatore->setNotation(QDoubleValidator::StandardNotation);
    dimensione->setValidator(validatore);
    const QString dimensioneIniziale = selezione.punti ? testoPunti(*selezione.punti) : QString();
    dimensione->setCurrentIndex(-1);
    dimensione->setEditText(dimensioneIniziale);

    auto* barrato =
        casella(QStringLiteral("&Barrato"), QStringLiteral("Barrato"), selezione.barrato, &dialogo);
    auto* sottolineato = casella(QStringLiteral("&Sottolineato"), QStringLiteral("Sottolineato"),
                                 selezione.sottolineato, &dialogo);
    const Qt::CheckState barratoIniziale = barrato->checkState();
    const Qt::CheckState sottolineatoIniziale = sottolineato->checkState();

    auto* colore = new QComboBox(&dialogo);
    colore->setObjectName(QStringLiteral("Colore"));
    for (int id = CmdPrimoColore; id <= CmdAutomatico; ++id)
        colore->addItem(IconaColore(id), EtichettaColore(id));
    int coloreIniziale = -1;
    if (selezione.colore) {
        coloreIniziale = PosizioneColore(*selezione.colore);
        if (coloreIniziale == PosizioneAutomatico && selezione.colore->has_value()) {
            // A colour of the document outside the table: shown, kept unless changed.
            colore->addItem(QStringLiteral("Personalizzato"));
            coloreIniziale = colore->count() - 1;
        }
    }
    colore->setCurrentIndex(coloreIniziale);

    auto* esempio = new QLabel(QStringLiteral("AaBbYyZz"), &dialogo);
    esempio->setObjectName(QStringLiteral("Esempio"));
    esempio->setMinimumHeight(60);
    esempio->setAlignment(Qt::AlignCenter);
    esempio->setFrameShape(QFrame::StyledPanel);
    auto aggiornaEsempio = [=] {
        QFont font(famiglia->currentText().isEmpty() ? esempio->font().family() : famiglia->currentText());
        bool ok = false;
        const double punti = QLocale(QLocale::Italian).toDouble(dimensione->currentText(), &ok);
        font.setPointSizeF(ok && punti > 0 ? std::min(punti, 48.0) : 12.0);
        font.setBold(stile->currentIndex() >= Grassetto);
        font.setItalic(stile->currentIndex() == Corsivo || stile->currentIndex() == GrassettoCorsivo);
        font.setStrikeOut(barrato->checkState() == Qt::Checked);
        font.setUnderline(sottolineato->checkState() == Qt::Checked);
        esempio->setFont(font);
    };
    aggiornaEsempio();
    QObject::connect(famiglia, &QComboBox::currentIndexChanged, esempio, aggiornaEsempio);
    QObject::connect(stile, &QComboBox::currentIndexChanged, esempio, aggiornaEsempio);
    QObject::connect(dimensione, &QComboBox::currentTextChanged, esempio, aggiornaEsempio);
    QObject::connect(barrato, &QCheckBox::stateChanged, esempio, aggiornaEsempio);
    QObject::connect(sottolineato, &QCheckBox::stateChanged, esempio, aggiornaEsempio);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);

    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("&Tipo di carattere:"), famiglia);
    campi->addRow(QStringLiteral("S&tile:"), stile);
    campi->addRow(QStringLiteral("&Dimensione:"), dimensione);
    campi->addRow(QStringLiteral("Effetti:"), barrato);
    campi->addRow(QString(), sottolineato);
    campi->addRow(QStringLiteral("Co&lore:"), colore);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addLayout(campi);
    layout->addWidget(esempio);
    layout->addWidget(pulsanti);

    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;

    ModificheCarattere modifiche;
    if (famiglia->currentIndex() != famigliaIniziale && famiglia->currentIndex() >= 0)
        modifiche.famiglia = famiglia->currentText();
    if (stile->currentIndex() != stileIniziale && stile->currentIndex() >= 0) {
        modifiche.grassetto = stile->currentIndex() >= Grassetto;
        modifiche.corsivo = stile->currentIndex() == Corsivo || stile->currentIndex() == GrassettoCorsivo;
    }
    if (dimensione->currentText() != dimensioneIniziale) {
        bool ok = false;
        const double punti = QLocale(QLocale::Italian).toDouble(dimensione->currentText(), &ok);
        if (ok && punti >= 1.0)
            modifiche.punti = std::round(punti * 2.0) / 2.0; // whole half-points, as RTF keeps them
    }
    if (barrato->checkState() != barratoIniziale && barrato->checkState() != Qt::PartiallyChecked)
        modifiche.barrato = barrato->checkState() == Qt::Checked;
    if (sottolineato->checkState() != sottolineatoIniziale &&
        sottolineato->checkState() != Qt::PartiallyChecked)
        modifiche.sottolineato = sottolineato->checkState() == Qt::Checked;
    const int indice = colore->currentIndex();
    if (indice != coloreIniziale && indice >= 0 && indice <= PosizioneAutomatico) {
        if (indice == PosizioneAutomatico)
            modifiche.colore = std::optional<QColor>();
        else
            modifiche.colore = std::optional<QColor>(TextColours()[static_cast<std::size_t>(indice)].colore);
    }
    return modifiche;
}

} // namespace orvane::editor
