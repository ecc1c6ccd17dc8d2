/*
 * Writes the report's section on measures as RTF, in two parts: those already carried out and the
 * programme of those still to come. ElencoMisureReport splits the list by state and hands each
 * part to Tabella, which has RaggruppaMisure group it by source and writes one row per measure.
 * Between the two headings' contents goes a warning about sources without measures, reworded to
 * match the source names in the tables.
 */
#include "ElencoMisureReport.h"

#include "ElencoAgentiReport.h"
#include "ProgrammaMisure.h"
#include "RiskLabels.h"
#include "Segnaposto.h"
#include "TabellaRtf.h"
#include "TestoRtf.h"

#include <QString>

namespace orvane {

namespace {

QByteArray Rtf(std::string_view utf8)
{
    return TestoRtf(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

QByteArray Rtf(const char16_t* testo)
{
    return TestoRtf(QString::fromUtf16(testo));
}

// Every row repeats the definition, with six right edges for the six cells that Tabella writes.
QByteArray DefinizioneRiga(bool intestazione)
{
    const auto& b = BordiColonneMisure;
    return RigaTabellaRtf({b[0], b[1], b[2], b[3], b[4], b[5]}, intestazione);
}

QByteArray Cella(const QByteArray& contenuto)
{
    return CellaRtf(contenuto);
}

// The source as the report names it: with the en dash of the other tables, and saying so when the
// source no longer applies or is no source at all.
QByteArray Fonte(int fdr, bool applicabile)
{
    // Tested before the range, so that the whole job role is never looked up as a source. Here
    // `fdr` is the index from 0 to 8 that selects the label, not the 101-109 code carried by the
    // agent links.
    if (fdr == FdrMansione)
        return Rtf(NomeInteraMansione);
    // An index outside the array would read past its end; the number is printed instead, so the
    // row can be traced.
    if (fdr < 0 || fdr >= NumeroFontiRischio)
        return Rtf(u"Fonte non riconosciuta (codice ") + QByteArray::number(fdr) + ')';
    QByteArray rtf = EtichetteReportFonti[std::size_t(fdr)];
    if (!applicabile)
        rtf += Rtf(u" (fonte non applicabile)");
    return rtf;
}

// An empty value means missing or unknown and is replaced by `altro` in italics, so no cell is
// left blank without a reason.
QByteArray OppureAltro(std::string_view valore, const char16_t* altro)
{
    return valore.empty() ? "{\\i " + Rtf(altro) + "}" : Rtf(valore);
}

} // namespace

namespace {

QByteArray Titoletto(const char16_t* testo)
{
    return "\\pard\\keepn\\sb200\\sa80 {\\b\\cf1 " + Rtf(testo) + "}\\par\n";
}

// `conSeguente` ties the paragraph to the next one, so an introduction is not parted from its
// table by a page break.
QByteArray Paragrafo(const QByteArray& rtf, bool conSeguente)
{
    return QByteArray(conSeguente ? "\\pard\\keepn\\sa120\\qj " : "\\pard\\sa120\\qj ") + rtf + "\\par\n";
}

// The table of `misure` (one group's order kept), or nothing when there are none.
QByteArray Tabella(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    // The heading row is written before any measure is looked at, so callers test for an empty
    // list first.
    QByteArray rtf = DefinizioneRiga(true);
    for (const char16_t* titolo : {u"Fonte", u"Misura", u"Tipo", u"Responsabile", u"Scadenza", u"Stato"})
        rtf += Cella("{\\b " + Rtf(titolo) + '}');
    rtf += "\\row\n";
    for (const GruppoMisure& g : RaggruppaMisure(dati, misure)) {
        for (const Misura& m : g.misure) {
            rtf += DefinizioneRiga(false);
            rtf += Cella(Fonte(m.fdr, g.applicabile));
            rtf += Cella(Rtf(m.Descrizione));
            rtf += Cella(OppureAltro(NomeTipoMisura(m.Tipo), u"non riconosciuto"));
            rtf += Cella(OppureAltro(m.Responsabile, u"non indicato"));
            rtf += Cella(OppureAltro(DataItaliana(m.Scadenza), u"non fissata"));
            rtf += Cella(OppureAltro(NomeStatoMisura(m.Stato), u"non riconosciuto"));
            rtf += "\\row\n";
        }
    }
    // A table must not run into the next heading.
    return rtf + "\\pard\\sa60\\par\n";
}

// The warning as the report writes the sources: with the en dash of its tables.
QString AvvisoReport(const std::string& avviso)
{
    QString testo = QString::fromStdString(avviso);
    // Both label sets share the index k. The replacement works on plain text, before the caller
    // escapes it.
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        const std::string_view e = EtichetteFontiRischio[std::size_t(k)];
        testo.replace(QString::fromUtf8(e.data(), qsizetype(e.size())), EtichettaFonteReport(k));
    }
    return testo;
}

} // namespace

QByteArray ElencoMisureReport(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    std::vector<Misura> attuate, programma;
    // Whatever is not Attuata goes to the programme, including a state the program does not know,
    // so no measure is lost from the report.
    for (const Misura& m : misure)
        (m.Stato == StatoMisura::Attuata ? attuate : programma).push_back(m);

    QByteArray rtf = Titoletto(u"Misure di prevenzione e protezione attuate");
    if (attuate.empty()) {
        rtf += Paragrafo(Rtf(u"Tra le misure registrate per la mansione nessuna risulta attuata."), false);
    } else {
        rtf += Paragrafo(
            Rtf(u"Ai sensi dell\u2019art. 28, comma 2, lettera b), del D.Lgs. 81/2008 sono indicate "
                u"le misure di prevenzione e di protezione attuate, con i dispositivi di protezione "
                u"individuale adottati (sezione 6, fattore F5)."),
            true);
        rtf += Tabella(dati, attuate);
    }

    rtf += Titoletto(u"Programma delle misure di miglioramento");
    // Worked out from the full list, carried-out measures included, and written before the test
    // for an empty programme, so it appears in that case too.
    const std::string avviso = AvvisoFontiSenzaMisure(dati, misure);
    if (!avviso.empty()) {
        // The blank after the colour number closes the control word; without it, a digit at the
        // start of the text would become part of the number.
        rtf += "\\pard\\keepn\\sa120\\qj {\\b\\cf" + QByteArray::number(ColoreAvvisoMisure) + ' ' +
               TestoRtf(AvvisoReport(avviso)) + "}\\par\n";
    }
    if (programma.empty()) {
        rtf +=
            Paragrafo(Rtf(u"Per la mansione in esame non è stata programmata alcuna misura di miglioramento "
                          u"(art. 28, comma 2, lettere c) e d), del D.Lgs. 81/2008)."),
                      false);
        return rtf;
    }
    rtf += Paragrafo(
        Rtf(u"Ai sensi dell\u2019art. 28, comma 2, lettere c) e d), del D.Lgs. 81/2008 sono "
            u"riportate le misure ritenute opportune per garantire il miglioramento nel tempo dei "
            u"livelli di sicurezza, con le procedure per attuarle, i ruoli dell\u2019organizzazione "
            u"aziendale che vi debbono provvedere e le scadenze. Le misure sono ordinate per fonte di "
            u"rischio, dalla più alta alla più bassa; quelle riferite all\u2019intera mansione "
            u"precedono le altre."),
        true);
    rtf += Tabella(dati, programma);
    return rtf;
}

} // namespace orvane
