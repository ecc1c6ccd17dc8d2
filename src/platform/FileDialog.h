#pragma once

#include "RegistroSeam.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orvane {

// Opens the help of a file dialog, owned by the dialog given, so that it stays usable above it.
// This library links no help viewer: the caller passes the opener with its topic.
using GuidaFileDialog = std::function<void(QWidget* dialogo)>;

// Every file dialog of the program goes through here (QFileDialog). An empty result
// means the user cancelled. F1 in the dialog calls `guida`; every window of the program
// passes one, tests may pass none.
QString ScegliFileDaAprire(QWidget* finestra, const QString& titolo, const QString& cartella,
                           const QString& filtro, const GuidaFileDialog& guida = {});
// Asks before overwriting an existing file.
QString ScegliFileDaSalvare(QWidget* finestra, const QString& titolo, const QString& cartella,
                            const QString& filtro, const QString& estensionePredefinita,
                            const GuidaFileDialog& guida = {});

// Test seam: while active no dialog is shown; each call takes the next scripted
// path (an empty path, or none left, means Cancel) and records its title.
namespace FileDialogSeam {
void attiva();
void disattiva();
void impostaProssimoFile(const QString& path);
QStringList titoliMostrati();
QStringList cartelleMostrate(); // the folder (or proposed file) each call was given

// Switched on for the life of the object, off again however the scope ends.
using Attivo = SeamAttivo<attiva, disattiva>;
} // namespace FileDialogSeam

} // namespace orvane
