/*
 * Turns one assessment and its identity data into the list of name and value pairs that fill the
 * report template. ValoriSegnaposto makes the whole list; the helpers before it turn stored
 * choices, factor values and classes into RTF fragments. Typed text passes through TestoRtf,
 * whereas control words, numbers and fixed names are joined in as they are, so a new value must be
 * put on the right side of that line. Placeholders that do not apply are still listed, with an
 * empty value. The agents' duties and the measures are listed empty too, and the code that writes
 * a job role's report sets them afterwards.
 */
#include "Segnaposto.h"

#include "ElencoMisureReport.h"
#include "Orologio.h"
#include "ProgrammaMisure.h"
#include "RiskComputation.h"
#include "RiskLabels.h"
#include "TabellaRtf.h"
#include "Testi.h"
#include "TestoRtf.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace orvane {

namespace {

// The values of the rows of the classification tables of F3, F4 and F5.
constexpr double ValoriRighe[3] = {0.0, 0.5, 1.0};

QByteArray Testo(const std::string& utf8)
{
    return TestoRtf(QString::fromStdString(utf8));
}

// Copies the bytes without escaping them, so it suits fixed names and formatted numbers but not
// typed text.
QByteArray Byte(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Numero(int n)
{
    return QByteArray::number(n);
}

QByteArray Rtf(const QString& testo)
{
    return TestoRtf(testo);
}

// A text of the title page or the signature page, or in italics that it was not given. Values
// open no group: formatting is switched on and off with control words.
QByteArray OppureNonIndicato(const QString& testo, const char* mancante = "non indicato")
{
    // Blanks alone count as not given. `mancante` is inserted without escaping and must be plain
    // ASCII; the blank after \i and \i0 ends the control word and does not print.
    const QString t = testo.trimmed();
    return t.isEmpty() ? QByteArray("\\i ") + mancante + "\\i0 " : TestoRtf(t);
}

QString DaUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// An en dash between blanks, as the report joins a source's vehicle and carrier.
const QString Trattino = QStringLiteral(" ") + QChar(0x2013) + QStringLiteral(" ");

// The line a source that does not apply adds under its name in the tables.
const QByteArray RigaNonApplicabile = "\\line \\i non applicabile\\i0 ";

// The level 1 to 4 of a stored choice 0 to 3. A damaged row can hold any number, up to
// INT_MAX, so the sum is taken wide.
QByteArray Livello(int scelta)
{
    return QByteArray::number(qint64(scelta) + 1);
}

QByteArray Segno(bool vero)
{
    return vero ? QByteArray("X") : QByteArray();
}

QByteArray Nome(const char* prefisso, int a)
{
    return prefisso + Numero(a);
}

// The numbers are joined without a separator: T23 is source 2 with factor 3. Names stay distinct
// as long as the second number has a single digit.
QByteArray Nome(const char* prefisso, int a, int b)
{
    return prefisso + Numero(a) + Numero(b);
}

QByteArray StatoF4(int risposta)
{
    switch (risposta) {
    case 0:
        return "FORMALIZZATE";
    case 1:
        return "NON FORMALIZZATE";
    case 2:
        return "ASSENTI";
    default:
        return {}; // a state the wizard cannot store: nothing rather than a guess
    }
}

// ">N_0<" ... ">N_2<" for a single-choice factor: X in the chosen band.
void Bande(std::vector<Segnaposto>& s, int fattore, int scelta)
{
    // The three names are added whatever the choice: factor 1 with choice 2 gives 1_0 and 1_1
    // empty and X in 1_2. A stored choice outside 0 to 2 marks no band.
    for (int r = 0; r < 3; ++r)
        s.push_back({Numero(fattore) + '_' + Numero(r), Segno(scelta == r)});
}

// ">N_0<" ... ">N_2<" for a checklist factor: X in the row whose value the factor holds, so a
// value outside 0, 0.5 and 1 marks no row. With no item ticked no row describes the answers
// ("all applicable items present" would claim what nobody said), so none is marked.
void RigheValore(std::vector<Segnaposto>& s, int fattore, double valore, bool voci)
{
    // The exact comparison works because 0, 0.5 and 1 are represented exactly in a double; a value
    // even slightly off them marks no row.
    for (int r = 0; r < 3; ++r)
        s.push_back({Numero(fattore) + '_' + Numero(r), Segno(voci && valore == ValoriRighe[r])});
}

// Taking the array by reference lets N follow its declared size, so an item added to the record is
// counted without a change here.
template <std::size_t N>
bool QualcheVoce(const int (&spunte)[N])
{
    for (const int spunta : spunte) {
        if (spunta != 0)
            return true;
    }
    return false;
}

// ">NessunaVoceFn<": the line that says, when no item of the checklist factor is ticked, that
// its classification does not apply and which value the computation took.
void NessunaVoce(std::vector<Segnaposto>& s, int fattore, const char* nessuna, bool voci, double valore)
{
    // Stays empty when an item is ticked, and the placeholder is listed all the same. Otherwise
    // the sentence is escaped by Testo, and the number, already in plain digits, is added after
    // it.
    QByteArray testo;
    if (!voci) {
        testo = Testo(std::string(nessuna) + ": la classificazione non si applica e nel calcolo F" +
                      std::to_string(fattore) + " vale ") +
                Decimale(FormattaValoreFattore(valore)) + '.';
    }
    s.push_back({Nome("NessunaVoceF", fattore), testo});
}

// For values that go into the template directly: the name is not escaped. ClasseTesto gives the
// same name as a QString, for sentences that pass through Rtf as a whole.
QByteArray NomeClasse(int classe)
{
    const std::string_view nome = NomeClasseRischio(classe);
    return Byte(nome.empty() ? ClasseNonDeterminata : nome);
}

QString ClasseTesto(int classe)
{
    const std::string_view nome = NomeClasseRischio(classe);
    return DaUtf8(nome.empty() ? ClasseNonDeterminata : nome);
}

// ">ClassePiuAlta<": beside the result, the highest class among the applicable sources and the
// sources that have it, and a warning when it is above the result's class; or, with no source
// applicable, that there is no exposure to assess.
QByteArray ClassePiuAlta(const AssessmentData& dati)
{
    int piuAlta = -1;
    QStringList fonti;
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        if (dati.FDR_Check[k] == 0)
            continue;
        const int classe = CalcolaFonteReport(dati, k).classe;
        // A higher class restarts the list and an equal one joins it. With classes 2, 3, 3 and 1
        // the first source is listed, then dropped for the second; the third is added and the
        // fourth ignored, leaving class 3 with two sources.
        if (classe > piuAlta) {
            piuAlta = classe;
            fonti.clear();
        }
        if (classe == piuAlta)
            fonti.append(EtichettaFonteReport(k));
    }
    // A negative `piuAlta` alone cannot tell "no source applies" from "sources apply but none has
    // a class", and the two need different sentences, so applicability is worked out separately
    // and tested first.
    bool attiva = false;
    for (int k = 0; k < NumeroFontiRischio; ++k)
        attiva = attiva || dati.FDR_Check[k] != 0;
    if (!attiva)
        return Rtf(QStringLiteral("Nessuna fonte di rischio risulta applicabile alla mansione: il rischio "
                                  "da agenti biologici non è stato stimato per alcuna fonte e il risultato "
                                  "vale 0,00."));
    if (piuAlta < 0)
        return Rtf(QStringLiteral("La classe delle fonti di rischio non è determinata: i valori di D o di C "
                                  "registrati sono fuori scala."));
    // The two texts go to a single arg call, which replaces both markers in one pass, so a percent
    // sign inside a label is not taken for a marker.
    const QString prima = QStringLiteral("Classe più alta tra le fonti di rischio: %1 (%2).")
                              .arg(ClasseTesto(piuAlta), fonti.join(QStringLiteral(", ")));
    QString avviso;
    // The result's class belongs to the source with the highest R, but a source with a lower R can
    // still fall in a higher class of the matrix. An equal class adds no warning.
    if (piuAlta > dati.RiskRange) {
        const bool piu = fonti.size() > 1;
        avviso =
            QStringLiteral(" La classificazione della mansione è quella della fonte con il rischio R più "
                           "alto, ma %1 una classe più alta: le misure degli artt. 273, 274 e 279 del "
                           "D.Lgs. 81/2008 vanno valutate anche per %2 e possono essere omesse solo se "
                           "la valutazione ne dimostra la non necessità (art. 271, comma 4).")
                .arg(piu ? QStringLiteral("le fonti indicate hanno") : QStringLiteral("la fonte indicata ha"),
                     piu ? QStringLiteral("queste fonti") : QStringLiteral("questa fonte"));
    }
    // The control words stay outside Rtf, which would escape their backslashes and print them as
    // text.
    return "\\b " + Rtf(prima) + "\\b0 " + Rtf(avviso);
}

// ">ListaTaglienti<": the checklist of the measures against sharps injuries, to complete.
QByteArray ListaTaglienti()
{
    // The strings are UTF-8 and are decoded with fromUtf8 before escaping, which keeps the
    // typographic apostrophes.
    const struct
    {
        const char* misura;
        const char* riferimento;
    } voci[] = {
        {"Dispositivi medici taglienti dotati di meccanismi di protezione e di sicurezza", "art. 286-sexies"},
        {"Divieto della pratica del reincappucciamento manuale degli aghi", "art. 286-sexies"},
        {"Eliminazione dell\u2019uso non necessario di oggetti taglienti o acuminati", "art. 286-sexies"},
        {"Contenitori segnalati e tecnicamente sicuri per lo smaltimento dei taglienti, vicini ai luoghi "
         "d\u2019uso",
         "art. 286-sexies"},
        {"Procedura di segnalazione degli infortuni e registrazione degli eventi",
         "art. 286-quater, comma 1, lett. g)"},
    };
    QByteArray rtf = RigaTabellaRtf({5400, 7440, 8640}, true);
    rtf += CellaRtf("\\b Misura\\b0 ") + CellaRtf("\\b Riferimento\\b0 ") +
           CellaRtf("\\b Adottata\\b0 ", true) + "\\row\n";
    for (const auto& v : voci) {
        rtf += RigaTabellaRtf({5400, 7440, 8640}, false);
        rtf += CellaRtf(Rtf(QString::fromUtf8(v.misura))) + CellaRtf(Rtf(QString::fromUtf8(v.riferimento))) +
               CellaRtf("S\\'cc \\u9633?  NO \\u9633?", true) + "\\row\n";
    }
    // \pard ends the table's paragraph settings, so that the text after the placeholder does not
    // continue as a table row.
    return rtf + "\\pard\\sa60\\par\n";
}

// The dash appears only when there is a second part to join, so a role without an ambulatorio
// leaves no loose dash in the header.
QString Intestazione(const AssessmentData& dati)
{
    const QString mansione = DaRecord(dati.Mansione).trimmed();
    const QString ambulatorio = DaRecord(dati.Ambulatorio).trimmed();
    if (ambulatorio.isEmpty())
        return mansione;
    return mansione + Trattino + ambulatorio;
}

} // namespace

// The order of the entries follows the document, but callers find an entry by its name, as the
// code that fills in the measures does. An entry renamed here must be renamed in the template too.
std::vector<Segnaposto> ValoriSegnaposto(const AssessmentData& dati, const IdentitaReport& identita)
{
    std::vector<Segnaposto> s;
    // Only a capacity, to avoid repeated growth; a longer list still works.
    s.reserve(209);

    const DatiRaccolta& r = identita.raccolta;
    const DatiValutazione& v = identita.valutazione;
    s.push_back({"TitoloDocumento", Rtf(QStringLiteral("Valutazione del rischio biologico") + Trattino +
                                        DaRecord(dati.Mansione).trimmed())});
    s.push_back({"Intestazione", Rtf(Intestazione(dati))});

    s.push_back({"NomeValutazione", TestoRtf(identita.nomeValutazione)});
    s.push_back({"Raccolta", TestoRtf(identita.nomeRaccolta)});
    s.push_back({"DataValutazione", TestoRtf(DataValutazione(identita.nomeValutazione))});
    // A following revision number above 0 means that this version has been replaced, and adds a
    // bold line saying so under the revision text; 0 or less adds nothing.
    s.push_back(
        {"Revisione", Rtf(TestoRevisione(identita.revisione)) +
                          (identita.revisioneSuccessiva > 0
                               ? "\\line \\b " +
                                     Rtf(QStringLiteral("Versione non più in vigore: sostituita dalla "
                                                        "revisione n. %1.")
                                             .arg(identita.revisioneSuccessiva)) +
                                     "\\b0 "
                               : QByteArray())});
    {
        // Without a valid date the text falls back on the general three-year term, so the line
        // never shows an empty date.
        const QDate prossima = ProssimaRevisione(identita.revisione);
        s.push_back(
            {"ProssimaRevisione",
             prossima.isValid()
                 ? Rtf(QStringLiteral(
                           "entro il %1 (art. 271, comma 3, del D.Lgs. 81/2008) e comunque in "
                           "occasione di modifiche dell\u2019attività significative per il rischio")
                           .arg(prossima.toString(QStringLiteral("dd/MM/yyyy"))))
                 : Rtf(QStringLiteral("entro tre anni dalla valutazione (art. 271, comma 3, del D.Lgs. "
                                      "81/2008) e comunque in occasione di modifiche dell\u2019attività "
                                      "significative per il rischio"))});
    }
    s.push_back({"RagioneSociale", OppureNonIndicato(r.RagioneSociale, "non indicata")});
    s.push_back({"Indirizzo", OppureNonIndicato(r.Indirizzo)});
    s.push_back({"DatoreLavoro", OppureNonIndicato(r.DatoreLavoro)});

    s.push_back({"ambulatorio", Testo(dati.Ambulatorio)});
    s.push_back({"mansione", Testo(dati.Mansione)});
    s.push_back({"Lavoratori", v.Lavoratori > 0 ? Numero(v.Lavoratori) : OppureNonIndicato({})});
    s.push_back({"Fasi", OppureNonIndicato(v.Fasi, "non indicate")});
    s.push_back({"note", Testo(dati.Note)});

    // The record holds a D and a C choice even for sources that do not apply. These lambdas blank
    // them, so that a leftover choice does not print as an assessed level; the tables below share
    // them and so agree.
    auto attiva = [&](int k) { return dati.FDR_Check[k] != 0; };
    auto valoreD = [&](int k) { return attiva(k) ? Livello(dati.FDR_D_Sel[k]) : QByteArray(); };
    auto valoreC = [&](int k) { return attiva(k) ? Livello(dati.FDR_C_Sel[k]) : QByteArray(); };

    for (int k = 0; k < NumeroFontiRischio; ++k) {
        s.push_back({Nome("NonApplicabile_", k + 1), attiva(k) ? QByteArray() : RigaNonApplicabile});
        s.push_back({Nome("D_", k + 1), valoreD(k)});
        s.push_back({Nome("C_", k + 1), valoreC(k)});
    }

    // Both stay empty here. The duties are set by name afterwards, while the agents' list reaches
    // CompilaModello as a function of its own, not through this value.
    s.push_back({NomeElencoAgenti, {}});
    s.push_back({NomeObblighiAgenti, {}});

    Bande(s, 1, dati.F1_Sel);
    Bande(s, 2, dati.F2_Sel);

    for (int j = 0; j < NumeroRequisitiF3; ++j) {
        const bool spuntato = dati.F3_Check[j] != 0;
        s.push_back({Nome("F3", j), Segno(spuntato)});
        // The answer counts only for a ticked item: 0 prints as yes and any other number as NO. An
        // item left unticked gets an empty cell instead of a NO that nobody gave.
        s.push_back(
            {Nome("P_3", j), spuntato ? QByteArray(dati.F3_Sel[j] == 0 ? "S\\'cc" : "NO") : QByteArray()});
    }
    const bool vociF3 = QualcheVoce(dati.F3_Check);
    // Factors are numbered from 1 and F_Value from 0, so factor 3 is at index 2. NessunaVoce and
    // RigheValore take the same flag: either the sentence appears or a row may be marked, not
    // both.
    NessunaVoce(s, 3, "Nessun requisito strutturale risulta applicabile", vociF3, dati.F_Value[2]);
    RigheValore(s, 3, dati.F_Value[2], vociF3);

    for (int j = 0; j < NumeroProcedureF4; ++j) {
        const bool spuntato = dati.F4_Check[j] != 0;
        s.push_back({Nome("F4", j), Segno(spuntato)});
        // Procedures have three possible answers, so StatoF4 names them instead of a yes or no
        // test.
        s.push_back({Nome("P_4", j), spuntato ? StatoF4(dati.F4_Sel[j]) : QByteArray()});
    }
    const bool vociF4 = QualcheVoce(dati.F4_Check);
    NessunaVoce(s, 4, "Nessuna procedura operativa risulta applicabile", vociF4, dati.F_Value[3]);
    RigheValore(s, 4, dati.F_Value[3], vociF4);

    for (int j = 0; j < NumeroDpiF5; ++j) {
        const bool spuntato = dati.F5_Check[j] != 0;
        s.push_back({Nome("F5", j), Segno(spuntato)});
        s.push_back({Nome("P_5", j),
                     spuntato
                         ? QByteArray(dati.F5_Sel[j] == 0 ? "PRESENTI E CORRETTAMENTE UTILIZZATI" : "ASSENTI")
                         : QByteArray()});
    }
    const bool vociF5 = QualcheVoce(dati.F5_Check);
    NessunaVoce(s, 5, "Nessun dispositivo di protezione individuale risulta applicabile", vociF5,
                dati.F_Value[4]);
    RigheValore(s, 5, dati.F_Value[4], vociF5);

    Bande(s, 6, dati.F6_Sel);

    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const int i = k + 1;
        s.push_back({Nome("NonApplicabileT", i), attiva(k) ? QByteArray() : RigaNonApplicabile});
        s.push_back({Nome("TD", i), valoreD(k)});
        s.push_back({Nome("TC", i), valoreC(k)});
        // The factor values belong to the job role and not to a source, so the applicable rows
        // repeat the same ones; T13 and T23 are equal when both sources apply.
        for (int f = 1; f <= NumeroFattori; ++f)
            s.push_back({Nome("T", i, f),
                         attiva(k) ? Decimale(FormattaValoreFattore(dati.F_Value[f - 1])) : QByteArray()});
        s.push_back({Nome("R_", i), attiva(k) ? Decimale(FormattaDecimali(CalcolaFonteReport(dati, k).R, 2))
                                              : QByteArray()});
    }

    // The results table: per applicable source D, P, R and the class the matrix gives them.
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const int i = k + 1;
        // Worked out for sources that do not apply as well, but the values are then left out by
        // the tests on `a`.
        const FonteReport f = CalcolaFonteReport(dati, k);
        const bool a = attiva(k);
        s.push_back({Nome("EsitoD_", i), valoreD(k)});
        s.push_back({Nome("EsitoP_", i), a ? Decimale(FormattaProbabilitaRischio(f.P)) : QByteArray()});
        s.push_back({Nome("EsitoR_", i), a ? Decimale(FormattaProbabilitaRischio(f.R)) : QByteArray()});
        s.push_back(
            {Nome("EsitoClasse_", i), a ? NomeClasse(f.classe) : QByteArray("\\i non applicabile\\i0 ")});
    }

    s.push_back({"R_mansione", Decimale(FormattaDecimali(dati.MaxRisk, 2))});
    // A damaged row's class outside 0-4 is said to be undetermined rather than left blank.
    s.push_back({"R_Classifica", NomeClasse(dati.RiskRange)});
    s.push_back({"ClassePiuAlta", ClassePiuAlta(dati)});
    s.push_back({"ListaTaglienti", ListaTaglienti()});
    // Left empty for the caller, because the measures are read from the database apart from the
    // assessment and are not passed in here.
    s.push_back({NomeElencoMisure, {}});

    // The signature page.
    s.push_back(
        {"DataConsultazioneRLS",
         OppureNonIndicato(DaUtf8(DataItaliana(ARecord(r.DataConsultazioneRLS))), "data non indicata")});
    // The signature page has placeholder names of its own for people already on the title page, so
    // both places can be filled from the same data.
    s.push_back({"FirmaDatoreLavoro", OppureNonIndicato(r.DatoreLavoro)});
    s.push_back({"FirmaRSPP", OppureNonIndicato(r.RSPP)});
    s.push_back({"FirmaMedicoCompetente", OppureNonIndicato(r.MedicoCompetente)});
    s.push_back({"FirmaRLS", OppureNonIndicato(r.RLS)});
    return s;
}

// Gives an empty text when no time can be read from the name. The conversion to local time can
// move the day: 23:30 UTC on 4 March prints as 05/03 at 00:30 in a zone one hour ahead. 'ore' is
// quoted so that its letters are not read as format codes.
QString DataValutazione(const QString& nomeValutazione)
{
    const QDateTime utc = TempoDelNomeCompilato(nomeValutazione);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy, 'ore' HH:mm")) : QString();
}

// Date and reason are each added only when present, from "n. 2" alone up to "n. 2 del 05/03/2026
// (motivo)". The result is plain text, and the caller has to escape it.
QString TestoRevisione(const Revisione& revisione)
{
    QString testo = QStringLiteral("n. %1").arg(revisione.Numero);
    if (revisione.Data.isValid())
        testo +=
            QStringLiteral(" del ") + revisione.Data.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (!revisione.Motivo.trimmed().isEmpty())
        testo += QStringLiteral(" (") + revisione.Motivo.trimmed() + QLatin1Char(')');
    return testo;
}

// Replaces each dot, so it is meant for a single formatted number: "1.50" becomes "1,50".
QByteArray Decimale(const std::string& numero)
{
    QByteArray testo = Byte(numero);
    testo.replace('.', ',');
    return testo;
}

QString EtichettaFonteReport(int fonte)
{
    // The index counts from 0, unlike the source numbers in the placeholder names. Outside the
    // range the label is null and the array is not touched.
    if (fonte < 0 || fonte >= NumeroFontiRischio)
        return {};
    QString etichetta = DaUtf8(EtichetteFontiRischio[std::size_t(fonte)]);
    // Only a hyphen between blanks becomes an en dash; one inside a word stays as it is.
    etichetta.replace(QStringLiteral(" - "), Trattino);
    return etichetta;
}

} // namespace orvane
