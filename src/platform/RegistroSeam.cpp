/*
 * Keeps one process-wide list of seam entries, which a sweep queries and resets.
 */
#include "RegistroSeam.h"

#include <QList>

namespace orvane::RegistroSeam {

namespace {

QList<Voce>& voci()
{
    // Built on first use, so registering works even during static initialisation.
    static QList<Voce> v;
    return v;
}

} // namespace

void Registra(Voce voce)
{
    for (const Voce& v : voci())
        if (v.nome == voce.nome)
            return;
    voci().append(std::move(voce));
}

QStringList RestiESpegni()
{
    QStringList resti;
    for (const Voce& v : voci()) {
        const QString resto = v.resto();
        if (resto.isEmpty())
            continue;
        resti.append(v.nome + QStringLiteral(": ") + resto);
        // Runs after resto(), since it forgets what that text describes.
        v.spegni();
    }
    return resti;
}

} // namespace orvane::RegistroSeam
