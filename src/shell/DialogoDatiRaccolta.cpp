/*
 * Edits the company details of one collection in a modal form and stores them.
 * DialogoDatiUnitaProduttiva reads the stored record first, builds the dialog from it and runs it;
 * the constructor fills the form and keeps the database path and the collection id for the later
 * save. OK leads to conferma, which gathers the form through dati() and hands the result to
 * SalvaDatiRaccolta; the dialog is accepted only when that call returns 0. A result of 1 therefore
 * means that the data has already been stored.
 */
#include "DialogoDatiRaccolta.h"

#include "HelpViewer.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "RigaPulsanti.h"
#include "Tooltips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

QLineEdit* Campo(QWidget* dialogo, int id, const QString& testo)
{
    auto* campo = new QLineEdit(testo, dialogo);
    campo->setObjectName(QString::number(id));
    // The limit holds for the initial text as well as for typing and pasting, so a field never
    // hands back more than MaxCaratteriDatoRaccolta characters.
    campo->setMaxLength(MaxCaratteriDatoRaccolta);
    campo->setMinimumWidth(360);
    return campo;
}

} // namespace

DialogoDatiRaccolta::DialogoDatiRaccolta(QWidget* parent, const QString& databasePath, int idRaccolta,
                                         const QString& nomeRaccolta, const DatiRaccolta& dati)
    : QDialog(parent), m_db(databasePath), m_idRaccolta(idRaccolta)
{
    setObjectName(QString::number(ids::DialogoDatiRaccolta));
    setWindowTitle(QStringLiteral("Dati dell'unità produttiva - ") + nomeRaccolta);

    // The id given to a field here is also the one its tooltip is listed under further down; a new
    // field needs an entry in both places, and a line in dati() to be stored.
    m_ragioneSociale = Campo(this, ids::CampoRagioneSociale, dati.RagioneSociale);
    m_indirizzo = Campo(this, ids::CampoIndirizzo, dati.Indirizzo);
    m_datore = Campo(this, ids::CampoDatoreLavoro, dati.DatoreLavoro);
    m_rspp = Campo(this, ids::CampoRspp, dati.RSPP);
    m_medico = Campo(this, ids::CampoMedicoCompetente, dati.MedicoCompetente);
    m_rls = Campo(this, ids::CampoRls, dati.RLS);

    m_consultato = new QCheckBox(QStringLiteral("&Consultazione del RLS avvenuta il"), this);
    m_consultato->setObjectName(QString::number(ids::CasellaConsultazioneRls));
    m_dataConsultazione = new QDateEdit(this);
    m_dataConsultazione->setObjectName(QString::number(ids::DataConsultazioneRls));
    m_dataConsultazione->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dataConsultazione->setCalendarPopup(true);
    // An empty or unreadable stored date gives an invalid QDate, which stands for "not consulted":
    // the box starts unticked and the date disabled. For example "2024-03-15" ticks the box and
    // shows 15/03/2024, while an empty text shows today's date greyed out, as a starting point if
    // the user ticks the box.
    const QDate data = QDate::fromString(dati.DataConsultazioneRLS, Qt::ISODate);
    m_consultato->setChecked(data.isValid());
    m_dataConsultazione->setDate(data.isValid() ? data : QDate::currentDate());
    m_dataConsultazione->setEnabled(data.isValid());
    // Connected after the initial setChecked, so the enabled state had to be set by hand above;
    // from here on the date follows the box.
    connect(m_consultato, &QCheckBox::toggled, m_dataConsultazione, &QWidget::setEnabled);

    auto* modulo = new QFormLayout;
    // A text label passed to addRow gets the field as its buddy, so the letter after "&" moves the
    // focus there. The letters must stay distinct within the form, the check box's C included.
    modulo->addRow(QStringLiteral("&Ragione sociale:"), m_ragioneSociale);
    modulo->addRow(QStringLiteral("&Indirizzo dell'unità produttiva:"), m_indirizzo);
    modulo->addRow(QStringLiteral("&Datore di lavoro:"), m_datore);
    modulo->addRow(QStringLiteral("Responsabile del &SPP (RSPP):"), m_rspp);
    modulo->addRow(QStringLiteral("&Medico competente:"), m_medico);
    modulo->addRow(QStringLiteral("Rappresentante dei &lavoratori (RLS):"), m_rls);
    modulo->addRow(m_consultato, m_dataConsultazione);

    auto* nota = new QLabel(QStringLiteral("I nominativi compaiono nel referto e nella pagina delle firme "
                                           "(art. 28, comma 2, del D.Lgs. 81/2008)."),
                            this);
    nota->setWordWrap(true);

    const RigaPulsanti pulsanti =
        CreaRigaPulsanti(this, {.idOk = ids::Ok, .idGuida = ids::Guida, .idAnnulla = ids::Annulla});
    // OK goes to conferma and not straight to accept, since the save may fail and the window must
    // then stay open.
    connect(pulsanti.ok, &QPushButton::clicked, this, &DialogoDatiRaccolta::conferma);
    connect(pulsanti.annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(pulsanti.guida, &QPushButton::clicked, this,
            [this] { ApriGuida(this, ids::ArgomentoDatiRaccolta); });

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(modulo);
    disposizione->addWidget(nota);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti.riga);

    // Ids and texts are matched by position: the ten texts below follow the order of these ten
    // ids, so an id added or moved here needs its text added or moved likewise.
    const QList<int> idTooltip{ids::CampoRagioneSociale,
                               ids::CampoIndirizzo,
                               ids::CampoDatoreLavoro,
                               ids::CampoRspp,
                               ids::CampoMedicoCompetente,
                               ids::CampoRls,
                               ids::CasellaConsultazioneRls,
                               ids::DataConsultazioneRls,
                               ids::Ok,
                               ids::Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(
            idTooltip,
            {QStringLiteral("Digitare la ragione sociale dell'azienda o dello studio"),
             QStringLiteral("Digitare l'indirizzo dell'unità produttiva valutata"),
             QStringLiteral("Digitare il nome del datore di lavoro, che effettua la valutazione e firma il "
                            "documento"),
             QStringLiteral("Digitare il nome del responsabile del servizio di prevenzione e protezione"),
             QStringLiteral("Digitare il nome del medico competente"),
             QStringLiteral("Digitare il nome del rappresentante dei lavoratori per la sicurezza"),
             QStringLiteral(
                 "Selezionare se il rappresentante dei lavoratori per la sicurezza è stato consultato"),
             QStringLiteral("Selezionare la data della consultazione del rappresentante dei lavoratori"),
             QStringLiteral("Cliccare per registrare i dati dell'unità produttiva"),
             QStringLiteral("Cliccare per chiudere la finestra senza registrare i dati")}));
}

void DialogoDatiRaccolta::keyPressEvent(QKeyEvent* evento)
{
    // F1 opens the help of this window, as the "?" button does.
    if (evento->matches(QKeySequence::HelpContents)) {
        ApriGuida(this, ids::ArgomentoDatiRaccolta);
        return;
    }
    // The base class must see the other keys, or Esc would no longer cancel the dialog and Enter
    // would no longer press the default button.
    QDialog::keyPressEvent(evento);
}

DatiRaccolta DialogoDatiRaccolta::dati() const
{
    // Trimming turns a field holding just spaces into an empty one. The widgets themselves are not
    // changed, so after a failed save the user still sees the text exactly as typed.
    DatiRaccolta d;
    d.RagioneSociale = m_ragioneSociale->text().trimmed();
    d.Indirizzo = m_indirizzo->text().trimmed();
    d.DatoreLavoro = m_datore->text().trimmed();
    d.RSPP = m_rspp->text().trimmed();
    d.MedicoCompetente = m_medico->text().trimmed();
    d.RLS = m_rls->text().trimmed();
    // With the box unticked the date stays empty even though the disabled date field still holds
    // one. Reading that field regardless would record a consultation that was never declared.
    if (m_consultato->isChecked())
        d.DataConsultazioneRLS = m_dataConsultazione->date().toString(Qt::ISODate);
    return d;
}

void DialogoDatiRaccolta::conferma()
{
    if (SalvaDatiRaccolta(segnalatoreFinestra(this), m_db, m_idRaccolta, dati()) != 0)
        return; // reported; everything stays as typed
    accept();
}

int DialogoDatiUnitaProduttiva(QWidget* finestra, const QString& databasePath, int idRaccolta,
                               const QString& nomeRaccolta)
{
    // Read before the window is built: opening an empty form after a failed read would let OK
    // overwrite the stored data with blanks.
    const LetturaDatiRaccolta lettura =
        LeggiDatiRaccolta(segnalatoreFinestra(finestra), databasePath, idRaccolta);
    if (lettura.esito != 0)
        return 0;
    DialogoDatiRaccolta dialogo(finestra, databasePath, idRaccolta, nomeRaccolta, lettura.dati);
    return dialogo.exec() == QDialog::Accepted ? 1 : 0;
}

} // namespace orvane
