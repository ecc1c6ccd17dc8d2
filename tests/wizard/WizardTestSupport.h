#pragma once

// The fixture of the wizard tests: a program folder with a fresh database and one collection,
// the process context pointed at it, message boxes and help scripted, the clock fixed, and
// helpers to drive the wizard through its buttons as a user does.

#include "AssessmentData.h"
#include "IdWizard.h"
#include "Modali.h"
#include "StoreTestSupport.h"
#include "TestSupport.h"
#include "WizardValutazione.h"

#include <QAbstractButton>

#include <functional>

namespace orvane::test {

class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString db() const { return cartella.databasePath(); }
    QString ini() const { return cartella.settingsPath(); }

    // Runs the wizard as the collections tree does, with `passi` driving it.
    void compila(int idValutazione, const std::function<void(WizardValutazione*)>& passi);

    // A stored assessment of the test's collection, with these agent links (fdr, agent, type).
    struct Link
    {
        int fdr;
        int agente;
        int tipo;
    };
    int salvaValutazione(const AssessmentData& dati, const QList<Link>& link = {});

    qint64 conta(const QByteArray& sql);
    QList<QVariantList> righe(const QByteArray& sql);
    void esegui(const QByteArray& sql);
    int agente(int tipo, int danno);

    ProgramFolder cartella;
    int idRaccolta = 0;
};

// The wizard's buttons, pressed with the mouse; false when the button is not there to press.
bool Premi(WizardValutazione* w, QWizard::WizardButton pulsante);
bool Avanti(WizardValutazione* w);
bool Indietro(WizardValutazione* w);
// Next until page `id` is the current one.
bool VaiA(WizardValutazione* w, int id);

// A click on a check box or radio button where its indicator is, as a user clicks it.
void Clicca(QAbstractButton* pulsante);

// A control of a page, by id.
template <class Controllo>
Controllo* Su(WizardValutazione* w, int pagina, int id)
{
    return ControlloId<Controllo>(w ? w->page(pagina) : nullptr, id);
}

// The texts of the rows of a report list.
QList<QStringList> RigheLista(WizardValutazione* w, int pagina, int id);

// A record away from the clear state in every answer.
AssessmentData RecordDiProva();

} // namespace orvane::test
