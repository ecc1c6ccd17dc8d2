#include "ScegliCartella.h"

#include <QFileDialog>
#include <QStringList>

namespace orvane {

namespace {

struct Seam
{
    bool attivo = false;
    QStringList prossime;
};

Seam& seam()
{
    static Seam s;
    return s;
}

} // namespace

bool ScegliCartella(QWidget* proprietario, QString& risultato)
{
    QString scelta;
    if (seam().attivo)
        scelta = seam().prossime.isEmpty() ? QString() : seam().prossime.takeFirst();
    else
        scelta = QFileDialog::getExistingDirectory(
            proprietario, QStringLiteral("Scegli la directory dove installare il software"), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (scelta.isEmpty())
        return false;
    risultato = scelta.left(259);
    return true;
}

namespace ScegliCartellaSeam {
void attiva()
{
    seam() = Seam{true, {}};
}
void disattiva()
{
    seam() = Seam{};
}
void impostaProssima(const QString& percorso)
{
    seam().prossime.append(percorso);
}
} // namespace ScegliCartellaSeam

} // namespace orvane
