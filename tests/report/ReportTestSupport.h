#pragma once

// Stored assessments for the report tests, made through the store's own operations in a
// temporary program folder.

#include "AssessmentData.h"
#include "DatiValutazione.h"
#include "Segnalazione.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orvane::test {

// Agents to attach to one risk source of an assessment, under one type.
struct Collegamento
{
    int fdr;
    int tipo;
    QList<int> idAgenti;
};

class ArchivioReport
{
public:
    ArchivioReport();

    bool valido() const;
    const QString& db() const { return m_db; }
    QString percorso(const QString& nome) const { return m_cartella.file(nome); }
    const QString& cartella() const { return m_percorsoCartella; }
    Segnalatore segnalatore();
    // Everything the store reported since the start (binding failures and the like).
    const QList<Segnalazione>& segnalazioni() const { return m_segnalazioni; }

    // A new collection; its id.
    int raccolta(const QString& nome);
    // A new catalogue agent with the marks `note`; its id.
    int agente(const QString& nome, int tipo, int danno = 2, const QString& note = QStringLiteral("PROP"));
    // The record saved as a new assessment of the collection, with the agents attached; its id.
    // With `datiValutazione`, its exposed workers and phases too.
    int valutazione(const AssessmentData& dati, int idRaccolta, const QList<Collegamento>& agenti = {},
                    const DatiValutazione* datiValutazione = nullptr);

private:
    ProgramFolder m_cartella;
    QString m_db;
    QString m_percorsoCartella;
    QList<Segnalazione> m_segnalazioni;
};

// A realistic assessment: three active sources, factors answered throughout.
AssessmentData ValutazioneTipica();

} // namespace orvane::test
