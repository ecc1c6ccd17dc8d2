/*
 * Saves the wizard's answers to a profile file and loads them back. The texts pass through an
 * encoder and its matching decoder, while the integers are driven by one table of sections, keys
 * and fields. Writer and reader walk that table with the same helper, so their key names cannot
 * drift apart. Writing hands the values to a FileProfilo and ends with its salva, whose result is
 * returned; reading fills the caller's record field by field.
 */
#include "CopiaLavoro.h"

#include "Profile.h"
#include "Testi.h"

namespace orvane {

namespace {

const QString kGenerali = QStringLiteral("GENERALI");

// Longest value read back for a text of `massimo` characters: every character escaped, plus
// the enclosing quotes.
int spazioCodificato(int massimo)
{
    // A limit of 127 characters gives 2 * 127 + 2 = 256.
    return 2 * massimo + 2;
}

// True for the characters that a profile reader would strip from either end of a value.
bool bordoDaProteggere(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The integer keys in the order they are written: each series is one key per field of an
// array ("FDR_Check_0" ...), or, with `quanti` 0, one key without a number for a single field.
struct Serie
{
    const char* sezione;
    const char* chiave;
    // Gives the first element to use inside the record passed in, so one constant table serves any
    // record.
    int* (*campi)(AssessmentData&);
    int quanti;
};

// The key names are what is stored in the file: after a renaming, answers saved under the old name
// read back as 0. Each count must stay within the length of its array, since perOgniIntero indexes
// up to it.
constexpr Serie kSerie[] = {
    {"FDR", "FDR_Check", [](AssessmentData& d) { return d.FDR_Check; }, NumeroFontiRischio},
    {"FDR", "FDR_D_Sel", [](AssessmentData& d) { return d.FDR_D_Sel; }, NumeroFontiRischio},
    {"FDR", "FDR_C_Sel", [](AssessmentData& d) { return d.FDR_C_Sel; }, NumeroFontiRischio},
    {"F3", "F3_Check", [](AssessmentData& d) { return d.F3_Check; }, NumeroRequisitiF3},
    {"F3", "F3_Sel", [](AssessmentData& d) { return d.F3_Sel; }, NumeroRequisitiF3},
    {"F4", "F4_Check", [](AssessmentData& d) { return d.F4_Check; }, NumeroProcedureF4},
    {"F4", "F4_Sel", [](AssessmentData& d) { return d.F4_Sel; }, NumeroProcedureF4},
    {"F5", "F5_Check", [](AssessmentData& d) { return d.F5_Check; }, NumeroDpiF5},
    {"F5", "F5_Sel", [](AssessmentData& d) { return d.F5_Sel; }, NumeroDpiF5},
    {"F1", "F1_Sel", [](AssessmentData& d) { return &d.F1_Sel; }, 0},
    {"F2", "F2_Sel", [](AssessmentData& d) { return &d.F2_Sel; }, 0},
    {"F6", "F6_Sel", [](AssessmentData& d) { return &d.F6_Sel; }, 0},
};

// Every (section, key, field) of the integer answers, in order.
template <typename F>
void perOgniIntero(AssessmentData& d, F&& f)
{
    for (const Serie& s : kSerie) {
        const QString sezione = QLatin1String(s.sezione);
        int* campi = s.campi(d);
        if (s.quanti == 0) {
            f(sezione, QString(QLatin1String(s.chiave)), campi[0]);
            continue;
        }
        // With a count of 9, FDR_Check gives FDR_Check_0 to FDR_Check_8, each paired with the
        // element of the same index.
        for (int i = 0; i < s.quanti; ++i)
            f(sezione, QLatin1String(s.chiave) + QLatin1Char('_') + QString::number(i), campi[i]);
    }
}

} // namespace

QString CodificaTestoProfilo(const QString& testo)
{
    QString valore;
    valore.reserve(testo.size() + 8);
    for (const QChar c : testo) {
        if (c == QLatin1Char('\\'))
            valore += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            valore += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            valore += QStringLiteral("\\r");
        else
            valore += c;
    }
    // The ends are tested after escaping: a text that starts with a line feed now starts with a
    // backslash and needs no quotes. Inner quotes are not escaped, because only the outer pair is
    // dropped on reading.
    if (!valore.isEmpty() && (bordoDaProteggere(valore.front()) || bordoDaProteggere(valore.back())))
        valore = QLatin1Char('"') + valore + QLatin1Char('"');
    return valore;
}

// Expects a value whose enclosing quotes the profile reader has already removed.
QString DecodificaTestoProfilo(const QString& valore)
{
    QString testo;
    testo.reserve(valore.size());
    for (qsizetype i = 0; i < valore.size(); ++i) {
        const QChar c = valore[i];
        // A backslash in last place has no partner and is copied as it is.
        if (c == QLatin1Char('\\') && i + 1 < valore.size()) {
            const QChar d = valore[i + 1];
            if (d == QLatin1Char('\\') || d == QLatin1Char('n') || d == QLatin1Char('r')) {
                testo += d == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                         : d == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                                 : d;
                // Both characters of the pair are consumed. Otherwise a stored \\n, which stands
                // for a backslash and an n, would have its second backslash read again and end in
                // a line feed.
                ++i;
                continue;
            }
        }
        testo += c;
    }
    return testo;
}

bool ScriviCopiaLavoro(const QString& settingsPath, const AssessmentData& dati)
{
    FileProfilo profilo(settingsPath);
    auto scrivi = [&](const QString& sezione, const QString& chiave, const QString& valore) {
        profilo.scrivi(sezione, chiave, valore);
    };
    scrivi(kGenerali, QStringLiteral("Ambulatorio"), CodificaTestoProfilo(DaRecord(dati.Ambulatorio)));
    scrivi(kGenerali, QStringLiteral("Mansione"), CodificaTestoProfilo(DaRecord(dati.Mansione)));
    scrivi(kGenerali, QStringLiteral("Note"), CodificaTestoProfilo(DaRecord(dati.Note)));
    // perOgniIntero hands out modifiable references, so it needs a record that is not const.
    AssessmentData copia = dati;
    perOgniIntero(copia, [&](const QString& sezione, const QString& chiave, int& valore) {
        scrivi(sezione, chiave, QString::number(valore));
    });
    return profilo.salva();
}

void LeggiCopiaLavoro(const QString& settingsPath, AssessmentData& dati)
{
    const FileProfilo profilo(settingsPath);
    auto testo = [&](const char* chiave, int massimo) {
        const QString valore =
            profilo.leggiStringa(kGenerali, QLatin1String(chiave), QString(), spazioCodificato(massimo));
        // The cut comes after decoding, so the limit counts real characters and cannot split an
        // escape pair.
        return ARecord(TagliaCaratteri(DecodificaTestoProfilo(valore), massimo));
    };
    dati.Ambulatorio = testo("Ambulatorio", MaxCaratteriAmbulatorio);
    dati.Mansione = testo("Mansione", MaxCaratteriMansione);
    dati.Note = testo("Note", MaxCaratteriNote);
    perOgniIntero(dati, [&](const QString& sezione, const QString& chiave, int& valore) {
        valore = profilo.leggiIntero(sezione, chiave, 0);
    });
}

} // namespace orvane
