#pragma once

#include "InterfacciaInstallazione.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace orvane::test {

// An installer interface that answers with a fixed folder and records what it is
// told.
class UiRegistrata : public InterfacciaInstallazione
{
public:
    explicit UiRegistrata(QString cartella) : m_cartella(std::move(cartella)) {}

    bool chiediCartella(QString& cartella) override
    {
        cartella = m_cartella;
        return !m_cartella.isEmpty();
    }
    void errore(const QString& testo, const QString& titolo) override { errori.append({testo, titolo}); }
    void apriAvanzamento() override { aperto = true; }
    void avanzamento(const QString& testo) override { passi.append(testo); }

    QList<QPair<QString, QString>> errori;
    QStringList passi;
    bool aperto = false;

private:
    QString m_cartella;
};

} // namespace orvane::test
