#pragma once

#include <QDialog>
#include <QString>

namespace orvane {

// The question before a restore (171): it names the backup file, how many collections and
// assessments it holds, and where the database in use will be kept. "Ripristina" (1), "?"
// (1095), "Annulla" (2, the default, so Enter alone replaces nothing). Returns 1 when the user
// chose to restore, 0 otherwise.
int DialogoRipristino(QWidget* finestra, const QString& fileBackup, int raccolte, int valutazioni,
                      const QString& copiaDatabase);

// "1 raccolta e 2 valutazioni".
QString TestoContenuto(int raccolte, int valutazioni);

// The text the question shows.
QString TestoDomandaRipristino(const QString& fileBackup, int raccolte, int valutazioni,
                               const QString& copiaDatabase);

class DialogoConfermaRipristino : public QDialog
{
    Q_OBJECT

public:
    DialogoConfermaRipristino(QWidget* parent, const QString& testo);
};

} // namespace orvane
