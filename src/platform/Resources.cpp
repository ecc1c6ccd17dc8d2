/*
 * Finds a resource by type and name, reads it uncompressed and keeps it in a static cache that
 * serves later requests. A null array means missing all the way through, so an empty resource must
 * stay non-null.
 */
#include "Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QResource>

namespace orvane {

namespace {

QString cartella(const QString& tipo)
{
    if (tipo.compare(QLatin1String("RT_RCDATA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/rcdata");
    return QLatin1String(":/") + tipo.toLower();
}

QByteArray leggi(const QString& percorso)
{
    QResource risorsa(percorso);
    if (!risorsa.isValid() || QFileInfo(percorso).isDir())
        return QByteArray();
    QByteArray dati = risorsa.uncompressedData();
    if (dati.isNull())
        dati = QByteArray(""); // an empty resource is there, not missing
    return dati;
}

} // namespace

QByteArray CaricaRisorsa(const QString& tipo, const QString& nome, qint64* dimensione)
{
    // Loaded once, never freed: callers may keep pointers into the bytes.
    static QHash<QString, QByteArray> cache;

    const QString dir = cartella(tipo);
    // The upper-case name gives all spellings one entry: "welcome.rtf" and "Welcome.rtf" both
    // become ":/rcdata/WELCOME.RTF".
    const QString chiave = dir + QLatin1Char('/') + nome.toUpper();
    auto trovata = cache.constFind(chiave);
    if (trovata == cache.constEnd()) {
        QByteArray dati = leggi(dir + QLatin1Char('/') + nome);
        if (dati.isNull()) {
            // Resource paths are case-sensitive, so the folder is searched for another spelling.
            const QStringList nomi = QDir(dir).entryList(QDir::Files);
            for (const QString& n : nomi) {
                if (n.compare(nome, Qt::CaseInsensitive) == 0) {
                    dati = leggi(dir + QLatin1Char('/') + n);
                    break;
                }
            }
        }
        if (dati.isNull()) {
            if (dimensione)
                *dimensione = 0;
            // A miss isn't cached; the next request searches again.
            return QByteArray();
        }
        trovata = cache.insert(chiave, dati);
    }
    if (dimensione)
        *dimensione = trovata->size();
    // The returned copy shares its bytes with the cache entry, which keeps them alive.
    return *trovata;
}

} // namespace orvane
