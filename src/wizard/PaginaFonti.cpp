/*
 * Runs the table in which each risk source is ticked and given its D and its C, and keeps D in
 * step with the agents attached to the source. carica copies the record into the widgets and salva
 * copies them back; in between, the choices live only in the widgets. The agent dialog and the
 * list update are functions handed in by the caller, so either may be absent. Both set D by the
 * same rule: damage n selects position n - 1, and 0 leaves the selection alone. Both then refresh
 * the notice from a freshly prepared plan.
 */
#include "PaginaFonti.h"

#include "IdWizard.h"
#include "RiskLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>

#include <algorithm>
#include <utility>

namespace orvane {

// Creates the widgets once, with the rows disabled; the values arrive with carica. The widgets are
// children of the page, which deletes them, so the stored pointers are only references. The four
// member lists are filled together: position i means the same source in each.
PaginaFonti::PaginaFonti(AssessmentData& record, DialogoAgentiFn dialogoAgenti, QWidget* parent)
    : PaginaWizard({idwizard::PaginaFonti, QStringLiteral("Fonti di rischio biologico"), idwizard::GuidaFonti,
                    idwizard::PaginaF1},
                   record, parent),
      m_dialogoAgenti(std::move(dialogoAgenti))
{
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Fonti di rischio biologico"), this);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    auto* descrizione =
        new QLabel(QStringLiteral("La tabella sottostante riassume i valori di D e di C attribuiti "
                                  "ad ogni fonte di rischio applicabile alla mansione in esame."),
                   this);
    descrizione->setWordWrap(true);
    colonna->addWidget(titolo);
    colonna->addWidget(descrizione);
    colonna->addSpacing(fontMetrics().height() / 2);

    auto* griglia = new QGridLayout;
    griglia->setColumnStretch(0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Fonti di rischio"), this), 0, 0);
    griglia->addWidget(new QLabel(QStringLiteral("D"), this), 0, 1, Qt::AlignHCenter);
    griglia->addWidget(new QLabel(QStringLiteral("C"), this), 0, 3, Qt::AlignHCenter);

    // D and C offer the same entries in the same order. For D, value n sits at position n - 1,
    // hence the + 1 and - 1 in the methods below.
    const auto nuovaLista = [this](int id) {
        auto* lista = new QComboBox(this);
        lista->setObjectName(QString::number(id));
        for (const std::string_view voce : VociDannoContaminazione)
            lista->addItem(Testo(voce));
        return lista;
    };
    for (int i = 0; i < NumeroFontiRischio; ++i) {
        auto* casella = new QCheckBox(Testo(EtichetteFontiRischio[std::size_t(i)]), this);
        casella->setObjectName(QString::number(idwizard::PrimaCasellaFonte + i));
        // Made in the order the row is drawn, which is the order Tab follows.
        QComboBox* d = nuovaLista(idwizard::PrimaListaD + i);
        auto* agenti = new QPushButton(QStringLiteral("<="), this);
        // The button ids are not consecutive: source 3 has 1058 and source 4 has 1077. They come
        // from a table instead of being counted from a first id.
        agenti->setObjectName(QString::number(idwizard::PulsantiAgenti[i]));
        // In a dialog, an auto-default button that has the focus would take Enter from the
        // wizard's own default button.
        agenti->setAutoDefault(false);
        // Room for the text plus three average characters, but at least as wide as the button is
        // tall.
        agenti->setFixedWidth(
            std::max(agenti->sizeHint().height(),
                     fontMetrics().horizontalAdvance(agenti->text()) + fontMetrics().averageCharWidth() * 3));
        QComboBox* c = nuovaLista(idwizard::PrimaListaC + i);
        // Row 0 holds the headings, so source 0 is drawn in row 1.
        griglia->addWidget(casella, i + 1, 0);
        griglia->addWidget(d, i + 1, 1);
        griglia->addWidget(agenti, i + 1, 2);
        griglia->addWidget(c, i + 1, 3);
        connect(casella, &QCheckBox::toggled, this, [this, i](bool si) { abilita(i, si); });
        connect(agenti, &QPushButton::clicked, this, [this, i] { scegliAgenti(i); });
        m_caselle.append(casella);
        m_listeD.append(d);
        m_listeC.append(c);
        m_agenti.append(agenti);
        // A box that starts unticked emits no toggled, so the disabled state is set by hand. This
        // must follow the appends, because abilita reads the lists at position i.
        abilita(i, false);
    }
    colonna->addLayout(griglia);

    m_avvisoElenco = new QLabel(this);
    m_avvisoElenco->setObjectName(QString::number(idwizard::AvvisoElenco));
    m_avvisoElenco->setWordWrap(true);
    m_aggiornaElenco = new QPushButton(QStringLiteral("A&ggiorna all'elenco vigente"), this);
    m_aggiornaElenco->setObjectName(QString::number(idwizard::AggiornaElenco));
    m_aggiornaElenco->setAutoDefault(false);
    auto* riquadro = new QHBoxLayout;
    riquadro->addWidget(m_avvisoElenco, 1);
    riquadro->addWidget(m_aggiornaElenco, 0, Qt::AlignTop);
    colonna->addSpacing(fontMetrics().height() / 2);
    colonna->addLayout(riquadro);
    m_avvisoElenco->hide();
    m_aggiornaElenco->hide();
    connect(m_aggiornaElenco, &QPushButton::clicked, this, &PaginaFonti::aggiornaElenco);
    colonna->addStretch(1);

    QList<int> ids;
    QStringList testi;
    // Ids and texts are handed over as two parallel lists; appending to both in one place keeps
    // each text at the position of its id.
    const auto aggiungi = [&](int id, const QString& testo) {
        ids.append(id);
        testi.append(testo);
    };
    for (int i = 0; i < NumeroFontiRischio; ++i)
        aggiungi(idwizard::PrimaCasellaFonte + i,
                 QStringLiteral("Selezionare se la fonte di rischio è applicabile alla mansione in esame"));
    for (int i = 0; i < NumeroFontiRischio; ++i)
        aggiungi(idwizard::PrimaListaD + i,
                 QStringLiteral("Selezionare il valore del Danno per la fonte di rischio selezionata"));
    for (int i = 0; i < NumeroFontiRischio; ++i)
        aggiungi(
            idwizard::PrimaListaC + i,
            QStringLiteral("Selezionare il valore della Contaminazione per la fonte di rischio selezionata"));
    for (int i = 0; i < NumeroFontiRischio; ++i)
        aggiungi(
            idwizard::PulsantiAgenti[i],
            QStringLiteral("Cliccare per attribuire gli Agenti Biologici alla fonte di rischio selezionata"));
    aggiungi(idwizard::AggiornaElenco,
             QStringLiteral("Cliccare per vedere e confermare la sostituzione degli agenti "
                            "dell'elenco 2008 con quelli dell'elenco vigente"));
    impostaTooltip(ids, testi);
}

// Takes the position of the source, from 0 to NumeroFontiRischio - 1, not its fdr code; the range
// is not checked here.
void PaginaFonti::abilita(int fonte, bool si)
{
    m_listeD[fonte]->setEnabled(si);
    m_listeC[fonte]->setEnabled(si);
    m_agenti[fonte]->setEnabled(si);
}

void PaginaFonti::carica()
{
    // A stored position outside the list becomes -1, which shows no selection. With four entries,
    // 3 is kept while 4 gives -1, and salva then writes -1 to the record.
    const auto indice = [](const QComboBox* lista, int valore) {
        return valore >= 0 && valore < lista->count() ? valore : -1;
    };
    for (int i = 0; i < NumeroFontiRischio; ++i) {
        const bool applicabile = record().FDR_Check[i] != 0;
        m_caselle[i]->setChecked(applicabile);
        m_listeD[i]->setCurrentIndex(indice(m_listeD[i], record().FDR_D_Sel[i]));
        m_listeC[i]->setCurrentIndex(indice(m_listeC[i], record().FDR_C_Sel[i]));
        // setChecked emits toggled only when the tick changes, so the row is set explicitly for
        // the case where it does not.
        abilita(i, applicabile);
    }
    mostraAvvisoElenco();
}

// Selections of unticked sources are stored too, so they are still there if the source is ticked
// later. The record holds list positions, not values: a D of 3 is stored as 2, no selection as -1.
void PaginaFonti::salva()
{
    for (int i = 0; i < NumeroFontiRischio; ++i) {
        record().FDR_Check[i] = m_caselle[i]->isChecked() ? 1 : 0;
        record().FDR_D_Sel[i] = m_listeD[i]->currentIndex();
        record().FDR_C_Sel[i] = m_listeC[i]->currentIndex();
    }
}

void PaginaFonti::scegliAgenti(int fonte)
{
    if (!m_dialogoAgenti)
        return;
    // Outside a wizard, wizard() is null and the page's own top-level window serves as parent.
    QWidget* finestra = wizard() ? static_cast<QWidget*>(wizard()) : window();
    const int danno = m_dialogoAgenti(finestra, FdrCodeDi(fonte));
    // The dialog registered its own tooltips.
    registraTooltip();
    // 0 means that no damage was returned and leaves D as it was; a damage of 3 selects position
    // 2. The upper check ignores a damage that the list has no entry for.
    if (danno > 0 && danno <= m_listeD[fonte]->count())
        m_listeD[fonte]->setCurrentIndex(danno - 1);
    // The dialog may have unticked or replaced agents of the 2008 list.
    mostraAvvisoElenco();
}

// Does not refresh the notice: set the functions before the page is loaded, or the notice appears
// only at the next refresh.
void PaginaFonti::impostaAggiornamentoElenco(AggiornamentoElencoFn fn)
{
    m_elenco = std::move(fn);
}

// Asks for the plan at every call, since the agents may have changed since the last one. Without
// prepara the plan is empty and the notice stays hidden.
void PaginaFonti::mostraAvvisoElenco()
{
    const AggiornamentoElenco piano = m_elenco.prepara ? m_elenco.prepara() : AggiornamentoElenco{};
    // Splits the entries of the plan in two: those with a replacement and those without. Five
    // entries of which two have an empty nuovi give sostituibili 3 and rimasti 2.
    int sostituibili = 0;
    for (const SostituzioneAgente& s : piano.sostituzioni)
        sostituibili += s.nuovi.isEmpty() ? 0 : 1;
    const int rimasti = int(piano.sostituzioni.size()) - sostituibili;
    if (piano.sostituzioni.isEmpty()) {
        m_avvisoElenco->hide();
        m_aggiornaElenco->hide();
        return;
    }
    QString testo =
        QStringLiteral("Questa valutazione usa agenti dell'elenco del 2008, non più vigente "
                       "(contrassegnati «(elenco 2008)»): i valori di D restano quelli memorizzati "
                       "finché non si aggiorna.");
    if (sostituibili > 0)
        testo += QStringLiteral(" %1 %2 un corrispondente nell'elenco vigente.")
                     .arg(sostituibili)
                     .arg(sostituibili == 1 ? QStringLiteral("agente ha") : QStringLiteral("agenti hanno"));
    if (rimasti > 0)
        testo += QStringLiteral(" %1 %2 nell'elenco vigente e %3 rivisti con «<=».")
                     .arg(rimasti)
                     .arg(rimasti == 1 ? QStringLiteral("agente non è più presente")
                                       : QStringLiteral("agenti non sono più presenti"))
                     .arg(rimasti == 1 ? QStringLiteral("va") : QStringLiteral("vanno"));
    m_avvisoElenco->setText(testo);
    m_avvisoElenco->show();
    m_aggiornaElenco->setVisible(true);
    // With no replacement to apply the button stays visible but disabled; such agents are dealt
    // with through the "<=" buttons.
    m_aggiornaElenco->setEnabled(sostituibili > 0);
}

void PaginaFonti::aggiornaElenco()
{
    // Both functions are needed: calling an empty std::function throws.
    if (!m_elenco.prepara || !m_elenco.conferma)
        return;
    const AggiornamentoElenco piano = m_elenco.prepara();
    // The D values as the page shows them now, which may differ from the record until the page is
    // left. Position 2 is passed as 3, and no selection as 0.
    std::array<int, NumeroFontiRischio> attuali{};
    for (int i = 0; i < NumeroFontiRischio; ++i)
        attuali[std::size_t(i)] = m_listeD[i]->currentIndex() + 1;
    QWidget* finestra = wizard() ? static_cast<QWidget*>(wizard()) : window();
    const bool applicato = m_elenco.conferma(finestra, piano, attuali);
    registraTooltip();
    if (applicato) {
        // As the agent dialog's OK does, for each source whose agents changed.
        for (const VariazioneDanno& v : piano.danni) {
            // A source whose agents of the 2008 list all lack a replacement keeps its agents, so
            // its D is left alone even if the plan lists it.
            const bool cambiata = std::any_of(
                piano.sostituzioni.begin(), piano.sostituzioni.end(),
                [&v](const SostituzioneAgente& s) { return s.fdr == v.fdr && !s.nuovi.isEmpty(); });
            // Turns the fdr code back into a position, which relies on the codes being consecutive
            // from that of source 0. A code outside the table is skipped.
            const int fonte = v.fdr - FdrCodeDi(0);
            if (cambiata && fonte >= 0 && fonte < NumeroFontiRischio && v.dopo > 0 &&
                v.dopo <= m_listeD[fonte]->count())
                m_listeD[fonte]->setCurrentIndex(v.dopo - 1);
        }
    }
    // Runs after a refusal as well; after an update, the new plan leaves in the notice only what
    // is still to be dealt with.
    mostraAvvisoElenco();
}

} // namespace orvane
