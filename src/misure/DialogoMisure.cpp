/*
 * Shows the improvement measures of one assessment as a two-level tree, risk sources above and
 * their measures below, and lets the user add, edit and delete them. The work centres on leggi(),
 * which reads the measures, groups them against the record and rebuilds the rows, the warning and
 * the button states. Rows carry a source and a measure id as item data, and misuraSelezionata()
 * uses that id to get back to the entry in m_misure. After a change is stored, leggi() runs and
 * then seleziona() restores a selection. Because leggi() replaces m_misure, pointers into it end
 * there, and callers work on copies.
 */
#include "DialogoMisure.h"

#include "DialogoMisura.h"
#include "EtichetteMisure.h"
#include "HelpViewer.h"
#include "IdMisure.h"
#include "MessageBox.h"
#include "Misure.h"
#include "ProgrammaMisure.h"
#include "RigaPulsanti.h"
#include "Testi.h"
#include "Tooltips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Item data kept in column 0 of both kinds of row. A source row holds its fdr and the measure id
// 0, a measure row the fdr of its group and its own id, so a zero id marks a source row.
constexpr int RuoloFdr = Qt::UserRole;
constexpr int RuoloIdMisura = Qt::UserRole + 1;

// Paired by position with TestiTooltip(): the third id, Nuova, gets the third text. An entry
// added, removed or moved here needs the same change there.
const QList<int>& IdTooltip()
{
    static const QList<int> ids{idmisure::Elenco,  idmisure::Avviso, idmisure::Nuova, idmisure::Modifica,
                                idmisure::Elimina, idmisure::Guida,  idmisure::Chiudi};
    return ids;
}

const QStringList& TestiTooltip()
{
    static const QStringList testi{
        QStringLiteral("Visualizza le misure di miglioramento della valutazione, raggruppate per fonte di "
                       "rischio dalla più alta alla più bassa"),
        QStringLiteral(
            "Fonti di rischio di classe Alto o Inaccettabile per le quali non è ancora programmata "
            "alcuna misura"),
        QStringLiteral("Cliccare per programmare una nuova misura di miglioramento"),
        QStringLiteral("Cliccare per modificare la misura selezionata"),
        QStringLiteral("Cliccare per eliminare la misura selezionata"),
        QStringLiteral("Cliccare per visualizzare la guida delle misure di miglioramento"),
        QStringLiteral("Cliccare per chiudere la finestra"),
    };
    return testi;
}

// Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press one of
// them. With both flags off, Enter pressed in the list starts none of them, Elimina included.
QPushButton* Pulsante(const QString& testo, int id, QWidget* parent)
{
    auto* p = new QPushButton(testo, parent);
    p->setObjectName(QString::number(id));
    p->setAutoDefault(false);
    p->setDefault(false);
    return p;
}

// The first line of a description, for the list; the whole text is the row's tooltip.
QString PrimaRiga(const QString& testo)
{
    // Without a newline fine is -1 and the text comes back unchanged; "Guanti\nMaschera" gives
    // fine = 6 and "Guanti …".
    const qsizetype fine = testo.indexOf(QLatin1Char('\n'));
    return fine < 0 ? testo : testo.left(fine) + QStringLiteral(" …");
}

// A tooltip of the whole description, as rich text so that a long one wraps instead of running
// off the screen in one line.
QString SuggerimentoMisura(const QString& descrizione)
{
    // Escaping makes a < or & typed in a description show as such instead of acting as markup, and
    // pre-wrap keeps its line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + descrizione.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// Columns 1 to 4 are as wide as their widest possible text, set once: they do not move as
// measures come and go. The responsible person's column shows the first 16 characters or so;
// the description takes what is left, and every column's tooltip has the whole description.
void DimensionaColonne(QTreeWidget* elenco)
{
    const QFontMetrics misura(elenco->font());
    const auto larghezza = [&](const QStringList& testi) {
        int massima = 0;
        for (const QString& t : testi)
            massima = std::max(massima, misura.horizontalAdvance(t));
        // The padding makes room for the cell margins, which horizontalAdvance() does not count. A
        // widest text of 80 pixels with a focus margin of 2 gives 80 + 8 + 16 = 104.
        return massima + 4 * elenco->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16;
    };
    // Each list starts with the column's own heading, so that a heading wider than its values
    // still fits. The header labels must therefore be set before this function runs.
    QStringList tipi{elenco->headerItem()->text(1)};
    for (const std::string_view nome : NomiTipiMisura)
        tipi.append(Utf8(nome));
    QStringList stati{elenco->headerItem()->text(2)};
    for (const std::string_view nome : NomiStatiMisura)
        stati.append(Utf8(nome));
    const QStringList responsabile{elenco->headerItem()->text(3),
                                   QString(16, QLatin1Char('x'))}; // about 16 characters of a name
    const QStringList scadenza{elenco->headerItem()->text(4), QStringLiteral("00/00/0000")};
    QHeaderView* intestazione = elenco->header();
    intestazione->setSectionResizeMode(0, QHeaderView::Stretch);
    int colonna = 1;
    // The order of the lists is the order of the columns, starting at 1.
    for (const QStringList& testi : {tipi, stati, responsabile, scadenza}) {
        intestazione->setSectionResizeMode(colonna, QHeaderView::Interactive);
        intestazione->resizeSection(colonna, larghezza(testi));
        ++colonna;
    }
}

QString TestoIntestazione(const AssessmentData& record)
{
    QString testo = QStringLiteral("Mansione: ") + DaRecord(record.Mansione);
    if (!record.Ambulatorio.empty())
        testo += QStringLiteral("   —   Ambulatorio: ") + DaRecord(record.Ambulatorio);
    return testo;
}

} // namespace

DialogoMisure::DialogoMisure(QWidget* parent, const QString& databasePath, int idQuestionario,
                             const AssessmentData& record)
    : QDialog(parent), m_db(databasePath), m_idValutazione(idQuestionario), m_record(record)
{
    setObjectName(QString::number(idmisure::DialogoMisure));
    setWindowTitle(QStringLiteral("Misure di miglioramento"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* intestazione = new QLabel(TestoIntestazione(record), this);
    intestazione->setObjectName(QString::number(idmisure::Intestazione));
    intestazione->setWordWrap(true);
    // Record text is shown literally: with the label's automatic format, a job role containing
    // tags could be rendered as rich text.
    intestazione->setTextFormat(Qt::PlainText);

    m_avviso = new QLabel(this);
    m_avviso->setObjectName(QString::number(idmisure::Avviso));
    m_avviso->setWordWrap(true);
    m_avviso->setTextFormat(Qt::PlainText);
    m_avviso->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));

    m_elenco = new QTreeWidget(this);
    m_elenco->setObjectName(QString::number(idmisure::Elenco));
    m_elenco->setColumnCount(5);
    m_elenco->setHeaderLabels({QStringLiteral("Fonte di rischio / Misura"), QStringLiteral("Tipo"),
                               QStringLiteral("Stato"), QStringLiteral("Responsabile"),
                               QStringLiteral("Scadenza")});
    m_elenco->setRootIsDecorated(true);
    m_elenco->setSelectionMode(QAbstractItemView::SingleSelection);
    // The user cannot fold the groups, and a double click is left free for editing a measure.
    m_elenco->setItemsExpandable(false);
    m_elenco->setExpandsOnDoubleClick(false);
    m_elenco->setUniformRowHeights(true);
    // A stretched last section would override the width that DimensionaColonne() gives to
    // Scadenza; column 0 takes the spare room instead.
    m_elenco->header()->setStretchLastSection(false);
    DimensionaColonne(m_elenco);

    m_nuova = Pulsante(QStringLiteral("&Nuova"), idmisure::Nuova, this);
    m_modifica = Pulsante(QStringLiteral("&Modifica"), idmisure::Modifica, this);
    m_elimina = Pulsante(QStringLiteral("&Elimina"), idmisure::Elimina, this);
    auto* guida = Pulsante(QStringLiteral("&?"), idmisure::Guida, this);
    auto* chiudi = Pulsante(QStringLiteral("&Chiudi"), idmisure::Chiudi, this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_nuova);
    pulsanti->addWidget(m_modifica);
    pulsanti->addWidget(m_elimina);
    pulsanti->addStretch(1);
    pulsanti->addWidget(guida);
    pulsanti->addWidget(chiudi);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(intestazione);
    colonna->addWidget(m_avviso);
    colonna->addWidget(m_elenco, 1);
    colonna->addLayout(pulsanti);
    const int x = fontMetrics().averageCharWidth();
    // The size follows the font, with a floor: an average character 7 pixels wide gives 910, one
    // of 6 gives 780 and so the minimum of 820.
    resize(std::max(820, x * 130), std::max(480, fontMetrics().height() * 28));

    connect(m_nuova, &QPushButton::clicked, this, &DialogoMisure::nuova);
    connect(m_modifica, &QPushButton::clicked, this, &DialogoMisure::modifica);
    connect(m_elimina, &QPushButton::clicked, this, &DialogoMisure::elimina);
    connect(chiudi, &QPushButton::clicked, this, &DialogoMisure::reject);
    connect(guida, &QPushButton::clicked, this, [this] { ApriGuida(this, idmisure::ArgomentoMisure); });
    CollegaTastoGuida(this, guida);
    // Canc in the list is "Elimina", with its question.
    connect(new QShortcut(QKeySequence(Qt::Key_Delete), m_elenco, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, &DialogoMisure::elimina);
    connect(m_elenco, &QTreeWidget::itemSelectionChanged, this, &DialogoMisure::aggiornaPulsanti);
    connect(m_elenco, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* voce) {
        // A double click on a source row does nothing. modifica() takes its measure from the
        // selection, which the click has already moved to this row.
        if (voce && voce->data(0, RuoloIdMisura).toInt() != 0)
            modifica();
    });

    // Comes after the widgets are built, because leggi() writes to the list, the warning label and
    // the three buttons.
    leggi();
    registraTooltip();
}

void DialogoMisure::registraTooltip()
{
    RegistraTooltip(this, IdTooltip(), TabellaTooltip(IdTooltip(), TestiTooltip()));
}

// Rebuilds what is shown from a fresh read. m_letto and m_misure are replaced before the rows are
// cleared, so a selection change signalled by clear() already finds the new state. The old
// selection is lost; callers that want one call seleziona() afterwards.
void DialogoMisure::leggi()
{
    const ElencoMisure letto = ElencaMisure(segnalatoreFinestra(this), m_db, m_idValutazione);
    m_letto = letto.esito == 0;
    m_misure = letto.misure;
    m_elenco->clear();

    if (!m_letto) {
        // An empty list here would read as "nothing planned": say that it could not be read.
        m_avviso->setText(QStringLiteral("Impossibile leggere le misure di miglioramento dal database: "
                                         "l'elenco non è disponibile."));
        m_avviso->setVisible(true);
        // With m_letto false this disables Nuova, Modifica and Elimina, so no change is offered on
        // top of a list that could not be read.
        aggiornaPulsanti();
        return;
    }

    QFont grassetto = m_elenco->font();
    grassetto.setBold(true);
    for (const GruppoMisure& g : RaggruppaMisure(m_record, m_misure)) {
        auto* gruppo = new QTreeWidgetItem(m_elenco);
        QString etichetta = EtichettaFonteConRischio(g);
        if (g.misure.empty())
            etichetta += QStringLiteral(" — nessuna misura programmata");
        gruppo->setText(0, etichetta);
        gruppo->setFont(0, grassetto);
        gruppo->setData(0, RuoloFdr, g.fdr);
        gruppo->setData(0, RuoloIdMisura, 0);
        // Qt applies the spanning only to an item that is already in a tree, as this one is. The
        // long source label then runs across the five columns instead of being cut at the first.
        gruppo->setFirstColumnSpanned(true);
        for (const Misura& m : g.misure) {
            auto* voce = new QTreeWidgetItem(gruppo);
            const QString descrizione = DaRecord(m.Descrizione);
            voce->setText(0, PrimaRiga(descrizione));
            for (int c = 0; c < 5; ++c)
                voce->setToolTip(c, SuggerimentoMisura(descrizione));
            voce->setText(1, Utf8(NomeTipoMisura(m.Tipo)));
            voce->setText(2, Utf8(NomeStatoMisura(m.Stato)));
            voce->setText(3, DaRecord(m.Responsabile));
            voce->setText(4, DaRecord(DataItaliana(m.Scadenza)));
            // The group's fdr is repeated on the measure, so that nuova() can read it from
            // whichever row is selected.
            voce->setData(0, RuoloFdr, g.fdr);
            voce->setData(0, RuoloIdMisura, m.id);
        }
    }
    // Has to follow the filling, since it opens only rows that exist and the user has no way to
    // open one.
    m_elenco->expandAll();

    // The label serves both outcomes: a successful read overwrites an earlier failure text, and
    // with nothing to warn about the label is hidden.
    const QString avviso = DaRecord(AvvisoFontiSenzaMisure(m_record, m_misure));
    m_avviso->setText(avviso);
    m_avviso->setVisible(!avviso.isEmpty());
    aggiornaPulsanti();
}

// Returns a pointer into m_misure, valid only until leggi() replaces that vector. It is null when
// nothing is selected, when the row is a source (id 0) or when no measure has the id.
const Misura* DialogoMisure::misuraSelezionata() const
{
    const QList<QTreeWidgetItem*> scelte = m_elenco->selectedItems();
    if (scelte.isEmpty())
        return nullptr;
    const int id = scelte.constFirst()->data(0, RuoloIdMisura).toInt();
    for (const Misura& m : m_misure) {
        if (id != 0 && m.id == id)
            return &m;
    }
    return nullptr;
}

// Nuova needs only a successful read, as a measure can be added with nothing selected; the other
// two also need a measure row.
void DialogoMisure::aggiornaPulsanti()
{
    const bool misura = m_letto && misuraSelezionata();
    m_nuova->setEnabled(m_letto);
    m_modifica->setEnabled(misura);
    m_elimina->setEnabled(misura);
}

// Looks for the group of fdr, then for the measure inside it. With idMisura 0, or an id not found
// there, the group row itself is chosen; without a matching group the selection stays as it is.
// Making the row current also selects it, which updates the buttons through itemSelectionChanged.
void DialogoMisure::seleziona(int fdr, int idMisura)
{
    for (int i = 0; i < m_elenco->topLevelItemCount(); ++i) {
        QTreeWidgetItem* gruppo = m_elenco->topLevelItem(i);
        if (gruppo->data(0, RuoloFdr).toInt() != fdr)
            continue;
        QTreeWidgetItem* scelta = gruppo;
        for (int j = 0; j < gruppo->childCount(); ++j) {
            if (gruppo->child(j)->data(0, RuoloIdMisura).toInt() == idMisura)
                scelta = gruppo->child(j);
        }
        m_elenco->setCurrentItem(scelta);
        return;
    }
}

void DialogoMisure::nuova()
{
    // Needed besides the disabled button, since the method is public and can be called directly.
    if (!m_letto)
        return;
    Misura m;
    m.idQuestionario = m_idValutazione;
    // A new measure starts at the source chosen in the list, the role otherwise.
    const QList<QTreeWidgetItem*> scelte = m_elenco->selectedItems();
    m.fdr = scelte.isEmpty() ? FdrMansione : scelte.constFirst()->data(0, RuoloFdr).toInt();
    apriModulo(m);
}

void DialogoMisure::modifica()
{
    const Misura* scelta = misuraSelezionata();
    if (!scelta)
        return;
    apriModulo(*scelta);
}

void DialogoMisure::apriModulo(const Misura& misura)
{
    // A copy: the list the measure came from is read again below.
    const Misura m = misura;
    DialogoMisura modulo(this, m_db, m_record, m);
    const bool registrata = modulo.exec() == QDialog::Accepted;
    registraTooltip();
    if (!registrata)
        return;
    leggi();
    // The source is read from the form and not from m, because the user may have moved the measure
    // to another one.
    seleziona(modulo.misura().fdr, modulo.idRegistrato());
}

void DialogoMisure::elimina()
{
    const Misura* scelta = misuraSelezionata();
    if (!scelta)
        return;
    // A copy, because the id and the source are still needed after the question, and the source
    // even after leggi() has replaced m_misure.
    const Misura m = *scelta;
    QString descrizione = PrimaRiga(DaRecord(m.Descrizione));
    // Keeps the question short: a one-line description of 130 characters is cut to 120 plus the
    // ellipsis, one of 120 stays whole.
    if (descrizione.size() > 120)
        descrizione = descrizione.left(120) + QStringLiteral(" …");
    // No is the preselected button and also what Escape answers, so deleting takes a deliberate
    // Si.
    if (MostraMessaggio(
            this,
            QStringLiteral("Eliminare la misura di miglioramento «%1»?\nL'operazione non può essere "
                           "annullata.")
                .arg(descrizione),
            QStringLiteral("Conferma eliminazione"), Pulsanti::SiNo, Icona::Domanda,
            {.predefinita = Risposta::No, .dettagli = {}}) != Risposta::Si)
        return;
    EliminaMisura(segnalatoreFinestra(this), m_db, m.id);
    // Runs whatever the outcome of the deletion, so that the rows show what the database holds.
    // The id 0 below then selects the group the measure was under.
    leggi();
    seleziona(m.fdr, 0);
}

void DialogoMisureMiglioramento(QWidget* finestra, const QString& databasePath, int idQuestionario,
                                const AssessmentData& record)
{
    DialogoMisure dialogo(finestra, databasePath, idQuestionario, record);
    dialogo.exec();
}

} // namespace orvane
