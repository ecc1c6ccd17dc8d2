#pragma once

#include "InterfacciaInstallazione.h"

#include <QString>

#include <cstdio>

namespace orvane {

// `setup --cartella DIR`: the same sequence with no window. DIR may be relative to
// the current folder. The folder and its
// missing levels are created without asking; every message that would be a box is
// written to `errori` as "caption: text".
class InstallazioneNonPresidiata : public InterfacciaInstallazione
{
public:
    InstallazioneNonPresidiata(QString cartella, std::FILE* errori)
        : m_cartella(std::move(cartella)), m_errori(errori)
    {}

    bool chiediCartella(QString& cartella) override;
    void errore(const QString& testo, const QString& titolo) override;
    void apriAvanzamento() override {}
    void avanzamento(const QString&) override {}

private:
    QString m_cartella;
    std::FILE* m_errori;
};

// The text of `setup --help`.
QString AiutoSetup();

} // namespace orvane
