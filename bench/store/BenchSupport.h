#pragma once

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

private:
    QTemporaryDir m_dir;
    QString m_percorso;
};

} // namespace orvane::bench
