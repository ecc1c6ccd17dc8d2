/*
 * Shows a message box and returns the user's answer in the program's own terms, or answers from a
 * script while the test seam is on. MostraMessaggio() translates buttons, icon, default and Escape
 * answer into Qt's values, runs the box and translates the clicked button back.
 * segnalatoreFinestra() builds on it to turn reports into boxes. The seam's state is one static
 * object for the whole process: attiva() comes first, then impostaRisposte(), and mostrati() tells
 * what would have been shown.
 */
#include "MessageBox.h"

#include "RegistroSeam.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace orvane {

namespace {

struct StatoSeam
{
    bool attivo = false;
    QList<Risposta> risposte;
    QList<MessageBoxSeam::Mostrato> mostrati;
    qsizetype nonUsate = 0; // answers dropped unused since the registry last looked
};

StatoSeam& seam()
{
    static StatoSeam s;
    return s;
}

// What Escape or the close box answers: Cancel when there is one, else No, else OK.
Risposta rispostaEscape(Pulsanti pulsanti)
{
    switch (pulsanti) {
    case Pulsanti::OkAnnulla:
    case Pulsanti::SiNoAnnulla:
        return Risposta::Annulla;
    case Pulsanti::SiNo:
        return Risposta::No;
    case Pulsanti::Ok:
        break;
    }
    return Risposta::Ok;
}

QMessageBox::Icon iconaQt(Icona icona)
{
    switch (icona) {
    case Icona::Errore:
        return QMessageBox::Critical;
    case Icona::Avviso:
        return QMessageBox::Warning;
    case Icona::Informazione:
        return QMessageBox::Information;
    case Icona::Domanda:
        return QMessageBox::Question;
    case Icona::Nessuna:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons pulsantiQt(Pulsanti pulsanti)
{
    switch (pulsanti) {
    case Pulsanti::OkAnnulla:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Pulsanti::SiNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Pulsanti::SiNoAnnulla:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Pulsanti::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Serves both the default and the Escape button. The switch at the end of MostraMessaggio() is its
// inverse, so a new Risposta needs an entry in both.
QMessageBox::StandardButton qtDaRisposta(Risposta r)
{
    switch (r) {
    case Risposta::Annulla:
        return QMessageBox::Cancel;
    case Risposta::Si:
        return QMessageBox::Yes;
    case Risposta::No:
        return QMessageBox::No;
    case Risposta::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The first button is the default one, as in a Windows box without MB_DEFBUTTONn, unless the
// caller names another.
Risposta rispostaPredefinita(Pulsanti pulsanti, const OpzioniMessaggio& opzioni)
{
    // The caller's choice should be one of the buttons shown, since Qt ignores a default button
    // that the box does not contain. Without a choice, SiNo gives Si and OkAnnulla gives Ok.
    if (opzioni.predefinita)
        return *opzioni.predefinita;
    return pulsanti == Pulsanti::SiNo || pulsanti == Pulsanti::SiNoAnnulla ? Risposta::Si : Risposta::Ok;
}

} // namespace

Risposta MostraMessaggio(QWidget* finestra, const QString& testo, const QString& titolo, Pulsanti pulsanti,
                         Icona icona, const OpzioniMessaggio& opzioni)
{
    StatoSeam& s = seam();
    // The call is recorded with the default a user would have met, then takes the next scripted
    // answer. With none left it behaves as if Escape had been pressed, so SiNo gives No.
    if (s.attivo) {
        s.mostrati.append(
            {testo, titolo, pulsanti, icona, rispostaPredefinita(pulsanti, opzioni), opzioni.dettagli});
        return s.risposte.isEmpty() ? rispostaEscape(pulsanti) : s.risposte.takeFirst();
    }

    QMessageBox box(iconaQt(icona), titolo, testo, pulsantiQt(pulsanti), finestra);
    box.setDefaultButton(qtDaRisposta(rispostaPredefinita(pulsanti, opzioni)));
    if (!opzioni.dettagli.isEmpty())
        box.setDetailedText(opzioni.dettagli);
    // Escape and the close box give the same answer as on Windows.
    box.setEscapeButton(qtDaRisposta(rispostaEscape(pulsanti)));
    box.exec();

    // If the box closes with no clicked button to report, standardButton() yields NoButton and the
    // Escape answer is returned.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Risposta::Ok;
    case QMessageBox::Cancel:
        return Risposta::Annulla;
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    default:
        break;
    }
    return rispostaEscape(pulsanti);
}

// Only Gravita::Errore gets the error icon, any other severity the warning one. With the seam on,
// a report also uses up a scripted answer: with only Si queued, a report shown before a question
// takes the Si and the question gets its Escape answer.
Segnalatore segnalatoreFinestra(QWidget* finestra)
{
    // The window may go away before the store reports: then the box has no owner.
    QPointer<QWidget> custodita(finestra);
    return [custodita](const Segnalazione& s) {
        MostraMessaggio(custodita.data(), s.testo, s.titolo, Pulsanti::Ok,
                        s.gravita == Gravita::Errore ? Icona::Errore : Icona::Avviso);
    };
}

namespace MessageBoxSeam {

void attiva()
{
    // The check returns an empty text when nothing is left over; the reset also clears the count,
    // so the same leftovers are not reported twice.
    RegistroSeam::Registra({QStringLiteral("MessageBoxSeam"),
                            [] {
                                const StatoSeam& s = seam();
                                QStringList resto;
                                if (s.attivo)
                                    resto.append(QStringLiteral("left switched on"));
                                if (const qsizetype n = s.nonUsate + s.risposte.size())
                                    resto.append(QStringLiteral("%1 scripted answers never used").arg(n));
                                return resto.join(QStringLiteral(", "));
                            },
                            [] { seam() = StatoSeam{}; }});
    StatoSeam& s = seam();
    // Answers queued before this start belong to an earlier test: forgotten, and counted.
    s.nonUsate += s.risposte.size();
    s.risposte.clear();
    s.attivo = true;
    s.mostrati.clear();
}

// mostrati is left alone, so a test can still read what was shown after switching off; the next
// attiva() clears it.
void disattiva()
{
    StatoSeam& s = seam();
    s.attivo = false;
    s.nonUsate += s.risposte.size();
    s.risposte.clear();
}

// Appends, so several calls build one queue, used from the front.
void impostaRisposte(const QList<Risposta>& risposte)
{
    seam().risposte.append(risposte);
}

QList<Mostrato> mostrati()
{
    return seam().mostrati;
}

} // namespace MessageBoxSeam

} // namespace orvane
