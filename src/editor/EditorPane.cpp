#include "EditorPane.h"

#include "BordiParagrafo.h"
#include "EditorPanePrivate.h"
#include "IdEditor.h"
#include "PastedPictures.h"
#include "TextUnits.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace orvane {

using namespace editor;

namespace {

// The formatting keys that the menu labels and tooltips name (CTRL+G, +I, +S, +U, +D).
int comandoDaTasto(const QKeyEvent* e)
{
    // Ctrl must be the only modifier, apart from the keypad flag, so Ctrl+Shift+S gives 0, which
    // means the key is not a formatting key.
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return 0;
    switch (e->key()) {
    case Qt::Key_G:
        return CmdGrassetto;
    case Qt::Key_I:
        return CmdCorsivo;
    case Qt::Key_S:
        return CmdSottolineato;
    case Qt::Key_U:
        return CmdApice;
    case Qt::Key_D:
        return CmdPedice;
    default:
        return 0;
    }
}

} // namespace

EditorPane::EditorPane(AppContext& context, QWidget* parent)
    : QTextEdit(parent), d(std::make_unique<Private>(context))
{
    setObjectName(QString::number(IdEditor));
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Nothing may be dropped onto the document, not even text dragged inside it.
    setAcceptDrops(false);
    // A scroll area receives drags through its viewport, which has a setting of its own.
    viewport()->setAcceptDrops(false);

    creaAzioni();

    connect(this, &QTextEdit::cursorPositionChanged, this, &EditorPane::AggiornaBarraStrumenti);
    connect(this, &QTextEdit::selectionChanged, this, &EditorPane::AggiornaBarraStrumenti);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &EditorPane::AggiornaBarraStrumenti);
}

// Defined here because unique_ptr can destroy Private only where the type is complete, and the
// header merely declares it.
EditorPane::~EditorPane() = default;

void EditorPane::ImpostaEditor()
{
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(15.0);
    document()->setDefaultFont(carattere);

    // Arial 15 pt with the automatic colour and no vertical offset.
    d->formatoIniziale = QTextCharFormat();
    d->formatoIniziale.setFontFamilies(QStringList{QStringLiteral("Arial")});
    d->formatoIniziale.setFontPointSize(15.0);

    // Tab stops every 1000 twips from the left margin.
    QList<QTextOption::Tab> tabulazioni;
    // Gives eight stops: 0, 1000 and so on up to 7000 twips.
    for (int twips = 0; twips <= 7000; twips += 1000)
        tabulazioni.append(QTextOption::Tab(TwipsInUnita(twips), QTextOption::LeftTab));
    d->paragrafoIniziale = QTextBlockFormat();
    d->paragrafoIniziale.setTabPositions(tabulazioni);

    // The character format is replaced outright, while the tab stops are merged so that other
    // paragraph properties survive.
    QTextCursor tutto(document());
    tutto.select(QTextCursor::Document);
    tutto.setCharFormat(d->formatoIniziale);
    tutto.mergeBlockFormat(d->paragrafoIniziale);
    setCurrentCharFormat(d->formatoIniziale);

    // Applying the formats counts as an edit, so the flag is cleared after them.
    document()->setModified(false);

    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Base, QColor(250, 250, 195));
    setPalette(tavolozza);
}

int EditorPane::InizializzaDocumento()
{
    return AzzeraDocumento();
}

bool EditorPane::WordWrapOn() const
{
    return d->wordWrapOn;
}

QAction* EditorPane::azione(int id) const
{
    return d->azioni.value(id, nullptr);
}

QAction* EditorPane::azioneMenu(int id) const
{
    QAction* propria = d->azioniMenu.value(id, nullptr);
    // Only commands with a separate menu action are found in azioniMenu; the others share the
    // toolbar's action.
    return propria ? propria : azione(id);
}

void EditorPane::paintEvent(QPaintEvent* e)
{
    QTextEdit::paintEvent(e);
    // Qt draws no paragraph borders but the rule under a paragraph: the boxes of the
    // paragraphs in view are drawn over the text, their lines outside it. Their shading
    // stays the block's own, which Qt shows.
    const QTextBlock primo = cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock ultimo = cursorForPosition(viewport()->rect().bottomRight()).block();
    std::vector<editor::Riquadro> riquadri = editor::RiquadriParagrafo(*document(), primo, ultimo);
    if (riquadri.empty())
        return;
    for (editor::Riquadro& r : riquadri) {
        r.sfondo = QColor();
        if (r.righello)
            r.lati[2] = editor::LatoBordo();
    }
    QPainter painter(viewport());
    const QPointF scorrimento(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scorrimento);
    editor::DisegnaRiquadri(riquadri, painter, QRectF(scorrimento, QSizeF(viewport()->size())));
}

bool EditorPane::event(QEvent* e)
{
    // The formatting keys belong to the editor even where the window binds them.
    if (e->type() == QEvent::ShortcutOverride && comandoDaTasto(static_cast<QKeyEvent*>(e)) != 0) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles, instead of triggering a window shortcut.
        e->accept();
        return true;
    }
    return QTextEdit::event(e);
}

void EditorPane::keyPressEvent(QKeyEvent* e)
{
    if (const int id = comandoDaTasto(e)) {
        EseguiComandoFormato(id);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_F8 && e->modifiers() == Qt::NoModifier)
        MostraMenuFormato(QCursor::pos());
    QTextEdit::keyPressEvent(e);
}

void EditorPane::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        MostraMenuFormato(e->globalPosition().toPoint());
    QTextEdit::mouseReleaseEvent(e);
}

void EditorPane::contextMenuEvent(QContextMenuEvent* e)
{
    // The mouse's context menu comes with the right button's release; the keyboard's
    // (the menu key) opens the same Formato popup at the insertion point.
    if (e->reason() == QContextMenuEvent::Keyboard)
        MostraMenuFormato(viewport()->mapToGlobal(cursorRect().bottomLeft()));
    // Accepted for mouse requests too, so the event does not travel on to the parent; QTextEdit's
    // standard menu is never opened because the base class is not called.
    e->accept();
}

bool EditorPane::canInsertFromMimeData(const QMimeData* source) const
{
    // Has to admit whatever insertFromMimeData can handle, or Paste would refuse pictures.
    return ImmagineDaIncollare(source) || QTextEdit::canInsertFromMimeData(source);
}

void EditorPane::insertFromMimeData(const QMimeData* source)
{
    // A picture takes precedence over text carried by the same data.
    if (ImmagineDaIncollare(source)) {
        QTextCursor cursore = textCursor();
        // The counter rises before use, so the first name is orvane-incollata-1.png.
        const QString nome = QStringLiteral("orvane-incollata-%1.png").arg(++d->immaginiIncollate);
        InserisciImmagine(cursore, qvariant_cast<QImage>(source->imageData()), nome);
        // textCursor() returned a copy, so the moved cursor has to be handed back.
        setTextCursor(cursore);
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void EditorPane::dragEnterEvent(QDragEnterEvent* e)
{
    e->ignore();
}

void EditorPane::dragMoveEvent(QDragMoveEvent* e)
{
    e->ignore();
}

void EditorPane::dropEvent(QDropEvent* e)
{
    e->ignore();
}

} // namespace orvane
