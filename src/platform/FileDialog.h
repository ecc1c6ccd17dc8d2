#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orvane {

// Every file dialog of the program goes through here (QFileDialog). An empty result
// means the user cancelled.
QString ScegliFileDaAprire(QWidget* finestra, const QString& titolo, const QString& cartella,
                           const QString& filtro);
// Asks before overwriting an existing file.
QString ScegliFileDaSalvare(QWidget* finestra, const QString& titolo, const QString& cartella,
                            const QString& filtro, const QString& estensionePredefinita);

// Test seam: while active no dialog is shown; each call takes the next scripted
// path (an empty path, or none left, means Cancel) and records its title.
namespace FileDialogSeam {
void attiva();
void disattiva();
void impostaProssimoFile(const QString& path);
QStringList titoliMostrati();
QStringList cartelleMostrate(); // the folder (or proposed file) each call was given

// Switched on for the life of the object, off again however the scope ends.
class Attivo
{
public:
    Attivo() { attiva(); }
    ~Attivo() { disattiva(); }
    Attivo(const Attivo&) = delete;
    Attivo& operator=(const Attivo&) = delete;
};
} // namespace FileDialogSeam

} // namespace orvane
