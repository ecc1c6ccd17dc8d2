#pragma once

#include "RegistroSeam.h"

#include <QString>

class QWidget;

namespace orvane {

// The folder chooser (Qt's own), opened at the nearest existing folder of
// `risultato` (the home folder when there is none): true with the chosen folder's
// path in `risultato`, false when the user cancelled.
bool ScegliCartella(QWidget* finestra, QString& risultato);

// Test seam: while active no chooser opens; each call takes the next scripted path
// (empty, or none left, means Cancel).
namespace ScegliCartellaSeam {
void attiva();
void disattiva();
void impostaProssima(const QString& percorso);

// Switched on for the life of the object, off again however the scope ends.
using Attivo = SeamAttivo<attiva, disattiva>;
} // namespace ScegliCartellaSeam

} // namespace orvane
