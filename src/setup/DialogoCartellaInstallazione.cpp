/*
 * Shows the dialog that asks where to install, and hands the accepted folder to the caller. The
 * field starts with the proposed folder and can be changed by typing or through the chooser.
 * Confirming normalises the text, asks before replacing an installation elsewhere, runs
 * VerificaCartella and only then stores the choice and closes with 1. Giving up closes with 0
 * after a question. DialogoCartella wraps this in one blocking call and turns the dialog's result
 * into its own.
 */
#include "DialogoCartellaInstallazione.h"

#include "CartellaInstallazione.h"
#include "IdSetup.h"
#include "MessageBox.h"
#include "ScegliCartella.h"
#include "Tooltips.h"
#include "VerificaCartella.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace orvane {

using namespace ids::setup;

DialogoCartellaInstallazione::DialogoCartellaInstallazione(QWidget* parent) : QDialog(parent)
{
    // The numeric ids serve as object names in decimal, so a widget can be found from its id
    // alone.
    setObjectName(QString::number(ids::setup::DialogoCartella));
    setWindowTitle(QStringLiteral("Installazione di Orvane"));

    auto* testo = new QLabel(QStringLiteral("Orvane verrà installato nella seguente cartella:"), this);
    m_campo = new QLineEdit(CartellaProposta(), this);
    m_campo->setObjectName(QString::number(CampoCartella));
    // The limit also holds for text set by the program, so a longer folder from the chooser is
    // cut.
    m_campo->setMaxLength(LunghezzaCartella);
    m_campo->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    testo->setBuddy(m_campo);

    auto* cambiaCartella = new QPushButton(QStringLiteral("&Cambia cartella ..."), this);
    cambiaCartella->setObjectName(QString::number(CambiaCartella));
    // Push buttons in a dialog are auto-default unless told otherwise; with that off here and on
    // Annulla, Enter goes to OK even when one of them has the focus.
    cambiaCartella->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(Ok));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QString::number(Annulla));
    annulla->setAutoDefault(false);
    // The platform is not the one the version line described: the line stays empty.
    auto* versione = new QLabel(this);
    versione->setObjectName(QString::number(RigaVersione));

    connect(ok, &QPushButton::clicked, this, &DialogoCartellaInstallazione::conferma);
    // Escape and the window's close button reach the same override through QDialog, so every way
    // of giving up asks first.
    connect(annulla, &QPushButton::clicked, this, &DialogoCartellaInstallazione::reject);
    connect(cambiaCartella, &QPushButton::clicked, this, &DialogoCartellaInstallazione::cambia);
    // The help file is among the files still to install: F1 explains the choice here.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &DialogoCartellaInstallazione::guida);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(testo, 0, 0, 1, 3);
    griglia->addWidget(m_campo, 1, 0, 1, 2);
    griglia->addWidget(cambiaCartella, 1, 2);
    griglia->addWidget(ok, 2, 0);
    griglia->addWidget(annulla, 2, 2);
    griglia->addWidget(versione, 3, 0, 1, 3);
    griglia->setColumnStretch(1, 1);
    griglia->setVerticalSpacing(fontMetrics().height());

    // The texts below are in the same order as these ids; a new control needs its entry at the
    // same place in both.
    const QList<int> idTooltip{CampoCartella, CambiaCartella, Ok, Annulla};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(
            idTooltip,
            {QStringLiteral("Digitare il nome della cartella in cui si vuole installare il software"),
             QStringLiteral("Permette di selezionare la cartella in cui si vuole installare il software"),
             QStringLiteral("Chiude la finestra, confermando la cartella di installazione"),
             QStringLiteral("Annulla l'installazione del software")}));
}

// A relative path skips the question about the other installation and goes straight to
// VerificaCartella. In that question No is the default and any answer but Si keeps the dialog
// open, so pressing Enter by habit replaces nothing.
void DialogoCartellaInstallazione::conferma()
{
    const QString percorso = NormalizzaCartella(m_campo->text().left(LunghezzaCartella));
    // Another installation is said to be replaced before anything is created; No stays here.
    if (const QString avviso = AvvisoAltraInstallazione(percorso);
        !avviso.isEmpty() && QDir::isAbsolutePath(percorso) &&
        MostraMessaggio(this, avviso, QStringLiteral("Installazione esistente"), Pulsanti::SiNo,
                        Icona::Avviso, {.predefinita = Risposta::No, .dettagli = {}}) != Risposta::Si)
        return;
    if (!VerificaCartella(this, percorso))
        return;
    // Set only after the checks, so cartella() stays empty until a folder has been accepted.
    m_scelta = percorso;
    // done() does not pass through reject(), so confirming never raises the question about
    // interrupting.
    done(1);
}

// Any answer other than Si returns without calling done(), which leaves the dialog open with the
// typed text intact.
void DialogoCartellaInstallazione::reject()
{
    if (MostraMessaggio(this, QStringLiteral("Interrompere l'installazione del software?"),
                        QStringLiteral("Attenzione"), Pulsanti::SiNoAnnulla, Icona::Nessuna) == Risposta::Si)
        done(0);
}

void DialogoCartellaInstallazione::guida()
{
    MostraMessaggio(
        this,
        QStringLiteral(
            "Indicare la cartella in cui installare Orvane, digitandone il percorso completo oppure "
            "scegliendola con \"Cambia cartella ...\" (Alt+C). La cartella deve essere propria del "
            "programma: né la radice del disco né direttamente la cartella personale. Se non esiste, "
            "il programma chiede se crearla.\n\n"
            "Se Orvane è già installato, viene proposta la sua cartella: installando lì si aggiorna il "
            "programma e si conserva il database con le valutazioni.\n\n"
            "OK (Invio) conferma la cartella; Annulla (Esc) chiede se interrompere l'installazione."),
        QStringLiteral("Guida all'installazione"), Pulsanti::Ok, Icona::Informazione);
}

void DialogoCartellaInstallazione::cambia()
{
    // The typed text is normalised before it goes to the chooser, so "~/x" arrives as a full path.
    // If the chooser returns false, the field keeps what was typed.
    QString scelta = NormalizzaCartella(m_campo->text());
    if (ScegliCartella(this, scelta))
        m_campo->setText(scelta);
}

int DialogoCartella(QWidget* finestra, QString& risultato)
{
    DialogoCartellaInstallazione dialogo(finestra);
    // 1 is the value conferma() passes to done(). On any other result `risultato` is left as the
    // caller had it.
    if (dialogo.exec() != 1)
        return 0;
    risultato = dialogo.cartella();
    return 1;
}

} // namespace orvane
