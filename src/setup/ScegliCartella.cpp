/*
 * Lets the user pick the install folder in the system's dialog, or, with the seam switched on,
 * takes the next scripted answer without opening a window. The seam's state is shared by the whole
 * process, and its leftovers are reported through RegistroSeam.
 */
#include "ScegliCartella.h"

#include "RegistroSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace orvane {

namespace {

struct Seam
{
    // nonUsate carries over the answers still queued when the seam is switched, so they are not
    // forgotten.
    bool attivo = false;
    QStringList prossime;
    qsizetype nonUsate = 0;
};

Seam& seam()
{
    static Seam s;
    return s;
}

// The dialog needs a folder that exists to start in, so missing levels are dropped from the end:
// /opt/a/b starts in /opt if only that exists. A relative path, or one with nothing left but the
// root, gives the home folder.
QString cartellaEsistente(const QString& percorso)
{
    QString c = QDir::isAbsolutePath(percorso) ? QDir::cleanPath(percorso) : QString();
    while (!c.isEmpty() && !QFileInfo(c).isDir()) {
        const qsizetype barra = c.lastIndexOf(QLatin1Char('/'));
        c = barra > 0 ? c.left(barra) : QString();
    }
    return c.isEmpty() ? QDir::homePath() : c;
}

} // namespace

bool ScegliCartella(QWidget* finestra, QString& risultato)
{
    QString scelta;
    // An empty queue acts like a cancelled dialog.
    if (seam().attivo)
        scelta = seam().prossime.isEmpty() ? QString() : seam().prossime.takeFirst();
    else
        scelta = QFileDialog::getExistingDirectory(
            finestra, QStringLiteral("Scegli la directory dove installare il software"),
            cartellaEsistente(risultato), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // On cancel `risultato` keeps its earlier value.
    if (scelta.isEmpty())
        return false;
    risultato = scelta.left(259);
    return true;
}

namespace ScegliCartellaSeam {
void attiva()
{
    RegistroSeam::Registra({QStringLiteral("ScegliCartellaSeam"),
                            [] {
                                QStringList resto;
                                if (seam().attivo)
                                    resto.append(QStringLiteral("left switched on"));
                                if (const qsizetype n = seam().nonUsate + seam().prossime.size())
                                    resto.append(QStringLiteral("%1 scripted folders never used").arg(n));
                                return resto.join(QStringLiteral(", "));
                            },
                            [] { seam() = Seam{}; }});
    // Starts with an empty queue but adds what was left: 1 unused before and 2 still queued make
    // 3.
    seam() = Seam{true, {}, seam().nonUsate + seam().prossime.size()};
}
void disattiva()
{
    seam() = Seam{false, {}, seam().nonUsate + seam().prossime.size()};
}
void impostaProssima(const QString& percorso)
{
    seam().prossime.append(percorso);
}
} // namespace ScegliCartellaSeam

} // namespace orvane
