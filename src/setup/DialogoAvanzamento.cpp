/*
 * Builds the progress window and moves it on by one step for each item reported. The constructor
 * lays out the bar, the text line, the animated picture and a cancel button that stays hidden;
 * after that, avanza does the work. The bar's own value is the step counter, and posizione reads
 * it back. The last text is kept whole in m_ultimo, because the label may hold a shortened form of
 * it.
 */
#include "DialogoAvanzamento.h"

#include "IdSetup.h"
#include "Tooltips.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>

namespace orvane {

using namespace ids::setup;

DialogoAvanzamento::DialogoAvanzamento(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(ids::setup::DialogoAvanzamento));
    setWindowTitle(QStringLiteral("Installazione di Orvane in corso"));
    // Nothing to close: the sequence ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* testo = new QLabel(QStringLiteral("Percentuale di installazione eseguita:"), this);
    auto* animazione = new QLabel(this);
    animazione->setObjectName(QString::number(Animazione));
    m_animazione = new QMovie(QStringLiteral(":/setup/download.gif"), QByteArray(), this);
    // Decoded frames are kept, so the repeating picture is not decoded again on each round while
    // the installation uses the same thread.
    m_animazione->setCacheMode(QMovie::CacheAll);
    animazione->setMovie(m_animazione);

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QString::number(Barra));
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
    m_barra->setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    // The resource text "Sto copiando" is cleared as the window opens.
    m_voce = new QLabel(this);
    m_voce->setObjectName(QString::number(RigaVersione));
    m_voce->setTextFormat(Qt::PlainText);
    m_voce->setMinimumWidth(m_barra->minimumWidth());

    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QString::number(Annulla));
    annulla->hide();

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(testo, 0, 0);
    griglia->addWidget(animazione, 0, 1, Qt::AlignRight);
    griglia->addWidget(m_barra, 1, 0, 1, 2);
    griglia->addWidget(m_voce, 2, 0, 1, 2);
    griglia->setVerticalSpacing(fontMetrics().height());

    const QList<int> idTooltip{Barra};
    RegistraTooltip(
        this, idTooltip,
        TabellaTooltip(idTooltip,
                       {QStringLiteral("Visualizza graficamente la progressione dell'installazione")}));
    m_animazione->start();
}

// The cut depends on the label's current width, so the window should be laid out before the first
// call. The step count need not match the number of items: from 99 the bar goes to 100, and later
// calls change the text alone.
void DialogoAvanzamento::avanza(const QString& testo)
{
    // A long path is cut in the middle, so both the folder and the file show.
    m_voce->setText(m_voce->fontMetrics().elidedText(testo, Qt::ElideMiddle, m_voce->width()));
    m_ultimo = testo;
    m_barra->setValue(qMin(m_barra->value() + 1, m_barra->maximum()));
}

int DialogoAvanzamento::posizione() const
{
    return m_barra->value();
}

QString DialogoAvanzamento::testo() const
{
    return m_ultimo;
}

} // namespace orvane
