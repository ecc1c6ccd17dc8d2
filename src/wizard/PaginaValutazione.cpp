/*
 * Builds the form for an assessment's descriptive texts and copies their values between the
 * controls and two stores owned by the caller: the working record and the optional
 * DatiValutazione. The constructor lays the controls out empty. carica() fills them, raising a
 * field's limit first when the stored text is longer than the user may type, and salva() writes
 * them back. The workers and phases controls exist only when m_dati is not null, so the
 * constructor, carica() and salva() all test it before touching them.
 */
#include "PaginaValutazione.h"

#include "CampoNote.h"
#include "DatiValutazione.h"
#include "IdWizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// A stored text may be one character longer than the user can type (the record holds 127 and
// 255): the field then takes it whole, so that entering and leaving the page loses nothing.
QString DaRecord(const std::string& testo, int massimoRecord)
{
    // The cut counts characters of the decoded QString, not bytes of the stored UTF-8, so "è"
    // counts as one.
    return QString::fromStdString(testo).left(massimoRecord);
}

int Limite(int digitabili, const QString& caricato)
{
    // With 126 characters allowed to the user, a loaded text of 127 gives 127 and one of 40 gives
    // 126. The cast gives std::max two arguments of the same type.
    return std::max(digitabili, int(caricato.size()));
}

} // namespace

PaginaValutazione::PaginaValutazione(AssessmentData& record, QWidget* parent, DatiValutazione* dati)
    : PaginaWizard({idwizard::PaginaValutazione, QStringLiteral("Valutazione"), idwizard::GuidaValutazione,
                    idwizard::PaginaDanno},
                   record, parent),
      m_dati(dati)
{
    // Each control's object name is its numeric id in decimal; the same ids go to impostaTooltip()
    // below.
    m_ambulatorio = new QLineEdit(this);
    m_ambulatorio->setObjectName(QString::number(idwizard::Ambulatorio));
    m_ambulatorio->setMaxLength(idwizard::MaxCaratteriAmbulatorio);
    m_mansione = new QLineEdit(this);
    m_mansione->setObjectName(QString::number(idwizard::Mansione));
    m_mansione->setMaxLength(idwizard::MaxCaratteriMansione);
    m_note = new CampoNote(idwizard::MaxCaratteriNote, this);
    m_note->setObjectName(QString::number(idwizard::Note));

    auto* colonna = new QVBoxLayout(this);
    const auto etichetta = [this](const QString& testo, QWidget* campo) {
        auto* e = new QLabel(testo, this);
        e->setBuddy(campo);
        return e;
    };
    colonna->addWidget(etichetta(QStringLiteral("Ambulatorio:"), m_ambulatorio));
    colonna->addWidget(m_ambulatorio);
    colonna->addSpacing(fontMetrics().height() / 2);
    colonna->addWidget(etichetta(QStringLiteral("Mansione:"), m_mansione));
    colonna->addWidget(m_mansione);
    colonna->addSpacing(fontMetrics().height() / 2);
    colonna->addWidget(etichetta(QStringLiteral("Note:"), m_note));
    // Stretch 1 hands the spare height to the notes; the phases field, when present, has the same
    // stretch and shares it.
    colonna->addWidget(m_note, 1);

    // The two lists are matched by position: an id added to one needs its text at the same place
    // in the other.
    QList<int> ids{idwizard::Ambulatorio, idwizard::Mansione, idwizard::Note};
    QStringList testi{
        QStringLiteral("Digitare il nome dell'Ambulatorio (facoltativo) cui si riferisce la Valutazione"),
        QStringLiteral("Digitare il nome della Mansione (obbligatorio) cui si riferisce la Valutazione"),
        QStringLiteral("Digitare delle Note alla Valutazione (facoltativo)")};
    if (m_dati) {
        m_lavoratori = new QSpinBox(this);
        m_lavoratori->setObjectName(QString::number(idwizard::Lavoratori));
        m_lavoratori->setRange(0, MaxLavoratoriValutazione);
        // The special text replaces the number at the minimum of the range, so a stored 0 reads
        // "non indicato".
        m_lavoratori->setSpecialValueText(QStringLiteral("non indicato"));
        m_fasi = new CampoNote(MaxCaratteriFasiValutazione, this);
        m_fasi->setObjectName(QString::number(idwizard::Fasi));
        colonna->addSpacing(fontMetrics().height() / 2);
        auto* riga = new QHBoxLayout;
        riga->addWidget(etichetta(QStringLiteral("Lavoratori esposti:"), m_lavoratori));
        riga->addWidget(m_lavoratori);
        riga->addStretch(1);
        colonna->addLayout(riga);
        colonna->addSpacing(fontMetrics().height() / 2);
        colonna->addWidget(
            etichetta(QStringLiteral("Fasi di lavoro che espongono ad agenti biologici:"), m_fasi));
        colonna->addWidget(m_fasi, 1);
        ids << idwizard::Lavoratori << idwizard::Fasi;
        testi << QStringLiteral("Indicare il numero dei lavoratori addetti alla mansione esposti ad agenti "
                                "biologici (art. 271, comma 5, del D.Lgs. 81/2008)")
              << QStringLiteral("Descrivere le fasi del lavoro che comportano il rischio di esposizione ad "
                                "agenti biologici (facoltativo)");
    }
    impostaTooltip(ids, testi);

    // isComplete() depends on this field alone; the signal makes the wizard ask again and enable
    // or disable Next.
    connect(m_mansione, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

bool PaginaValutazione::isComplete() const
{
    return !m_mansione->text().isEmpty();
}

void PaginaValutazione::carica()
{
    const QString ambulatorio = DaRecord(record().Ambulatorio, MaxCaratteriAmbulatorio);
    const QString mansione = DaRecord(record().Mansione, MaxCaratteriMansione);
    const QString note = DaRecord(record().Note, MaxCaratteriNote);
    // The limit must be raised before the text is set, because QLineEdit cuts a text to the limit
    // in force.
    m_ambulatorio->setMaxLength(Limite(idwizard::MaxCaratteriAmbulatorio, ambulatorio));
    m_ambulatorio->setText(ambulatorio);
    m_mansione->setMaxLength(Limite(idwizard::MaxCaratteriMansione, mansione));
    m_mansione->setText(mansione);
    m_note->impostaMassimoCaratteri(Limite(idwizard::MaxCaratteriNote, note));
    m_note->setPlainText(note);
    if (m_dati) {
        m_lavoratori->setValue(m_dati->Lavoratori);
        // The phases are not cut to a record size: the limit grows to whatever length is stored.
        m_fasi->impostaMassimoCaratteri(Limite(MaxCaratteriFasiValutazione, m_dati->Fasi));
        m_fasi->setPlainText(m_dati->Fasi);
    }
    // setText() sends no textChanged when the text stays the same, so the wizard is told here in
    // any case.
    Q_EMIT completeChanged();
}

void PaginaValutazione::salva()
{
    // The cut uses the record's maximum, not the smaller idwizard limit for typing, so a text
    // loaded at full length is stored whole.
    record().Ambulatorio = m_ambulatorio->text().left(MaxCaratteriAmbulatorio).toStdString();
    record().Mansione = m_mansione->text().left(MaxCaratteriMansione).toStdString();
    record().Note = m_note->toPlainText().left(MaxCaratteriNote).toStdString();
    if (m_dati) {
        m_dati->Lavoratori = m_lavoratori->value();
        m_dati->Fasi = m_fasi->toPlainText();
    }
}

} // namespace orvane
