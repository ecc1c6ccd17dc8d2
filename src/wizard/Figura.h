#pragma once

// The wizard's two pictures as widgets: the risk matrix of the result page and the
// contamination scale of the damage page, painted by the shared painters at the size the
// layout gives them.

#include <QWidget>

namespace orvane {

class Figura : public QWidget
{
    Q_OBJECT

public:
    enum class Tipo
    {
        MatriceRischio,
        ScalaContaminazione
    };

    Figura(Tipo tipo, QWidget* parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Tipo m_tipo;
};

} // namespace orvane
