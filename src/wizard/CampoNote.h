#pragma once

#include <QPlainTextEdit>

namespace orvane {

// The notes of an assessment: several lines, at most a given number of characters. Enter is
// left to the dialog, so that it presses the default button as it does in the one-line
// fields; Ctrl+Enter starts a new line. Typing or pasting beyond the limit is refused: a paste
// keeps only what fits, as one-line fields do.
class CampoNote : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CampoNote(int massimoCaratteri, QWidget* parent = nullptr);

    int massimoCaratteri() const { return m_massimo; }
    void impostaMassimoCaratteri(int massimo) { m_massimo = massimo; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void insertFromMimeData(const QMimeData* sorgente) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    // How many characters may still be inserted in place of the selection.
    int spazioLibero() const;
    void inserisci(const QString& testo);

    int m_massimo;
};

} // namespace orvane
