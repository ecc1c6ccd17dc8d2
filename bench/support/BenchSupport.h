#pragma once

#include "AssessmentData.h"
#include "Segnalazione.h"

#include <QString>
#include <QTemporaryDir>

namespace orvane::bench {

// A private copy of the shipped database, removed at the end of the run.
class CopiaDatabase
{
public:
    CopiaDatabase();
    bool valida() const { return !m_percorso.isEmpty(); }
    const QString& percorso() const { return m_percorso; }
    // The folder that holds the copy, for other files of the same run.
    QString cartella() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_percorso;
};

// A filled-in assessment: every source present, damage varying with `n`, F3 and F4 all ticked.
AssessmentData ValutazioneDiProva(int n);

// Creates a collection with a generated name in `database` and returns its id, 0 on failure.
int NuovaRaccoltaDiProva(const Segnalatore& segnala, const QString& database);

} // namespace orvane::bench
