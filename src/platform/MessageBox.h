#pragma once

#include "RegistroSeam.h"

#include <QList>
#include <QString>

#include <optional>

#include "Segnalazione.h"

class QWidget;

namespace orvane {

enum class Pulsanti
{
    Ok,
    OkAnnulla,
    SiNo,
    SiNoAnnulla
};
enum class Icona
{
    Nessuna,
    Errore,
    Avviso,
    Informazione,
    Domanda
};
enum class Risposta
{
    Ok,
    Annulla,
    Si,
    No
};

// What a box may have besides its text: the button Enter presses, when it is not the first one
// (a question whose Yes cannot be undone defaults to No), and the text of its "Dettagli" part,
// for what only a technician reads (the database library's own words).
struct OpzioniMessaggio
{
    std::optional<Risposta> predefinita;
    QString dettagli;
};

// Every message box of the program goes through here: a modal QMessageBox owned by
// `finestra`, with Qt's Italian button texts ("Sì", "No", "Annulla").
Risposta MostraMessaggio(QWidget* finestra, const QString& testo, const QString& titolo, Pulsanti pulsanti,
                         Icona icona, const OpzioniMessaggio& opzioni = {});

// A Segnalatore whose messages appear as boxes owned by `finestra`, with the error or
// warning icon and an OK button.
Segnalatore segnalatoreFinestra(QWidget* finestra);

// Test seam. While it is active no box is shown: each call takes the next scripted
// answer (or, when none is left, the answer Escape would give: Annulla, else No, else
// Ok) and is recorded.
namespace MessageBoxSeam {

struct Mostrato
{
    QString testo;
    QString titolo;
    Pulsanti pulsanti;
    Icona icona;
    Risposta predefinita = Risposta::Ok; // the button Enter would press
    QString dettagli;
};

void attiva();                                         // start scripting, forget earlier records and answers
void disattiva();                                      // show real boxes again
void impostaRisposte(const QList<Risposta>& risposte); // appended to the queue
QList<Mostrato> mostrati();                            // every box asked for since attiva()

// Switched on for the life of the object, off again however the scope ends.
using Attivo = SeamAttivo<attiva, disattiva>;

} // namespace MessageBoxSeam

} // namespace orvane
