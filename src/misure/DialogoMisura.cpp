/*
 * Shows one improvement measure as a form and saves it as a new or a changed one. The constructor
 * fills the widgets from the given measure, and misura() reads them back over a copy of that
 * original. Both the question about unsaved changes in reject() and the saving in conferma() work
 * from what misura() returns. The signals of the deadline's check box and of the description are
 * connected only after the widgets are filled, so loading a measure does not count as the user's
 * doing. The form closes as accepted only when the store reports 0.
 */
#include "DialogoMisura.h"

#include "EtichetteMisure.h"
#include "HelpViewer.h"
#include "IdMisure.h"
#include "MessageBox.h"
#include "Misure.h"
#include "Orologio.h"
#include "ProgrammaMisure.h"
#include "RigaPulsanti.h"
#include "Testi.h"
#include "Tooltips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Used both to read the stored deadline and to write it, so a date left alone comes back as the
// same text, such as 2025-03-07, and does not count as a change.
constexpr char FormatoIso[] = "yyyy-MM-dd";

// Goes in step with TestiTooltip(): the text at a position there belongs to the id at the same
// position here, so an entry is added, moved or removed in both lists at once.
const QList<int>& IdTooltip()
{
    static const QList<int> ids{
        idmisure::Fonte,       idmisure::Descrizione, idmisure::Tipo, idmisure::Stato, idmisure::Responsabile,
        idmisure::ConScadenza, idmisure::Scadenza,    idmisure::Ok,   idmisure::Guida, idmisure::Chiudi};
    return ids;
}

// The 1023 in the description's text is typed out, while the counter and conferma() take
// MaxCaratteriDescrizioneMisura: a new limit has to be written here too.
const QStringList& TestiTooltip()
{
    static const QStringList testi{
        QStringLiteral(
            "Selezionare la fonte di rischio a cui si riferisce la misura, oppure l'intera mansione"),
        QStringLiteral("Descrivere la misura di prevenzione o di protezione da attuare (al massimo 1023 "
                       "caratteri)"),
        QStringLiteral("Selezionare il tipo di misura"),
        QStringLiteral("Selezionare lo stato di attuazione della misura"),
        QStringLiteral("Indicare la funzione o la persona incaricata di attuare la misura"),
        QStringLiteral("Selezionare per indicare la data entro cui la misura deve essere attuata"),
        QStringLiteral("Selezionare dal calendario la data di scadenza della misura"),
        QStringLiteral("Cliccare per registrare la misura di miglioramento"),
        QStringLiteral("Cliccare per visualizzare la guida delle misure di miglioramento"),
        QStringLiteral("Cliccare per chiudere la finestra senza registrare la misura"),
    };
    return testi;
}

// Fills a list with the labels, the stored value as item data; a value that has no label is
// offered as what it is, so that saving does not change it behind the user's back.
template <std::size_t N>
void RiempiScelte(QComboBox* lista, const std::array<std::string_view, N>& etichette, int valore,
                  const QString& sconosciuto)
{
    // The position of a label is the value that gets stored, so reordering the labels would change
    // the meaning of measures already saved.
    for (std::size_t i = 0; i < N; ++i)
        lista->addItem(Utf8(etichette[i]), int(i));
    // With four labels, values 0 to 3 are covered; a stored 7 becomes a fifth entry whose data is
    // 7.
    if (valore < 0 || valore >= int(N))
        lista->addItem(sconosciuto.arg(valore), valore);
    // Looked up by data and not by row: the 7 of the example sits in row 4. The entry added above
    // makes sure that the search finds one.
    lista->setCurrentIndex(lista->findData(valore));
}

} // namespace

// The record serves only to list the sources and is not kept; the measure is copied into
// m_originale, against which later changes are judged. An id of 0 stands for a measure not stored
// yet.
DialogoMisura::DialogoMisura(QWidget* parent, const QString& databasePath, const AssessmentData& record,
                             const Misura& misura)
    : QDialog(parent), m_db(databasePath), m_originale(misura)
{
    setObjectName(QString::number(idmisure::DialogoMisura));
    setWindowTitle(misura.id == 0 ? QStringLiteral("Nuova misura di miglioramento")
                                  : QStringLiteral("Modifica della misura di miglioramento"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_fonte = new QComboBox(this);
    m_fonte->setObjectName(QString::number(idmisure::Fonte));
    // Only applicable sources are offered, each with its code as item data for misura() to read
    // back.
    for (const GruppoMisure& g : RaggruppaMisure(record, {})) {
        if (g.applicabile)
            m_fonte->addItem(EtichettaFonteConRischio(g), g.fdr);
    }
    // Without an entry for the measure's own source the list would have no selection, and misura()
    // would read the missing data as 0 and move the measure to another code.
    if (m_fonte->findData(misura.fdr) < 0) {
        const std::string_view nome = NomeFonteMisura(misura.fdr);
        m_fonte->addItem(nome.empty() ? QStringLiteral("Fonte non riconosciuta (codice %1)").arg(misura.fdr)
                                      : Utf8(nome) + QStringLiteral(" (fonte non applicabile)"),
                         misura.fdr);
    }
    m_fonte->setCurrentIndex(m_fonte->findData(misura.fdr));

    m_descrizione = new QPlainTextEdit(this);
    m_descrizione->setObjectName(QString::number(idmisure::Descrizione));
    // Tab goes on to the next field instead of putting a tab character into the description.
    m_descrizione->setTabChangesFocus(true);
    m_descrizione->setPlainText(DaRecord(misura.Descrizione));
    m_caratteri = new QLabel(this);
    m_caratteri->setObjectName(QString::number(idmisure::Caratteri));
    m_caratteri->setAlignment(Qt::AlignRight);

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QString::number(idmisure::Tipo));
    RiempiScelte(m_tipo, NomiTipiMisura, misura.Tipo, QStringLiteral("Tipo non riconosciuto (%1)"));
    m_stato = new QComboBox(this);
    m_stato->setObjectName(QString::number(idmisure::Stato));
    RiempiScelte(m_stato, NomiStatiMisura, misura.Stato, QStringLiteral("Stato non riconosciuto (%1)"));

    m_responsabile = new QLineEdit(this);
    m_responsabile->setObjectName(QString::number(idmisure::Responsabile));
    m_responsabile->setMaxLength(MaxCaratteriResponsabileMisura);
    // A stored text longer than the field is shown and kept whole (setText cuts to maxLength).
    const QString responsabile = DaRecord(misura.Responsabile);
    if (responsabile.size() > m_responsabile->maxLength())
        m_responsabile->setMaxLength(int(responsabile.size()));
    m_responsabile->setText(responsabile);

    m_conScadenza = new QCheckBox(QStringLiteral("Scade&nza:"), this);
    m_conScadenza->setObjectName(QString::number(idmisure::ConScadenza));
    m_scadenza = new QDateEdit(this);
    m_scadenza->setObjectName(QString::number(idmisure::Scadenza));
    // Month and day names in Italian whatever the system's locale, like the rest of the program.
    m_scadenza->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // Has to come before the calls on calendarWidget(), which gives a calendar only when the popup
    // is on.
    m_scadenza->setCalendarPopup(true);
    m_scadenza->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_scadenza->calendarWidget()->setLocale(m_scadenza->locale());
    m_scadenza->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // A valid date ticks the box and is shown. An empty text or one that is no date leaves the box
    // clear and the field disabled, with the current date as a mere proposal that misura() ignores
    // until the box is ticked.
    const QDate data = QDate::fromString(DaRecord(misura.Scadenza), QLatin1String(FormatoIso));
    m_conScadenza->setChecked(data.isValid());
    m_scadenza->setDate(data.isValid() ? data : AdessoUtc().date());
    m_scadenza->setEnabled(data.isValid());
    QLabel* registrata = nullptr;
    if (!data.isValid() && !misura.Scadenza.empty()) {
        registrata = new QLabel(QStringLiteral("Scadenza registrata non riconosciuta come data: «%1». Resta "
                                               "invariata finché non si imposta una data.")
                                    .arg(DaRecord(misura.Scadenza)),
                                this);
        registrata->setObjectName(QString::number(idmisure::ScadenzaRegistrata));
        registrata->setWordWrap(true);
    }

    auto* campi = new QFormLayout;
    // Each label is its field's buddy, so Alt and its letter reach the field.
    campi->addRow(QStringLiteral("&Fonte di rischio:"), m_fonte);
    campi->addRow(QStringLiteral("&Misura:"), m_descrizione);
    campi->addRow(QString(), m_caratteri);
    campi->addRow(QStringLiteral("&Tipo:"), m_tipo);
    campi->addRow(QStringLiteral("&Stato:"), m_stato);
    campi->addRow(QStringLiteral("&Responsabile:"), m_responsabile);
    auto* rigaScadenza = new QHBoxLayout;
    rigaScadenza->addWidget(m_scadenza);
    rigaScadenza->addStretch(1);
    // The check box stands in the label's place, so its letter toggles the deadline instead of
    // moving to the date.
    campi->addRow(m_conScadenza, rigaScadenza);
    if (registrata)
        campi->addRow(QString(), registrata);

    // The description takes several lines: Enter confirms nothing there, Ctrl+Enter confirms the
    // form from anywhere, and Enter on a button that has the focus presses that button.
    const RigaPulsanti pulsanti = CreaRigaPulsanti(this, {.idOk = idmisure::Ok,
                                                          .idGuida = idmisure::Guida,
                                                          .idAnnulla = idmisure::Chiudi,
                                                          .testoOk = QStringLiteral("&OK"),
                                                          .invio = InvioSu::Nessuno,
                                                          .altriPrendonoInvio = true});
    pulsanti.annulla->setText(QStringLiteral("&Annulla"));
    pulsanti.guida->setText(QStringLiteral("&?"));
    // Return on the main keyboard and Enter on the keypad are different keys to Qt, so each needs
    // a shortcut of its own.
    for (const QKeySequence& tasti :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(tasti, this), &QShortcut::activated, this, &DialogoMisura::conferma);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(campi, 1);
    colonna->addLayout(pulsanti.riga);
    const int x = fontMetrics().averageCharWidth();
    // Grows with the font but never opens below 560 by 420: an average character of 8 pixels gives
    // a width of 720, one of 6 would give 540 and so gets 560.
    resize(std::max(560, x * 90), std::max(420, fontMetrics().height() * 24));

    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoMisura::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &DialogoMisura::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, idmisure::ArgomentoMisure); });
    connect(m_descrizione, &QPlainTextEdit::textChanged, this, &DialogoMisura::aggiornaCaratteri);
    connect(m_conScadenza, &QCheckBox::toggled, m_scadenza, &QWidget::setEnabled);
    // Stays set once the box has been toggled, even if it is toggled back: ticking and clearing it
    // is how the user drops a stored text that is no date.
    connect(m_conScadenza, &QCheckBox::toggled, this, [this] { m_scadenzaToccata = true; });
    aggiornaCaratteri();

    RegistraTooltip(this, IdTooltip(), TabellaTooltip(IdTooltip(), TestiTooltip()));
    // What the user types first is the measure, never a change of source.
    m_descrizione->setFocus();
}

// Compares what would be saved with what was loaded. For an untouched form to pass as unchanged,
// each field has to come back from its widget as it was stored.
bool DialogoMisura::modificata() const
{
    return misura() != m_originale;
}

// Escape and the window's close button arrive here as well as the Annulla button, so the question
// covers every one of these ways out. Any answer but Si keeps the form open.
void DialogoMisura::reject()
{
    if (modificata() &&
        MostraMessaggio(
            this,
            QStringLiteral("La misura contiene modifiche non registrate. Chiudere la finestra senza "
                           "registrarle?"),
            QStringLiteral("Attenzione"), Pulsanti::SiNo, Icona::Domanda,
            {.predefinita = Risposta::No, .dettagli = {}}) != Risposta::Si)
        return;
    QDialog::reject();
}

// Starts from the original so that what the form does not show, such as the id, is carried over.
// The deadline has three outcomes: box ticked, the date shown; box cleared by the user, empty; box
// never touched and clear, the stored text as it was.
Misura DialogoMisura::misura() const
{
    Misura m = m_originale;
    m.fdr = m_fonte->currentData().toInt();
    m.Descrizione = ARecord(m_descrizione->toPlainText());
    m.Tipo = m_tipo->currentData().toInt();
    m.Stato = m_stato->currentData().toInt();
    m.Responsabile = ARecord(m_responsabile->text());
    if (m_conScadenza->isChecked())
        m.Scadenza = ARecord(m_scadenza->date().toString(QLatin1String(FormatoIso)));
    else if (m_scadenzaToccata)
        m.Scadenza.clear(); // untouched, a stored text that is no date stays as it was
    return m;
}

void DialogoMisura::aggiornaCaratteri()
{
    // Counts UTF-16 units, as the check in conferma() does, so a character outside the basic
    // plane, such as most emoji, counts as two. Typing past the limit is not stopped here, only
    // shown.
    const qsizetype n = m_descrizione->toPlainText().size();
    m_caratteri->setText(QStringLiteral("%1 di %2 caratteri").arg(n).arg(MaxCaratteriDescrizioneMisura));
}

void DialogoMisura::conferma()
{
    const QString descrizione = m_descrizione->toPlainText();
    // Trimming serves this test alone; the description is saved with the spaces it was typed with,
    // and they count towards the limit below.
    if (descrizione.trimmed().isEmpty()) {
        MostraMessaggio(this, QStringLiteral("Descrivere la misura di miglioramento da attuare."),
                        QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Avviso);
        m_descrizione->setFocus();
        return;
    }
    if (descrizione.size() > MaxCaratteriDescrizioneMisura) {
        MostraMessaggio(
            this,
            QStringLiteral("La descrizione della misura contiene %1 caratteri: ne sono ammessi al "
                           "massimo %2. Abbreviarla prima di registrarla.")
                .arg(descrizione.size())
                .arg(MaxCaratteriDescrizioneMisura),
            QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Avviso);
        m_descrizione->setFocus();
        return;
    }
    const Misura m = misura();
    const Segnalatore segnala = segnalatoreFinestra(this);
    // On a failure the store has said why; the form stays open with what was typed.
    int id = m.id;
    // CreaMisura is given the address of id for the new measure's number; for a change, id already
    // holds the right one.
    const int esito = m.id == 0 ? CreaMisura(segnala, m_db, m, &id) : ModificaMisura(segnala, m_db, m);
    if (esito != 0)
        return;
    // Set before accept(), so that whoever reacts to the form's closing already finds the number.
    m_idRegistrato = id;
    accept();
}

// Enter that no field has used ends here, since QDialog would press a default button with it.
// Other keys go on to QDialog, which turns Escape into reject().
void DialogoMisura::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace orvane
