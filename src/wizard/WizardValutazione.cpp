#include "WizardValutazione.h"

#include "DialogoAgenti.h"
#include "DialogoAggiornamentoElenco.h"
#include "ElencoVigente.h"
#include "HelpViewer.h"
#include "IdWizard.h"
#include "MessageBox.h"
#include "PaginaChecklist.h"
#include "PaginaDanno.h"
#include "PaginaFonti.h"
#include "PaginaRischio.h"
#include "PaginaSceltaSingola.h"
#include "PaginaValutazione.h"
#include "RigaPulsanti.h"

#include <QAbstractButton>
#include <QScreen>

#include <algorithm>

namespace orvane {

WizardValutazione::WizardValutazione(QWidget* parent, AssessmentData& record,
                                     const Impostazioni& impostazioni)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("WizardValutazione"));
    setWizardStyle(QWizard::ClassicStyle);
    setOptions(QWizard::HaveHelpButton);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setButtonText(QWizard::BackButton, QStringLiteral("< &Indietro"));
    setButtonText(QWizard::NextButton, QStringLiteral("&Avanti >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Annulla"));
    setButtonText(QWizard::HelpButton, QStringLiteral("?"));

    const QString db = impostazioni.databasePath;
    PaginaFonti::DialogoAgentiFn agenti = [db](QWidget* finestra, int fdr) {
        return DialogoAgentiBiologici(finestra, db, fdr);
    };

    auto* fonti = new PaginaFonti(record, agenti, this);
    fonti->impostaAggiornamentoElenco(
        {[this, db] { return PreparaAggiornamentoElenco(segnalatoreFinestra(this), db); },
         [db](QWidget* finestra, const AggiornamentoElenco& piano, const DanniAttuali& attuali) {
             return ConfermaAggiornamentoElenco(finestra, piano, attuali) &&
                    ApplicaAggiornamentoElenco(segnalatoreFinestra(finestra), db, piano) == 0;
         }});

    // Page ids are the pages' dialog numbers; each page names the page Next leads to.
    const QList<PaginaWizard*> pagine{
        new PaginaValutazione(record, this, impostazioni.datiValutazione),
        new PaginaDanno(record, impostazioni.cartellaProgramma, this),
        fonti,
        new PaginaF1(record, this),
        new PaginaF2(record, this),
        new PaginaF3(record, this),
        new PaginaF4(record, this),
        new PaginaF5(record, this),
        new PaginaF6(record, this),
        new PaginaRischio(record, impostazioni.databasePath, impostazioni.idValutazione,
                          impostazioni.idRaccolta, this, impostazioni.datiValutazione),
    };
    for (PaginaWizard* p : pagine)
        setPage(p->id(), p);
    setStartId(idwizard::PaginaValutazione);

    connect(this, &QWizard::currentIdChanged, this, &WizardValutazione::paginaCambiata);
    connect(this, &QWizard::helpRequested, this, &WizardValutazione::guida);
    // QWizard gives its help button no key: F1 opens the page's help from any field, as "?" does.
    CollegaTastoGuida(this, button(QWizard::HelpButton));

    // Large enough for every page at its preferred size (the result page lists nine sources
    // whole beside a readable matrix), but never larger than the screen.
    const int x = fontMetrics().averageCharWidth();
    QSize dimensione(std::max({660, x * 95, sizeHint().width()}),
                     std::max({600, fontMetrics().height() * 37, sizeHint().height()}));
    if (const QScreen* schermo = screen())
        dimensione = dimensione.boundedTo(schermo->availableSize());
    resize(dimensione.expandedTo(minimumSizeHint()));
}

PaginaWizard* WizardValutazione::pagina(int id) const
{
    return qobject_cast<PaginaWizard*>(page(id));
}

PaginaWizard* WizardValutazione::paginaCorrente() const
{
    return qobject_cast<PaginaWizard*>(currentPage());
}

void WizardValutazione::paginaCambiata(int id)
{
    // The page just left stores what it shows before the next one loads from the record: the
    // result page computes from what the factor pages stored.
    if (PaginaWizard* lasciata = pagina(m_paginaAttiva); lasciata && m_paginaAttiva != id)
        lasciata->lascia();
    m_paginaAttiva = id;
    if (PaginaWizard* entrata = pagina(id)) {
        setWindowTitle(entrata->titolo());
        entrata->entra();
    }
}

void WizardValutazione::reject()
{
    // Cancel, Escape and the close box: the current page keeps its answers in the record.
    if (PaginaWizard* corrente = pagina(m_paginaAttiva))
        corrente->lascia();
    m_paginaAttiva = -1;
    QWizard::reject();
}

void WizardValutazione::guida()
{
    if (PaginaWizard* corrente = paginaCorrente())
        ApriGuida(this, corrente->argomentoGuida());
}

} // namespace orvane
