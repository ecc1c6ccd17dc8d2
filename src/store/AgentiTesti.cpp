/*
 * Turns what the catalogue stores about an agent into display text, and recognises the mark of
 * user-created agents. The functions work on their arguments alone, without the database; the
 * store operations on agents apply them to the rows they read.
 */
#include "AgentiTesti.h"

namespace orvane {

QString ConvertiNomeAgente(const QString& nome)
{
    QString convertito = nome;
    convertito.replace(QChar(0x2019), QLatin1Char('\''));
    return convertito;
}

QString DescriviNoteAgente(const QString& note)
{
    struct Codice
    {
        const char* segno;
        QString spiegazione;
    };
    // The order of this table is the order of the output. It is built once, at the first call.
    static const Codice codici[] = {
        {"A", QStringLiteral("A - possibili effetti allergici")},
        {"D",
         QStringLiteral("D - l'elenco dei lavoratori che hanno operato con questo agente dove essere "
                        "conservato per almeno 10 anni dalla cessazione dell'ultima attivita' comportante "
                        "rischio di esposizione")},
        {"T", QStringLiteral("T - produzione di tossine")},
        {"V", QStringLiteral("V - vaccino efficace disponibile")},
        {"**",
         QStringLiteral("(**) - puo' comportare un rischio di infezione limitato perche' normalmente non "
                        "è veicolato dall'aria")},
    };
    QString testo;
    for (const Codice& c : codici) {
        // Each code is a plain substring test, independent of the others: a note "V A" gives the A
        // text, then " | ", then the V text. "PROP" adds nothing because it contains none of these
        // letters.
        if (!note.contains(QLatin1String(c.segno), Qt::CaseSensitive))
            continue;
        if (!testo.isEmpty())
            testo += QStringLiteral(" | ");
        testo += c.spiegazione;
    }
    return testo;
}

bool NotaAgenteUtente(const QString& note)
{
    return note.contains(QLatin1String("PROP"), Qt::CaseSensitive);
}

// The colon is part of the heading, since TrovaABPerFDRETipo appends the names straight after it.
QString IntestazioneTipoAgente(int tipo)
{
    switch (tipo) {
    case TipoAgente::Batteri:
        return QStringLiteral("Batteri:");
    case TipoAgente::Virus:
        return QStringLiteral("Virus:");
    case TipoAgente::Parassiti:
        return QStringLiteral("Parassiti:");
    case TipoAgente::Funghi:
        return QStringLiteral("Funghi:");
    default:
        return QString();
    }
}

} // namespace orvane
