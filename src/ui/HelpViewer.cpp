/*
 * Shows help pages out of a Qt Help collection in a window of its own. ApriGuida takes a topic
 * number, reuses or replaces the viewer it tracks and asks it for the topic; the engine turns the
 * number into a page address, and the page widget loads that address through the same engine.
 * Contents, index and search set the page directly, while clicks inside a page pass through
 * seguiLink first. Whether the engine opened is settled once, in the constructor, and
 * apriArgomento and the indexing test that flag before they use it.
 */
#include "HelpViewer.h"

#include "RegistroSeam.h"

#include "AppContext.h"
#include "IdGuida.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Returned by reference so that ApriGuida can store a new viewer in it. The QPointer turns null by
// itself when the viewer is deleted, whether by closing or together with its owner.
QPointer<HelpViewer>& viewerAperto()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// What the test seam has recorded, shared by ApriGuida and seguiLink; attiva and disattiva replace
// it as a whole.
struct StatoSeam
{
    bool attivo = false;
    QList<int> richieste;
    QList<QUrl> linkEsterni;
};

StatoSeam& seam()
{
    static StatoSeam s;
    return s;
}

// A text browser that reads the pages out of the compressed help file.
class PaginaGuida : public QTextBrowser
{
public:
    PaginaGuida(QHelpEngine* motore, QWidget* parent) : QTextBrowser(parent), m_motore(motore) {}

    // QTextBrowser calls this for the page and for what the page refers to, such as images, so
    // both come out of the collection. With no engine, or another scheme, the base class does the
    // loading.
    QVariant loadResource(int tipo, const QUrl& nome) override
    {
        if (m_motore && nome.scheme() == QLatin1String("qthelp"))
            return m_motore->fileData(nome);
        return QTextBrowser::loadResource(tipo, nome);
    }

private:
    QHelpEngine* m_motore;
};

} // namespace

HelpViewer::HelpViewer(const QString& fileGuida, QWidget* parent)
    : QWidget(parent, Qt::Window), m_file(fileGuida)
{
    setObjectName(QStringLiteral("VisualizzatoreGuida"));
    // Closing destroys the viewer, so the next ApriGuida builds a new one. A viewer that is not on
    // the heap must switch this off, as the main function of orvane-guida does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Guida di Orvane"));
    resize(960, 680);

    if (QFileInfo::exists(fileGuida)) {
        m_motore = new QHelpEngine(fileGuida, this);
        // The program folder may be read-only; the collection is never changed.
        m_motore->setReadOnly(true);
        // An existing file can still fail to open: the engine pointer is then set but unusable,
        // which is why other code tests m_disponibile and not the pointer.
        m_disponibile = m_motore->setupData();
    }

    auto* barra = new QToolBar(this);
    m_pagina = new PaginaGuida(m_disponibile ? m_motore : nullptr, this);
    m_pagina->setObjectName(QStringLiteral("PaginaGuida"));
    // The viewer follows the links itself: a Qt text browser would hand the help's
    // own qthelp: links to the desktop, which knows nothing of them.
    m_pagina->setOpenLinks(false);
    connect(m_pagina, &QTextBrowser::anchorClicked, this, &HelpViewer::seguiLink);

    QAction* indietro = barra->addAction(QStringLiteral("Indietro"));
    QAction* avanti = barra->addAction(QStringLiteral("Avanti"));
    QAction* inizio = barra->addAction(QStringLiteral("Pagina iniziale"));
    indietro->setEnabled(false);
    avanti->setEnabled(false);
    connect(indietro, &QAction::triggered, m_pagina, &QTextBrowser::backward);
    connect(avanti, &QAction::triggered, m_pagina, &QTextBrowser::forward);
    connect(m_pagina, &QTextBrowser::backwardAvailable, indietro, &QAction::setEnabled);
    connect(m_pagina, &QTextBrowser::forwardAvailable, avanti, &QAction::setEnabled);
    connect(inizio, &QAction::triggered, this, [this] { apriArgomento(idguida::ArgomentoGuida); });

    auto* divisore = new QSplitter(this);
    m_schede = new QTabWidget(divisore);
    divisore->addWidget(m_schede);
    divisore->addWidget(m_pagina);
    divisore->setStretchFactor(1, 3);

    if (m_disponibile) {
        QHelpContentWidget* sommario = m_motore->contentWidget();
        m_schede->addTab(sommario, QStringLiteral("Sommario"));
        // The first level of the contents is open from the start.
        connect(m_motore->contentModel(), &QHelpContentModel::contentsCreated, sommario,
                [sommario] { sommario->expandToDepth(0); });
        connect(sommario, &QHelpContentWidget::linkActivated, m_pagina,
                [this](const QUrl& url) { m_pagina->setSource(url); });

        auto* paginaIndice = new QWidget(m_schede);
        auto* filtro = new QLineEdit(paginaIndice);
        filtro->setPlaceholderText(QStringLiteral("Digitare la parola da cercare"));
        QHelpIndexWidget* indice = m_motore->indexWidget();
        auto* disposizioneIndice = new QVBoxLayout(paginaIndice);
        disposizioneIndice->addWidget(filtro);
        disposizioneIndice->addWidget(indice);
        m_schede->addTab(paginaIndice, QStringLiteral("Indice"));
        connect(filtro, &QLineEdit::textChanged, indice,
                [indice](const QString& testo) { indice->filterIndices(testo); });
        connect(filtro, &QLineEdit::returnPressed, indice, &QHelpIndexWidget::activateCurrentItem);
        connect(indice, &QHelpIndexWidget::documentActivated, m_pagina,
                [this](const QHelpLink& documento, const QString&) { m_pagina->setSource(documento.url); });
        // A keyword can belong to several pages; the first one is shown, without asking the user
        // to choose.
        connect(indice, &QHelpIndexWidget::documentsActivated, m_pagina,
                [this](const QList<QHelpLink>& documenti, const QString&) {
                    if (!documenti.isEmpty())
                        m_pagina->setSource(documenti.constFirst().url);
                });

        QHelpSearchEngine* ricerca = m_motore->searchEngine();
        auto* paginaRicerca = new QWidget(m_schede);
        auto* disposizioneRicerca = new QVBoxLayout(paginaRicerca);
        disposizioneRicerca->addWidget(ricerca->queryWidget());
        disposizioneRicerca->addWidget(ricerca->resultWidget());
        m_schede->addTab(paginaRicerca, QStringLiteral("Cerca"));
        connect(ricerca->queryWidget(), &QHelpSearchQueryWidget::search, ricerca,
                [ricerca] { ricerca->search(ricerca->queryWidget()->searchInput()); });
        connect(ricerca->resultWidget(), &QHelpSearchResultWidget::requestShowLink, m_pagina,
                [this](const QUrl& url) { m_pagina->setSource(url); });
        // The full-text index is built the first time the user wants to search.
        connect(m_schede, &QTabWidget::currentChanged, this, [this, paginaRicerca](int) {
            // Compared by widget, so the order of the tabs does not matter. Later visits to the
            // tab end at the m_indicizzato check.
            if (m_schede->currentWidget() == paginaRicerca)
                avviaIndicizzazione();
        });
    } else {
        mostraMancante(fileGuida);
    }

    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(barra);
    disposizione->addWidget(divisore);
}

HelpViewer::~HelpViewer() = default;

// Only a plain Escape closes the window; with a modifier it goes to the base class like other
// keys.
void HelpViewer::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void HelpViewer::mostraMancante(const QString& fileGuida)
{
    // The path is escaped because it goes into HTML: a folder named "a&b" becomes "a&amp;b" in the
    // markup and reads "a&b" on the page.
    m_pagina->setHtml(QStringLiteral("<h2>Guida non disponibile</h2><p>Impossibile aprire il file della "
                                     "guida:</p><p><tt>%1</tt></p><p>Reinstallare il programma per "
                                     "ripristinarlo.</p>")
                          .arg(fileGuida.toHtmlEscaped()));
}

void HelpViewer::avviaIndicizzazione()
{
    if (m_indicizzato || !m_disponibile)
        return;
    // Set before the work starts, so that one viewer asks for the index once; a new viewer asks
    // again.
    m_indicizzato = true;
    m_motore->searchEngine()->reindexDocumentation();
}

bool HelpViewer::apriArgomento(int argomento)
{
    if (!m_disponibile)
        return false;
    // Topic numbers are stored in the collection as text identifiers, so 100100 is looked up as
    // "100100". When several pages carry the number, the first one counts.
    const QList<QHelpLink> documenti = m_motore->documentsForIdentifier(QString::number(argomento));
    if (documenti.isEmpty())
        return false;
    m_pagina->setSource(documenti.constFirst().url);
    return true;
}

void HelpViewer::seguiLink(const QUrl& link)
{
    if (LinkPerIlDesktop(link)) {
        if (seam().attivo)
            seam().linkEsterni.append(link);
        else
            QDesktopServices::openUrl(link);
        return;
    }
    // Going through setSource also enters the page in the browser's history, which the back and
    // forward buttons depend on.
    m_pagina->setSource(link);
}

// Only the scheme decides. A link without one, such as a relative link, gives false and stays in
// the viewer.
bool LinkPerIlDesktop(const QUrl& link)
{
    const QString schema = link.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https") ||
           schema == QLatin1String("mailto");
}

QUrl HelpViewer::paginaCorrente() const
{
    return m_pagina->source();
}

// Knows only the viewer made by ApriGuida; one constructed directly is not tracked here.
HelpViewer* HelpViewer::corrente()
{
    return viewerAperto();
}

void ApriGuida(QWidget* finestra, int argomento)
{
    ApriGuida(finestra, appContext().helpPath, argomento);
}

void ApriGuida(QWidget* finestra, const QString& fileGuida, int argomento)
{
    // Added before the seam is checked, so the list also holds requests made while it is off,
    // until the next attiva or disattiva empties it.
    seam().richieste.append(argomento);
    if (seam().attivo)
        return;

    QPointer<HelpViewer>& aperto = viewerAperto();
    // Owner and file are fixed when a viewer is built, so a change of either needs a new one.
    // Deleting it at once clears the shared pointer, and the creation below then runs.
    if (aperto && (aperto->parentWidget() != finestra || aperto->fileGuida() != fileGuida))
        delete aperto.data();
    if (!aperto) {
        aperto = new HelpViewer(fileGuida, finestra);
        // Centred on the screen of its owner.
        const QScreen* schermo = finestra ? finestra->screen() : QGuiApplication::primaryScreen();
        if (schermo) {
            // Done only for a new viewer, so a reused one stays where the user moved it. On a free
            // area of 1920 by 1080 at the origin, a 960 by 680 window lands at 480, 200.
            QRect area = aperto->frameGeometry();
            area.moveCenter(schermo->availableGeometry().center());
            aperto->move(area.topLeft());
        }
    }
    // The start page replaces an unknown topic only when no page is shown yet: a reused viewer
    // keeps its current page, and a viewer without help keeps its message.
    if (!aperto->apriArgomento(argomento) && aperto->guidaDisponibile() && aperto->paginaCorrente().isEmpty())
        aperto->apriArgomento(idguida::ArgomentoGuida);
    aperto->show();
    aperto->raise();
    aperto->activateWindow();
}

namespace GuidaSeam {
void attiva()
{
    // The entry carries a name, a check that returns text while the seam is on and an empty string
    // otherwise, and the action that switches it off.
    RegistroSeam::Registra({QStringLiteral("GuidaSeam"),
                            [] { return seam().attivo ? QStringLiteral("left switched on") : QString(); },
                            [] { disattiva(); }});
    seam() = StatoSeam{true, {}, {}};
}
// Clears the recorded lists along with the switch, so a test must read them before this call.
void disattiva()
{
    seam() = StatoSeam();
}
QList<int> argomentiRichiesti()
{
    return seam().richieste;
}
QList<QUrl> linkAlDesktop()
{
    return seam().linkEsterni;
}
} // namespace GuidaSeam

} // namespace orvane
