#pragma once

#include "InterfacciaInstallazione.h"
#include "ScriptInstallazione.h"

#include <QFile>
#include <QString>

namespace orvane {

// The state of one installation: the folder, the open log and the script copy.
struct Installazione
{
    InterfacciaInstallazione& ui;
    QString cartella;
    QFile log;
    ScriptInstallazione script;

    Installazione(InterfacciaInstallazione& interfaccia, const QString& cartellaScelta);
    QString percorso(const QString& nome) const { return cartella + QLatin1Char('/') + nome; }
    void scriviLog(const QString& testo);
};

// The whole installation: asks for the folder, writes the log and the script copy,
// opens the progress window and runs the steps below in order. 1 on success, 0 when
// a step failed or the user gave up. Nothing is undone after a failure.
int InstallaProgramma(InterfacciaInstallazione& ui);

// The steps; each reports its own failures through the interface.
bool CopiaFileInstallazione(Installazione& in);
bool RegistraEstensioni(Installazione& in);
bool CreaGruppoProgrammi(Installazione& in);
bool CreaCollegamenti(Installazione& in);
bool EstraiDataFile(Installazione& in);
bool RegistraDisinstallazione(Installazione& in);

// Writes each record of the packed file into the folder and logs it; records whose
// name is refused are reported and skipped, files that cannot be written are
// skipped without a message.
void ScompattaDataFile(Installazione& in, const QString& fileImpacchettato);

} // namespace orvane
