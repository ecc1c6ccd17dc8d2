/*
 * Reads the installation script through the profile functions and checks the names in it before
 * they are used as file names or key paths. The typed readers keep no values, just the path.
 * VerificaScript is built on them: it walks the lists first, then the single values, and stops at
 * the first entry it refuses.
 */
#include "ScriptInstallazione.h"

#include "NomiSicuri.h"
#include "Profile.h"

namespace orvane {

namespace {

QString nome(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

QString ScriptInstallazione::stringa(const QString& sezione, const QString& chiave, int massimo) const
{
    return LeggiStringaProfilo(m_percorso, sezione, chiave, QString(), massimo);
}

int ScriptInstallazione::intero(const QString& sezione, const QString& chiave) const
{
    return LeggiInteroProfilo(m_percorso, sezione, chiave, 0);
}

// Collects the key names first and then looks up each value by name, so the result follows the
// order of the keys.
QStringList ScriptInstallazione::elenco(const QString& sezione, int massimo) const
{
    QStringList valori;
    const QStringList chiavi = ElencaChiaviProfilo(m_percorso, sezione);
    for (const QString& chiave : chiavi)
        valori.append(stringa(sezione, chiave, massimo));
    return valori;
}

bool EstensioneValida(const QString& estensione)
{
    if (estensione.size() < 2 || estensione.front() != QLatin1Char('.'))
        return false;
    for (qsizetype i = 1; i < estensione.size(); ++i) {
        const QChar c = estensione.at(i);
        // isLetterOrNumber() accepts letters of other alphabets, hence the ASCII limit: ".orv1"
        // passes, ".caffè" does not. A second dot fails as well, so ".tar.gz" is refused.
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

std::optional<VoceRifiutata> VerificaScript(const ScriptInstallazione& s)
{
    // A key path is made of these names and ends up as a section header "[...]".
    const auto nomeChiave = [](const QString& n) {
        // A "]" inside the name would close the section header early.
        return NomeSicuro(n) && !n.contains(QLatin1Char('[')) && !n.contains(QLatin1Char(']'));
    };

    const QList<const char*> elenchi{script::FileDaInstallare, script::FileDaCancellare,
                                     script::FileDaConservare};
    for (const char* sezione : elenchi) {
        const QStringList voci = s.elenco(nome(sezione));
        for (const QString& voce : voci) {
            if (!NomeSicuro(voce))
                return VoceRifiutata{nome(sezione), voce};
        }
    }
    // These entries are checked as cut to 127 characters, so the verdict holds for code that reads
    // them with the same limit.
    const QStringList collegamenti = s.elenco(nome(script::Collegamenti), script::LunghezzaVoce);
    for (const QString& voce : collegamenti) {
        if (!nomeChiave(voce))
            return VoceRifiutata{nome(script::Collegamenti), voce};
    }
    const QStringList estensioni = s.elenco(nome(script::Estensioni), script::LunghezzaVoce);
    for (const QString& voce : estensioni) {
        if (!EstensioneValida(voce))
            return VoceRifiutata{nome(script::Estensioni), voce};
    }

    // DataFile is optional: an empty value passes. The desktop link below and the three names in
    // the table are required, since NomeSicuro refuses an empty string.
    const QString dataFile = s.stringa(nome(script::Generale), QStringLiteral("DataFile"));
    if (!dataFile.isEmpty() && !NomeSicuro(dataFile))
        return VoceRifiutata{QStringLiteral("GENERAL DataFile"), dataFile};
    const QString link = s.stringa(nome(script::Desktop), QStringLiteral("Link"));
    if (!NomeSicuro(link))
        return VoceRifiutata{QStringLiteral("DESKTOP Link"), link};
    const struct
    {
        const char* sezione;
        const char* chiave;
    } chiavi[] = {
        {script::Generale, "Prodotto"}, {script::Generale, "NomeGruppo"}, {script::Disinstalla, "Key"}};
    for (const auto& c : chiavi) {
        const QString valore = s.stringa(nome(c.sezione), nome(c.chiave));
        // The section and key are joined for the report, for example "GENERAL Prodotto".
        if (!nomeChiave(valore))
            return VoceRifiutata{nome(c.sezione) + QLatin1Char(' ') + nome(c.chiave), valore};
    }
    return std::nullopt;
}

} // namespace orvane
