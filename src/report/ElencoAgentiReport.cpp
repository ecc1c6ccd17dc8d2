/*
 * Turns the links between an assessment and its agents into two pieces of RTF: the tables of
 * agents by risk source, and the duties those agents bring. Both start from the same links and
 * read each agent's note through LeggiSegniAgente. For the duties, CalcolaObblighiAgenti first
 * gathers the names into lists and ObblighiAgentiReport then only writes them out. Plain text is
 * escaped by TestoRtf once, on its way into a paragraph or cell, while control words and
 * ready-made RTF are joined on unescaped.
 */
#include "ElencoAgentiReport.h"

#include "AgentiTesti.h"
#include "ElencoDegliAgenti.h"
#include "TabellaRtf.h"
#include "TestoRtf.h"

#include <algorithm>

namespace orvane {

namespace {

QByteArray Rtf(const QString& testo)
{
    return TestoRtf(testo);
}

// `formato` is raw RTF and has to end with a blank: the blank closes the last control word, which
// would otherwise run into the first letters of the text.
QByteArray Paragrafo(const QString& testo, const char* formato = "\\pard\\sa120\\qj ")
{
    return formato + Rtf(testo) + "\\par\n";
}

// \keepn holds the heading on the same page as what follows, and the braces end bold and colour
// with the heading.
QByteArray Titoletto(const QString& testo)
{
    return "\\pard\\keepn\\sb200\\sa80 {\\b\\cf1 " + Rtf(testo) + "}\\par\n";
}

QString Elenco(const QStringList& nomi)
{
    return nomi.join(QStringLiteral(", "));
}

// Keeps the first occurrence, so names stay in link order. The same agent is often linked to
// several sources and would otherwise be repeated in the text of a duty.
void AggiungiUnico(QStringList& elenco, const QString& nome)
{
    if (!elenco.contains(nome))
        elenco.append(nome);
}

QString Tipo(int tipo)
{
    // An empty heading stays empty after chop(), so a type without a heading ends up as "non
    // indicato".
    QString t = IntestazioneTipoAgente(tipo);
    t.chop(1); // the heading's colon
    return t.isEmpty() ? QStringLiteral("non indicato") : t;
}

// One table for the source with code `fdr`. Each row is a definition with five right edges, five
// cells and a closing \row; the number of cells has to match the number of edges, so a new column
// needs a change in the edges, the titles and the row loop together.
QByteArray TabellaFonte(const QList<AgenteCollegato>& agenti, int fdr)
{
    const auto& b = BordiColonneAgenti;
    QByteArray rtf = RigaTabellaRtf({b[0], b[1], b[2], b[3], b[4]}, true);
    for (const char16_t* titolo :
         {u"Agente biologico", u"Tipo", u"Gruppo", u"Indicazioni dell\u2019Allegato XLVI", u"Vaccino"}) {
        const QString t = QString::fromUtf16(titolo);
        // The flag is set for the Gruppo and Vaccino titles just as for the cells below them, so
        // that a title and its column are laid out alike.
        rtf +=
            CellaRtf("{\\b " + Rtf(t) + '}', t == QLatin1String("Gruppo") || t == QLatin1String("Vaccino"));
    }
    rtf += "\\row\n";
    // Types 1 to 4 in order, then links of a type the program does not know, which still name an
    // agent that the source holds.
    const auto noto = [](int tipo) { return tipo >= TipoAgente::Batteri && tipo <= TipoAgente::Funghi; };
    // The pass after Funghi collects the unknown types. A link of type 2 is written in pass 2 and
    // skipped in the last one because its type is known; a link of type 7 matches none of passes 1
    // to 4 and is written in the last. Each link of the source therefore gets exactly one row.
    for (int tipo = TipoAgente::Batteri; tipo <= TipoAgente::Funghi + 1; ++tipo) {
        for (const AgenteCollegato& a : agenti) {
            if (a.fdr != fdr || (noto(tipo) ? a.tipo != tipo : noto(a.tipo)))
                continue;
            const SegniAgente segni = LeggiSegniAgente(a.note);
            rtf += RigaTabellaRtf({b[0], b[1], b[2], b[3], b[4]}, false);
            // NomeAgenteReport returns escaped RTF, so it goes into the cell without Rtf(); a
            // second escape would print the control characters.
            rtf += CellaRtf(NomeAgenteReport(a));
            rtf += CellaRtf(Rtf(Tipo(a.tipo)));
            // A group outside 1 to 4 is shown as "n.d." rather than as a number.
            rtf +=
                CellaRtf(a.gruppo >= 1 && a.gruppo <= 4 ? QByteArray::number(a.gruppo) : "{\\i n.d.}", true);
            rtf += CellaRtf(Rtf(SpiegazioneSegni(segni)));
            // \'cc is the RTF escape of the accented capital I; Rtf() would escape its backslash,
            // so the bytes are given directly.
            rtf += CellaRtf(segni.vaccino ? QByteArray("S\\'cc") : QByteArray("NO"), true);
            rtf += "\\row\n";
        }
    }
    return rtf;
}

} // namespace

// Splits the note at the commas and compares whole codes, case included, after trimming blanks.
// "(b),(**),V,D" gives the footnote mark "(b)" and sets nonAereo, vaccino and elenco. A code that
// matches nothing is dropped without notice, and an empty note leaves every mark unset.
SegniAgente LeggiSegniAgente(const QString& note)
{
    SegniAgente s;
    for (const QString& parte : note.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString codice = parte.trimmed();
        if (codice == QLatin1String("A"))
            s.allergico = true;
        else if (codice == QLatin1String("D"))
            s.elenco = true;
        else if (codice == QLatin1String("T"))
            s.tossine = true;
        else if (codice == QLatin1String("V"))
            s.vaccino = true;
        else if (codice == QLatin1String("(**)"))
            s.nonAereo = true;
        else if (codice == QLatin1String("PROP"))
            s.utente = true;
        else if (codice.size() == 3 && codice.startsWith(QLatin1Char('(')) &&
                 codice.endsWith(QLatin1Char(')')))
            s.richiami.append(codice);
    }
    return s;
}

// Each mark adds one line, and the footnote marks add one each in the order of the note. "nessuna"
// also appears for a note that holds only unknown codes, since LeggiSegniAgente keeps no trace of
// them.
QString SpiegazioneSegni(const SegniAgente& s)
{
    QStringList righe;
    if (s.allergico)
        righe << QStringLiteral("A \u2013 possibili effetti allergici");
    if (s.elenco)
        righe << QStringLiteral("D \u2013 elenco dei lavoratori esposti da conservare per almeno 10 anni "
                                "dalla cessazione dell\u2019ultima esposizione");
    if (s.tossine)
        righe << QStringLiteral("T \u2013 produzione di tossine");
    if (s.vaccino)
        righe << QStringLiteral("V \u2013 vaccino efficace disponibile");
    if (s.nonAereo)
        righe << QStringLiteral("(**) \u2013 rischio di infezione limitato: normalmente non veicolato "
                                "dall\u2019aria");
    for (const QString& r : s.richiami)
        righe << r + QStringLiteral(" \u2013 vedi la nota corrispondente dell\u2019Allegato XLVI");
    if (s.utente)
        righe << QStringLiteral("agente aggiunto dall\u2019utente, non compreso nell\u2019elenco ufficiale");
    return righe.isEmpty() ? QStringLiteral("nessuna") : righe.join(QLatin1Char('\n'));
}

QByteArray NomeAgenteReport(const AgenteCollegato& agente)
{
    // The mark is joined to the name before escaping, so both go through TestoRtf together.
    return TestoRtf(agente.nome + MarcaElencoAgente(agente));
}

QByteArray ElencoAgentiReport(const QList<AgenteCollegato>& agenti)
{
    QByteArray rtf;
    for (int fonte = 0; fonte < NumeroFontiRischio; ++fonte) {
        // The loop counts sources from 0, while the links carry codes: index 0 is code 101 and
        // index 8 is code 109.
        const int fdr = FdrCodeDi(fonte);
        const bool presente = std::any_of(agenti.begin(), agenti.end(),
                                          [fdr](const AgenteCollegato& a) { return a.fdr == fdr; });
        if (!presente)
            continue;
        rtf += "\\pard\\keepn\\sb160\\sa60 {\\b ";
        // The label is already RTF, with its \endash control word, and must not be escaped.
        rtf += EtichetteReportFonti[std::size_t(fonte)];
        rtf += "}\\par\n";
        rtf += TabellaFonte(agenti, fdr);
    }
    // Empty means that no source had an agent, which includes links that all lie outside the known
    // codes. The closing note on the official list is then left out too.
    if (rtf.isEmpty())
        return Paragrafo(
            QStringLiteral("Nessun agente biologico è stato associato alle fonti di rischio della "
                           "mansione."));
    // The list the names come from closes the tables.
    rtf += Paragrafo(NotaElencoAgenti(agenti));
    return rtf;
}

// Sorts the agents by the duty they bring; one agent can enter several lists. An agent of group 3
// with the note "V,D", linked to two sources, appears once in each of the four lists.
ObblighiAgenti CalcolaObblighiAgenti(const QList<AgenteCollegato>& agenti)
{
    ObblighiAgenti o;
    for (const AgenteCollegato& a : agenti) {
        // The same range of sources as in the tables, so that no duty names an agent the report
        // does not list.
        if (a.fdr < FdrCodeDi(0) || a.fdr > FdrCodeDi(NumeroFontiRischio - 1))
            continue;
        const SegniAgente segni = LeggiSegniAgente(a.note);
        if (segni.elenco)
            AggiungiUnico(o.elencoEsposti, a.nome);
        if (segni.vaccino)
            AggiungiUnico(o.vaccinazione, a.nome);
        // Both lists take the same names under one condition; they are separate because the report
        // treats the register and the emergency procedure as two duties.
        if (a.gruppo >= 3) {
            AggiungiUnico(o.gruppi3e4, a.nome);
            AggiungiUnico(o.emergenza, a.nome);
        }
    }
    return o;
}

// Writes four sections in a fixed order: list of exposed workers, register, vaccination, emergency
// procedure. Each one tests its own list and falls back to a single sentence when that is empty,
// so a heading never stands alone.
QByteArray ObblighiAgentiReport(const ObblighiAgenti& o, const QString& mansione)
{
    QByteArray rtf;

    rtf += Titoletto(QStringLiteral("Elenco dei lavoratori esposti (agenti contrassegnati con D)"));
    if (o.elencoEsposti.isEmpty()) {
        rtf += Paragrafo(QStringLiteral("Nessuno degli agenti individuati è contrassegnato con D."));
    } else {
        // The names are put into the plain text first and Paragrafo escapes the whole, so a brace
        // in a name cannot break the RTF.
        rtf += Paragrafo(
            QStringLiteral("Per gli agenti contrassegnati con D (%1) l\u2019Allegato XLVI prescrive che "
                           "l\u2019elenco dei lavoratori che vi hanno operato sia conservato per almeno "
                           "dieci anni dalla cessazione dell\u2019ultima attività comportante rischio di "
                           "esposizione (art. 280 del D.Lgs. 81/2008). Il datore di lavoro istituisce "
                           "l\u2019elenco dei lavoratori della mansione e ne affida la tenuta al "
                           "responsabile del servizio di prevenzione e protezione.")
                .arg(Elenco(o.elencoEsposti)));
    }

    rtf += Titoletto(QStringLiteral("Registro degli esposti ad agenti dei gruppi 3 e 4 (art. 280)"));
    if (o.gruppi3e4.isEmpty()) {
        rtf += Paragrafo(
            QStringLiteral("Nessuno degli agenti individuati appartiene ai gruppi 3 o 4: il registro "
                           "degli esposti dell\u2019art. 280 non è richiesto."));
    } else {
        rtf += Paragrafo(
            QStringLiteral("Agenti dei gruppi 3 o 4 individuati: %1. L\u2019art. 280, comma 1, "
                           "prescrive l\u2019iscrizione in un registro dei lavoratori addetti ad "
                           "attività comportanti uso di agenti dei gruppi 3 o 4. Nell\u2019attività "
                           "ambulatoriale l\u2019esposizione è potenziale e non deriva da un uso "
                           "deliberato: il datore di lavoro, sentito il medico competente, indica la "
                           "posizione adottata e la motiva.")
                .arg(Elenco(o.gruppi3e4)));
        // Two alternatives with an empty box each, to be ticked by hand: the program does not
        // decide whether the register is kept.
        rtf += Paragrafo(QStringLiteral("\u25A1 Il registro degli esposti è istituito e tenuto ai sensi "
                                        "dell\u2019art. 280."),
                         "\\pard\\sa60\\li284 ");
        rtf += Paragrafo(QStringLiteral("\u25A1 Il registro non è istituito per la seguente motivazione: "
                                        "______________________________________________"),
                         "\\pard\\sa120\\li284 ");
    }

    rtf += Titoletto(QStringLiteral("Offerta della vaccinazione (agenti contrassegnati con V)"));
    if (o.vaccinazione.isEmpty()) {
        rtf += Paragrafo(
            QStringLiteral("Nessuno degli agenti individuati è contrassegnato con V: non è disponibile "
                           "un vaccino efficace da offrire ai sensi dell\u2019art. 279."));
    } else {
        rtf += Paragrafo(
            QStringLiteral("Ai sensi dell\u2019art. 279, comma 2, lettera a), il datore di lavoro, su "
                           "conforme parere del medico competente, mette a disposizione vaccini "
                           "efficaci per i lavoratori che non sono già immuni, da somministrare a cura "
                           "del medico competente. La tabella va completata con il medico competente."),
            "\\pard\\keepn\\sa120\\qj ");
        // These four edges are repeated for the data rows below. Both lists must stay equal, or
        // the columns would not line up with their titles.
        rtf += RigaTabellaRtf({2900, 4900, 6900, 8640}, true);
        for (const char* t : {"Agente biologico", "Mansione", "Vaccinazione offerta il", "Esito o rifiuto"})
            rtf += CellaRtf("{\\b " + Rtf(QString::fromUtf8(t)) + '}');
        rtf += "\\row\n";
        for (const QString& nome : o.vaccinazione) {
            rtf += RigaTabellaRtf({2900, 4900, 6900, 8640}, false);
            rtf += CellaRtf(Rtf(nome));
            rtf += CellaRtf(Rtf(mansione));
            // The last two cells are filled in by hand, but they must be written all the same: the
            // row defines four edges and needs four cells.
            rtf += CellaRtf({});
            rtf += CellaRtf({});
            rtf += "\\row\n";
        }
        // \pard leaves the table's paragraph settings, and the empty paragraph keeps the table
        // apart from the next heading.
        rtf += "\\pard\\sa120\\par\n";
    }

    rtf +=
        Titoletto(QStringLiteral("Procedura di emergenza e post-esposizione (artt. 271, comma 5, lettera e), "
                                 "e 277)"));
    if (o.emergenza.isEmpty()) {
        rtf += Paragrafo(
            QStringLiteral("Nessuno degli agenti individuati appartiene ai gruppi 3 o 4: il programma "
                           "di emergenza dell\u2019art. 271, comma 5, lettera e), non è richiesto; "
                           "restano ferme le misure di emergenza dell\u2019art. 277."));
        // The steps below are only for agents of groups 3 and 4, so the section ends here without
        // them.
        return rtf;
    }
    rtf += Paragrafo(
        QStringLiteral("Agenti dei gruppi 3 o 4 individuati: %1. Modello da adattare alla struttura, "
                       "con il medico competente, indicando i nominativi e i recapiti:")
            .arg(Elenco(o.emergenza)),
        "\\pard\\keepn\\sa120\\qj ");
    const QString passi[] = {
        QStringLiteral(
            "In caso di puntura, taglio o contatto di cute lesa con sangue o altri liquidi biologici, "
            "lavare subito la parte con acqua e sapone lasciando sanguinare la ferita senza spremerla, "
            "quindi disinfettarla; in caso di contatto con le mucose o gli occhi, irrigare "
            "abbondantemente con acqua o soluzione fisiologica."),
        QStringLiteral(
            "Segnalare immediatamente l\u2019evento al datore di lavoro, al dirigente o al preposto "
            "(art. 277, comma 3).\nReferente e recapito: ______________________________"),
        QStringLiteral(
            "Rivolgersi senza ritardo al medico competente o al pronto soccorso per la valutazione "
            "dell\u2019esposizione e dell\u2019eventuale profilassi post-esposizione, che va iniziata il "
            "prima possibile.\nStruttura di riferimento e recapito: ______________________________"),
        QStringLiteral(
            "Raccogliere, ove possibile e con il consenso del paziente fonte, le informazioni sul suo "
            "stato sierologico (HBV, HCV, HIV)."),
        QStringLiteral(
            "Registrare l\u2019evento, denunciare l\u2019infortunio nei termini di legge e seguire il "
            "controllo sierologico stabilito dal medico competente."),
        QStringLiteral(
            "Se un incidente può disperdere un agente biologico nell\u2019ambiente, i lavoratori "
            "abbandonano la zona interessata, a cui accedono solo gli addetti agli interventi con gli "
            "idonei DPI; il datore di lavoro informa al più presto l\u2019organo di vigilanza, i "
            "lavoratori e il rappresentante dei lavoratori per la sicurezza dell\u2019evento, delle cause "
            "e delle misure adottate (art. 277, commi 1 e 2)."),
    };
    int n = 0;
    // The number comes from the position in the array, so steps can be added or moved freely. The
    // first line is indented by 284 - 284 = 0 and the following ones by 284, which leaves the
    // number hanging at the margin.
    for (const QString& passo : passi)
        rtf += Paragrafo(QString::number(++n) + QStringLiteral(". ") + passo,
                         "\\pard\\sa60\\fi-284\\li284\\ql ");
    return rtf;
}

} // namespace orvane
