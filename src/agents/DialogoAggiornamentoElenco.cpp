/*
 * Builds the confirmation dialog for moving an assessment to the list in force, and changes no
 * data itself. The constructor does all the work: it turns the substitutions into rows of the
 * first list, asks FontiCambiate which sources really change, and uses that answer both to filter
 * the rows of the D list and to enable "Aggiorna". Everything shown is copied into widgets as
 * text, so nothing is read again once the dialog is open. ConfermaAggiornamentoElenco runs it
 * modally and reduces the outcome to a bool, leaving the caller to apply the update.
 */
#include "DialogoAggiornamentoElenco.h"

#include "HelpViewer.h"
#include "IdAgenti.h"
#include "RigaPulsanti.h"
#include "RiskLabels.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// The label table is indexed from zero, so the code of the first source is subtracted: with codes
// starting at 101, 103 reads entry 2. A code outside the table gives "Fonte" and its number
// instead of reading past the end.
QString EtichettaFonte(int fdr)
{
    const int indice = fdr - FdrCodeDi(0);
    if (indice < 0 || indice >= NumeroFontiRischio)
        return QStringLiteral("Fonte %1").arg(fdr);
    const std::string_view testo = EtichetteFontiRischio[std::size_t(indice)];
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(testo.data(), qsizetype(testo.size()));
}

QString Gruppo(const AgenteElenco& agente)
{
    return QString::number(agente.danno);
}

// Both lists get their common look here; the constructor then sets the column widths, once the
// font metrics are at hand. The parent owns the list.
QTreeWidget* NuovoElenco(QWidget* parent, const QString& nome, const QStringList& colonne)
{
    auto* elenco = new QTreeWidget(parent);
    elenco->setObjectName(nome);
    elenco->setHeaderLabels(colonne);
    elenco->setRootIsDecorated(false);
    elenco->setUniformRowHeights(true);
    elenco->setTextElideMode(Qt::ElideRight);
    elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco->header()->setSectionsClickable(false);
    elenco->header()->setStretchLastSection(true);
    return elenco;
}

} // namespace

// A source counts as changed only if at least one of its agents has a successor. With
// substitutions for 103, 101 and 103 again, plus one for 105 without successors, the result is
// 101, 103.
QList<int> DialogoAggiornamentoElenco::FontiCambiate(const AggiornamentoElenco& aggiornamento)
{
    QList<int> fonti;
    for (const SostituzioneAgente& s : aggiornamento.sostituzioni) {
        if (!s.nuovi.isEmpty() && !fonti.contains(s.fdr))
            fonti.append(s.fdr);
    }
    std::sort(fonti.begin(), fonti.end());
    return fonti;
}

DialogoAggiornamentoElenco::DialogoAggiornamentoElenco(QWidget* parent,
                                                       const AggiornamentoElenco& aggiornamento,
                                                       const DanniAttuali& danniAttuali)
    : QDialog(parent)
{
    setObjectName(QString::number(idagenti::DialogoAggiornamento));
    setWindowTitle(QStringLiteral("Aggiorna all'elenco vigente"));

    auto* spiegazione = new QLabel(
        QStringLiteral(
            "Gli agenti seguenti appartengono all'elenco del 2008 dell'Allegato XLVI del D.Lgs. "
            "81/2008. Con «Aggiorna» ciascuno è sostituito dagli agenti che ne prendono il posto "
            "nell'elenco vigente (D.I. 27 dicembre 2021); un agente che l'elenco vigente non comprende "
            "più resta associato e va rivisto. Le modifiche valgono per la valutazione in "
            "compilazione e diventano definitive quando la si salva."),
        this);
    spiegazione->setWordWrap(true);

    auto* titoloAgenti = new QLabel(QStringLiteral("&Agenti che cambiano"), this);
    QTreeWidget* agenti =
        NuovoElenco(this, QString::number(idagenti::ElencoSostituzioni),
                    {QStringLiteral("Fonte di rischio"), QStringLiteral("Elenco 2008"),
                     QStringLiteral("Gruppo"), QStringLiteral("Elenco vigente"), QStringLiteral("Gruppo")});
    // The "&" in the label needs a buddy: its Alt shortcut moves the focus to this list.
    titoloAgenti->setBuddy(agenti);
    // One row per successor, the source and the old agent on the first of them; each cell tells
    // its whole text on hover, as long names do not fit.
    const auto riga = [agenti](const QStringList& celle) {
        auto* voce = new QTreeWidgetItem(celle);
        for (int k = 0; k < celle.size(); ++k)
            voce->setToolTip(k, celle[k]);
        // The list takes ownership of the row.
        agenti->addTopLevelItem(voce);
    };
    for (const SostituzioneAgente& s : aggiornamento.sostituzioni) {
        // Without successors the loop below would add no row and the agent would go unmentioned,
        // so it gets one row saying that it stays.
        if (s.nuovi.isEmpty()) {
            riga({EtichettaFonte(s.fdr), s.vecchio.nome, Gruppo(s.vecchio),
                  QStringLiteral("Non più presente nell'elenco vigente: resta associato, da rivedere"),
                  QString()});
            continue;
        }
        for (qsizetype k = 0; k < s.nuovi.size(); ++k) {
            const bool primo = k == 0;
            riga({primo ? EtichettaFonte(s.fdr) : QString(), primo ? s.vecchio.nome : QString(),
                  primo ? Gruppo(s.vecchio) : QString(), s.nuovi[k].nome, Gruppo(s.nuovi[k])});
        }
    }

    auto* titoloDanni = new QLabel(QStringLiteral("&Danno D delle fonti i cui agenti cambiano"), this);
    QTreeWidget* danni = NuovoElenco(this, QString::number(idagenti::ElencoDanni),
                                     {QStringLiteral("Fonte di rischio"), QStringLiteral("D attuale"),
                                      QStringLiteral("D dopo l'aggiornamento")});
    titoloDanni->setBuddy(danni);
    const QList<int> cambiate = FontiCambiate(aggiornamento);
    for (const VariazioneDanno& v : aggiornamento.danni) {
        // A source whose agents all stay keeps its D, so any variation computed for it is left
        // out.
        if (!cambiate.contains(v.fdr))
            continue;
        const int indice = v.fdr - FdrCodeDi(0);
        // The range is checked before indexing the array; a source outside it counts as having no
        // D chosen.
        const int attuale =
            indice >= 0 && indice < NumeroFontiRischio ? danniAttuali[std::size_t(indice)] : 0;
        const QString prima = attuale > 0 ? QString::number(attuale) : QStringLiteral("non scelto");
        // From 3 to 3 the cells read "3" and "3 (invariato)"; from none chosen to 2 they read "non
        // scelto" and "2".
        const QString dopo =
            v.dopo == attuale ? QStringLiteral("%1 (invariato)").arg(v.dopo) : QString::number(v.dopo);
        auto* voce = new QTreeWidgetItem(QStringList{EtichettaFonte(v.fdr), prima, dopo});
        voce->setToolTip(0, voce->text(0));
        danni->addTopLevelItem(voce);
    }

    const RigaPulsanti pulsanti = CreaRigaPulsanti(this, {.idOk = idagenti::Ok,
                                                          .idGuida = idagenti::Guida,
                                                          .idAnnulla = idagenti::Annulla,
                                                          .testoOk = QStringLiteral("Aggiorna"),
                                                          .invio = InvioSu::Nessuno});
    // When no agent has a successor there is nothing to confirm: the dialog only informs and can
    // just be closed.
    pulsanti.ok->setEnabled(!cambiate.isEmpty());

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(spiegazione);
    colonna->addWidget(titoloAgenti);
    colonna->addWidget(agenti, 3);
    colonna->addWidget(titoloDanni);
    colonna->addWidget(danni, 1);
    colonna->addLayout(pulsanti.riga);

    connect(pulsanti.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, idagenti::ArgomentoElenchi); });

    // Sizes follow the font, with a floor in pixels: an average character of 7 pixels gives a
    // width of 980, one of 6 would give 840 and so gets 900.
    const int x = fontMetrics().averageCharWidth();
    resize(std::max(900, x * 140), std::max(520, fontMetrics().height() * 32));
    for (QTreeWidget* elenco : {agenti, danni})
        elenco->setColumnWidth(0, x * 38);
    agenti->setColumnWidth(1, x * 30);
    agenti->setColumnWidth(2, x * 8);
    agenti->setColumnWidth(4, x * 8);
    // The names in force take the room the others leave; the groups stay in sight.
    agenti->header()->setStretchLastSection(false);
    agenti->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    danni->setColumnWidth(1, x * 16);
}

// Enter is accepted here without reaching QDialog, which would otherwise click a default button.
// Other keys go on to QDialog, which is what makes Escape reject.
void DialogoAggiornamentoElenco::keyPressEvent(QKeyEvent* evento)
{
    // Nothing is confirmed by Enter; F1 opens the help, as "?" does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    if (evento->key() == Qt::Key_F1) {
        evento->accept();
        ApriGuida(this, idagenti::ArgomentoElenchi);
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Closing the dialog in any way other than "Aggiorna" gives false.
bool ConfermaAggiornamentoElenco(QWidget* finestra, const AggiornamentoElenco& aggiornamento,
                                 const DanniAttuali& danniAttuali)
{
    DialogoAggiornamentoElenco dialogo(finestra, aggiornamento, danniAttuali);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace orvane
