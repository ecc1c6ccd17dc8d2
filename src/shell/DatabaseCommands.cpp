#include "DatabaseCommands.h"

#include "AlberoRaccolte.h"
#include "AppContext.h"
#include "BackupDatabase.h"
#include "DialogoConfermaRipristino.h"
#include "ElencoVigente.h"
#include "FileDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "StessoFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orvane {

namespace {

const QString FiltroDatabase = QStringLiteral("Database di Orvane (*.db);;Tutti i file (*)");

// The user's documents folder; the home folder when there is none on disk (a file dialog given a
// folder that does not exist opens elsewhere and takes the folder's name for a file name).
QString cartellaDocumenti()
{
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !cartella.isEmpty() && QFileInfo(cartella).isDir() ? cartella : QDir::homePath();
}

} // namespace

MotivoRifiuto DividiMotivo(const QString& motivo)
{
    // The checks end a sentence with the library's own words in brackets: "... (file is not a
    // database)."
    static const QRegularExpression tra(QStringLiteral("^(.*\\S) \\(([^()]+)\\)\\.$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch trovato = tra.match(motivo);
    if (!trovato.hasMatch())
        return {motivo, QString()};
    return {trovato.captured(1) + QLatin1Char('.'), trovato.captured(2)};
}

// Year first, then two-digit month and day, so sorting the files by name also sorts them by day.
QString NomeBackupProposto(const QDate& giorno)
{
    return QStringLiteral("orvanedb-%1.db").arg(giorno.toString(QStringLiteral("yyyy-MM-dd")));
}

void EseguiBackupDatabase(MainWindow& finestra)
{
    const QString titolo = QStringLiteral("Backup del database");
    // The day is taken in local time: at 00:30 in a zone one hour ahead of UTC, the UTC date would
    // still be the day before.
    const QString proposto =
        QDir(cartellaDocumenti()).filePath(NomeBackupProposto(AdessoUtc().toLocalTime().date()));
    const QString file =
        ScegliFileDaSalvare(&finestra, titolo, proposto, FiltroDatabase, QStringLiteral("db"));
    if (file.isEmpty())
        return;
    ContenutoDatabase contenuto;
    if (BackupDatabase(segnalatoreFinestra(&finestra), finestra.context().databasePath, file, &contenuto) !=
        0)
        return;
    MostraMessaggio(
        &finestra,
        QStringLiteral("Backup completato.\n\nFile: %1\nContenuto: %2.")
            .arg(QDir::toNativeSeparators(file), TestoContenuto(contenuto.raccolte, contenuto.valutazioni)),
        titolo, Pulsanti::Ok, Icona::Informazione);
}

void EseguiRipristinoDatabase(MainWindow& finestra)
{
    const QString titolo = QStringLiteral("Ripristina da backup");
    const QString& database = finestra.context().databasePath;
    const QString file = ScegliFileDaAprire(&finestra, titolo, cartellaDocumenti(), FiltroDatabase);
    if (file.isEmpty())
        return;
    const Segnalatore segnala = segnalatoreFinestra(&finestra);
    const auto rifiuta = [&](const QString& motivo) {
        const MotivoRifiuto diviso = DividiMotivo(motivo);
        MostraMessaggio(
            &finestra,
            QStringLiteral("Il file\n%1\nnon può essere ripristinato: %2\n\nIl database in uso non è "
                           "stato modificato.")
                .arg(QDir::toNativeSeparators(file), diviso.motivo),
            titolo, Pulsanti::Ok, Icona::Errore,
            {.predefinita = {},
             .dettagli = diviso.dettagli.isEmpty()
                             ? QString()
                             : QStringLiteral("Messaggio della libreria SQLite: ") + diviso.dettagli});
    };
    if (StessoFile(file, database)) {
        rifiuta(QStringLiteral("è il database in uso."));
        return;
    }
    const EsameBackup esame = EsaminaBackup(segnala, file);
    if (esame.segnalato)
        return;
    if (esame.esito != 0) {
        rifiuta(esame.motivo);
        return;
    }
    const QString copia = PercorsoPrimaDelRipristino(database);
    if (DialogoRipristino(&finestra, file, esame.contenuto.raccolte, esame.contenuto.valutazioni, copia) != 1)
        return;
    ContenutoDatabase contenuto;
    const int esito = RipristinaDatabase(segnala, database, file, &contenuto);
    // A backup made before the list of agents in force existed gets it as the program's file did.
    if (esito == 0)
        AggiungiElencoVigente(segnala, database);
    // The collections shown may be gone or new; reading them afresh shows what is there now.
    if (AlberoRaccolte* albero = finestra.albero())
        albero->AggiornaRamo(albero->voceRaccolte());
    if (esito != 0)
        return;
    MostraMessaggio(
        &finestra,
        QStringLiteral("Ripristino completato: il database contiene ora %1.\n\n"
                       "Il database precedente è conservato in\n%2")
            .arg(TestoContenuto(contenuto.raccolte, contenuto.valutazioni), QDir::toNativeSeparators(copia)),
        titolo, Pulsanti::Ok, Icona::Informazione);
}

} // namespace orvane
