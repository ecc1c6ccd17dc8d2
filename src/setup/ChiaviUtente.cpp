/*
 * Stores registry-like keys as sections of one INI file in the user's configuration folder. Values
 * are read and written through the profile functions, while Cancella filters the raw bytes itself
 * to drop a whole section. Key and value names are matched without regard to case. Nothing is held
 * in memory between calls, and before a change a link in the file's place is replaced, so its
 * target is not altered.
 */
#include "ChiaviUtente.h"

#include "EstraiRisorsa.h"
#include "Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvane::chiavi {

namespace {

QString sezione(const QString& radice, const QString& chiave)
{
    return radice + QLatin1Char('\\') + chiave;
}

// The name of a section line "[name]", or nothing for any other line.
std::optional<QString> nomeSezione(QByteArrayView riga)
{
    const QString testo = QString::fromUtf8(riga).trimmed();
    if (!testo.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype chiusa = testo.indexOf(QLatin1Char(']'));
    if (chiusa < 0)
        return std::nullopt;
    // The name ends at the first bracket: "[ab] x" has it at 3, so two characters are taken,
    // giving "ab".
    return testo.mid(1, chiusa - 1).trimmed();
}

} // namespace

QString FileChiavi()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/orvane/registro.ini");
}

bool ApriPerScrittura()
{
    const QString cartella = QFileInfo(FileChiavi()).absolutePath();
    // The folder is what must be writable, since replacing the file means creating a new one
    // beside it.
    return QDir().mkpath(cartella) && QFileInfo(cartella).isWritable();
}

bool Esiste(const QString& radice, const QString& chiave)
{
    const QString cercata = sezione(radice, chiave);
    const QStringList sezioni = ElencaSezioniProfilo(FileChiavi());
    for (const QString& s : sezioni) {
        if (s.compare(cercata, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// The key store is replaced, never written through: a link in its place becomes a file of its
// own, holding what the link showed, before anything is written.
bool fileProprio()
{
    const QString percorso = FileChiavi();
    if (!QFileInfo(percorso).isSymLink())
        return true;
    QFile letto(percorso);
    // A link that cannot be opened, such as one whose target is gone, becomes an empty store.
    const QByteArray byte = letto.open(QIODevice::ReadOnly) ? letto.readAll() : QByteArray();
    return ScriviFileIntero(percorso, byte);
}

} // namespace

bool ImpostaValore(const QString& radice, const QString& chiave, const QString& nome, const QString& valore)
{
    // A line break would end the value early and let the rest be read as another key or section.
    // The folder must exist before fileProprio can write in it, hence the order.
    if (valore.contains(QLatin1Char('\n')) || valore.contains(QLatin1Char('\r')) || !ApriPerScrittura() ||
        !fileProprio())
        return false;
    return ScriviStringaProfilo(FileChiavi(), sezione(radice, chiave), nome,
                                QLatin1Char('"') + valore + QLatin1Char('"'));
}

std::optional<QString> LeggiValore(const QString& radice, const QString& chiave, const QString& nome,
                                   int massimo)
{
    const QString s = sezione(radice, chiave);
    const QStringList nomi = ElencaChiaviProfilo(FileChiavi(), s);
    // Listing the names first tells a missing value from an empty one, which the read alone would
    // both give as an empty string.
    for (const QString& n : nomi) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return LeggiStringaProfilo(FileChiavi(), s, nome, QString(), massimo);
    }
    return std::nullopt;
}

bool Cancella(const QString& radice, const QString& chiave)
{
    const QString cercata = sezione(radice, chiave);
    QFile file(FileChiavi());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray byte = file.readAll();
    file.close();

    // Keep every line but those of the first section of that name; the section ends
    // at the next section line.
    QByteArray resto;
    bool trovata = false;
    bool dentro = false;
    bool restanoSezioni = false;
    qsizetype pos = 0;
    while (pos < byte.size()) {
        qsizetype fine = byte.indexOf('\n', pos);
        // The line keeps its newline, so kept lines are copied byte for byte; a last line without
        // one runs to the end of the data.
        fine = fine < 0 ? byte.size() : fine + 1;
        const QByteArrayView riga = QByteArrayView(byte).sliced(pos, fine - pos);
        pos = fine;
        if (const auto nome = nomeSezione(riga)) {
            // Must be worked out before trovata is updated. Removing A from sections A, B, A drops
            // the first A only: at the second, trovata is already true, so it is kept and counts
            // as a remaining section.
            dentro = !trovata && nome->compare(cercata, Qt::CaseInsensitive) == 0;
            trovata = trovata || dentro;
            restanoSezioni = restanoSezioni || !dentro;
        }
        if (!dentro)
            resto.append(riga);
    }
    if (!trovata)
        return false;

    // Lines ahead of the first section do not count as keys, so a file left with only those is
    // removed too.
    if (!restanoSezioni) {
        if (!QFile::remove(FileChiavi()))
            return false;
        // rmdir removes only an empty folder, so its result does not matter here.
        QDir().rmdir(QFileInfo(FileChiavi()).absolutePath());
        return true;
    }
    // The bytes were already read through the link, so it can go; the new file then takes its
    // place.
    if (!TogliCollegamento(FileChiavi()))
        return false;
    QSaveFile nuovo(FileChiavi());
    // The new content takes the place of the old only at commit, so a short write does not leave
    // half a store.
    return nuovo.open(QIODevice::WriteOnly) && nuovo.write(resto) == resto.size() && nuovo.commit();
}

} // namespace orvane::chiavi
