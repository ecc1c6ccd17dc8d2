#include "ScegliCartella.h"

#include "MessageBox.h"
#include "RegistroSeam.h"
#include "RigaPulsanti.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace orvane {

namespace {

struct Seam
{
    bool attivo = false;
    QStringList prossime;
    qsizetype nonUsate = 0;
};

Seam& seam()
{
    static Seam s;
    return s;
}

QString cartellaEsistente(const QString& percorso)
{
    QString c = QDir::isAbsolutePath(percorso) ? QDir::cleanPath(percorso) : QString();
    while (!c.isEmpty() && !QFileInfo(c).isDir()) {
        const qsizetype barra = c.lastIndexOf(QLatin1Char('/'));
        c = barra > 0 ? c.left(barra) : QString();
    }
    return c.isEmpty() ? QDir::homePath() : c;
}

// Owned by the chooser: a box owned by the window below would open behind the modal chooser.
void guida(QWidget* chooser)
{
    MostraMessaggio(
        chooser,
        QStringLiteral(
            "Scegliere la cartella in cui installare Orvane. Nell'elenco ci si sposta con i tasti freccia, "
            "Invio apre la cartella evidenziata e Backspace torna a quella che la contiene; in alternativa "
            "si può digitare il percorso nel campo \"Cartella\".\n\n"
            "Scegli conferma la cartella, che compare poi nella finestra dell'installazione; Annulla (Esc) "
            "torna a quella finestra senza cambiare la cartella."),
        QStringLiteral("Guida all'installazione"), Pulsanti::Ok, Icona::Informazione);
}

// Qt's own chooser, not the desktop's: only on Qt's own does F1 reach the help.
QString mostraScelta(QWidget* finestra, const QString& cartella)
{
    QFileDialog dialogo(finestra, QStringLiteral("Scegli la directory dove installare il software"),
                        cartella);
    dialogo.setObjectName(QStringLiteral("ScegliCartella"));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks |
                       QFileDialog::DontUseNativeDialog);
    CollegaTastoGuida(&dialogo, [&dialogo] { guida(&dialogo); });
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    const QStringList scelte = dialogo.selectedFiles();
    return scelte.isEmpty() ? QString() : scelte.first();
}

} // namespace

bool ScegliCartella(QWidget* finestra, QString& risultato)
{
    QString scelta;
    if (seam().attivo)
        scelta = seam().prossime.isEmpty() ? QString() : seam().prossime.takeFirst();
    else
        scelta = mostraScelta(finestra, cartellaEsistente(risultato));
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
