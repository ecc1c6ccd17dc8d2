/*
 * Shows a modal character dialog for a text selection and returns only what the user changed. An
 * empty optional in the incoming selection means the selected text is mixed on that point, and the
 * matching control starts blank or partially checked. Each control's first state is kept beside
 * it. When the dialog is accepted, modifiche() compares the controls with those first states and
 * fills in just the fields that differ, so mixed formatting the user left alone survives. A sample
 * label follows the controls while the dialog is open.
 */
#include "FontDialog.h"

#include "Icons.h"
#include "IdEditor.h"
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
    // The values double as rows of the style box and as the sum made in indiceStile (bold 2,
    // italic 1), so the order is fixed.
    Normale,
    Corsivo,
    Grassetto,
    GrassettoCorsivo
};

// Returns -1, no row, when either half is mixed: bold text that is only partly italic has no
// single style to show.
int indiceStile(const std::optional<bool>& grassetto, const std::optional<bool>& corsivo)
{
    if (!grassetto || !corsivo)
        return -1;
    return (*grassetto ? 2 : 0) + (*corsivo ? 1 : 0);
}

// Covers rows 2 and 3. The blank row -1 counts as not bold.
bool stileGrassetto(int indice)
{
    return indice >= Grassetto;
}

bool stileCorsivo(int indice)
{
    return indice == Corsivo || indice == GrassettoCorsivo;
}

// An unknown value shows as the partial mark.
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
    // Only a box that starts mixed gets the third state, so a definite one cannot be clicked into
    // "mixed".
    c->setTristate(!valore.has_value());
    c->setCheckState(stato(valore));
    return c;
}

// An effect box is a choice only once it left its first state for a definite one: a
// box put back to "mixed" keeps the selection as it is.
std::optional<bool> sceltaCasella(const QCheckBox* c, Qt::CheckState iniziale)
{
    // A box that starts mixed and ends unchecked gives false. One that starts checked, is cleared
    // and is checked again gives nothing.
    if (c->checkState() == iniziale || c->checkState() == Qt::PartiallyChecked)
        return std::nullopt;
    return c->checkState() == Qt::Checked;
}

// Writes the decimal comma, so 7.5 becomes "7,5". puntiDalTesto reads with the same locale and the
// two must stay matched.
QString testoPunti(double punti)
{
    return QLocale(QLocale::Italian).toString(punti, 'g', 4);
}

// Empty text, as shown for mixed sizes, is not a number and gives nullopt.
std::optional<double> puntiDalTesto(const QString& testo)
{
    bool ok = false;
    const double punti = QLocale(QLocale::Italian).toDouble(testo, &ok);
    if (!ok)
        return std::nullopt;
    return punti;
}

// The dialog's controls, each showing the selection, with what it showed at first: only
// a control the user moved away from that is read back as a change.
class DialogoCarattere
{
public:
    DialogoCarattere(QWidget* finestra, const CarattereSelezione& selezione);

    // The dialog is a member, so its controls can still be read by modifiche() after exec()
    // returns.
    bool esegui() { return m_dialogo.exec() == QDialog::Accepted; }
    ModificheCarattere modifiche() const;

private:
    void creaFamiglia(const std::optional<QString>& scelta);
    void creaStile(const CarattereSelezione& selezione);
    void creaDimensione(const std::optional<double>& punti);
    void creaEffetti(const CarattereSelezione& selezione);
    void creaColore(const std::optional<std::optional<QColor>>& scelta);
    void creaEsempio();
    void aggiornaEsempio();
    QDialogButtonBox* creaPulsanti();
    void disponi(QDialogButtonBox* pulsanti);

    // Owns every control below through Qt's parent links; the pointers only borrow them.
    QDialog m_dialogo;
    QComboBox* m_famiglia = nullptr;
    int m_famigliaIniziale = -1;
    QComboBox* m_stile = nullptr;
    int m_stileIniziale = -1;
    QComboBox* m_dimensione = nullptr;
    // Text rather than a row, because the size box is editable and may hold a size that is not in
    // its list.
    QString m_dimensioneIniziale;
    QCheckBox* m_barrato = nullptr;
    Qt::CheckState m_barratoIniziale = Qt::PartiallyChecked;
    QCheckBox* m_sottolineato = nullptr;
    Qt::CheckState m_sottolineatoIniziale = Qt::PartiallyChecked;
    QComboBox* m_colore = nullptr;
    int m_coloreIniziale = -1;
    QLabel* m_esempio = nullptr;
};

// The order matters: the sample reads the family, style, size and effect controls as it is
// created, and disponi places all of them.
DialogoCarattere::DialogoCarattere(QWidget* finestra, const CarattereSelezione& selezione)
    : m_dialogo(finestra)
{
    m_dialogo.setObjectName(QStringLiteral("Carattere"));
    m_dialogo.setWindowTitle(QStringLiteral("Carattere"));
    creaFamiglia(selezione.famiglia);
    creaStile(selezione);
    creaDimensione(selezione.punti);
    creaEffetti(selezione);
    creaColore(selezione.colore);
    creaEsempio();
    disponi(creaPulsanti());
}

void DialogoCarattere::creaFamiglia(const std::optional<QString>& scelta)
{
    m_famiglia = new QComboBox(&m_dialogo);
    m_famiglia->setObjectName(QStringLiteral("Famiglia"));
    QStringList famiglie = QFontDatabase::families();
    // A font the document uses but the system lacks is put first in the list, so the box can still
    // show it.
    if (scelta && !famiglie.contains(*scelta))
        famiglie.prepend(*scelta);
    m_famiglia->addItems(famiglie);
    m_famigliaIniziale = scelta ? int(famiglie.indexOf(*scelta)) : -1;
    // A filled combo box selects its first row by itself, so the -1 of a mixed selection has to be
    // set explicitly.
    m_famiglia->setCurrentIndex(m_famigliaIniziale);
}

void DialogoCarattere::creaStile(const CarattereSelezione& selezione)
{
    m_stile = new QComboBox(&m_dialogo);
    m_stile->setObjectName(QStringLiteral("Stile"));
    // Same order as Stile, because the row is used directly as its value.
    m_stile->addItems({QStringLiteral("Normale"), QStringLiteral("Corsivo"), QStringLiteral("Grassetto"),
                       QStringLiteral("Grassetto corsivo")});
    m_stileIniziale = indiceStile(selezione.grassetto, selezione.corsivo);
    m_stile->setCurrentIndex(m_stileIniziale);
}

void DialogoCarattere::creaDimensione(const std::optional<double>& punti)
{
    // Sizes in points, halves included: superscript text is 7.5 pt.
    m_dimensione = new QComboBox(&m_dialogo);
    m_dimensione->setObjectName(QStringLiteral("Dimensione"));
    m_dimensione->setEditable(true);
    for (int voce : {8, 9, 10, 11, 12, 14, 15, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_dimensione->addItem(testoPunti(voce));
    // Limits typing to 1 through 1638 with one decimal, written with the Italian comma. Standard
    // notation keeps out exponents such as "1e2".
    auto* validatore = new QDoubleValidator(1.0, 1638.0, 1, m_dimensione);
    validatore->setLocale(QLocale(QLocale::Italian));
    validatore->setNotation(QDoubleValidator::StandardNotation);
    m_dimensione->setValidator(validatore);
    m_dimensioneIniziale = punti ? testoPunti(*punti) : QString();
    // Clearing the row also clears the edit text, so it comes before setEditText. The text then
    // shows sizes outside the list too, or stays empty for a mixed selection.
    m_dimensione->setCurrentIndex(-1);
    m_dimensione->setEditText(m_dimensioneIniziale);
}

void DialogoCarattere::creaEffetti(const CarattereSelezione& selezione)
{
    m_barrato = casella(QStringLiteral("&Barrato"), QStringLiteral("Barrato"), selezione.barrato, &m_dialogo);
    m_sottolineato = casella(QStringLiteral("&Sottolineato"), QStringLiteral("Sottolineato"),
                             selezione.sottolineato, &m_dialogo);
    // Read back from the boxes, so that sceltaCasella compares like with like.
    m_barratoIniziale = m_barrato->checkState();
    m_sottolineatoIniziale = m_sottolineato->checkState();
}

// Two layers of optional give three cases: outer empty for mixed colours, inner empty for the
// automatic colour, otherwise a definite colour.
void DialogoCarattere::creaColore(const std::optional<std::optional<QColor>>& scelta)
{
    m_colore = new QComboBox(&m_dialogo);
    m_colore->setObjectName(QStringLiteral("Colore"));
    // modifiche() uses the chosen row as an index into TextColours(), so the rows must follow that
    // table, with the automatic colour after them.
    for (int id = CmdPrimoColore; id <= CmdAutomatico; ++id)
        m_colore->addItem(IconaColore(id), EtichettaColore(id));
    if (scelta) {
        // PosizioneAutomatico together with a real colour means the table does not hold that
        // colour; has_value() tells this from the true automatic colour.
        m_coloreIniziale = PosizioneColore(*scelta);
        if (m_coloreIniziale == PosizioneAutomatico && scelta->has_value()) {
            // A colour of the document outside the table: shown, kept unless changed.
            m_colore->addItem(QStringLiteral("Personalizzato"));
            m_coloreIniziale = m_colore->count() - 1;
        }
    }
    m_colore->setCurrentIndex(m_coloreIniziale);
}

// Filled once by hand before connecting, since the controls already hold their first values and
// will send no signal for them. The colour box is not connected, because the sample does not show
// colour.
void DialogoCarattere::creaEsempio()
{
    m_esempio = new QLabel(QStringLiteral("AaBbYyZz"), &m_dialogo);
    m_esempio->setObjectName(QStringLiteral("Esempio"));
    m_esempio->setMinimumHeight(60);
    m_esempio->setAlignment(Qt::AlignCenter);
    m_esempio->setFrameShape(QFrame::StyledPanel);
    aggiornaEsempio();
    // The sample is the context of every connection, so none outlives the dialog.
    const auto aggiorna = [this] { aggiornaEsempio(); };
    QObject::connect(m_famiglia, &QComboBox::currentIndexChanged, m_esempio, aggiorna);
    QObject::connect(m_stile, &QComboBox::currentIndexChanged, m_esempio, aggiorna);
    QObject::connect(m_dimensione, &QComboBox::currentTextChanged, m_esempio, aggiorna);
    QObject::connect(m_barrato, &QCheckBox::stateChanged, m_esempio, aggiorna);
    QObject::connect(m_sottolineato, &QCheckBox::stateChanged, m_esempio, aggiorna);
}

void DialogoCarattere::aggiornaEsempio()
{
    // With mixed families the box is blank and the sample keeps the family it has.
    QFont font(m_famiglia->currentText().isEmpty() ? m_esempio->font().family() : m_famiglia->currentText());
    const std::optional<double> punti = puntiDalTesto(m_dimensione->currentText());
    // Capped at 48 points so that large sizes do not swell the dialog: 72 is shown as 48. Missing
    // or unreadable sizes are shown as 12.
    font.setPointSizeF(punti && *punti > 0 ? std::min(*punti, 48.0) : 12.0);
    font.setBold(stileGrassetto(m_stile->currentIndex()));
    font.setItalic(stileCorsivo(m_stile->currentIndex()));
    // A mixed effect is drawn as off, since only a full check counts.
    font.setStrikeOut(m_barrato->checkState() == Qt::Checked);
    font.setUnderline(m_sottolineato->checkState() == Qt::Checked);
    m_esempio->setFont(font);
}

// The two connections turn the buttons into the result of exec(), which esegui() tests.
QDialogButtonBox* DialogoCarattere::creaPulsanti()
{
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &m_dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &m_dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &m_dialogo, &QDialog::reject);
    return pulsanti;
}

// The form layout makes each field the buddy of its label, so the & shortcuts move the focus to
// it. The empty label lines the second effect up under the first.
void DialogoCarattere::disponi(QDialogButtonBox* pulsanti)
{
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("&Tipo di carattere:"), m_famiglia);
    campi->addRow(QStringLiteral("S&tile:"), m_stile);
    campi->addRow(QStringLiteral("&Dimensione:"), m_dimensione);
    campi->addRow(QStringLiteral("Effetti:"), m_barrato);
    campi->addRow(QString(), m_sottolineato);
    campi->addRow(QStringLiteral("Co&lore:"), m_colore);
    auto* layout = new QVBoxLayout(&m_dialogo);
    layout->addLayout(campi);
    layout->addWidget(m_esempio);
    layout->addWidget(pulsanti);
}

// Every field starts empty, meaning "leave as it is", and is set only when its control moved to a
// definite value.
ModificheCarattere DialogoCarattere::modifiche() const
{
    ModificheCarattere modifiche;
    if (m_famiglia->currentIndex() != m_famigliaIniziale && m_famiglia->currentIndex() >= 0)
        modifiche.famiglia = m_famiglia->currentText();
    const int stile = m_stile->currentIndex();
    // Bold and italic are always set as a pair: going from Grassetto (2) to Grassetto corsivo (3)
    // reports both as true, and choosing Normale over a mixed style reports both as false.
    if (stile != m_stileIniziale && stile >= 0) {
        modifiche.grassetto = stileGrassetto(stile);
        modifiche.corsivo = stileCorsivo(stile);
    }
    // The comparison is by text, so "12,0" typed over "12" counts as a change, though to the same
    // size.
    if (m_dimensione->currentText() != m_dimensioneIniziale) {
        const std::optional<double> punti = puntiDalTesto(m_dimensione->currentText());
        // Unreadable text or a size below 1 is dropped. The rest is rounded to the nearest half:
        // 10,3 doubles to 20.6, rounds to 21 and gives 10.5.
        if (punti && *punti >= 1.0)
            modifiche.punti = std::round(*punti * 2.0) / 2.0; // whole half-points, as RTF keeps them
    }
    modifiche.barrato = sceltaCasella(m_barrato, m_barratoIniziale);
    modifiche.sottolineato = sceltaCasella(m_sottolineato, m_sottolineatoIniziale);
    // "Personalizzato" stands for the document's own colour and is never a choice.
    const int colore = m_colore->currentIndex();
    if (colore != m_coloreIniziale && colore >= 0 && colore <= PosizioneAutomatico) {
        // Automatic is passed on as an empty colour, which differs from leaving the field unset.
        if (colore == PosizioneAutomatico)
            modifiche.colore = std::optional<QColor>();
        else
            modifiche.colore = std::optional<QColor>(TextColours()[static_cast<std::size_t>(colore)].colore);
    }
    return modifiche;
}

} // namespace

// nullopt means cancelled. Confirming without touching anything returns a result whose fields are
// all unset.
std::optional<ModificheCarattere> ChiediCarattere(QWidget* finestra, const CarattereSelezione& selezione)
{
    DialogoCarattere dialogo(finestra, selezione);
    if (!dialogo.esegui())
        return std::nullopt;
    return dialogo.modifiche();
}

} // namespace orvane::editor
