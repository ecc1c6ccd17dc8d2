#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QProgressBar;

namespace orvane {

// The progress window (110): modeless, with the bar from 0 to 100, the last item
// done and the copying animation, which plays by itself while it is open.
class DialogoAvanzamento : public QDialog
{
    Q_OBJECT

public:
    explicit DialogoAvanzamento(QWidget* parent);

    // The text line shows `testo` and the bar moves one step.
    void avanza(const QString& testo);

    int posizione() const;
    QString testo() const;

private:
    QLabel* m_voce;
    QProgressBar* m_barra;
    QMovie* m_animazione;
    QString m_ultimo;
};

} // namespace orvane
