/*
 * Builds the three checklist pages and moves their answers between the widgets and the assessment
 * record. The base class does the work: its constructor lays out one row per item from the texts
 * and first ids it is given, carica fills the rows from the record, and salva writes them back and
 * has the factor recomputed. Each derived page supplies its texts and ids and, through spunte and
 * stati, the record arrays behind its rows. Row j of the grid, entry j of both widget lists and
 * element j of both arrays belong to the same item, so their order must stay the same.
 */
#include "PaginaChecklist.h"

#include "IdWizard.h"
#include "PaginaSceltaSingola.h"
#include "PulsanteACapo.h"
#include "RiskComputation.h"
#include "RiskLabels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

// The record is not read here: spunte and stati are pure virtual and can't reach the derived page
// while the base is being constructed. The boxes therefore start unchecked until carica runs. The
// texts and spans in contenuto are used during construction; the factor number alone is kept.
PaginaChecklist::PaginaChecklist(const Descrizione& descrizione, const Contenuto& contenuto,
                                 AssessmentData& record, QWidget* parent)
    : PaginaWizard(descrizione, record, parent), m_fattore(contenuto.fattore)
{
    auto* colonna = new QVBoxLayout(this);
    AggiungiIntestazioneFattore(this, colonna, contenuto.titolo, contenuto.descrizione);

    auto* griglia = new QGridLayout;
    griglia->setColumnStretch(0, 1);
    griglia->addWidget(new QLabel(contenuto.colonnaVoci, this), 0, 0);
    griglia->addWidget(new QLabel(contenuto.colonnaStato, this), 0, 1);

    QList<int> ids;
    QStringList testi;
    // Ids count up from the two bases: on F3, item 2 gets box 1012 and list 1022. The gap between
    // the bases limits the number of items; on F4 an eighth box would take 1037, the id of the
    // first list.
    for (std::size_t j = 0; j < contenuto.voci.size(); ++j) {
        auto* casella = new CasellaACapo(Testo(contenuto.voci[j]), this);
        casella->setObjectName(QString::number(contenuto.primaCasella + int(j)));
        auto* lista = new QComboBox(this);
        lista->setObjectName(QString::number(contenuto.primaLista + int(j)));
        for (const std::string_view stato : contenuto.stati)
            lista->addItem(Testo(stato));
        lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Matches the unchecked box. The toggled signal connected below fires on a change, so it
        // would not disable the list at the start.
        lista->setEnabled(false);
        // Row 0 holds the headings, so item j goes to row j + 1.
        griglia->addWidget(casella, int(j) + 1, 0);
        griglia->addWidget(lista, int(j) + 1, 1, Qt::AlignLeft | Qt::AlignTop);
        connect(casella, &QCheckBox::toggled, lista, &QWidget::setEnabled);
        m_caselle.append(casella);
        m_liste.append(lista);
    }
    // Ids and texts are parallel lists: each id needs its text at the same position.
    for (int j = 0; j < m_caselle.size(); ++j) {
        ids.append(contenuto.primaCasella + j);
        testi.append(contenuto.tooltipCasella);
    }
    for (int j = 0; j < m_liste.size(); ++j) {
        ids.append(contenuto.primaLista + j);
        testi.append(contenuto.tooltipLista);
    }
    colonna->addLayout(griglia);
    colonna->addStretch(1);

    impostaTooltip(ids, testi);
}

// The arrays must have at least as many elements as the page has rows, since indexing a span is
// not checked.
void PaginaChecklist::carica()
{
    const std::span<int> spuntate = spunte();
    const std::span<int> stato = stati();
    for (int j = 0; j < m_caselle.size(); ++j) {
        const bool spuntata = spuntate[std::size_t(j)] != 0;
        const int indice = stato[std::size_t(j)];
        // An index outside the list becomes -1, which shows no state: with two entries, 0 and 1
        // are kept while 2 gives -1. The next salva then stores that -1.
        m_liste[j]->setCurrentIndex(indice >= 0 && indice < m_liste[j]->count() ? indice : -1);
        m_caselle[j]->setChecked(spuntata);
        // Needed besides the signal, because setChecked emits nothing when the box already has
        // that value.
        m_liste[j]->setEnabled(spuntata);
    }
}

// The spans point into the record, so these assignments change it directly. The state of an
// unchecked item is stored too, and -1 stands for no choice.
void PaginaChecklist::salva()
{
    const std::span<int> spuntate = spunte();
    const std::span<int> stato = stati();
    for (int j = 0; j < m_caselle.size(); ++j) {
        spuntate[std::size_t(j)] = m_caselle[j]->isChecked() ? 1 : 0;
        stato[std::size_t(j)] = m_liste[j]->currentIndex();
    }
    // Must follow the loop, so that the factor is computed from the answers just stored.
    AggiornaFattore(record(), m_fattore);
}

// The values fill the base's structures by position. Neighbouring texts have the same type, so
// swapping two of them still compiles. The closing 3 is the factor salva has recomputed.
PaginaF3::PaginaF3(AssessmentData& record, QWidget* parent)
    : PaginaChecklist(
          {idwizard::PaginaF3, QStringLiteral("F3"), idwizard::GuidaF3, idwizard::PaginaF4},
          {QStringLiteral("F3 - Caratteristiche strutturali"),
           QStringLiteral(
               "Requisiti minimi degli ambienti in cui si svolgono attività a rischio, ai fini del "
               "contenimento dell'esposizione."),
           QStringLiteral("Ambulatorio"), QStringLiteral("Presente"), EtichetteF3, VociStatoF3,
           idwizard::PrimaCasellaF3, idwizard::PrimaListaF3,
           QStringLiteral("Selezionare se rientra tra i requisiti minimi richiesti per l'ambiente di lavoro"),
           QStringLiteral(
               "Selezionare dalla lista SI o NO a seconda che il requisito selezionato sia soddisfatto"),
           3},
          record, parent)
{}

PaginaF4::PaginaF4(AssessmentData& record, QWidget* parent)
    : PaginaChecklist(
          {idwizard::PaginaF4, QStringLiteral("F4"), idwizard::GuidaF4, idwizard::PaginaF5},
          {QStringLiteral("F4 - Procedure operative"),
           QStringLiteral(
               "Procedure e istruzioni operative ritenute necessarie per garantire le corrette pratiche "
               "di svolgimento delle attività di lavoro a rischio per la mansione in esame, e loro "
               "modalità di divulgazione."),
           QStringLiteral("Procedure operative"), QStringLiteral("Formalizzata"), EtichetteF4, VociStatoF4,
           idwizard::PrimaCasellaF4, idwizard::PrimaListaF4,
           QStringLiteral(
               "Selezionare se rientra tra le procedure ritenute necessarie per svolgere l'attività "
               "lavorativa"),
           QStringLiteral("Selezionare dalla lista FORMALIZZATE, NON FORMALIZZATE o ASSENTI per la procedura "
                          "selezionata"),
           4},
          record, parent)
{}

// The following page is named explicitly because page ids do not rise in wizard order: F5 is 136
// and F6 is 132.
PaginaF5::PaginaF5(AssessmentData& record, QWidget* parent)
    : PaginaChecklist(
          {idwizard::PaginaF5, QStringLiteral("F5"), idwizard::GuidaF5, idwizard::PaginaF6},
          {QStringLiteral("F5 - DPI"),
           QStringLiteral(
               "Tipologie di DPI necessarie per lo svolgimento in sicurezza della mansione in esame."),
           QStringLiteral("DPI"), QStringLiteral("Presente"), EtichetteF5, VociStatoF5,
           idwizard::PrimaCasellaF5, idwizard::PrimaListaF5,
           QStringLiteral("Selezionare se rientra tra i DPI richiesti per svolgere l'attività lavorativa"),
           QStringLiteral(
               "Selezionare dalla lista PRESENTI E CORRETTAMENTE UTILIZZATI o ASSENTI per la tipologia "
               "di DPI selezionata"),
           5},
          record, parent)
{}

} // namespace orvane
