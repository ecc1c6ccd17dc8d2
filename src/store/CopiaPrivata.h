#pragma once

// A private copy of a database from outside, in a temporary folder of its own, to examine and
// restore it from. SQLite writes beside a database it reads: the -shm and -wal of a file in WAL
// mode, the rollback of a journal a crash left. The user's file, and whatever lies beside it,
// stay as they were; the copy takes the file's -journal or -wal with it, so what SQLite makes of
// them is made in the copy.

#include <QString>
#include <QTemporaryDir>

namespace orvane {

class CopiaPrivata
{
public:
    // Copies `originale` (and its -journal and -wal, when there are). Returns 0, or an SQLite
    // status with one sentence in `motivo`; the file itself is checked (exists, is a file) by
    // whoever opens the copy, so a missing one is no failure here.
    int prepara(const QString& originale, QString* motivo);

    // The copy of the database; empty before prepara() succeeded.
    QString percorso() const { return m_percorso; }

    // What was copied besides the database, to name in a refusal: "-journal", "-wal" or empty.
    QString accanto() const { return m_accanto; }

private:
    QTemporaryDir m_cartella;
    QString m_percorso;
    QString m_accanto;
};

} // namespace orvane
