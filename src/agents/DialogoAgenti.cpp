/*
 * A modal dialog for ticking the biological agents tied to one risk source, with one tab per agent
 * type and a single list that is refilled for whichever tab is current. Ticks live in the list
 * until its tab is left, an agent is added or OK is pressed; then they go to the database under
 * the type in m_tipoInLista. That field tells which type the rows belong to, with 0 for none, and
 * must be set before the list is saved or counted. A search text stays in force across tabs and
 * puts match counts in their labels, using names cached per type. OK ends the dialog with the
 * computed maximum damage as its result.
 */
#include "DialogoAgenti.h"

#include "Agenti.h"
#include "AppContext.h"
#include "DialogoNuovo.h"
#include "HelpViewer.h"
#include "IconeTipoAgente.h"
#include "IdAgenti.h"
#include "ListaAgenti.h"
#include "MessageBox.h"
#include "PulsanteSenzaInvio.h"
#include "RigaPulsanti.h"
#include "RiskLabels.h"
#include "Tooltips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Runs parallel to TestiTooltip: the id at a position goes with the text at the same position, so
// both lists must change together.
const QList<int>& IdTooltip()
{
    static const QList<int> ids{idagenti::Aggiungi, idagenti::Ok, idagenti::Annulla, idagenti::Lista,
                                idagenti::Schede};
    return ids;
}

const QStringList& TestiTooltip()
{
    static const QStringList testi{
        QStringLiteral("Cliccare per aggiungere un nuovo Agente biologico"),
        QStringLiteral("Cliccare per confermare le selezioni effettuate"),
        QStringLiteral("Cliccare per chiudere la finestra senza confermare le selezioni effettuate"),
        QStringLiteral("Selezionare o deselezionare dalla lista gli Agenti biologici desiderati"),
        QStringLiteral("Selezionare la linguetta corrispondente al tipo di Agente biologico desiderato"),
    };
    return testi;
}

} // namespace

// The widgets must exist before the label and list are filled. The first addTab has already made
// tab 0 current, so setCurrentIndex(0) emits no signal and riempiLista has to be called by hand.
DialogoAgenti::DialogoAgenti(QWidget* parent, const QString& databasePath, int fdrCode)
    : QDialog(parent), m_db(databasePath), m_fdr(fdrCode)
{
    setObjectName(QString::number(idagenti::DialogoAgenti));
    setWindowTitle(QStringLiteral("Agenti biologici"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    costruisci();

    // The code becomes an index into the source labels: PrimoFdrCode gives 0. A code outside the
    // table leaves the label with its prefix alone.
    const int fonte = fdrCode - PrimoFdrCode;
    const QString etichetta =
        fonte >= 0 && fonte < NumeroFontiRischio
            ? QString::fromUtf8(EtichetteFontiRischio[std::size_t(fonte)].data(),
                                qsizetype(EtichetteFontiRischio[std::size_t(fonte)].size()))
            : QString();
    m_fonte->setText(QStringLiteral("Fonte di rischio: ") + etichetta);

    m_schede->setCurrentIndex(0);
    riempiLista();
    registraTooltip();
}

void DialogoAgenti::costruisci()
{
    auto* suggerimento = new QLabel(
        QStringLiteral("L'elenco non è esaustivo. Per aggiungere un Agente biologico usare il pulsante +"),
        this);
    suggerimento->setWordWrap(true);
    auto* piu = PulsanteSenzaInvio(QStringLiteral("+"), idagenti::Aggiungi, this);
    piu->setFixedSize(fontMetrics().averageCharWidth() * 8, fontMetrics().height() * 2 + 6);

    m_schede = new QTabBar(this);
    m_schede->setObjectName(QString::number(idagenti::Schede));
    m_schede->setExpanding(false);
    m_schede->setDrawBase(true);
    const int lato = std::max(16, fontMetrics().height());
    m_schede->setIconSize(QSize(lato, lato));
    // Tabs are added in type order without gaps, so a type's tab index is its distance from
    // PrimoTipoAgente; aggiungi relies on this. The type is also kept as tab data, where
    // tipoCorrente and contaTrovati read it.
    for (int tipo = PrimoTipoAgente; tipo < PrimoTipoAgente + int(NomiTipiAgente.size()); ++tipo) {
        const std::string_view nome = NomeTipoAgente(tipo);
        const int indice =
            m_schede->addTab(IconaTipoAgente(tipo), QString::fromUtf8(nome.data(), qsizetype(nome.size())));
        m_schede->setTabData(indice, tipo);
    }

    m_ricerca = new QLineEdit(this);
    m_ricerca->setObjectName(QStringLiteral("RicercaAgente"));
    m_ricerca->setPlaceholderText(QStringLiteral("Cerca per nome scientifico o comune"));
    m_ricerca->setClearButtonEnabled(true);
    m_ricerca->setAccessibleName(QStringLiteral("Cerca un agente per nome scientifico o comune"));

    m_lista = new ListaAgenti(this);
    m_lista->setObjectName(QString::number(idagenti::Lista));
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);

    m_fonte = new QLabel(QStringLiteral("Fonte di rischio"), this);
    m_fonte->setObjectName(QString::number(idagenti::FonteRischio));

    // These dialogs confirm nothing on Enter.
    const RigaPulsanti pulsanti = CreaRigaPulsanti(this, {.idOk = idagenti::Ok,
                                                          .idGuida = idagenti::Guida,
                                                          .idAnnulla = idagenti::Annulla,
                                                          .invio = InvioSu::Nessuno});

    auto* testa = new QHBoxLayout;
    testa->addWidget(suggerimento, 1);
    testa->addSpacing(fontMetrics().averageCharWidth() * 8);
    testa->addWidget(piu, 0, Qt::AlignTop);
    testa->addSpacing(fontMetrics().averageCharWidth() * 4);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(testa);
    colonna->addWidget(m_schede);
    colonna->addWidget(m_ricerca);
    colonna->addWidget(m_lista, 1);
    colonna->addWidget(m_fonte);
    colonna->addLayout(pulsanti.riga);

    // The size follows the font but has a floor: an average character 7 pixels wide gives 609,
    // while one of 6 gives 522 and so 600.
    const int x = fontMetrics().averageCharWidth();
    resize(std::max(600, x * 87), std::max(440, fontMetrics().height() * 27));

    // Connected only now because adding the first tab already emits currentChanged, and
    // schedaCambiata would then run with no list to fill.
    connect(m_schede, &QTabBar::currentChanged, this, &DialogoAgenti::schedaCambiata);
    connect(piu, &QPushButton::clicked, this, &DialogoAgenti::aggiungi);
    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoAgenti::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &DialogoAgenti::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, idagenti::ArgomentoAgenti); });
    connect(m_lista, &QWidget::customContextMenuRequested, this, &DialogoAgenti::menuLista);
    connect(m_ricerca, &QLineEdit::textChanged, this, &DialogoAgenti::filtra);
}

void DialogoAgenti::registraTooltip()
{
    RegistraTooltip(this, IdTooltip(), TabellaTooltip(IdTooltip(), TestiTooltip()));
}

// Returns 0 when no tab is current, the value the other methods take as no type.
int DialogoAgenti::tipoCorrente() const
{
    const int indice = m_schede->currentIndex();
    return indice < 0 ? 0 : m_schede->tabData(indice).toInt();
}

// Saves under m_tipoInLista and not tipoCorrente(): during a tab change the bar already points at
// the new tab while the rows are still those of the old one.
void DialogoAgenti::salvaSchedaCorrente()
{
    if (m_tipoInLista == 0)
        return;
    SalvaLinkABPerFDRETipo(segnalatoreFinestra(this), m_db, m_tipoInLista, m_fdr, m_lista->idSpuntati());
}

// Rereads the rows from the database, so ticks not yet saved are lost; callers that need them call
// salvaSchedaCorrente first.
void DialogoAgenti::riempiLista()
{
    m_tipoInLista = tipoCorrente();
    // The tab just left may list other rows now that its ticks are written (a 2008 agent untied).
    m_nomiAltreSchede.clear();
    if (m_tipoInLista == 0) {
        m_lista->clear();
        return;
    }
    const ElencoAgenti elenco =
        ElencaAgentiBiologici(segnalatoreFinestra(m_lista), m_db, m_tipoInLista, m_fdr);
    m_lista->mostra(elenco.righe);
    // The search text outlives a tab change, so it is applied to the new rows, which also renews
    // the counts on the tabs.
    filtra();
}

void DialogoAgenti::schedaCambiata(int)
{
    // The list still holds the rows of the tab just left: their ticks go first.
    salvaSchedaCorrente();
    riempiLista();
}

void DialogoAgenti::aggiungi()
{
    if (tipoCorrente() == 0)
        return;
    // Saved before the new agent is entered, since showing it may refill this list from the
    // database.
    salvaSchedaCorrente();
    const int tipo = DialogoNuovoAgente(this, m_db);
    m_nomiAltreSchede.clear();
    registraTooltip();
    if (tipo == 0)
        return;
    // A type with no tab leaves the current tab and its rows as they are.
    const int indice = tipo - PrimoTipoAgente;
    if (indice < 0 || indice >= m_schede->count())
        return;
    // The new agent must be seen: a search that would hide it is cleared.
    m_ricerca->clear();
    // Selecting the tab that is already current emits no signal, so the list is refilled directly.
    if (indice == m_schede->currentIndex()) {
        riempiLista();
    } else {
        // The current tab's ticks are saved already: the change need not write them again.
        m_tipoInLista = 0;
        // Runs schedaCambiata at once: its save finds type 0 and returns, then riempiLista sets
        // the new type.
        m_schede->setCurrentIndex(indice);
    }
}

// Tabs left earlier were written by schedaCambiata, so only the one on show remains. The damage is
// computed after that write so that it takes these ticks into account, and done() makes it the
// value exec() returns.
void DialogoAgenti::conferma()
{
    salvaSchedaCorrente();
    done(CalcolaDannoMax(segnalatoreFinestra(this), m_db, m_fdr));
}

// The point is in viewport coordinates, as itemAt expects. The menu opens only over the name of an
// agent created by the user.
void DialogoAgenti::menuLista(const QPoint& punto)
{
    QTreeWidgetItem* voce = m_lista->itemAt(punto);
    if (!voce || !m_lista->suNome(voce, punto))
        return;
    // A copy, because the menu runs its own event loop and the row may be gone when it closes;
    // only the id is used afterwards.
    const AgentTag tag = ListaAgenti::tagDi(voce);
    if (!tag.creatoDaUtente)
        return;

    QMenu menu(this);
    QAction* elimina = menu.addAction(QStringLiteral("Elimina"));
    elimina->setObjectName(QString::number(idagenti::Elimina));
    if (menu.exec(m_lista->viewport()->mapToGlobal(punto)) != elimina)
        return;
    // The row is looked up again: the list may have been refilled while the menu was open.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        if (ListaAgenti::tagDi(m_lista->topLevelItem(i)).id == tag.id) {
            // The local action named elimina hides the method, hence this->.
            this->elimina(m_lista->topLevelItem(i));
            return;
        }
    }
}

// Name and id are read before the message box opens; voce is not touched after it, and the row is
// found again by id.
void DialogoAgenti::elimina(QTreeWidgetItem* voce)
{
    const QString nome = voce->text(0).left(idagenti::MaxCaratteriNomeAgente);
    const int id = ListaAgenti::tagDi(voce).id;
    if (MostraMessaggio(this, nome, QStringLiteral("Confermi la cancellazione?"), Pulsanti::SiNoAnnulla,
                        Icona::Nessuna) != Risposta::Si)
        return;
    // The row goes only once the database deletion has succeeded, so a failure leaves the list as
    // it was.
    if (!EliminaAgenteBiologico(segnalatoreFinestra(this), m_db, id))
        return;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        if (ListaAgenti::tagDi(m_lista->topLevelItem(i)).id == id) {
            // takeTopLevelItem hands over ownership, so the row is deleted here. Removing just
            // this row keeps the unsaved ticks of the others, which a refill would drop.
            delete m_lista->takeTopLevelItem(i);
            contaTrovati();
            return;
        }
    }
}

// Rows are hidden first because contaTrovati counts those still visible.
void DialogoAgenti::filtra()
{
    m_lista->filtra(m_ricerca->text());
    contaTrovati();
}

void DialogoAgenti::contaTrovati()
{
    // The search filters one tab at a time: each tab says how many of its agents match, so that a
    // virus looked for on the bacteria tab is not taken for missing.
    const QString testo = m_ricerca->text();
    // A search of blanks alone counts as none, and the labels go back to the bare names.
    const bool cerca = !testo.trimmed().isEmpty();
    for (int indice = 0; indice < m_schede->count(); ++indice) {
        const int tipo = m_schede->tabData(indice).toInt();
        const std::string_view nome = NomeTipoAgente(tipo);
        QString etichetta = QString::fromUtf8(nome.data(), qsizetype(nome.size()));
        if (cerca) {
            int trovati = 0;
            bool noto = true;
            // The tab on show is counted from its visible rows, the others from cached names:
            // three matches add " (3)" to the label.
            if (tipo == m_tipoInLista) {
                for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
                    trovati += !m_lista->topLevelItem(i)->isHidden();
            } else {
                // Read once per tab shown, not per key typed: a failing file reports itself once,
                // and a tab it could not be read for shows no count rather than a false 0.
                auto nomi = m_nomiAltreSchede.find(tipo);
                if (nomi == m_nomiAltreSchede.end()) {
                    const ElencoAgenti elenco =
                        ElencaAgentiBiologici(segnalatoreFinestra(this), m_db, tipo, m_fdr);
                    std::optional<QStringList> letti;
                    // On a failed read the empty optional is cached too, so further typing does
                    // not try again until riempiLista or aggiungi clears the cache.
                    if (elenco.esito == 0) {
                        letti.emplace();
                        for (const AgentRow& riga : elenco.righe)
                            letti->append(riga.etichetta);
                    }
                    nomi = m_nomiAltreSchede.insert(tipo, letti);
                }
                noto = nomi->has_value();
                if (noto) {
                    // The first star reaches the cached optional, the second its list of names.
                    for (const QString& riga : **nomi)
                        trovati += ListaAgenti::corrisponde(riga, testo);
                }
            }
            if (noto)
                etichetta += QStringLiteral(" (%1)").arg(trovati);
        }
        if (m_schede->tabText(indice) != etichetta)
            m_schede->setTabText(indice, etichetta);
    }
}

void DialogoAgenti::keyPressEvent(QKeyEvent* evento)
{
    // Enter confirms nothing here, wherever the focus is; F1 opens the help, as "?" does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    if (evento->key() == Qt::Key_F1) {
        evento->accept();
        ApriGuida(this, idagenti::ArgomentoAgenti);
        return;
    }
    // Other keys keep their usual handling, such as Esc, which rejects the dialog.
    QDialog::keyPressEvent(evento);
}

// Blocks until the dialog closes. The result is the maximum damage after OK, or 0
// (QDialog::Rejected) after Cancel.
int DialogoAgentiBiologici(QWidget* finestra, const QString& databasePath, int fdrCode)
{
    DialogoAgenti dialogo(finestra, databasePath, fdrCode);
    return dialogo.exec();
}

int DialogoAgentiBiologici(QWidget* finestra, int fdrCode)
{
    return DialogoAgentiBiologici(finestra, appContext().databasePath, fdrCode);
}

} // namespace orvane
