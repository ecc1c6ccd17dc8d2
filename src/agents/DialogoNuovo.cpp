/*
 * Asks for the name, type, class and notes of a new biological agent and stores it. conferma turns
 * the positions in the two combo boxes into numbers, has nota build the note text from the ticked
 * boxes, and hands all of it to the store. The dialog closes only when the store reports success,
 * and its result is then the type of the new agent, from 1 to 4. A result of 0 means that nothing
 * was created.
 */
#include "DialogoNuovo.h"

#include "Agenti.h"
#include "HelpViewer.h"
#include "IdAgenti.h"
#include "MessageBox.h"
#include "PulsanteACapo.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

// One note the user can tick: the id that names its check box, the piece added to the stored note,
// and the text shown. The pieces carry their own leading comma, so they can be appended without a
// separator.
struct CodiceNota
{
    int id;
    const char* codice;
    const char* testo;
};

// In the order the codes are written into the note.
constexpr CodiceNota CodiciNota[5] = {
    {idagenti::NotaA, ",A", "A - possibili effetti allergici"},
    {idagenti::NotaD, ",D",
     "D - l'elenco dei lavoratori che hanno operato con questo agente dove essere conservato per almeno 10 "
     "anni dalla cessazione dell'ultima attivita' comportante rischio di esposizione"},
    {idagenti::NotaT, ",T", "T - produzione di tossine"},
    {idagenti::NotaV, ",V", "V - vaccino efficace disponibile"},
    {idagenti::NotaAsterischi, ",(**)",
     "(**) - puo' comportare un rischio di infezione limitato perche' normalmente non è veicolato dall'aria"},
};

const QList<int>& IdTooltip()
{
    static const QList<int> ids{
        idagenti::Nome,  idagenti::Tipo,  idagenti::Classificazione, idagenti::NotaA, idagenti::NotaD,
        idagenti::NotaT, idagenti::NotaV, idagenti::NotaAsterischi,  idagenti::Ok,    idagenti::Annulla};
    return ids;
}

// Ten texts for the ten ids of IdTooltip, matched by position. The five note boxes share one text,
// so it is repeated once for each of their ids.
const QStringList& TestiTooltip()
{
    const QString nota = QStringLiteral("Selezionare per assegnare la nota all'Agente biologico");
    static const QStringList testi{
        QStringLiteral("Digitare il nome da assegnare al nuovo Agente biologico"),
        QStringLiteral("Selezionare dalla lista il tipo di Agente biologico"),
        QStringLiteral("Selezionare dalla lista il valore del Danno da assegnare all'Agente biologico"),
        nota,
        nota,
        nota,
        nota,
        nota,
        QStringLiteral("Cliccare per creare il nuovo Agente Biologico"),
        QStringLiteral("Cliccare per chiudere la finestra senza creare il nuovo Agente Biologico"),
    };
    return testi;
}

} // namespace

DialogoNuovo::DialogoNuovo(QWidget* parent, const QString& databasePath) : QDialog(parent), m_db(databasePath)
{
    setObjectName(QString::number(idagenti::DialogoNuovoAgente));
    setWindowTitle(QStringLiteral("Nuovo agente biologico"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QString::number(idagenti::Nome));
    m_nome->setMaxLength(idagenti::MaxCaratteriNomeAgente);

    m_tipo = new QComboBox(this);
    m_tipo->setObjectName(QString::number(idagenti::Tipo));
    // The position is what gets stored: conferma adds 1 to it, so batteri is 1, virus 2, parassiti
    // 3 and funghi 4. Reordering the entries would change the meaning of the numbers.
    m_tipo->addItems({QStringLiteral("batteri"), QStringLiteral("virus"), QStringLiteral("parassiti"),
                      QStringLiteral("funghi")});
    m_classificazione = new QComboBox(this);
    m_classificazione->setObjectName(QString::number(idagenti::Classificazione));
    // The labels must stay equal to position plus 1, since conferma reads the position and not the
    // text: "3" is at index 2 and gives a damage of 3.
    m_classificazione->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_tipo->setCurrentIndex(0);
    m_classificazione->setCurrentIndex(0);

    auto* campi = new QFormLayout;
    campi->setLabelAlignment(Qt::AlignLeft);
    campi->addRow(new QLabel(QStringLiteral("Nome dell'Agente:"), this), m_nome);
    auto* rigaTipo = new QHBoxLayout;
    rigaTipo->addWidget(m_tipo);
    rigaTipo->addStretch(1);
    campi->addRow(new QLabel(QStringLiteral("Tipo di Agente biologico:"), this), rigaTipo);
    auto* rigaClasse = new QHBoxLayout;
    rigaClasse->addWidget(m_classificazione);
    rigaClasse->addStretch(1);
    campi->addRow(new QLabel(QStringLiteral("Classificazione:"), this), rigaClasse);

    auto* gruppo = new QGroupBox(QStringLiteral("Note"), this);
    auto* caselle = new QVBoxLayout(gruppo);
    // Box i belongs to entry i of CodiciNota, and nota reads them back by the same index. The
    // shown texts contain accented letters, hence the UTF-8 conversion.
    for (int i = 0; i < 5; ++i) {
        m_note[i] = new CasellaACapo(QString::fromUtf8(CodiciNota[i].testo), gruppo);
        m_note[i]->setObjectName(QString::number(CodiciNota[i].id));
        caselle->addWidget(m_note[i]);
    }

    // These dialogs confirm nothing on Enter.
    const RigaPulsanti pulsanti = CreaRigaPulsanti(this, {.idOk = idagenti::Ok,
                                                          .idGuida = idagenti::Guida,
                                                          .idAnnulla = idagenti::Annulla,
                                                          .invio = InvioSu::Nessuno});

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(campi);
    colonna->addWidget(gruppo, 1);
    colonna->addLayout(pulsanti.riga);
    // Done after the layout is complete, so that the height hint takes in all the fields and
    // notes. The width follows the font but is at least 600.
    resize(std::max(600, fontMetrics().averageCharWidth() * 87), sizeHint().height());

    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoNuovo::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &DialogoNuovo::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, idagenti::ArgomentoNuovoAgente); });

    RegistraTooltip(this, IdTooltip(), TabellaTooltip(IdTooltip(), TestiTooltip()));
}

// Starts from a fixed prefix and appends the codes of the ticked boxes in table order, whatever
// order they were ticked in. With A and V ticked the result is "PROP,A,V"; with none it is just
// "PROP".
QString DialogoNuovo::nota() const
{
    QString testo = QStringLiteral("PROP");
    for (int i = 0; i < 5; ++i) {
        if (m_note[i]->isChecked())
            testo += QLatin1String(CodiciNota[i].codice);
    }
    return testo;
}

void DialogoNuovo::conferma()
{
    // The name is taken as typed: blanks are a name too.
    const QString nome = m_nome->text().left(idagenti::MaxCaratteriNomeAgente);
    // Only a name of no characters at all is refused; the dialog then stays open for another try.
    if (nome.isEmpty()) {
        MostraMessaggio(this, QStringLiteral("Digitare il nome dell'Agente biologico"),
                        QStringLiteral("Attenzione"), Pulsanti::Ok, Icona::Errore);
        return;
    }
    // Both lists count from 0 and the stored numbers from 1.
    const int danno = m_classificazione->currentIndex() + 1;
    const int tipo = m_tipo->currentIndex() + 1;
    // A failure has been reported by the store; the dialog stays open with what the user
    // entered, so that nothing typed is lost and the agent list does not pretend a new row.
    if (CreaNuovoAgenteBiologico(segnalatoreFinestra(this), m_db, nome, tipo, danno, nota()) != 0)
        return;
    // The type doubles as the dialog's result. As types start at 1, they cannot be confused with
    // the 0 of a reject.
    done(tipo);
}

void DialogoNuovo::keyPressEvent(QKeyEvent* evento)
{
    // A line edit passes Return on to its dialog, so without this a Return typed in the name field
    // would reach QDialog's own handling of default buttons. Escape still gets through and
    // cancels.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Returns the type of the agent created, which the caller can use to show the matching tab, or 0
// when the user gave up.
int DialogoNuovoAgente(QWidget* finestra, const QString& databasePath)
{
    DialogoNuovo dialogo(finestra, databasePath);
    return dialogo.exec();
}

} // namespace orvane
