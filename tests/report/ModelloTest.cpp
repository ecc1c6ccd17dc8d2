// The report template carried by the program: its header, and its placeholders, each once and
// in the order the filling looks for them.

#include "ElencoMisureReport.h"
#include "GeneraReport.h"
#include "MatriceRischio.h"
#include "Segnaposto.h"

#include <QImage>

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>

using namespace orvane;

namespace {

// The placeholder names in order, written out from the rules of the placeholder table.
QStringList NomiAttesi()
{
    // The document's title and running header, then the title page's assessment, collection,
    // date, revision, company and the job role's own data.
    QStringList n{QStringLiteral("TitoloDocumento"),
                  QStringLiteral("Intestazione"),
                  QStringLiteral("NomeValutazione"),
                  QStringLiteral("Raccolta"),
                  QStringLiteral("DataValutazione"),
                  QStringLiteral("Revisione"),
                  QStringLiteral("ProssimaRevisione"),
                  QStringLiteral("RagioneSociale"),
                  QStringLiteral("Indirizzo"),
                  QStringLiteral("DatoreLavoro"),
                  QStringLiteral("ambulatorio"),
                  QStringLiteral("mansione"),
                  QStringLiteral("Lavoratori"),
                  QStringLiteral("Fasi"),
                  QStringLiteral("note")};
    for (int i = 1; i <= 9; ++i)
        n << QStringLiteral("NonApplicabile_%1").arg(i) << QStringLiteral("D_%1").arg(i)
          << QStringLiteral("C_%1").arg(i);
    n << QStringLiteral("ElencoAgenti") << QStringLiteral("ObblighiAgenti");
    for (int f : {1, 2})
        for (int r = 0; r < 3; ++r)
            n << QStringLiteral("%1_%2").arg(f).arg(r);
    const int voci[] = {10, 7, 5}; // items of F3, F4, F5
    for (int f = 3; f <= 5; ++f) {
        for (int j = 0; j < voci[f - 3]; ++j)
            n << QStringLiteral("F%1%2").arg(f).arg(j) << QStringLiteral("P_%1%2").arg(f).arg(j);
        n << QStringLiteral("NessunaVoceF%1").arg(f);
        for (int r = 0; r < 3; ++r)
            n << QStringLiteral("%1_%2").arg(f).arg(r);
    }
    for (int r = 0; r < 3; ++r)
        n << QStringLiteral("6_%1").arg(r);
    for (int i = 1; i <= 9; ++i) {
        n << QStringLiteral("NonApplicabileT%1").arg(i) << QStringLiteral("TD%1").arg(i)
          << QStringLiteral("TC%1").arg(i);
        for (int f = 1; f <= 6; ++f)
            n << QStringLiteral("T%1%2").arg(i).arg(f);
        n << QStringLiteral("R_%1").arg(i);
    }
    for (int i = 1; i <= 9; ++i) {
        n << QStringLiteral("EsitoD_%1").arg(i) << QStringLiteral("EsitoP_%1").arg(i)
          << QStringLiteral("EsitoR_%1").arg(i) << QStringLiteral("EsitoClasse_%1").arg(i);
    }
    n << QStringLiteral("R_mansione") << QStringLiteral("R_Classifica") << QStringLiteral("ClassePiuAlta")
      << QStringLiteral("ListaTaglienti") << QStringLiteral("ElencoMisure");
    // The signature page.
    n << QStringLiteral("DataConsultazioneRLS") << QStringLiteral("FirmaDatoreLavoro")
      << QStringLiteral("FirmaRSPP") << QStringLiteral("FirmaMedicoCompetente") << QStringLiteral("FirmaRLS");
    return n;
}

QStringList NomiNelModello(const QByteArray& modello)
{
    QStringList nomi;
    static const QRegularExpression segnaposto(QStringLiteral(">([A-Za-z0-9_]+)<"));
    auto it = segnaposto.globalMatch(QString::fromLatin1(modello));
    while (it.hasNext())
        nomi << it.next().captured(1);
    return nomi;
}

TEST(ModelloReport, IsAWindows1252RtfDocumentInItalian)
{
    const QByteArray modello = CaricaModelloReport();
    ASSERT_FALSE(modello.isNull());
    EXPECT_TRUE(modello.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040"));
    EXPECT_TRUE(modello.trimmed().endsWith('}'));
    // Both pictures were put in, and no marker was left behind.
    EXPECT_EQ(modello.count("{\\pict\\pngblip"), 2);
    EXPECT_FALSE(modello.contains("@@"));
    // Non-ASCII text is written as \'hh, so the bytes are ASCII throughout.
    for (char c : modello)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    // Braces balance, counting neither escaped ones nor those in picture data (hex only).
    int livello = 0;
    for (qsizetype i = 0; i < modello.size(); ++i) {
        if (modello[i] == '\\') {
            ++i;
            continue;
        }
        if (modello[i] == '{')
            ++livello;
        if (modello[i] == '}') {
            ASSERT_GT(livello, 0) << "at byte " << i;
            --livello;
        }
    }
    EXPECT_EQ(livello, 0);
}

TEST(ModelloReport, HoldsEveryPlaceholderOnceInOrder)
{
    const QStringList attesi = NomiAttesi();
    // 167 of the record, 12 of the title and the title page, 3 lines for empty checklists, 36
    // results, 18 "non applicabile" lines, the agents' obligations, the highest class, the
    // sharps checklist, the measures and 5 of the signature page.
    ASSERT_EQ(attesi.size(), 245);
    QStringList senzaDoppi = attesi;
    ASSERT_EQ(senzaDoppi.removeDuplicates(), 0);

    EXPECT_EQ(NomiNelModello(CaricaModelloReport()), attesi);

    QStringList filling;
    for (const Segnaposto& s : ValoriSegnaposto(AssessmentData{}))
        filling << QString::fromLatin1(s.nome);
    EXPECT_EQ(filling, attesi);
}

TEST(ModelloReport, TheMeasuresWarningColourIsTheTemplatesDarkRed)
{
    const QByteArray modello = CaricaModelloReport();
    const qsizetype inizio = modello.indexOf("{\\colortbl;");
    ASSERT_GE(inizio, 0);
    const QByteArray tabella = modello.mid(inizio, modello.indexOf('}', inizio) - inizio);
    // Entry 0 is the automatic colour, before the first ';'.
    const QList<QByteArray> voci = tabella.split(';');
    ASSERT_GT(voci.size(), ColoreAvvisoMisure);
    EXPECT_EQ(voci[ColoreAvvisoMisure], "\\red160\\green0\\blue0");
}

// Printing lays the text out in whole inches of the printable area inside one-inch margins:
// six inches, 8640 twips, on A4 and on Letter. No table of the template may be wider, and
// the template's own page shows the same width.
TEST(ModelloReport, TablesFitTheWidthOfThePrintedText)
{
    const QByteArray modello = CaricaModelloReport();
    static const QRegularExpression bordo(QStringLiteral("\\\\(cellx|trleft)(-?\\d+)"));
    int celle = 0;
    auto it = bordo.globalMatch(QString::fromLatin1(modello));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int twips = m.captured(2).toInt();
        if (m.captured(1) == QLatin1String("cellx")) {
            ++celle;
            EXPECT_LE(twips, 8640) << "\\cellx" << twips;
        } else {
            EXPECT_EQ(twips, 0);
        }
    }
    EXPECT_GT(celle, 100);
    auto numero = [&modello](const char* parola) {
        static const QRegularExpression n(QStringLiteral("^(\\d+)"));
        const qsizetype dove = modello.indexOf(parola);
        return dove < 0 ? -1
                        : n.match(QString::fromLatin1(modello.mid(dove + qsizetype(strlen(parola)), 8)))
                              .captured(1)
                              .toInt();
    };
    EXPECT_EQ(numero("\\paperw") - numero("\\margl") - numero("\\margr"), 8640);
}

// The template's matrix is the wizard's: each cell in the colour of its class.
TEST(ModelloReport, TheMatrixPictureShowsTheClassesInTheWizardsColours)
{
    const QByteArray modello = CaricaModelloReport();
    const qsizetype formula = modello.indexOf("{\\pict\\pngblip");
    const qsizetype matrice = modello.indexOf("{\\pict\\pngblip", formula + 1);
    ASSERT_GT(matrice, 0);
    const qsizetype dati = modello.indexOf('\n', matrice) + 1;
    const QByteArray png = QByteArray::fromHex(modello.mid(dati, modello.indexOf('}', dati) - dati));
    const QImage immagine = QImage::fromData(png, "PNG");
    ASSERT_FALSE(immagine.isNull());
    // Rows from the top: P 4, 3, 2, 1, 0,5; columns D 1 to 4.
    constexpr int Atteso[5][4] = {
        {2, 3, 4, 4}, {2, 2, 3, 4}, {1, 2, 2, 3}, {1, 1, 2, 2}, {0, 0, 1, 1},
    };
    const QRectF area(QPointF(0, 0), QSizeF(immagine.size()));
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QRectF cella = CellaMatriceRischio(area, r, c);
            const QPoint punto =
                (cella.topLeft() + QPointF(cella.width() * 0.15, cella.height() * 0.3)).toPoint();
            EXPECT_EQ(immagine.pixelColor(punto), ColoreClasseRischio(Atteso[r][c])) << r << " " << c;
        }
    }
}

} // namespace

namespace {

// The signature page: the employer signs the document; RSPP, medico competente and RLS sign
// only to prove its date; the consultation of the RLS is a fact of its own, with its date.
TEST(ModelloReport, TheSignaturePageHasTheLegalWording)
{
    const QByteArray modello = CaricaModelloReport();
    const qsizetype pagina = modello.indexOf("10. Sottoscrizione del documento");
    ASSERT_GE(pagina, 0);
    const QByteArray firme = modello.mid(pagina);
    EXPECT_FALSE(modello.contains("Il valutatore"));
    EXPECT_FALSE(modello.contains("presa visione"));
    EXPECT_TRUE(firme.contains("obblighi del datore di lavoro non delegabili (art. 17, comma 1, lettera a)"));
    EXPECT_TRUE(
        firme.contains("previa consultazione del rappresentante dei lavoratori per la sicurezza (art. 29, "
                       "comma 2, e art. 50, comma 1, lettera b))"));
    EXPECT_TRUE(firme.contains("ai soli fini della prova della data, dalla sottoscrizione del responsabile"));
    EXPECT_TRUE(firme.contains("(art. 28, comma 2)"));
    EXPECT_TRUE(firme.contains("Consultazione del rappresentante dei lavoratori per la sicurezza:} "
                               ">DataConsultazioneRLS<"));
    // One row per signer, the qualifier under each of the three who prove the date only.
    const struct
    {
        const char* ruolo;
        const char* nome;
        bool soloData;
    } righe[] = {
        {"Il datore di lavoro", ">FirmaDatoreLavoro<", false},
        {"Il responsabile del servizio di prevenzione e protezione", ">FirmaRSPP<", true},
        {"Il medico competente", ">FirmaMedicoCompetente<", true},
        {"Il rappresentante dei lavoratori per la sicurezza", ">FirmaRLS<", true},
    };
    for (const auto& r : righe) {
        const qsizetype ruolo = firme.indexOf(r.ruolo);
        ASSERT_GE(ruolo, 0) << r.ruolo;
        const QByteArray cella = firme.mid(ruolo, firme.indexOf("\\cell", ruolo) - ruolo);
        EXPECT_EQ(cella.contains("{\\i ai soli fini della prova della data}"), r.soloData) << r.ruolo;
        EXPECT_LT(firme.indexOf(r.nome), firme.indexOf("\\row", ruolo)) << r.nome;
    }
}

} // namespace
