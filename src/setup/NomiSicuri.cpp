/*
 * Checks names and folder paths character by character, without touching the disk, and words the
 * message for a refused name.
 */
#include "NomiSicuri.h"

namespace orvane {

namespace {

bool controllo(QChar c)
{
    // The category test adds U+0080 to U+009F, which the two comparisons miss.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}

} // namespace

bool NomeSicuro(const QString& nome)
{
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (nome.isEmpty() || nome.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nome) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || controllo(c))
            return false;
    }
    return true;
}

bool PercorsoScrivibile(const QString& percorso)
{
    if (percorso.isEmpty())
        return false;
    for (const QChar c : percorso) {
        if (controllo(c))
            return false;
    }
    return true;
}

QString MessaggioNomeRifiutato(const QString& sezione, const QString& nome)
{
    // Both values go into one arg() call, so a "%2" inside the refused name is shown as it is and
    // not replaced by the section.
    return QStringLiteral(
               "La voce \"%1\" dell'elenco %2 non è un nome di file valido: non può essere vuota né "
               "contenere \"/\", \"\\\", \"..\" o caratteri di controllo. La voce non viene usata.")
        .arg(nome, sezione);
}

} // namespace orvane
