#include "MainWindow.h"

#include "AlberoRaccolte.h"
#include "AppContext.h"
#include "Commands.h"
#include "Disposizione.h"
#include "EditorPane.h"
#include "IdShell.h"
#include "MessageBox.h"
#include "Resources.h"
#include "Tooltips.h"
#include "TreeImages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace orvane {

namespace {

const QString NessunFile = QStringLiteral("Nessun file selezionato");

// Takes nine tenths of the usable screen, capped at 1100 x 720. A usable area of 1024 x 768 gives
// 921 x 691; the 1280 x 800 assumed when there is no screen gives 1100 x 720.
QSize dimensioneIniziale()
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    const QRect disponibile = schermo ? schermo->availableGeometry() : QRect(0, 0, 1280, 800);
    return QSize(qMin(1100, disponibile.width() * 9 / 10), qMin(720, disponibile.height() * 9 / 10));
}

// True when the file at `percorso` holds exactly `byte`.
bool stessiByte(const QString& percorso, const QByteArray& byte)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() != byte.size())
        return false;
    const QByteArray letti = file.read(byte.size() + 1);
    return file.error() == QFileDevice::NoError && letti == byte;
}

} // namespace

// Centres by the size of the frame, not of the client area. On a 1920 x 1080 screen a frame of
// 1100 x 720 goes to 410, 180. Without a screen or a window nothing moves.
void CentraFinestra(QWidget* finestra)
{
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo || !finestra)
        return;
    const QRect area = schermo->geometry();
    const QSize esterno = finestra->frameGeometry().size();
    finestra->move((area.width() - esterno.width()) / 2, (area.height() - esterno.height()) / 2);
}

// An id outside the table gives an empty string, which eventFilter takes to mean that no tip is
// shown.
QString MainWindow::TestoTooltipBarra(int id)
{
    switch (id) {
    case 151:
        return QStringLiteral("Nuovo");
    case 110:
        return QStringLiteral("Apri...");
    case 101:
        return QStringLiteral("Salva");
    case 103:
        return QStringLiteral("Stampa");
    case 40027:
        return QStringLiteral("Taglia");
    case 40025:
        return QStringLiteral("Copia");
    case 40024:
        return QStringLiteral("Incolla");
    case 32799:
        return QStringLiteral("Carattere grassetto  (CTRL+G)");
    case 32800:
        return QStringLiteral("Carattere corsivo  (CTRL+I)");
    case 32802:
        return QStringLiteral("Carattere sottolineato  (CTRL+S)");
    case 32801:
        return QStringLiteral("Colore carattere");
    case 32803:
        return QStringLiteral("Allinea a sinistra");
    case 32804:
        return QStringLiteral("Allinea al centro");
    case 32805:
        return QStringLiteral("Allinea a destra");
    case 32810:
        return QStringLiteral("A capo automatico");
    case 32777:
        return QStringLiteral("Elenco puntato");
    case 32808:
        return QStringLiteral("Apice  (CTRL+U)");
    case 32809:
        return QStringLiteral("Pedice  (CTRL+D)");
    case 32806:
        return QStringLiteral("Tipo di carattere");
    case 104:
        return QStringLiteral("Informazioni...");
    case 154:
        return QStringLiteral("Aiuto...");
    default:
        return QString();
    }
}

MainWindow::MainWindow(AppContext& context, const AzioniAlbero& azioniAlbero)
    : QMainWindow(nullptr), m_context(context)
{
    setWindowTitle(context.windowTitle);
    setObjectName(context.windowClass);
    resize(dimensioneIniziale());
    creaMenu();

    // The client area holds the four children, placed by DisponiFinestra.
    m_area = new QWidget(this);
    setCentralWidget(m_area);
    m_area->installEventFilter(this);

    CentraFinestra(this);
    const int larghezza = width();
    const int altezza = height() - menuBar()->sizeHint().height();

    m_albero = new AlberoRaccolte(context, azioniAlbero, m_area);
    m_albero->setGeometry(0, 0, larghezza / 3, altezza);
    m_albero->InserisciRadici();
    // The tree's commands, for the keyboard and for whoever looks for them in the menu bar.
    m_menuValutazione = new QMenu(QStringLiteral("&Valutazione"), this);
    m_menuValutazione->addActions(m_albero->comandiVoce());
    menuBar()->insertMenu(m_menuAiuto->menuAction(), m_menuValutazione);

    m_editor = new EditorPane(context, m_area);
    m_editor->setObjectName(QString::number(ids::Editor));
    m_editor->setGeometry(larghezza / 3, 0, 2 * (larghezza - larghezza / 3) / 3, altezza);
    m_editor->ImpostaEditor();
    m_barra = m_editor->CreaBarraStrumenti(this);
    // The toolbar is one of the client area's children, not a dockable bar.
    removeToolBar(m_barra);
    m_barra->setParent(m_area);
    m_barra->setObjectName(QString::number(ids::BarraStrumenti));
    m_barra->installEventFilter(this);
    m_barra->show();
    m_editor->InizializzaDocumento();
    connect(m_editor, &EditorPane::comandoRichiesto, this, [this](int id) { EseguiComando(*this, id); });

    m_menuFormato = m_editor->CreaMenuFormato(this);
    menuBar()->insertMenu(m_menuAiuto->menuAction(), m_menuFormato);

    creaBarraStato();
    CreaTooltip(this);
    m_editor->ImpostaBitmapMenu(this);

    // Alt+? and Alt+/ open the About box while this window has the focus. They are
    // taken before any other shortcut, the mnemonic of the "&?" menu included, as an
    // accelerator table is consulted before the menus.
    qApp->installEventFilter(this);

    caricaPaginaIniziale();
    DisponiFinestra();
}

// Counterpart of CreaTooltip in the constructor. The event filters need no such step, since Qt
// drops them when the window is destroyed.
MainWindow::~MainWindow()
{
    DistruggiTooltip();
}

// The id is stored twice: as the object name, by which azioneMenu finds the action, and inside the
// lambda, which sends it to EseguiComando.
QAction* MainWindow::aggiungiComando(QMenu* menu, int id, const QString& testo)
{
    QAction* azione = menu->addAction(testo);
    azione->setObjectName(QString::number(id));
    connect(azione, &QAction::triggered, this, [this, id] { EseguiComando(*this, id); });
    return azione;
}

void MainWindow::creaMenu()
{
    m_menuFile = menuBar()->addMenu(QStringLiteral("&File"));
    aggiungiComando(m_menuFile, ids::Nuovo, QStringLiteral("&Nuovo"));
    aggiungiComando(m_menuFile, ids::Apri, QStringLiteral("&Apri..."));
    aggiungiComando(m_menuFile, ids::Salva, QStringLiteral("&Salva"));
    aggiungiComando(m_menuFile, ids::SalvaConNome, QStringLiteral("Sa&lva con nome..."));
    m_menuFile->addSeparator();
    aggiungiComando(m_menuFile, ids::ImpostaPagina, QStringLiteral("&Imposta pagina..."));
    aggiungiComando(m_menuFile, ids::AnteprimaStampa, QStringLiteral("Antep&rima di stampa..."));
    aggiungiComando(m_menuFile, ids::Stampa, QStringLiteral("Stam&pa"));
    aggiungiComando(m_menuFile, ids::EsportaPdf, QStringLiteral("Esporta P&DF..."));
    m_menuFile->addSeparator();
    aggiungiComando(m_menuFile, ids::Impostazioni, QStringLiteral("Impos&tazioni..."));
    m_menuFile->addSeparator();
    aggiungiComando(m_menuFile, ids::BackupDatabase, QStringLiteral("&Backup del database..."));
    aggiungiComando(m_menuFile, ids::RipristinaBackup, QStringLiteral("Ripristina da bac&kup..."));
    m_menuFile->addSeparator();
    aggiungiComando(m_menuFile, ids::Esci, QStringLiteral("&Esci"));

    m_menuModifica = menuBar()->addMenu(QStringLiteral("&Modifica"));
    aggiungiComando(m_menuModifica, ids::Taglia, QStringLiteral("&Taglia  SHIFT+CANC"));
    aggiungiComando(m_menuModifica, ids::Copia, QStringLiteral("&Copia  CTRL+INS"));
    aggiungiComando(m_menuModifica, ids::Incolla, QStringLiteral("&Incolla  SHIFT+INS"));

    // "&Formato", the editor's, goes between Modifica and "?" once the editor exists.
    m_menuAiuto = menuBar()->addMenu(QStringLiteral("&?"));
    aggiungiComando(m_menuAiuto, ids::Aiuto, QStringLiteral("&Help..."))->setShortcut(Qt::Key_F1);
    aggiungiComando(m_menuAiuto, ids::Informazioni, QStringLiteral("&Informazioni su..."));
}

QAction* MainWindow::azioneMenu(int id) const
{
    const QString nome = QString::number(id);
    for (QMenu* menu : {m_menuFile, m_menuModifica, m_menuValutazione, m_menuAiuto}) {
        const QList<QAction*> azioni = menu->actions();
        for (QAction* azione : azioni) {
            if (azione->objectName() == nome)
                return azione;
        }
    }
    return nullptr;
}

// At a window width of 1100 the first label is fixed at 1100 / 2 - 4 = 546 pixels; qMax keeps the
// value from going negative in a very narrow window. The second label has the stretch and takes
// the rest.
void MainWindow::creaBarraStato()
{
    m_stato = new QStatusBar(m_area);
    m_stato->setObjectName(QString::number(ids::BarraStato));
    m_stato->setSizeGripEnabled(false);
    m_statoFile = new QLabel(m_editor ? m_editor->testoStato() : NessunFile, m_stato);
    m_statoFile->setObjectName(QStringLiteral("parte0"));
    m_statoAutori =
        new QLabel(QStringLiteral("Orvane 1.0 - realizzato dal Gruppo di sviluppo Orvane"), m_stato);
    m_statoAutori->setObjectName(QStringLiteral("parte1"));
    // The first part takes half of the width the bar has now, and keeps it.
    m_statoFile->setFixedWidth(qMax(0, width() / 2 - 4));
    m_stato->addWidget(m_statoFile);
    m_stato->addWidget(m_statoAutori, 1);
    m_stato->show();
    if (m_editor)
        connect(m_editor, &EditorPane::testoStatoCambiato, m_statoFile, &QLabel::setText);
}

// Part 0 is the file text; any other number gives the second label. A label that does not exist
// yet reads as an empty string.
QString MainWindow::testoStato(int parte) const
{
    if (parte == 0)
        return m_statoFile ? m_statoFile->text() : QString();
    return m_statoAutori ? m_statoAutori->text() : QString();
}

void MainWindow::caricaPaginaIniziale()
{
    const QByteArray pagina = CaricaRisorsa(QStringLiteral("RT_RCDATA"), QStringLiteral("WELCOME.RTF"));
    if (pagina.isNull()) {
        MostraMessaggio(this, QStringLiteral("Impossibile caricare la risorsa "),
                        QStringLiteral("WELCOME.RTF"), Pulsanti::Ok, Icona::Avviso);
        return;
    }
    const QString percorso = m_context.userFolder + QStringLiteral("/welcome.rtf");
    // Replaced whole or not at all: a folder that cannot be written keeps the older
    // page, which is then shown. A page that already holds the very bytes is left as it
    // is: the replacement waits for the disk, at every start, for nothing.
    if (!stessiByte(percorso, pagina)) {
        QSaveFile file(percorso);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(pagina);
            file.commit();
        }
    }
    m_editor->CaricaFileRtf(percorso);
    // The start page is nothing the user changed.
    m_editor->impostaModificato(false);
}

void MainWindow::DisponiFinestra()
{
    // A resize can arrive while the constructor is still making the children, so nothing is placed
    // until all of them exist.
    if (!m_area || !m_barra || !m_albero || !m_editor || !m_stato)
        return;
    // The height is asked of the size hint, not of the current geometry, which this method itself
    // changes. With a hint of 30 the toolbar becomes 31 high and the content starts at 31, right
    // below it.
    const int altezzaBarra = m_barra->sizeHint().height();
    const Disposizione d =
        CalcolaDisposizione(m_area->rect(), altezzaBarra, altezzaBarra + 1, m_stato->sizeHint().height());
    m_barra->setGeometry(d.barraStrumenti);
    m_albero->setGeometry(d.albero);
    m_editor->setGeometry(d.editor);
    m_stato->setGeometry(d.barraStato);
}

// Returns true when the window may close. The document is closed once: m_documentoChiuso makes a
// second call return true without asking again.
bool MainWindow::ChiudiFinestra()
{
    if (m_documentoChiuso)
        return true;
    if (m_editor && m_editor->modificato()) {
        const Risposta risposta = MostraMessaggio(
            this, QStringLiteral("Il documento \u00e8 stato modificato. Salvare le modifiche?"),
            QStringLiteral("Attenzione"), Pulsanti::SiNoAnnulla, Icona::Nessuna);
        if (risposta == Risposta::Annulla)
            return false;
        if (risposta == Risposta::Si) {
            EseguiComando(*this, ids::Salva);
            // The command gives no result here, so the modified flag is the test: if it is still
            // set, the document was not saved and the window stays open. Answering No skips this
            // block and the changes are dropped.
            if (m_editor->modificato())
                return false;
        }
    }
    if (m_editor)
        m_editor->ChiudiDocumento();
    m_documentoChiuso = true;
    return true;
}

void MainWindow::setVisible(bool visibile)
{
    if (!visibile || m_giaMostrata || !m_editor) {
        QMainWindow::setVisible(visibile);
        return;
    }
    // The first time, the window goes to the screen before the editor lays its start page
    // out, which (with the loading of the page's fonts) would keep it off the screen
    // meanwhile; the editor follows at once, laid out and painted with the rest, as nothing
    // is painted before the event loop runs.
    m_giaMostrata = true;
    const bool editorVisibile = !m_editor->isHidden();
    m_editor->hide();
    QMainWindow::setVisible(true);
    // Its picture, drawn at four sizes for the window manager, follows in the same turn.
    setWindowIcon(IconaSvg(QStringLiteral(":/pictures/orvane.svg")));
    m_editor->setVisible(editorVisibile);
}

void MainWindow::closeEvent(QCloseEvent* evento)
{
    if (ChiudiFinestra())
        evento->accept();
    else
        evento->ignore();
}

// raise changes only the stacking order and activateWindow only asks for the focus, so a minimised
// window is restored first.
void MainWindow::portaInPrimoPiano()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

namespace {

// Both event types accepted here are delivered as QKeyEvent, which makes the cast below valid.
// Shift and the keypad flag are masked out before the comparison, so Alt+Shift+? matches, while
// Ctrl+Alt+/ does not.
bool tastoInformazioni(const QEvent* evento)
{
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
        return false;
    const auto* tasto = static_cast<const QKeyEvent*>(evento);
    // "?" needs Shift on most keyboards; the keypad's "/" counts as "/".
    const Qt::KeyboardModifiers modificatori = tasto->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return modificatori == Qt::AltModifier &&
           (tasto->key() == Qt::Key_Question || tasto->key() == Qt::Key_Slash);
}

} // namespace

bool MainWindow::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The filter on the application also sees the keys of other windows, so the target must be a
    // widget of this one; the cast relies on isWidgetType being tested first.
    if (tastoInformazioni(evento) && oggetto->isWidgetType() &&
        static_cast<QWidget*>(oggetto)->window() == this) {
        // Accepting the ShortcutOverride makes Qt deliver the key as a normal KeyPress instead of
        // triggering a shortcut. The command runs only on that KeyPress, so one stroke does not
        // open the box twice.
        evento->accept();
        if (evento->type() == QEvent::KeyPress)
            EseguiComando(*this, ids::Informazioni);
        return true;
    }
    if (oggetto == m_area && evento->type() == QEvent::Resize) {
        DisponiFinestra();
        // Not consumed: the area still has to handle its own resize.
        return false;
    }
    if (oggetto == m_barra && evento->type() == QEvent::ToolTip) {
        // The toolbar's tips come from this window's own table: a command not in it
        // gets no tip at all.
        const auto* aiuto = static_cast<QHelpEvent*>(evento);
        const auto* pulsante = qobject_cast<QToolButton*>(m_barra->childAt(aiuto->pos()));
        // Over a separator or an empty stretch there is no button, and so no action and no text.
        // An object name that is not a number converts to 0, which is not in the table either.
        const QAction* azione = pulsante ? pulsante->defaultAction() : nullptr;
        const QString testo = azione ? TestoTooltipBarra(azione->objectName().toInt()) : QString();
        if (testo.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aiuto->globalPos(), testo, m_barra);
        // Consumed even without a text, so Qt does not show a tip of its own.
        return true;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

} // namespace orvane
