/*
 * Puts each question and message of the uninstaller in a message box without a parent window. A
 * question is true only for Risposta::Si, so whatever other answer comes back leaves things as
 * they are.
 */
#include "RimozioneConFinestre.h"

#include "MessageBox.h"

#include <QApplication>
#include <QIcon>

namespace orvane {

RimozioneConFinestre::RimozioneConFinestre()
{
    // Set on the application because the boxes have no parent window to take an icon from.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/remove/orvane.svg")));
}

bool RimozioneConFinestre::confermaRimozione(const QString& testo, const QString& titolo)
{
    // No options are passed, so the default button is MostraMessaggio's own, unlike in the two
    // questions about the data.
    return MostraMessaggio(nullptr, testo, titolo, Pulsanti::SiNo, Icona::Errore) == Risposta::Si;
}

bool RimozioneConFinestre::cancellaDati(const QString& testo, const QString& titolo)
{
    return MostraMessaggio(nullptr, testo, titolo, Pulsanti::SiNo, Icona::Nessuna,
                           {.predefinita = Risposta::No, .dettagli = {}}) == Risposta::Si;
}

bool RimozioneConFinestre::confermaCancellazioneDati(const QString& testo, const QString& titolo)
{
    // The warning icon sets this last question apart from the one before it, which has none.
    return MostraMessaggio(nullptr, testo, titolo, Pulsanti::SiNo, Icona::Avviso,
                           {.predefinita = Risposta::No, .dettagli = {}}) == Risposta::Si;
}

void RimozioneConFinestre::errore(const QString& testo, const QString& titolo)
{
    MostraMessaggio(nullptr, testo, titolo, Pulsanti::Ok, Icona::Errore);
}

void RimozioneConFinestre::completata(const QString& testo, const QString& titolo)
{
    MostraMessaggio(nullptr, testo, titolo, Pulsanti::Ok, Icona::Informazione);
}

} // namespace orvane
