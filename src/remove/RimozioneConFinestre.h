#pragma once

#include "InterfacciaRimozione.h"

namespace orvane {

// The uninstaller's questions and messages as message boxes; it has no window of
// its own. Made after the QApplication: its boxes carry the program's picture.
class RimozioneConFinestre : public InterfacciaRimozione
{
public:
    RimozioneConFinestre();
    bool confermaRimozione(const QString& testo, const QString& titolo) override;
    bool cancellaDati(const QString& testo, const QString& titolo) override;
    bool confermaCancellazioneDati(const QString& testo, const QString& titolo) override;
    void errore(const QString& testo, const QString& titolo) override;
    void completata(const QString& testo, const QString& titolo) override;
};

} // namespace orvane
