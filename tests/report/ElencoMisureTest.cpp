// The body of the report's section on improvement measures, read back by the program's own RTF
// reader inside a document with the template's colours: the warning line, the table in the
// order of the measures dialog with every text as typed, and the sentence when none is planned.
// With every factor value 1.0, F is 1, so P = C and R = C x D.

#include "ElencoMisureReport.h"

#include "Rtf.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace orvane;
using namespace Qt::StringLiterals;

namespace {

// Gives hand-made measures to ElencoMisureReport, with no database, and compares what a reader of
// the document would see. Record builds the assessment the tests share, with three ticked sources,
// and M the measures; Leggi wraps the fragment in a small document, and Tabelle and Celle take its
// tables apart. Sources 0 and 6 are of high risk and call for the warning when no measure covers
// them; source 2 does not. Raw bytes are examined only for the red colour and the cell edges,
// which the plain text does not show.
AssessmentData Record()
{
    AssessmentData d;
    for (double& f : d.F_Value)
        f = 1.0;
    // Source 0: D4 C4, R 16 Inaccettabile. Source 2: D2 C2, R 4 Medio. Source 6: D3 C3, R 9 Alto.
    const int fonti[3][3] = {{0, 4, 4}, {2, 2, 2}, {6, 3, 3}};
    // Each triple is source, D and C. The record keeps D and C as positions counted from 0, so D 4
    // is stored as 3; without the subtraction the classes noted above would not come out.
    for (const auto& f : fonti) {
        d.FDR_Check[f[0]] = 1;
        d.FDR_D_Sel[f[0]] = f[1] - 1;
        d.FDR_C_Sel[f[0]] = f[2] - 1;
    }
    return d;
}

// The second field is 5 for every measure, and none of the checks here depends on it.
Misura M(int id, int fdr, std::string descrizione, int tipo, int stato, std::string responsabile,
         std::string scadenza)
{
    return Misura{
        id, 5, fdr, std::move(descrizione), tipo, stato, std::move(responsabile), std::move(scadenza)};
}

// The fragment between the template's header tables and the end of a document.
QTextDocument* Leggi(const QByteArray& frammento, QTextDocument* documento)
{
    // The colour table has six entries after its empty first one, so \cf6 in the fragment finds
    // the red 160, 0, 0. Prima and Dopo stand around the fragment to show that it neither swallows
    // nor joins the paragraphs next to it.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
        "{\\colortbl;\\red31\\green56\\blue100;\\red221\\green231\\blue241;\\red128\\green128"
        "\\blue128;\\red242\\green242\\blue242;\\red89\\green89\\blue89;\\red160\\green0\\blue0;}"
        "\\pard Prima\\par\n" +
        frammento + "\\pard Dopo\\par}";
    QString errore;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
    // caller goes on with whatever was read.
    EXPECT_TRUE(rtf::LeggiRtf(rtf, documento, &errore)) << errore.toStdString();
    // The same pointer the caller passed in; the document still belongs to the caller.
    return documento;
}

// Gives nullptr when the document has no table, which is what the test without measures looks for.
QTextTable* PrimaTabella(QTextDocument* documento)
{
    for (QTextFrame* f : documento->rootFrame()->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    }
    return nullptr;
}

// Only tables directly in the document's root frame are found, not those nested in a cell. The
// tests count on their order: measures taken first, programme second.
QList<QTextTable*> Tabelle(QTextDocument* documento)
{
    QList<QTextTable*> tabelle;
    for (QTextFrame* f : documento->rootFrame()->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f))
            tabelle.append(t);
    }
    return tabelle;
}

// The text of the table row by row, heading row included, so one comparison covers contents, order
// and number of rows.
QList<QStringList> Celle(QTextTable* t)
{
    QList<QStringList> righe;
    for (int r = 0; r < t->rows(); ++r) {
        QStringList riga;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cella = t->cellAt(r, c);
            QTextCursor cursore = cella.firstCursorPosition();
            cursore.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // selectedText gives a line break within a paragraph as U+2028; turned into \n, it
            // compares equal to the text as typed. A new paragraph would come as U+2029 and fail
            // the comparison, so a typed line break must stay inside its paragraph.
            riga.append(cursore.selectedText().replace(QChar(0x2028), QLatin1Char('\n')));
        }
        righe.append(riga);
    }
    return righe;
}

TEST(ElencoMisureReport, MeasuresOnTwoSourcesAndTheRoleWithTextsAsTyped)
{
    // Deliberately not in the order of the report. Measure 1 is taken and goes to the first table;
    // the programme must list 3, 4, 2.
    const std::vector<Misura> misure{
        M(1, 2, "Sanificazione {quotidiana}\ndei piani di lavoro", TipoMisura::Procedurale,
          StatoMisura::Attuata, "", "2026-01-15"),
        M(2, 0, "Contenitori rigidi per taglienti \\ verifica", TipoMisura::Tecnica, StatoMisura::InCorso,
          "Preposto – Sig.ra Ferrà", ""),
        M(3, FdrMansione, "Formazione sul rischio biologico: più ore", TipoMisura::Formazione,
          StatoMisura::Programmata, "Datore di lavoro {RSPP}", "2026-12-31"),
        M(4, 0, "Vaccinazione anti-epatite B", TipoMisura::SorveglianzaSanitaria, StatoMisura::Programmata,
          "Medico competente", "2026-03-01"),
    };
    const QByteArray frammento = ElencoMisureReport(Record(), misure);
    EXPECT_TRUE(frammento.contains("{\\b\\cf6 ")) << "the warning line in the template's red";

    QTextDocument documento;
    Leggi(frammento, &documento);
    const QString testo = documento.toPlainText();
    // Source 6 alone is named: source 0 has measures 2 and 4, and source 2 is only Medio. Measure
    // 3, on the whole role, does not count as covering source 6.
    EXPECT_TRUE(testo.contains(QString::fromUtf8(
        "Attenzione: nessuna misura di miglioramento è programmata per la fonte di rischio di classe Alto o "
        "Inaccettabile: Pazienti – Tosse/aerosol e droplet (Alto).")))
        << testo.toStdString();
    // The measures taken first, then the programme with its warning.
    EXPECT_LT(testo.indexOf(QStringLiteral("Misure di prevenzione e protezione attuate")),
              testo.indexOf(QStringLiteral("Programma delle misure di miglioramento")));
    EXPECT_LT(testo.indexOf(QStringLiteral("Programma delle misure")),
              testo.indexOf(QStringLiteral("Attenzione")));
    EXPECT_TRUE(testo.contains(QStringLiteral("lettera b)")));
    EXPECT_TRUE(testo.contains(QStringLiteral("lettere c) e d)")));

    const QList<QTextTable*> tabelle = Tabelle(&documento);
    // Fatal, because the lines below index both tables.
    ASSERT_EQ(tabelle.size(), 2);
    const QStringList intestazione{u"Fonte"_s,        u"Misura"_s,   u"Tipo"_s,
                                   u"Responsabile"_s, u"Scadenza"_s, u"Stato"_s};
    // A stored date such as 2026-01-15 is printed as 15/01/2026, and an empty person in charge
    // becomes "non indicato". Braces and the line break must come through the RTF unchanged.
    EXPECT_EQ(Celle(tabelle[0]),
              (QList<QStringList>{intestazione,
                                  {QString::fromUtf8("Rifiuti – Sangue"),
                                   u"Sanificazione {quotidiana}\ndei piani di lavoro"_s, u"Procedurale"_s,
                                   u"non indicato"_s, u"15/01/2026"_s, u"Attuata"_s}}));
    QTextTable* tabella = tabelle[1];
    // The role first, then source 0 (R 16), deadline first.
    const QList<QStringList> attese{
        intestazione,
        {u"Intera mansione"_s, QString::fromUtf8("Formazione sul rischio biologico: più ore"),
         u"Formazione e informazione"_s, u"Datore di lavoro {RSPP}"_s, u"31/12/2026"_s, u"Programmata"_s},
        {QString::fromUtf8("Pazienti – Sangue"), u"Vaccinazione anti-epatite B"_s,
         u"Sorveglianza sanitaria"_s, u"Medico competente"_s, u"01/03/2026"_s, u"Programmata"_s},
        {QString::fromUtf8("Pazienti – Sangue"), u"Contenitori rigidi per taglienti \\ verifica"_s,
         u"Tecnica"_s, QString::fromUtf8("Preposto – Sig.ra Ferrà"), u"non fissata"_s, u"In corso"_s},
    };
    // Measures 4 and 2 are on the same source: 4 has a deadline and 2 has none, and a missing
    // deadline sorts last.
    EXPECT_EQ(Celle(tabella), attese);
    EXPECT_TRUE(tabella->format().headerRowCount() == 1) << "the heading repeats on every page";
}

TEST(ElencoMisureReport, NothingPlannedSaysSoAndNamesEverySourceOfHighRisk)
{
    QTextDocument documento;
    Leggi(ElencoMisureReport(Record(), {}), &documento);
    EXPECT_EQ(PrimaTabella(&documento), nullptr);
    // The whole text is compared, so a stray empty paragraph fails too. Both headings stay even
    // with nothing under them. Two sources put the warning in the plural, where the test above has
    // the singular.
    EXPECT_EQ(documento.toPlainText(),
              QString::fromUtf8("Prima\n"
                                "Misure di prevenzione e protezione attuate\n"
                                "Tra le misure registrate per la mansione nessuna risulta attuata.\n"
                                "Programma delle misure di miglioramento\n"
                                "Attenzione: nessuna misura di miglioramento è programmata per le fonti di "
                                "rischio di classe Alto o Inaccettabile: Pazienti – Sangue (Inaccettabile); "
                                "Pazienti – Tosse/aerosol e droplet (Alto).\n"
                                "Per la mansione in esame non è stata programmata alcuna misura di "
                                "miglioramento (art. 28, comma 2, lettere c) e d), del D.Lgs. 81/2008).\n"
                                "Dopo"));
}

TEST(ElencoMisureReport, NoWarningWhenEverySourceOfHighRiskHasAMeasure)
{
    // The measure on source 0 is already taken and the one on source 6 is in progress; either
    // state is enough to silence the warning.
    const QByteArray frammento = ElencoMisureReport(
        Record(), {M(1, 0, "A", TipoMisura::Dpi, StatoMisura::Attuata, "R", ""),
                   M(2, 6, "B", TipoMisura::Organizzativa, StatoMisura::InCorso, "R", "")});
    QTextDocument documento;
    Leggi(frammento, &documento);
    EXPECT_FALSE(documento.toPlainText().contains(QStringLiteral("Attenzione")));
    // No red at all in the fragment, so not even an empty warning line was left in.
    EXPECT_FALSE(frammento.contains("\\cf6"));
}

TEST(ElencoMisureReport, SourcesThatNoLongerApplyAndValuesThatAreNoneAreNamedNotDropped)
{
    // Source 8 is not ticked in Record, and 42 is no source. Type 9 and state 7 are unknown to the
    // program, and the first deadline is not a date, so it must be printed as typed.
    const std::vector<Misura> misure{
        M(1, 8, "Filtri", 9, 7, "Ditta esterna", "entro l'estate"),
        M(2, 42, "Codice ignoto", TipoMisura::Tecnica, StatoMisura::Attuata, "X", "")};
    QTextDocument documento;
    Leggi(ElencoMisureReport(Record(), misure), &documento);
    const QList<QTextTable*> tabelle = Tabelle(&documento);
    ASSERT_EQ(tabelle.size(), 2);
    const QStringList intestazione{u"Fonte"_s,        u"Misura"_s,   u"Tipo"_s,
                                   u"Responsabile"_s, u"Scadenza"_s, u"Stato"_s};
    EXPECT_EQ(Celle(tabelle[0]),
              (QList<QStringList>{intestazione,
                                  {u"Fonte non riconosciuta (codice 42)"_s, u"Codice ignoto"_s, u"Tecnica"_s,
                                   u"X"_s, u"non fissata"_s, u"Attuata"_s}}));
    // A state the program does not know is not "taken": it stays in the programme.
    EXPECT_EQ(Celle(tabelle[1]),
              (QList<QStringList>{intestazione,
                                  {QString::fromUtf8("Impianto aeraulico – Aerosol (fonte non applicabile)"),
                                   u"Filtri"_s, u"non riconosciuto"_s, u"Ditta esterna"_s,
                                   u"entro l'estate"_s, u"non riconosciuto"_s}}));
}

TEST(ElencoMisureReport, EveryRowFitsThePrintedWidthOfA4)
{
    const QByteArray frammento =
        ElencoMisureReport(Record(), {M(1, 0, "A", TipoMisura::Dpi, StatoMisura::Attuata, "R", "")});
    // In RTF \cellx gives the right edge of a cell in twips, 1440 to the inch, so 8640 is 6
    // inches.
    const QRegularExpression bordo(QStringLiteral("\\\\cellx(\\d+)"));
    int righe = 0, precedente = 0;
    for (const QRegularExpressionMatch& m : bordo.globalMatch(QString::fromLatin1(frammento))) {
        const int x = m.captured(1).toInt();
        // Edges grow along a row, so a smaller one means that a new row has begun and the previous
        // edge closed the old one. Starting from 0 keeps the very first edge from counting as a
        // new row.
        if (x < precedente) {
            EXPECT_EQ(precedente, 8640) << "a row must end at the printed width";
            ++righe;
        } else {
            // Two equal edges would make a cell of no width.
            EXPECT_GT(x, precedente);
        }
        precedente = x;
    }
    // No smaller edge follows the last row, so its end is checked after the loop, and the + 1
    // below counts it. The only measure is already taken, so the programme adds no table and no
    // further rows.
    EXPECT_EQ(precedente, 8640);
    EXPECT_EQ(righe + 1, 2) << "the heading and one measure";
}

} // namespace
