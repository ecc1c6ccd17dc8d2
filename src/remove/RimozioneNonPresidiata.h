#pragma once

#include "InterfacciaRimozione.h"

#include <cstdio>

namespace orvane {

// `remove --si /Product`: Yes to the first question, No to the data question, no
// closing word; failures go to `errori` as "caption: text".
class RimozioneNonPresidiata : public InterfacciaRimozione
{
public:
    explicit RimozioneNonPresidiata(std::FILE* errori) : m_errori(errori) {}

    bool confermaRimozione(const QString&, const QString&) override { return true; }
    bool cancellaDati(const QString&, const QString&) override { return false; }
    bool confermaCancellazioneDati(const QString&, const QString&) override { return false; }
    void errore(const QString& testo, const QString& titolo) override;
    void completata(const QString&, const QString&) override {}

private:
    std::FILE* m_errori;
};

// The text of `remove --help`.
QString AiutoRemove();

} // namespace orvane
