/*
 * Asks a question with three possible bands and keeps the answer in the record as a number from 0
 * to 2. The ids in the button group are the band numbers themselves, so carica() checks the button
 * that fascia() names and salva() writes the checked id straight back. The concrete pages supply
 * the texts, the first control id, the factor number and the record field. That field comes from a
 * pure virtual method, so it is read in carica() and not in the base constructor.
 */
#include "PaginaSceltaSingola.h"

#include "IdWizard.h"
#include "PulsanteACapo.h"
#include "RiskComputation.h"
#include "RiskLabels.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

void AggiungiIntestazioneFattore(QWidget* pagina, QVBoxLayout* colonna, const QString& titolo,
                                 const QString& descrizione)
{
    auto* riga = new QLabel(titolo, pagina);
    // Starts from the label's own font, so the title differs from the description in weight alone.
    QFont grassetto = riga->font();
    grassetto.setBold(true);
    riga->setFont(grassetto);
    auto* testo = new QLabel(descrizione, pagina);
    testo->setWordWrap(true);
    colonna->addWidget(riga);
    colonna->addWidget(testo);
    colonna->addSpacing(pagina->fontMetrics().height() / 2);
}

PaginaSceltaSingola::PaginaSceltaSingola(const Descrizione& descrizione, const Contenuto& contenuto,
                                         AssessmentData& record, QWidget* parent)
    : PaginaWizard(descrizione, record, parent), m_fattore(contenuto.fattore),
      m_gruppo(new QButtonGroup(this))
{
    auto* colonna = new QVBoxLayout(this);
    AggiungiIntestazioneFattore(this, colonna, contenuto.titolo, contenuto.descrizione);

    auto* gruppo = new QGroupBox(contenuto.gruppo, this);
    auto* voci = new QVBoxLayout(gruppo);
    QList<int> ids;
    // A button carries two numbers: its band 0 to 2 in the group, and primoId plus the band as
    // object name, under which its tooltip is also listed.
    for (int f = 0; f < 3; ++f) {
        auto* pulsante = new OpzioneACapo(Testo(contenuto.fasce[std::size_t(f)]), gruppo);
        pulsante->setObjectName(QString::number(contenuto.primoId + f));
        m_gruppo->addButton(pulsante, f);
        voci->addWidget(pulsante);
        ids.append(contenuto.primoId + f);
    }
    colonna->addWidget(gruppo);
    colonna->addStretch(1);

    impostaTooltip(ids, {contenuto.tooltip, contenuto.tooltip, contenuto.tooltip});
}

// Gives null for a number outside 0 to 2, since the group has no button with such an id.
QRadioButton* PaginaSceltaSingola::pulsante(int f) const
{
    return qobject_cast<QRadioButton*>(m_gruppo->button(f));
}

void PaginaSceltaSingola::carica()
{
    const int f = fascia();
    // The check also guards the next line, where button(f) would be null for any other value.
    if (f >= 0 && f < 3) {
        m_gruppo->button(f)->setChecked(true);
        return;
    }
    // A band that is none of the three: no button is checked.
    m_gruppo->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off
    // during this loop and must be restored afterwards.
    for (QAbstractButton* b : m_gruppo->buttons())
        b->setChecked(false);
    m_gruppo->setExclusive(true);
}

void PaginaSceltaSingola::salva()
{
    const int f = m_gruppo->checkedId();
    // checkedId() is -1 when nothing is checked; returning here keeps an out-of-range band from
    // being overwritten.
    if (f < 0)
        return;
    // The band goes in first, because the factor is then recomputed from the record.
    fascia() = f;
    AggiornaFattore(record(), m_fattore);
}

// The closing factor number and the field returned by this class's fascia() must belong to the
// same factor: salva() writes the field but recomputes by number.
PaginaF1::PaginaF1(AssessmentData& record, QWidget* parent)
    : PaginaSceltaSingola(
          {idwizard::PaginaF1, QStringLiteral("F1"), idwizard::GuidaF1, idwizard::PaginaF2},
          {QStringLiteral("F1 - Affluenza"),
           QStringLiteral("Affluenza dei pazienti che usufruiscono della prestazione ambulatoriale "
                          "in esame"),
           QStringLiteral("Numero di pazienti a settimana"), EtichetteF1, idwizard::PrimaFasciaF1,
           QStringLiteral("Selezionare il numero di pazienti a settimana"), 1},
          record, parent)
{}

PaginaF2::PaginaF2(AssessmentData& record, QWidget* parent)
    : PaginaSceltaSingola(
          {idwizard::PaginaF2, QStringLiteral("F2"), idwizard::GuidaF2, idwizard::PaginaF3},
          {QStringLiteral("F2 - Frequenza"),
           QStringLiteral(
               "Frequenza di svolgimento dell'attività che può comportare il potenziale contatto, per "
               "la mansione in esame, con gli agenti biologici"),
           QStringLiteral("Frequenza"), EtichetteF2, idwizard::PrimaFasciaF2,
           QStringLiteral("Selezionare la frequenza dei possibili contatti con agenti biologici pericolosi"),
           2},
          record, parent)
{}

// The last of the question pages: its Next leads to the result.
PaginaF6::PaginaF6(AssessmentData& record, QWidget* parent)
    : PaginaSceltaSingola(
          {idwizard::PaginaF6, QStringLiteral("F6"), idwizard::GuidaF6, idwizard::PaginaRischio},
          {QStringLiteral("F6 - Formazione"),
           QStringLiteral("Percentuale del personale adibito alla mansione in esame che è stato "
                          "adeguatamente formato sul rischio biologico"),
           QStringLiteral("Formazione"), EtichetteF6, idwizard::PrimaFasciaF6,
           QStringLiteral("Selezionare la percentuale del personale adeguatamente formato"), 6},
          record, parent)
{}

} // namespace orvane
