#pragma once

// A check box or radio button whose text wraps over as many lines as the width allows. Qt's
// buttons keep their text on one line; some of our labels are sentences. The text stays the
// button's own text(), so it reads and behaves like any other button; only painting and
// sizing differ.

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvane {

template <class Pulsante, QStyle::ControlElement Elemento, QStyle::SubElement Contenuto,
          QStyle::PixelMetric Indicatore>
class PulsanteACapo : public Pulsante
{
public:
    explicit PulsanteACapo(const QString& testo, QWidget* parent = nullptr) : Pulsante(testo, parent)
    {
        QSizePolicy criterio(QSizePolicy::Preferred, QSizePolicy::Preferred);
        criterio.setHeightForWidth(true);
        this->setSizePolicy(criterio);
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int larghezza) const override
    {
        const int testo = this->fontMetrics()
                              .boundingRect(QRect(0, 0, std::max(1, larghezza - rientro()), 100000),
                                            Qt::TextWordWrap, this->text())
                              .height();
        return std::max(testo, this->style()->pixelMetric(Indicatore, nullptr, this)) + 2;
    }

    QSize sizeHint() const override
    {
        // Ask for the room of the text on one line up to a sensible width; the layout narrows
        // it and heightForWidth() gives the lines that then need.
        const int larghezza = std::min(this->fontMetrics().horizontalAdvance(this->text()) + rientro() + 4,
                                       this->fontMetrics().averageCharWidth() * 70);
        return QSize(larghezza, heightForWidth(larghezza));
    }

    QSize minimumSizeHint() const override
    {
        const int larghezza = rientro() + this->fontMetrics().averageCharWidth() * 12;
        return QSize(larghezza, this->style()->pixelMetric(Indicatore, nullptr, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter pittore(this);
        QStyleOptionButton opzione;
        this->initStyleOption(&opzione);
        const QString testo = opzione.text;
        opzione.text.clear();
        // The indicator at the top of the first line, as a one-line button would show it.
        const int alto = this->style()->pixelMetric(Indicatore, nullptr, this);
        opzione.rect.setHeight(std::max(alto, this->fontMetrics().height()));
        pittore.drawControl(Elemento, opzione);

        QRect area = this->rect();
        area.setLeft(rientro());
        const QPalette::ColorRole ruolo = QPalette::WindowText;
        this->style()->drawItemText(&pittore, area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                    opzione.palette, this->isEnabled(), testo, ruolo);
        if (this->hasFocus()) {
            QStyleOptionFocusRect fuoco;
            fuoco.initFrom(this);
            fuoco.rect = this->fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, testo);
            pittore.drawPrimitive(QStyle::PE_FrameFocusRect, fuoco);
        }
    }

    // The whole area, wrapped lines included, takes the click.
    bool hitButton(const QPoint& punto) const override { return this->rect().contains(punto); }

private:
    int rientro() const
    {
        QStyleOptionButton opzione;
        this->initStyleOption(&opzione);
        opzione.text = QStringLiteral("x");
        return this->style()->subElementRect(Contenuto, &opzione, this).left();
    }
};

using CasellaACapo =
    PulsanteACapo<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents, QStyle::PM_IndicatorHeight>;
using OpzioneACapo = PulsanteACapo<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents,
                                   QStyle::PM_ExclusiveIndicatorHeight>;

} // namespace orvane
