/*
 * Shows the computed outcome of the assessment and saves it when the wizard finishes. carica
 * recomputes the risk from the record and fills the two lists, the result and the warning about
 * measures. The only field to type in is the reason of the revision, which goes directly to the
 * save and not into the record. An id of 0 marks an assessment not stored yet: measures belong to
 * a stored id, so none are read and their button stays disabled. The answer of validatePage
 * decides whether the wizard may close.
 */
#include "PaginaRischio.h"

#include "DialogoMisure.h"
#include "Figura.h"
#include "IdWizard.h"
#include "ListaReport.h"
#include "MessageBox.h"
#include "Misure.h"
#include "ProgrammaMisure.h"
#include "RiskComputation.h"
#include "RiskLabels.h"
#include "SalvaValutazione.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWizard>

namespace orvane {

// dati is kept as a pointer and used only when saving, so what it points to must outlive the page.
PaginaRischio::PaginaRischio(AssessmentData& record, const QString& databasePath, int idValutazione,
                             int idRaccolta, QWidget* parent, const DatiValutazione* dati)
    : PaginaWizard({idwizard::PaginaRischio, QStringLiteral("Rischio"), idwizard::GuidaRischio,
                    idwizard::NessunaPagina},
                   record, parent),
      m_db(databasePath), m_idValutazione(idValutazione), m_idRaccolta(idRaccolta), m_dati(dati)
{
    // Six columns of one seventh each leave the last seventh of the list free.
    const double settimo = 1.0 / 7;
    m_fattori = new ListaReport({QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                                 QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6")},
                                {settimo, settimo, settimo, settimo, settimo, settimo}, 1, this);
    m_fattori->setObjectName(QString::number(idwizard::ListaFattori));
    // The shares add up to 1: half for the source name and an eighth for each of the four values.
    // The list asks for the height of one row per source, so all sources fit without scrolling.
    m_livelli = new ListaReport({QStringLiteral("Fonti di rischio"), QStringLiteral("D"), QStringLiteral("C"),
                                 QStringLiteral("P"), QStringLiteral("R")},
                                {0.5, 0.125, 0.125, 0.125, 0.125}, NumeroFontiRischio, this);
    m_livelli->setObjectName(QString::number(idwizard::ListaLivelli));
    // The source column is half the list: wide enough for the longest source name, so that
    // no row reads like another one.
    int nomeMassimo = 0;
    for (const std::string_view etichetta : EtichetteFontiRischio)
        nomeMassimo = std::max(nomeMassimo, m_livelli->fontMetrics().horizontalAdvance(Testo(etichetta)));
    // The space an item view leaves beside the text: the style's focus margin plus one pixel, on
    // both sides.
    const int margine =
        2 * (m_livelli->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_livelli) + 1);
    // Doubled because the name column gets half of the inner width. With a longest name of 200
    // pixels, a margine of 6 and a frame of 1, the minimum is 2 * 210 + 2 = 422; inside the frame
    // 420 remain, and half of that is the 210 needed.
    m_livelli->setMinimumWidth(2 * (nomeMassimo + margine + 4) + 2 * m_livelli->frameWidth());
    m_risultato = new QLineEdit(this);
    m_risultato->setObjectName(QString::number(idwizard::Risultato));
    m_risultato->setReadOnly(true);

    auto* matrice = new Figura(Figura::Tipo::MatriceRischio, this);
    matrice->setObjectName(QStringLiteral("MatriceRischio"));
    matrice->setAccessibleName(QStringLiteral("Matrice del rischio"));

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(new QLabel(QStringLiteral("Valore dei fattori F:"), this));
    colonna->addWidget(m_fattori);
    colonna->addWidget(new QLabel(QStringLiteral("Livelli di rischio:"), this));
    colonna->addWidget(m_livelli);

    m_pulsanteMisure = new QPushButton(QStringLiteral("Misure di miglioramento..."), this);
    m_pulsanteMisure->setObjectName(QString::number(idwizard::PulsanteMisure));
    m_pulsanteMisure->setAutoDefault(false);
    // Measures are attached to a stored assessment, so a new one cannot have them until it has
    // been saved.
    m_pulsanteMisure->setEnabled(m_idValutazione != 0);
    m_avvisoMisure = new QLabel(this);
    m_avvisoMisure->setObjectName(QString::number(idwizard::AvvisoMisure));
    m_avvisoMisure->setWordWrap(true);
    // Shows the text as it is: with the default format, text that looks like markup would be
    // rendered as such.
    m_avvisoMisure->setTextFormat(Qt::PlainText);
    m_avvisoMisure->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    // Hidden until aggiornaAvviso finds something to say.
    m_avvisoMisure->setVisible(false);

    // The reason of this revision, kept with the saved version: the first issue of a new
    // assessment, an update of an edited one, unless the user says more.
    m_motivo = new QLineEdit(m_idValutazione == 0 ? QStringLiteral("Prima emissione")
                                                  : QStringLiteral("Aggiornamento della valutazione"),
                             this);
    m_motivo->setObjectName(QString::number(idwizard::MotivoRevisione));
    m_motivo->setMaxLength(idwizard::MaxCaratteriMotivo);
    auto* etichettaMotivo = new QLabel(QStringLiteral("&Motivo della revisione:"), this);
    // The buddy makes Alt+M in the label move the focus to the field.
    etichettaMotivo->setBuddy(m_motivo);

    auto* riga = new QGridLayout;
    riga->addWidget(new QLabel(QStringLiteral("Rischio:"), this), 0, 0);
    riga->addWidget(m_risultato, 1, 0);
    riga->addWidget(m_avvisoMisure, 2, 0);
    auto* misure = new QHBoxLayout;
    misure->addWidget(m_pulsanteMisure);
    misure->addStretch(1);
    riga->addLayout(misure, 3, 0);
    riga->addWidget(etichettaMotivo, 4, 0);
    riga->addWidget(m_motivo, 5, 0);
    // Row 6 is empty and takes the spare height, so that the rows above stay together. The matrix
    // spans seven rows, 0 to 6, and therefore gets that height too.
    riga->setRowStretch(6, 1);
    riga->addWidget(matrice, 0, 1, 7, 1);
    // The matrix takes the larger share: it must stay readable beside the one-line result.
    riga->setColumnStretch(0, 2);
    riga->setColumnStretch(1, 3);
    colonna->addLayout(riga, 1);

    // Ids and texts are paired by position: a control added to one list needs its text at the same
    // place in the other.
    impostaTooltip(
        {idwizard::ListaFattori, idwizard::ListaLivelli, idwizard::Risultato, idwizard::PulsanteMisure,
         idwizard::AvvisoMisure, idwizard::MotivoRevisione},
        {QStringLiteral("Visualizza il valore calcolato per i Fattori di rischio"),
         QStringLiteral("Visualizza il riepilogo dei livelli di rischio per ciascuna fonte di rischio"),
         QStringLiteral("Visualizza il valore da assegnare al Rischio biologico e la sua classificazione"),
         QStringLiteral("Cliccare per programmare le misure di miglioramento della valutazione (disponibile "
                        "per una valutazione già salvata)"),
         QStringLiteral("Fonti di rischio di classe Alto o Inaccettabile per le quali non è programmata "
                        "alcuna misura di miglioramento"),
         QStringLiteral(
             "Digitare il motivo della revisione, che il referto riporta con il numero e la data della "
             "revisione")});

    connect(m_pulsanteMisure, &QPushButton::clicked, this, &PaginaRischio::apriMisure);
}

// Fills the page from the record and can run again after the user has gone back and changed
// answers.
void PaginaRischio::carica()
{
    // Comes before the reads of F_Value, MaxRisk and RiskRange below, so that the page shows the
    // record as it stands after the computation.
    const std::vector<RiskRow> righe = CalcolaRischio(record());

    // aggiungiRiga only appends, so without clearing, a second load would add its rows to the old
    // ones. clear keeps the headings.
    m_fattori->clear();
    QStringList valori;
    for (const double valore : record().F_Value)
        valori.append(QString::fromStdString(FormattaValoreFattore(valore)));
    m_fattori->aggiungiRiga(valori);

    m_livelli->clear();
    for (const RiskRow& r : righe) {
        // source is a position in the table of source names, not an fdr code. Only the rows
        // returned by the computation are listed.
        m_livelli->aggiungiRiga({Testo(EtichetteFontiRischio[std::size_t(r.source)]),
                                 QString::fromStdString(FormattaDannoContaminazione(r.D)),
                                 QString::fromStdString(FormattaDannoContaminazione(r.C)),
                                 QString::fromStdString(FormattaProbabilitaRischio(r.P)),
                                 QString::fromStdString(FormattaProbabilitaRischio(r.R))});
    }
    m_risultato->setText(QString::fromStdString(FormattaRisultato(record().MaxRisk, record().RiskRange)));
    aggiornaAvviso();
}

// Refreshes the warning from the measures in the database and the risk in the record. It is called
// on loading and after the measures dialog, the two moments at which either may have changed.
void PaginaRischio::aggiornaAvviso()
{
    // A new assessment has no measures yet; a stored one has those of its id.
    ElencoMisure misure;
    if (m_idValutazione != 0)
        misure = ElencaMisure(segnalatoreFinestra(wizard() ? static_cast<QWidget*>(wizard()) : window()),
                              m_db, m_idValutazione);
    // A failed read gets its own text: treating it as an empty list would report sources as having
    // no measures when they may have some.
    QString avviso = misure.esito != 0
                         ? QStringLiteral("Impossibile leggere le misure di miglioramento dal database.")
                         : QString::fromStdString(AvvisoFontiSenzaMisure(record(), misure.misure));
    // For a new assessment the button on this page is disabled, so a warning also says where the
    // measures can be entered later. With no warning nothing is added and the label stays hidden.
    if (m_idValutazione == 0 && !avviso.isEmpty())
        avviso += QStringLiteral(" Le misure si programmano dopo il salvataggio, con la voce \"Misure di "
                                 "miglioramento...\" del menu della valutazione nell'elenco delle raccolte.");
    m_avvisoMisure->setText(avviso);
    m_avvisoMisure->setVisible(!avviso.isEmpty());
}

void PaginaRischio::apriMisure()
{
    // Repeats the condition that disables the button, so that the dialog is never opened with id
    // 0.
    if (m_idValutazione == 0)
        return;
    QWidget* finestra = wizard() ? static_cast<QWidget*>(wizard()) : window();
    // The risk beside each source is that of the answers on the pages now, not the stored one.
    DialogoMisureMiglioramento(finestra, m_db, m_idValutazione, record());
    // The tooltips of the page are registered again after the dialog, as on the sources page. The
    // warning follows, because measures may have been added or removed.
    registraTooltip();
    aggiornaAvviso();
}

// QWizard calls this when Finish is pressed: true lets the wizard close, false keeps it open with
// everything that was entered. The ids are not changed here, so a new attempt after a failure asks
// for the same save.
bool PaginaRischio::validatePage()
{
    QWidget* finestra = wizard() ? static_cast<QWidget*>(wizard()) : window();
    bool segnalato = false;
    const Segnalatore mostra = segnalatoreFinestra(finestra);
    // Passes each report on to the window and remembers that there was one. It refers to local
    // variables, so it must not be used after this method returns.
    const Segnalatore segnala = [&segnalato, &mostra](const Segnalazione& s) {
        segnalato = true;
        mostra(s);
    };
    const int esito = SalvaValutazione(segnala, m_db, record(), m_idValutazione, m_idRaccolta, nullptr,
                                       m_dati, m_motivo->text());
    // Only the result decides: a report shown during a save that returns 0 does not keep the
    // wizard open.
    if (esito == 0)
        return true;
    // Speaks only if the save failed without a report, so that the user gets neither two messages
    // for one failure nor a Finish button that seems to do nothing.
    if (!segnalato) {
        MostraMessaggio(
            finestra,
            QStringLiteral("Impossibile salvare la Valutazione. I dati inseriti sono ancora nella "
                           "procedura guidata: riprovare o annullare."),
            QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Errore);
    }
    return false;
}

} // namespace orvane
