/*
 * Gives the wizard pages their common entry and exit steps: entering registers the tooltips and
 * then loads the controls, leaving stores them, and derived pages fill in carica() and salva().
 */
#include "PaginaWizard.h"

#include "Tooltips.h"

namespace orvane {

PaginaWizard::PaginaWizard(const Descrizione& descrizione, AssessmentData& record, QWidget* parent)
    : QWizardPage(parent), m_descrizione(descrizione), m_record(record)
{
    setObjectName(QString::number(descrizione.id));
    // Pages offer no context menu of their own.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PaginaWizard::entra()
{
    registraTooltip();
    carica();
}

void PaginaWizard::lascia()
{
    salva();
}

void PaginaWizard::registraTooltip()
{
    RegistraTooltip(this, m_idTooltip, TabellaTooltip(m_idTooltip, m_testiTooltip));
}

void PaginaWizard::impostaTooltip(const QList<int>& ids, const QStringList& testi)
{
    m_idTooltip = ids;
    m_testiTooltip = testi;
}

QString Testo(std::string_view testo)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(testo.data(), qsizetype(testo.size()));
}

} // namespace orvane
