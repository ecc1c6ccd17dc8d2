/*
 * Builds the RTF of the measures section: an optional warning, then either one sentence or a
 * table. Each table row is a definition from DefinizioneRiga, six calls to Cella and a closing
 * \row. Plain text goes through Rtf, while control words are added as raw bytes and must stay
 * outside it.
 */
#include "ElencoMisureReport.h"

#include "ElencoAgentiReport.h"
#include "ProgrammaMisure.h"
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

// One row's definition: every cell framed in the template's grey; the heading row shaded and
// repeated on each page the table runs onto.
QByteArray DefinizioneRiga(bool intestazione)
{
    QByteArray rtf = "\\trowd\\trgaph85\\trleft0\\trqc\\trkeep";
    if (intestazione)
        rtf += "\\trhdr";
    rtf += '\n';
    // \cellx closes a cell's definition, so its alignment, borders and shading must come before
    // it. The edges are absolute: the second cell runs from 1560 to 3600, which makes it 2040
    // twips wide. A row needs as many calls to Cella as there are edges.
    for (const int bordo : BordiColonneMisure) {
        rtf += intestazione ? "\\clvertalc" : "\\clvertalt";
        rtf += "\\clbrdrt\\brdrs\\brdrw10\\brdrcf3\\clbrdrl\\brdrs\\brdrw10\\brdrcf3"
               "\\clbrdrb\\brdrs\\brdrw10\\brdrcf3\\clbrdrr\\brdrs\\brdrw10\\brdrcf3";
        if (intestazione)
            rtf += "\\clcbpat2";
        rtf += "\\cellx" + QByteArray::number(bordo);
    }
    rtf += '\n';
    return rtf;
}

QByteArray Cella(const QByteArray& contenuto)
{
    // \fs18 is 9 points, since RTF counts half-points. The blank after it ends the control word
    // and does not print.
    return "\\pard\\intbl\\sb40\\sa40\\ql\\fs18 " + contenuto + "\\cell\n";
}

// The source as the report names it: with the en dash of the other tables, and saying so when the
// source no longer applies or is no source at all.
QByteArray Fonte(int fdr, bool applicabile)
{
    if (fdr == FdrMansione)
        return Rtf(NomeInteraMansione);
    // Keeps an unknown code from indexing outside the label array; the report shows the number
    // instead.
    if (fdr < 0 || fdr >= NumeroFontiRischio)
        return Rtf(u"Fonte non riconosciuta (codice ") + QByteArray::number(fdr) + ')';
    // The label already holds the \endash control word, so it is added without escaping.
    QByteArray rtf = EtichetteReportFonti[std::size_t(fdr)];
    if (!applicabile)
        rtf += Rtf(u" (fonte non applicabile)");
    return rtf;
}

QByteArray OppureAltro(std::string_view valore, const char16_t* altro)
{
    // The braces confine the italics to the substitute text.
    return valore.empty() ? "{\\i " + Rtf(altro) + "}" : Rtf(valore);
}

} // namespace

QByteArray ElencoMisureReport(const AssessmentData& dati, const std::vector<Misura>& misure)
{
    QByteArray rtf;
    const std::string avviso = AvvisoFontiSenzaMisure(dati, misure);
    if (!avviso.empty()) {
        rtf += "\\pard\\keepn\\sa120\\qj {\\b\\cf" + QByteArray::number(ColoreAvvisoMisure) + ' ' +
               Rtf(avviso) + "}\\par\n";
    }
    if (misure.empty()) {
        rtf += "\\pard\\sa120\\qj " +
               Rtf(u"Per la mansione in esame non è stata programmata alcuna misura di miglioramento.") +
               "\\par\n";
        return rtf;
    }

    // The heading row must come first, because \trhdr works only on rows at the start of a table.
    rtf += DefinizioneRiga(true);
    for (const char16_t* titolo : {u"Fonte", u"Misura", u"Tipo", u"Responsabile", u"Scadenza", u"Stato"})
        rtf += Cella("{\\b " + Rtf(titolo) + '}');
    rtf += "\\row\n";
    for (const GruppoMisure& g : RaggruppaMisure(dati, misure)) {
        for (const Misura& m : g.misure) {
            rtf += DefinizioneRiga(false);
            // The note about a source that no longer applies comes from the group, so its measures
            // share it.
            rtf += Cella(Fonte(m.fdr, g.applicabile));
            rtf += Cella(Rtf(m.Descrizione));
            rtf += Cella(OppureAltro(NomeTipoMisura(m.Tipo), u"non riconosciuto"));
            rtf += Cella(OppureAltro(m.Responsabile, u"non indicato"));
            rtf += Cella(OppureAltro(DataItaliana(m.Scadenza), u"non fissata"));
            rtf += Cella(OppureAltro(NomeStatoMisura(m.Stato), u"non riconosciuto"));
            rtf += "\\row\n";
        }
    }
    return rtf;
}

} // namespace orvane
