#pragma once

#include <QString>

namespace orvane {

// What the uninstaller asks of whoever runs it: message boxes, or the answers of the
// unattended form with its failures on standard error.
class InterfacciaRimozione
{
public:
    virtual ~InterfacciaRimozione() = default;

    // "Siete sicuri ...?" with the caption; true for Yes.
    virtual bool confermaRimozione(const QString& testo, const QString& titolo) = 0;
    // "Cancellare anche i file con i dati ...?" captioned with the folder; true for Yes. Asked
    // only when there are data files.
    virtual bool cancellaDati(const QString& testo, const QString& titolo) = 0;
    // After a Yes to that: the second, explicit question that names the files; true for Yes.
    // Both questions default to No.
    virtual bool confermaCancellazioneDati(const QString& testo, const QString& titolo) = 0;
    virtual void errore(const QString& testo, const QString& titolo) = 0;
    // The closing word once everything is removed.
    virtual void completata(const QString& testo, const QString& titolo) = 0;
};

} // namespace orvane
