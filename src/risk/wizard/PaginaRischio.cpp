/*
 * Shows the computed risk of the assessment and saves it when the user finishes. The constructor
 * builds two lists, a read-only result field and the matrix picture; carica runs the computation
 * on the shared record and refills the first three from it. validatePage hands the same record to
 * SalvaValutazione, and its return value decides whether the wizard may close.
 */
#include "PaginaRischio.h"

#include "Figure.h"
#include "IdWizard.h"
#include "ListaReport.h"
#include "MessageBox.h"
#include "Questionari.h"
#include "RiskComputation.h"
#include "RiskLabels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <QWizard>

namespace orvane {

PaginaRischio::PaginaRischio(AssessmentData& record, const QString& databasePath, int idValutazione,
                             int idRaccolta, QWidget* genitore)
    : PaginaWizard({idwizard::PaginaRischio, QStringLiteral("Rischio"), idwizard::GuidaRischio,
                    idwizard::NessunaPagina},
                   record, genitore),
      m_db(databasePath), m_idValutazione(idValutazione), m_idRaccolta(idRaccolta)
{
    // Six columns of one seventh each leave the last seventh of the width free.
    const double settimo = 1.0 / 7;
    m_fattori = new ListaReport({QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                                 QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6")},
                                {settimo, settimo, settimo, settimo, settimo, settimo}, 1, this);
    // The object name is the id written as a decimal number; the same ids go to impostaTooltip at
    // the end.
    m_fattori->setObjectName(QString::number(idwizard::ListaFattori));
    m_livelli = new ListaReport({QStringLiteral("Fonti di rischio"), QStringLiteral("D"), QStringLiteral("C"),
                                 QStringLiteral("P"), QStringLiteral("R")},
                                {0.5, 0.125, 0.125, 0.125, 0.125}, NumeroFontiRischio, this);
    m_livelli->setObjectName(QString::number(idwizard::ListaLivelli));
    // The source column is half the list: wide enough for the longest source name, so that
    // no row reads like another one.
    int nomeMassimo = 0;
    for (const std::string_view etichetta : EtichetteFontiRischio)
        nomeMassimo = std::max(nomeMassimo, m_livelli->fontMetrics().horizontalAdvance(Testo(etichetta)));
    // Space an item view keeps on both sides of a cell's text: a focus margin of 2 gives 2 * (2 +
    // 1) = 6.
    const int margine =
        2 * (m_livelli->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_livelli) + 1);
    // Doubled because the first column has a share of 0.5. For a name of 200 pixels, a margin of 6
    // and a frame of 1 the minimum is 2 * 210 + 2 = 422, and half of the 420 inside the frame is
    // again 210. A different share needs a different factor here.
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

    auto* riga = new QGridLayout;
    riga->addWidget(new QLabel(QStringLiteral("Rischio:"), this), 0, 0);
    riga->addWidget(m_risultato, 1, 0);
    // Row 2 is empty in the left column and takes the spare height, which keeps the label and the
    // result at the top while the matrix spans all three rows.
    riga->setRowStretch(2, 1);
    riga->addWidget(matrice, 0, 1, 3, 1);
    // The matrix takes the larger share: it must stay readable beside the one-line result.
    riga->setColumnStretch(0, 2);
    riga->setColumnStretch(1, 3);
    // The only item with a stretch factor, so extra page height goes to the matrix rather than to
    // the lists.
    colonna->addLayout(riga, 1);

    impostaTooltip(
        {idwizard::ListaFattori, idwizard::ListaLivelli, idwizard::Risultato},
        {QStringLiteral("Visualizza il valore calcolato per i Fattori di rischio"),
         QStringLiteral("Visualizza il riepilogo dei livelli di rischio per ciascuna fonte di rischio"),
         QStringLiteral("Visualizza il valore da assegnare al Rischio biologico e la sua classificazione")});
}

void PaginaRischio::carica()
{
    // The computation comes before the reads of F_Value, MaxRisk and RiskRange below, so that all
    // the widgets show the same run.
    const std::vector<RiskRow> righe = CalcolaRischio(record());

    // Clearing drops the rows of an earlier visit but keeps the headers; without it each return to
    // the page would add the rows again.
    m_fattori->clear();
    QStringList valori;
    for (const double valore : record().F_Value)
        valori.append(QString::fromStdString(FormattaValoreFattore(valore)));
    m_fattori->aggiungiRiga(valori);

    m_livelli->clear();
    for (const RiskRow& r : righe) {
        // The source number of the row is the index of its label, so the order of
        // EtichetteFontiRischio must match that numbering.
        m_livelli->aggiungiRiga({Testo(EtichetteFontiRischio[std::size_t(r.source)]),
                                 QString::fromStdString(FormattaDannoContaminazione(r.D)),
                                 QString::fromStdString(FormattaDannoContaminazione(r.C)),
                                 QString::fromStdString(FormattaProbabilitaRischio(r.P)),
                                 QString::fromStdString(FormattaProbabilitaRischio(r.R))});
    }
    m_risultato->setText(QString::fromStdString(FormattaRisultato(record().MaxRisk, record().RiskRange)));
}

bool PaginaRischio::validatePage()
{
    // Messages belong to the wizard when the page is inside one, otherwise to the window that
    // holds the page.
    QWidget* proprietario = wizard() ? static_cast<QWidget*>(wizard()) : window();
    bool segnalato = false;
    const Segnalatore finestra = segnalatoreFinestra(proprietario);
    // Passes each report on to the window and notes that one was shown, so that a failed save is
    // explained once and not twice.
    const Segnalatore segnala = [&segnalato, &finestra](const Segnalazione& s) {
        segnalato = true;
        finestra(s);
    };
    // Zero means saved, and the page then accepts even if something was reported on the way.
    const int esito = SalvaValutazione(segnala, m_db, record(), m_idValutazione, m_idRaccolta);
    if (esito == 0)
        return true;
    // A failure without any report still needs an explanation, or Finish would seem to do nothing.
    if (!segnalato) {
        MostraMessaggio(
            proprietario,
            QStringLiteral("Impossibile salvare la Valutazione. I dati inseriti sono ancora nella "
                           "procedura guidata: riprovare o annullare."),
            QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Errore);
    }
    return false;
}

} // namespace orvane
