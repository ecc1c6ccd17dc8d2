/*
 * Moves tooltip texts from one dialog's controls to the next, with the switch, the current dialog
 * and the controls held in one static state. Registering clears the previous controls before
 * filling the new ones. CreaTooltip and DistruggiTooltip both reset that state and differ in
 * whether later registrations take effect.
 */
#include "Tooltips.h"

#include <QPointer>
#include <QWidget>

namespace orvane {

namespace {

struct StatoTooltip
{
    bool attivo = true;
    QPointer<QWidget> dialogoCorrente;
    // Controls may be destroyed with their dialog before the next clearing; their entries then
    // read null and are skipped.
    QList<QPointer<QWidget>> strumenti;
};

StatoTooltip& stato()
{
    static StatoTooltip s;
    return s;
}

void rimuoviStrumenti()
{
    for (const QPointer<QWidget>& strumento : std::as_const(stato().strumenti)) {
        if (strumento)
            strumento->setToolTip(QString());
    }
    stato().strumenti.clear();
}

} // namespace

RispostaTooltip TabellaTooltip(const QList<int>& ids, const QStringList& testi)
{
    return [ids, testi](int id) {
        // A repeated id uses its first position, and an id beyond the end of a shorter text list
        // gets an empty text.
        const qsizetype posizione = ids.indexOf(id);
        return posizione >= 0 && posizione < testi.size() ? testi.at(posizione) : QString();
    };
}

void RegistraTooltip(QWidget* dialogo, const QList<int>& ids, const RispostaTooltip& risposta)
{
    StatoTooltip& s = stato();
    if (!s.attivo)
        return;
    s.dialogoCorrente = dialogo;
    // Done before the null test, so registering a null dialog simply clears the tooltips.
    rimuoviStrumenti();
    if (!dialogo)
        return;
    for (int id : ids) {
        QWidget* controllo = dialogo->findChild<QWidget*>(QString::number(id));
        if (!controllo)
            continue;
        controllo->setToolTip(risposta ? risposta(id) : QString());
        s.strumenti.append(controllo);
    }
}

bool CreaTooltip(QWidget* finestraPrincipale)
{
    Q_UNUSED(finestraPrincipale);
    StatoTooltip& s = stato();
    rimuoviStrumenti();
    s.dialogoCorrente = nullptr;
    s.attivo = true;
    return true;
}

void DistruggiTooltip()
{
    StatoTooltip& s = stato();
    rimuoviStrumenti();
    s.dialogoCorrente = nullptr;
    s.attivo = false;
}

QWidget* DialogoTooltipCorrente()
{
    return stato().dialogoCorrente;
}

} // namespace orvane
