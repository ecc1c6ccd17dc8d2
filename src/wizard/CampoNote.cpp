/*
 * Limits a multi-line text field to a number of characters by checking each way text comes in:
 * keys, paste or drop, and input methods. All of them measure the room with spazioLibero(), and
 * pasted text and Ctrl+Enter share inserisci(), which also unifies line breaks.
 */
#include "CampoNote.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace orvane {

CampoNote::CampoNote(int massimoCaratteri, QWidget* parent)
    : QPlainTextEdit(parent), m_massimo(massimoCaratteri)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

int CampoNote::spazioLibero() const
{
    const QTextCursor cursore = textCursor();
    const int selezionati = int(cursore.selectionEnd() - cursore.selectionStart());
    // Selected text counts as free because the insertion replaces it: with a limit of 10, 8
    // characters and 3 selected, 5 fit. The lower bound of 0 matters when the limit has been set
    // below the present length.
    return std::max(0, m_massimo - int(toPlainText().size()) + selezionati);
}

void CampoNote::inserisci(const QString& testo)
{
    // Line breaks of any kind become plain line feeds, so that each counts as one character
    // and the note reads back as it was typed.
    QString pulito = testo;
    // The pair must go first, or the next step would turn it into two line feeds.
    pulito.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pulito.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pulito.replace(QChar::LineSeparator, QLatin1Char('\n'));
    pulito.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    pulito.truncate(spazioLibero());
    if (!pulito.isEmpty())
        textCursor().insertText(pulito);
}

void CampoNote::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (evento->modifiers() & Qt::ControlModifier) {
            inserisci(QStringLiteral("\n"));
            ensureCursorVisible();
            evento->accept();
        } else {
            // Up to the dialog, which presses its default button.
            evento->ignore();
        }
        return;
    }
    const QString testo = evento->text();
    const bool stampabile = !testo.isEmpty() && testo.at(0).isPrint();
    if (stampabile && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Accepting the event without inserting anything swallows the key, so it does not travel
        // on to the dialog.
        if (int(testo.size()) > spazioLibero()) {
            evento->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(evento);
}

void CampoNote::insertFromMimeData(const QMimeData* sorgente)
{
    if (sorgente && sorgente->hasText())
        inserisci(sorgente->text());
}

void CampoNote::inputMethodEvent(QInputMethodEvent* evento)
{
    // Only the committed text is cut to fit; the text still being composed passes unchanged.
    if (int(evento->commitString().size()) > spazioLibero()) {
        QInputMethodEvent ridotto(evento->preeditString(), evento->attributes());
        ridotto.setCommitString(evento->commitString().left(spazioLibero()), evento->replacementStart(),
                                evento->replacementLength());
        QPlainTextEdit::inputMethodEvent(&ridotto);
        return;
    }
    QPlainTextEdit::inputMethodEvent(evento);
}

} // namespace orvane
