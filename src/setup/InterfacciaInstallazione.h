#pragma once

#include <QString>

namespace orvane {

// What the installation sequence asks of whoever runs it: the windows of the
// installer, or standard error for the unattended form. The sequence itself shows
// nothing.
class InterfacciaInstallazione
{
public:
    virtual ~InterfacciaInstallazione() = default;

    // The folder to install into, existing by now; false when the user gave up.
    virtual bool chiediCartella(QString& cartella) = 0;
    // An error message: the text and the caption that names the file, folder or key.
    virtual void errore(const QString& testo, const QString& titolo) = 0;
    // The progress window opens (the main window is busy from now on).
    virtual void apriAvanzamento() = 0;
    // One step done: the text line shows `testo`, the bar moves by one.
    virtual void avanzamento(const QString& testo) = 0;
};

} // namespace orvane
