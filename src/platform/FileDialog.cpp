/*
 * Asks the user for a file to open or to save, or answers from a script while the test seam is on.
 * Both functions check the seam first; otherwise they set up a QFileDialog and hand it to
 * esegui(), where an empty string stands for no choice. The seam's state is one static object
 * shared by the whole process: a test calls attiva(), then queues paths, and can read the recorded
 * titles and folders even after disattiva().
 */
#include "FileDialog.h"

#include "RegistroSeam.h"

#include <QFileDialog>
#include <QStringList>

namespace orvane {

namespace {

struct StatoSeam
{
    bool attivo = false;
    QStringList prossimi;
    QStringList titoli;
    QStringList cartelle;
    qsizetype nonUsati = 0; // paths dropped unused since the registry last looked
};

StatoSeam& seam()
{
    static StatoSeam s;
    return s;
}

// Records the call before answering, so that a cancelled one is listed too. titoli and cartelle
// stay in step, one entry each per call.
QString rispostaSeam(const QString& titolo, const QString& cartella)
{
    StatoSeam& s = seam();
    s.titoli.append(titolo);
    s.cartelle.append(cartella);
    return s.prossimi.isEmpty() ? QString() : s.prossimi.takeFirst();
}

// Qt's own dialog, not the desktop's: it behaves the same on every desktop and under
// the offscreen platform, and tests can drive it.
QString esegui(QFileDialog& dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}

} // namespace

QString ScegliFileDaAprire(QWidget* finestra, const QString& titolo, const QString& cartella,
                           const QString& filtro)
{
    if (seam().attivo)
        return rispostaSeam(titolo, cartella);
    QFileDialog dialogo(finestra, titolo, cartella, filtro);
    dialogo.setObjectName(QStringLiteral("ScegliFileDaAprire"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return esegui(dialogo);
}

QString ScegliFileDaSalvare(QWidget* finestra, const QString& titolo, const QString& cartella,
                            const QString& filtro, const QString& estensionePredefinita)
{
    if (seam().attivo)
        return rispostaSeam(titolo, cartella);
    QFileDialog dialogo(finestra, titolo, cartella, filtro);
    dialogo.setObjectName(QStringLiteral("ScegliFileDaSalvare"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Qt asks before overwriting unless told not to; we keep that question.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, false);
    QString suffisso = estensionePredefinita;
    // Strips leading dots, so ".csv" and "csv" both give "csv". Qt adds the suffix to a name typed
    // without one.
    while (suffisso.startsWith(QLatin1Char('.')))
        suffisso.remove(0, 1);
    dialogo.setDefaultSuffix(suffisso);
    return esegui(dialogo);
}

namespace FileDialogSeam {

void attiva()
{
    // The registry gets a check, whose text is empty when nothing is left over, and a reset. With
    // three paths queued and one used, disattiva() adds two to nonUsati and the check reports "2
    // scripted file names never used".
    RegistroSeam::Registra({QStringLiteral("FileDialogSeam"),
                            [] {
                                const StatoSeam& s = seam();
                                QStringList resto;
                                if (s.attivo)
                                    resto.append(QStringLiteral("left switched on"));
                                if (const qsizetype n = s.nonUsati + s.prossimi.size())
                                    resto.append(QStringLiteral("%1 scripted file names never used").arg(n));
                                return resto.join(QStringLiteral(", "));
                            },
                            [] { seam() = StatoSeam{}; }});
    StatoSeam& s = seam();
    // Leftover paths are counted before the queue is emptied. Paths queued before attiva() are
    // dropped here, so a test queues them afterwards.
    s.nonUsati += s.prossimi.size();
    s.prossimi.clear();
    s.attivo = true;
    s.titoli.clear();
    s.cartelle.clear();
}

void disattiva()
{
    StatoSeam& s = seam();
    s.attivo = false;
    s.nonUsati += s.prossimi.size();
    s.prossimi.clear();
}

void impostaProssimoFile(const QString& path)
{
    seam().prossimi.append(path);
}

QStringList titoliMostrati()
{
    return seam().titoli;
}

QStringList cartelleMostrate()
{
    return seam().cartelle;
}

} // namespace FileDialogSeam

} // namespace orvane
