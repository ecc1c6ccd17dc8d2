#include "FinestraSetup.h"

#include "DialogoAvanzamento.h"
#include "DialogoCartellaInstallazione.h"
#include "InstallaProgramma.h"
#include "MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace orvane {

// At height 1000 the step is 41, so the last band runs from 984 to 1025 and passes the lower edge.
// At height 47 the step is 1 and the bands end at 25, leaving 22 rows to the caller. Below 24 the
// step is 0 and all the bands are empty.
QList<Banda> BandeSfondo(int altezza)
{
    const int passo = altezza / 24;
    QList<Banda> bande;
    for (int i = 0; i < 25; ++i)
        bande.append({i * passo, (i + 1) * passo, 10 * i});
    return bande;
}

FinestraSetup::FinestraSetup() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Installazione di Orvane"));
    // The program's picture is one of the files the installer carries.
    setWindowIcon(QIcon(QStringLiteral(":/rcdata/orvane.svg")));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        setGeometry(schermo->geometry());
}

FinestraSetup::~FinestraSetup() = default;

void FinestraSetup::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    const QList<Banda> bande = BandeSfondo(height());
    for (const Banda& b : bande)
        pittore.fillRect(QRect(0, b.inizio, width(), b.fine - b.inizio), QColor(0, 0, b.blu));
    // The bands are whole pixels high; what is left below the last one is its colour.
    const int fine = bande.isEmpty() ? 0 : bande.last().fine;
    if (fine < height())
        pittore.fillRect(QRect(0, fine, width(), height() - fine), QColor(0, 0, 240));
}

void FinestraSetup::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
}

int FinestraSetup::avvia()
{
    const int esito = InstallaProgramma(*this);
    // The pointer is null when the installation ended before the progress window opened, for
    // example at the folder dialog. The position must be read before the delete.
    if (m_avanzamento) {
        m_posizioneFinale = m_avanzamento->posizione();
        delete m_avanzamento;
    }
    // Undoes the wait cursor set by apriAvanzamento, before the final message waits for a click.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (esito == 1)
        MostraMessaggio(this, QStringLiteral("Missione compiuta, capitano Kirk!"),
                        QStringLiteral("Installazione completata con successo"), Pulsanti::Ok,
                        Icona::Nessuna);
    else
        MostraMessaggio(
            this, QStringLiteral("Maledetti Klingons! Signor Spock, controlli i danni all'Enterprise!"),
            QStringLiteral("Installazione fallita o interrotta dall'utente"), Pulsanti::Ok, Icona::Nessuna);
    return esito;
}

void FinestraSetup::portaInPrimoPiano()
{
    // A modal window comes first, since it is the one that can take input; raising a window behind
    // it would leave the user stuck.
    QWidget* davanti = QApplication::activeModalWidget();
    if (!davanti)
        davanti = m_avanzamento ? static_cast<QWidget*>(m_avanzamento.data()) : this;
    davanti->show();
    davanti->raise();
    davanti->activateWindow();
}

bool FinestraSetup::chiediCartella(QString& cartella)
{
    return DialogoCartella(this, cartella) == 1;
}

void FinestraSetup::errore(const QString& testo, const QString& titolo)
{
    MostraMessaggio(this, testo, titolo, Pulsanti::Ok, Icona::Errore);
}

void FinestraSetup::apriAvanzamento()
{
    m_avanzamento = new DialogoAvanzamento(this);
    // Modal without a loop of its own: the main window takes no input while the
    // sequence runs, and the sequence goes on.
    m_avanzamento->setModal(true);
    m_avanzamento->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Tiraci su, Scotty!"));
    // Gives the new window a chance to be drawn before the first step occupies the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FinestraSetup::avanzamento(const QString& testo)
{
    if (!m_avanzamento)
        return;
    m_avanzamento->avanza(testo);
    // The steps run on this thread; letting paint events through keeps the bar and
    // the animation moving without giving the user a way in.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orvane
