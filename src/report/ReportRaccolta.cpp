/*
 * Builds the RTF parts of a collection's document from one template. The constructor cuts the
 * template at its markers, reads the assessments once for their summary rows, and makes the cover
 * and the signature page straight away. The sequence then hands out the cover, one report per
 * listed assessment and the signatures, in that order. The job role reports are made on request by
 * ScriviReport, which reads its assessment from the database again, using a template assembled
 * here without the method and the signatures. The id list filled by the constructor drives the
 * number of parts and the index into them, so it must stay in step with the rows printed on the
 * cover.
 */
#include "ReportRaccolta.h"

#include "CompilazioneReport.h"
#include "ElencoAgentiReport.h"
#include "RiskComputation.h"
#include "RiskLabels.h"
#include "Segnaposto.h"
#include "TabellaRtf.h"
#include "Testi.h"
#include "TestoRtf.h"

#include <QBuffer>

#include <utility>

namespace orvane {

namespace {

// The parts of the template, between its markers: the opening (fonts, colours, page, running
// header and footer), the title page, the method, a job role's sections, the signature page.
struct PartiModello
{
    QByteArray apertura, frontespizio, metodo, mansione, firme;
    bool valide = false;
};

// Each part runs from its own marker up to the next, so a marker stays at the head of the part it
// opens. On failure `valide` stays false and the parts stay empty.
PartiModello Dividi(const QByteArray& modello)
{
    PartiModello p;
    const auto dove = [&](const char* nome) {
        // The closing brace is part of the search, so a marker whose name merely begins with
        // `nome` does not match.
        return modello.indexOf(QByteArray("{\\*\\orvaneparte ") + nome + '}');
    };
    const qsizetype corpo = dove("corpo"), metodo = dove("metodo"), mansione = dove("mansione"),
                    firme = dove("firme");
    // indexOf gives -1 for a missing marker, and the chain catches that along with a wrong order:
    // with "corpo" at 900 and no "metodo", -1 < 900 rejects the template.
    if (corpo < 0 || metodo < corpo || mansione < metodo || firme < mansione)
        return p;
    p.apertura = modello.left(corpo);
    p.frontespizio = modello.mid(corpo, metodo - corpo);
    p.metodo = modello.mid(metodo, mansione - metodo);
    p.mansione = modello.mid(mansione, firme - mansione);
    p.firme = modello.mid(firme); // with the document's closing brace
    p.valide = true;
    return p;
}

QByteArray Rtf(const QString& testo)
{
    return TestoRtf(testo);
}

QString Trattino()
{
    return QStringLiteral(" ") + QChar(0x2013) + QStringLiteral(" ");
}

QString OppureNonIndicato(const QString& testo)
{
    return testo.trimmed().isEmpty() ? QStringLiteral("non indicato") : testo.trimmed();
}

// A class without a name, as a damaged record can hold, prints as undetermined instead of leaving
// the cell blank.
QString Classe(int classe)
{
    const std::string_view nome = NomeClasseRischio(classe);
    return nome.empty()
               ? QString::fromUtf8(ClasseNonDeterminata.data(), qsizetype(ClasseNonDeterminata.size()))
               : QString::fromUtf8(nome.data(), qsizetype(nome.size()));
}

QString Decimali(double valore)
{
    return QString::fromStdString(FormattaDecimali(valore, 2)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The opening of the template with the document's title and running header given.
QByteArray Apertura(const PartiModello& parti, const QString& titolo, const QString& intestazione)
{
    // A copy, because the constructor fills the same opening twice, for the cover and for the
    // signatures. The angle brackets are part of the placeholder and go away with it.
    QByteArray a = parti.apertura;
    a.replace(">TitoloDocumento<", Rtf(titolo));
    a.replace(">Intestazione<", Rtf(intestazione));
    return a;
}

// `numero` goes in as raw RTF, while `testo` is escaped. \keepn holds the heading on the page of
// the paragraph that follows, and \pagebb starts a new page before it.
QByteArray Titolo(const char* numero, const QString& testo, bool nuovaPagina)
{
    return QByteArray("\\pard\\keepn") + (nuovaPagina ? "\\pagebb" : "") +
           "\\sb360\\sa120\\brdrb\\brdrs\\brdrw10\\brdrcf1\\brsp20 {\\b\\fs24\\cf1 " + numero + Rtf(testo) +
           "}\\par\n";
}

QByteArray RigaDati(const QString& etichetta, const QString& valore)
{
    return RigaTabellaRtf({2400, 8560}, false) + CellaRtf("{\\b " + Rtf(etichetta) + '}') +
           CellaRtf(Rtf(valore)) + "\\row\n";
}

// Returns a body fragment only: the constructor puts the filled opening before it, and the method
// and the closing brace after it. `righe` serves both the index and the summary table, so the two
// list the same roles in the same order.
QByteArray Copertina(const DatiRaccolta& d, const QString& nomeRaccolta, const QList<RigaRiepilogo>& righe)
{
    QByteArray rtf = "\\plain\\f0\\fs20\n";
    rtf += "\\pard\\qc\\sb1440\\sa60 {\\b\\fs34\\cf1 VALUTAZIONE DEL RISCHIO BIOLOGICO}\\par\n";
    rtf += "\\pard\\qc\\sa60 {\\fs22 " +
           Rtf(d.RagioneSociale.trimmed().isEmpty() ? nomeRaccolta : d.RagioneSociale) + "}\\par\n";
    rtf += "\\pard\\qc\\sa480\\brdrb\\brdrs\\brdrw15\\brdrcf1\\brsp60 {\\i\\fs19 " +
           Rtf(QStringLiteral(
               "Documento di valutazione dei rischi, sezione «esposizione ad agenti biologici», ai "
               "sensi degli artt. 17, 28 e 271 del D.Lgs. 9 aprile 2008, n. 81 e s.m.i.")) +
           "}\\par\n";
    rtf += RigaDati(QStringLiteral("Unità produttiva"), OppureNonIndicato(d.RagioneSociale));
    rtf += RigaDati(QStringLiteral("Indirizzo"), OppureNonIndicato(d.Indirizzo));
    rtf += RigaDati(QStringLiteral("Datore di lavoro"), OppureNonIndicato(d.DatoreLavoro));
    rtf += RigaDati(QStringLiteral("Responsabile del servizio di prevenzione e protezione"),
                    OppureNonIndicato(d.RSPP));
    rtf += RigaDati(QStringLiteral("Medico competente"), OppureNonIndicato(d.MedicoCompetente));
    rtf +=
        RigaDati(QStringLiteral("Rappresentante dei lavoratori per la sicurezza"), OppureNonIndicato(d.RLS));
    rtf += RigaDati(QStringLiteral("Raccolta"), nomeRaccolta);
    rtf += RigaDati(QStringLiteral("Mansioni valutate"), QString::number(righe.size()));
    rtf += "\\pard\\sa120\\par\n";

    rtf += Titolo("", QStringLiteral("Indice"), false);
    // The numbers come from the position in this list: with two job roles the entries are 1 and 2
    // for the fixed sections, 3 and 4 for the roles, and 5 for the signatures.
    QStringList voci{QStringLiteral("Riepilogo delle mansioni valutate"),
                     QStringLiteral("Premessa e metodo (sezioni 2 e 3)")};
    for (const RigaRiepilogo& r : righe)
        voci << QStringLiteral("Mansione: ") + r.mansione +
                    (r.ambulatorio.isEmpty() ? QString() : Trattino() + r.ambulatorio);
    voci << QStringLiteral("Sottoscrizione del documento");
    int n = 0;
    for (const QString& v : voci)
        rtf += "\\pard\\sa60\\fi-340\\li340 " + QByteArray::number(++n) + ".\\tab " + Rtf(v) + "\\par\n";
    rtf += "\\pard\\sa120\\qj {\\i " +
           Rtf(QStringLiteral(
               "Ogni mansione è un report a sé, con i propri dati identificativi e la propria "
               "numerazione delle pagine; l\u2019intestazione di ogni pagina ne indica la mansione.")) +
           "}\\par\n";

    rtf += Titolo("", QStringLiteral("Riepilogo delle mansioni valutate"), true);
    rtf += "\\pard\\keepn\\sa120\\qj " +
           Rtf(QStringLiteral(
               "Per ogni mansione: i lavoratori esposti, il rischio R e la sua classe, la classe più "
               "alta tra le fonti di rischio, gli agenti dei gruppi 3 e 4, le vaccinazioni da offrire "
               "(art. 279) e la revisione in vigore con la sua data.")) +
           "\\par\n";
    // Eight right edges for eight columns. The heading row and the data rows below must each add
    // exactly eight cells, in this order; a new column needs an edge, a heading and a cell.
    const std::initializer_list<int> bordi{1480, 2520, 3100, 3980, 4980, 6360, 7640, 8640};
    rtf += RigaTabellaRtf(bordi, true);
    for (const char* t : {"Mansione", "Lavoratori esposti", "R", "Classe", "Classe più alta tra le fonti",
                          "Agenti dei gruppi 3 e 4", "Vaccinazioni da offrire", "Revisione"})
        rtf += CellaRtf("{\\b\\fs16 " + Rtf(QString::fromUtf8(t)) + '}');
    rtf += "\\row\n";
    const auto elenco = [](const QStringList& l) {
        return l.isEmpty() ? QStringLiteral("nessuno") : l.join(QStringLiteral(", "));
    };
    for (const RigaRiepilogo& r : righe) {
        rtf += RigaTabellaRtf(bordi, false);
        rtf += CellaRtf("{\\fs16 " + Rtf(r.mansione) + '}');
        // 0 stands for a number that was not given, so it prints as "n.i.", which the note under
        // the table explains, and not as a count of nobody.
        rtf += CellaRtf(
            "{\\fs16 " + (r.lavoratori > 0 ? QByteArray::number(r.lavoratori) : "{\\i n.i.}") + '}', true);
        rtf += CellaRtf("{\\fs16 " + Rtf(Decimali(r.R)) + '}', true);
        rtf += CellaRtf("{\\fs16 " + Rtf(Classe(r.classe)) + '}');
        rtf += CellaRtf(
            "{\\fs16 " +
            Rtf(r.classePiuAlta < 0 ? QStringLiteral("nessuna fonte applicabile") : Classe(r.classePiuAlta)) +
            '}');
        rtf += CellaRtf("{\\fs16 " + Rtf(elenco(r.gruppi3e4)) + '}');
        rtf += CellaRtf("{\\fs16 " + Rtf(elenco(r.vaccinazioni)) + '}');
        rtf += CellaRtf("{\\fs16 " + Rtf(r.revisione) + '}');
        rtf += "\\row\n";
    }
    rtf += "\\pard\\sa60 {\\i\\fs16 " + Rtf(QStringLiteral("n.i.: non indicato.")) + "}\\par\n";
    return rtf;
}

// For text that has no agents' table: the empty argument stands where a job role's report passes
// the function that makes it.
QByteArray Compila(const QByteArray& modello, const std::vector<Segnaposto>& valori)
{
    QByteArray uscita;
    QBuffer buffer(&uscita);
    buffer.open(QIODevice::WriteOnly);
    CompilaModello(modello, valori, {}, buffer);
    return uscita;
}

} // namespace

// R and its class are copied as stored, while the highest class is worked out again from each
// applicable source. The two can therefore differ, and the table shows them side by side.
RigaRiepilogo CalcolaRigaRiepilogo(const ValutazioneReport& v)
{
    RigaRiepilogo r;
    r.mansione = DaRecord(v.dati.Mansione).trimmed();
    r.ambulatorio = DaRecord(v.dati.Ambulatorio).trimmed();
    r.lavoratori = v.datiValutazione.Lavoratori;
    r.R = v.dati.MaxRisk;
    r.classe = v.dati.RiskRange;
    for (int k = 0; k < NumeroFontiRischio; ++k) {
        if (v.dati.FDR_Check[k] != 0)
            r.classePiuAlta = std::max(r.classePiuAlta, CalcolaFonteReport(v.dati, k).classe);
    }
    const ObblighiAgenti o = CalcolaObblighiAgenti(v.agenti);
    r.gruppi3e4 = o.gruppi3e4;
    r.vaccinazioni = o.vaccinazione;
    r.data = DataValutazione(v.nome);
    // The reason is cleared on a copy, so the narrow column gets "n. 2 del 05/03/2026" without the
    // bracketed text that TestoRevisione would add.
    Revisione senzaMotivo = v.revisione;
    senzaMotivo.Motivo.clear();
    r.revisione = TestoRevisione(senzaMotivo);
    return r;
}

// Leaves the sequence with no parts when the template is unusable or no assessment can be read;
// parti() is then 0 and prossima() returns nothing at once, without setting the failure flag.
SequenzaReportRaccolta::SequenzaReportRaccolta(Segnalatore segnala, QString databasePath,
                                               const QList<int>& idValutazioni, const QByteArray& modello)
    : m_segnala(std::move(segnala)), m_databasePath(std::move(databasePath))
{
    const PartiModello parti = Dividi(modello);
    if (modello.isNull() || !parti.valide) {
        if (m_segnala)
            m_segnala({QStringLiteral("TEMPLATE.RTF"), QStringLiteral("Impossibile caricare la risorsa "),
                       Gravita::Avviso});
        return;
    }
    // A job role's report: its title page and its own sections, without the method and the
    // signatures, which the document has once.
    m_modelloMansione = parti.apertura + parti.frontespizio + parti.mansione + "}\n";

    QList<RigaRiepilogo> righe;
    DatiRaccolta dati;
    QString nomeRaccolta;
    for (int id : idValutazioni) {
        // The full assessment lives for one turn of the loop; what is kept of it is its summary
        // row and its id.
        const ValutazioneReport v = LeggiValutazioneReport(m_segnala, m_databasePath, id);
        if (v.esito != 0 || !v.trovata)
            continue;
        // The first assessment that can be read supplies the production unit, its people and the
        // collection's name for the whole document.
        if (righe.isEmpty()) {
            dati = v.datiRaccolta;
            nomeRaccolta = v.nomeRaccolta;
        }
        righe.append(CalcolaRigaRiepilogo(v));
        // Added together with the summary row, so that part n of the sequence is the role in row n
        // of the cover.
        m_valutazioni.append(id);
    }
    if (m_valutazioni.isEmpty())
        return;

    const QString titolo =
        QStringLiteral("Valutazione del rischio biologico") + Trattino() +
        (dati.RagioneSociale.trimmed().isEmpty() ? nomeRaccolta : dati.RagioneSociale.trimmed());
    const QString intestazione = nomeRaccolta;
    // The template's final brace belongs to the signature part, so the other documents cut from it
    // need one added here to close the group opened in `apertura`.
    m_copertina =
        Apertura(parti, titolo, intestazione) + Copertina(dati, nomeRaccolta, righe) + parti.metodo + "}\n";

    // The signature page, with the collection's people.
    IdentitaReport identita;
    identita.raccolta = dati;
    // The opening must be filled before Compila runs: the blank assessment would otherwise give a
    // title ending in a dash with no role after it. No brace is added, since `firme` brings its
    // own.
    m_firme = Compila(Apertura(parti, titolo, intestazione) + "\\plain\\f0\\fs20\n" + parti.firme,
                      ValoriSegnaposto(AssessmentData{}, identita));
}

std::optional<QByteArray> SequenzaReportRaccolta::prossima()
{
    if (m_fallita || m_prossima >= parti())
        return std::nullopt;
    // With three assessments parti() is 5: part 0 is the cover, parts 1 to 3 take m_valutazioni[0]
    // to [2], and part 4 is the signatures.
    const qsizetype parte = m_prossima++;
    // The exchange empties the member, so the sequence does not keep a second hold on a part
    // already given out. It can be read through once.
    if (parte == 0)
        return std::exchange(m_copertina, {});
    if (parte == parti() - 1)
        return std::exchange(m_firme, {});
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    if (ScriviReport(m_segnala, m_databasePath, m_valutazioni[parte - 1], buffer, m_modelloMansione) !=
        EsitoReport::Scritto) {
        // The flag stops later calls, so the signatures are never given out after a missing role.
        // It is also what tells a failure from the normal end, as both return nullopt.
        m_fallita = true;
        return std::nullopt;
    }
    return rtf;
}

ReportRaccolta GeneraReportRaccolta(const Segnalatore& segnala, const QString& databasePath,
                                    const QList<int>& idValutazioni, const QByteArray& modello)
{
    SequenzaReportRaccolta sequenza(segnala, databasePath, idValutazioni, modello);
    ReportRaccolta report;
    while (std::optional<QByteArray> parte = sequenza.prossima())
        report.parti.append(std::move(*parte));
    // The loop ends the same way in both cases, so this check must come before the result is used;
    // parts already collected are dropped with it.
    if (sequenza.fallita())
        return {};
    report.valutazioni = sequenza.valutazioni();
    return report;
}

} // namespace orvane
