#pragma once

#include "AssessmentData.h"

#include <QList>
#include <QStringList>
#include <QWizardPage>

namespace orvane {

// What every page of the assessment wizard does. The frame calls entra() each time the page
// becomes the current one and lascia() each time it stops being it, whether by Next, Back or
// Cancel; a page loads its controls from the working record on entering and writes them back
// on leaving, so the record always holds every page as last left.
class PaginaWizard : public QWizardPage
{
    Q_OBJECT

public:
    struct Descrizione
    {
        int id;         // dialog resource number, also the wizard's page id
        QString titolo; // the wizard's caption while the page is shown
        int argomento;  // help topic
        int successiva; // page of Next, or -1 on the last page
    };

    PaginaWizard(const Descrizione& descrizione, AssessmentData& record, QWidget* parent = nullptr);

    int id() const { return m_descrizione.id; }
    QString titolo() const { return m_descrizione.titolo; }
    int argomentoGuida() const { return m_descrizione.argomento; }
    int nextId() const override { return m_descrizione.successiva; }

    // The page protocol.
    void entra();
    void lascia();

    // Registers the page's controls with the shared tooltip service again (after a dialog
    // opened from the page has registered its own).
    void registraTooltip();

protected:
    AssessmentData& record() const { return m_record; }

    // The controls that show tooltips and their texts, in the same order.
    void impostaTooltip(const QList<int>& ids, const QStringList& testi);

    virtual void carica() {}
    virtual void salva() {}

private:
    Descrizione m_descrizione;
    AssessmentData& m_record;
    QList<int> m_idTooltip;
    QStringList m_testiTooltip;
};

// A fixed text of the program (UTF-8) as a QString.
QString Testo(std::string_view testo);

} // namespace orvane
