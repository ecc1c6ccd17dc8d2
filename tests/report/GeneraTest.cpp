// The report of a stored assessment, written to a file: record, agent list, failures.

#include "GeneraReport.h"
#include "ReportTestSupport.h"
#include "TestoRtf.h"

#include "Agenti.h"
#include "AgentiTesti.h"
#include "ElencoAgentiReport.h"
#include "Misure.h"
#include "OpenAndExec.h"
#include "Orologio.h"
#include "StoreTestSupport.h"
#include "ValutazioneReport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using orvane::test::ArchivioReport;
using orvane::test::readFile;

namespace {

const QByteArray Piccolo =
    "{\\rtf1\\ansi [>ambulatorio<][>note<][>ElencoAgenti<][>R_mansione<][>R_Classifica<]}";

class Genera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(archivio.valido());
        raccolta = archivio.raccolta(QStringLiteral("Prove"));
    }

    // The report of `id` filled into `modello`; empty when none was written.
    QByteArray Report(int id, const QByteArray& modello = Piccolo)
    {
        const QString file = archivio.percorso(QStringLiteral("report.rtf"));
        if (GeneraReport(archivio.segnalatore(), archivio.db(), id, file, modello) != EsitoReport::Scritto)
            return {};
        return readFile(file);
    }

    // Files in the program folder besides the database.
    QStringList Altri() const
    {
        QStringList f = QDir(archivio.cartella()).entryList(QDir::Files | QDir::Hidden);
        f.removeAll(QStringLiteral("orvanedb.db"));
        return f;
    }

    ArchivioReport archivio;
    int raccolta = 0;
};

TEST_F(Genera, ListsTheAgentsOfEachSourceByTypeWithTheirNamesEscaped)
{
    using namespace TipoAgente;
    const int alfa = archivio.agente(QStringLiteral("Alfa"), Batteri);
    const int beta = archivio.agente(QStringLiteral("Beta {ceppo}"), Batteri);
    const int virus = archivio.agente(QStringLiteral("Virus C:\\prova"), Virus);
    const int fungo = archivio.agente(QStringLiteral("Fungo è"), Funghi);

    AssessmentData d;
    d.FDR_Check[0] = 1; // source 4 (FdrCode 105) stays inactive, but has an agent
    d.Ambulatorio = "Studio";
    const int id = archivio.valutazione(
        d, raccolta, {{101, Batteri, {alfa, beta}}, {101, Virus, {virus}}, {105, Funghi, {fungo}}});
    // Links of another assessment at the same source are not this report's.
    archivio.valutazione(d, raccolta, {{101, Batteri, {fungo}}});

    EXPECT_EQ(Report(id).toStdString(), "{\\rtf1\\ansi [Studio][]["
                                        " \\b Pazienti \\endash  Sangue \\line  \\b0 "
                                        "Batteri: - Alfa - Beta \\{ceppo\\} \\line "
                                        "Virus: - Virus C:\\\\prova \\line "
                                        " \\b Pazienti \\endash  Altri liquidi corporei \\line  \\b0 "
                                        "Funghi: - Fungo \\'e8 \\line "
                                        "][0.00][Accettabile]}");
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

// The list built from the links read in one operation is the list the count and name
// operations give source by source and type by type, whatever the links hold.
TEST_F(Genera, TheLinksReadAtOnceGiveTheListOfTheCountsAndNames)
{
    using namespace TipoAgente;
    const int a = archivio.agente(QStringLiteral("Alfa"), Batteri);
    const int b = archivio.agente(QStringLiteral("Beta"), Batteri);
    const int v = archivio.agente(QStringLiteral("Virus {x}"), Virus);
    const int p = archivio.agente(QStringLiteral("Parassita"), Parassiti);
    const int f = archivio.agente(QStringLiteral("Fungo"), Funghi);
    AssessmentData d;
    d.FDR_Check[8] = 1;
    // Ticked in an order other than the ids', at active and inactive sources.
    const int id = archivio.valutazione(d, raccolta,
                                        {{101, Batteri, {b, a}},
                                         {101, Funghi, {f}},
                                         {104, Virus, {v}},
                                         {104, Batteri, {a}},
                                         {109, Parassiti, {p, f, a}}});
    // What a damaged or older file may hold: a link of no known type, one of a source that
    // does not exist, one whose agent is gone from the catalogue.
    const QByteArray sql = "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + "," + QByteArray::number(v) + ",106,7);" +
                           "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + "," + QByteArray::number(v) + ",110,2);" +
                           "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                           QByteArray::number(id) + ",99999,107,1);";
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(), sql), 0);

    QByteArray atteso;
    for (int fdr = 101; fdr <= 109; ++fdr) {
        if (ContaABPerFDR(archivio.segnalatore(), archivio.db(), id, fdr) <= 0)
            continue;
        atteso += " \\b " + QByteArray(EtichetteReportFonti[std::size_t(fdr - 101)]) + " \\line  \\b0 ";
        for (int tipo = 1; tipo <= 4; ++tipo) {
            QString testo;
            if (TrovaABPerFDRETipo(archivio.segnalatore(), archivio.db(), id, fdr, tipo, testo) > 0)
                atteso += TestoRtf(testo) + " \\line ";
        }
    }
    const ValutazioneReport letta = LeggiValutazioneReport(archivio.segnalatore(), archivio.db(), id);
    ASSERT_EQ(letta.esito, 0);
    EXPECT_EQ(ElencoAgentiReport(letta.agenti).toStdString(), atteso.toStdString());
    // Source 106 has only its label: its one link is of no known type; 107, whose agent is gone,
    // is not listed.
    EXPECT_TRUE(atteso.contains("Altri liquidi corporei \\line  \\b0  \\b Impianto aeraulico"));
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, TheTitlePageNamesTheAssessmentItsCollectionAndDate)
{
    int id = 0;
    {
        const OrologioSeam::Fermo orologio(QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::UTC), 1);
        id = archivio.valutazione(AssessmentData{}, raccolta);
    }
    // A collection without a typed name is known by its generated one.
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(),
                          "INSERT INTO LIBRETTO (Nome, DataCompilazione, Note) "
                          "VALUES ('RaccoltaCompilata 2/1/2025-8:0', '1', '')"),
              0);
    const int senzaNome = archivio.valutazione(AssessmentData{}, raccolta);
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(),
                          "UPDATE LINK_QUESTIONARIO_LIBRETTO SET idLibretto=(SELECT max(_id) FROM LIBRETTO) "
                          "WHERE idQuestionario=" +
                              QByteArray::number(senzaNome)),
              0);

    const QByteArray modello = "{\\rtf1 [>NomeValutazione<][>Raccolta<][>DataValutazione<]}";
    EXPECT_EQ(Report(id, modello).toStdString(),
              "{\\rtf1 [ValutazioneCompilata 5/3/2024-9:7][Prove][05/03/2024]}");
    EXPECT_TRUE(Report(senzaNome, modello).contains("[RaccoltaCompilata 2/1/2025-8:0]"));
}

TEST_F(Genera, ATableThatCannotBeReadIsReportedAndGivesNoReport)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    ASSERT_EQ(OpenAndExec(archivio.segnalatore(), archivio.db(), "DROP TABLE LINK_AB_CHECHED"), 0);
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("r.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    // Half the data would look like a report without agents: the failure is said instead.
    ASSERT_FALSE(archivio.segnalazioni().isEmpty());
    EXPECT_TRUE(archivio.segnalazioni().first().testo.contains(QStringLiteral("LINK_AB_CHECHED")))
        << archivio.segnalazioni().first().testo.toStdString();
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, WithoutAgentsTheListIsEmpty)
{
    AssessmentData d;
    d.FDR_Check[2] = 1;
    d.Note = "Nessun agente";
    d.MaxRisk = 1.29;
    d.RiskRange = RiskClass::Basso;
    const int id = archivio.valutazione(d, raccolta);
    EXPECT_EQ(Report(id).toStdString(), "{\\rtf1\\ansi [][Nessun agente][][1.29][Basso]}");
}

TEST_F(Genera, FillsEveryPlaceholderOfTheProgramsTemplate)
{
    const int alfa = archivio.agente(QStringLiteral("Alfa"), TipoAgente::Batteri);
    const int id =
        archivio.valutazione(test::ValutazioneTipica(), raccolta, {{102, TipoAgente::Batteri, {alfa}}});
    const QString file = archivio.percorso(QStringLiteral("_emplate_1.rtf"));
    ASSERT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id, file), EsitoReport::Scritto);
    const QByteArray report = readFile(file);

    static const QRegularExpression segnaposto(QStringLiteral(">[A-Za-z0-9_]+<"));
    EXPECT_FALSE(QString::fromLatin1(report).contains(segnaposto));
    EXPECT_TRUE(report.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(report.contains("Infermiere professionale"));
    EXPECT_TRUE(report.contains("Citt\\'e0 di Castello"));
    EXPECT_TRUE(report.contains(" \\b Strumenti \\endash  Sangue \\line  \\b0 Batteri: - Alfa \\line "));
    EXPECT_TRUE(report.contains("4.50"));
    EXPECT_TRUE(report.contains("Medio"));
    EXPECT_EQ(Altri(), QStringList{QStringLiteral("_emplate_1.rtf")});
}

TEST_F(Genera, ReplacesAnExistingFile)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    const QString file = archivio.percorso(QStringLiteral("report.rtf"));
    ASSERT_TRUE(test::writeFile(file, QByteArray(100000, 'x')));
    ASSERT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id, file, Piccolo), EsitoReport::Scritto);
    EXPECT_EQ(readFile(file), "{\\rtf1\\ansi [][][][0.00][Accettabile]}");
}

TEST_F(Genera, NoReportForAnIdWithoutRow)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta); // a blank row does give one
    EXPECT_FALSE(Report(id).isEmpty());
    QFile::remove(archivio.percorso(QStringLiteral("report.rtf")));

    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id + 1,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    EXPECT_TRUE(Altri().isEmpty());
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, NoReportFromADatabaseThatCannotBeRead)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    EXPECT_NE(GeneraReport(archivio.segnalatore(), archivio.percorso(QStringLiteral("altro.db")), id,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::Scritto);
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, TheMeasuresOfTheAssessmentOnlyFollowTheResult)
{
    const QByteArray modello = "{\\rtf1\\ansi [>R_Classifica<][>ElencoMisure<]}";
    const int id = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    const int altra = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    // Without the table (a file as shipped) the programme is simply empty.
    EXPECT_TRUE(Report(id, modello).contains("non \\'e8 stata programmata alcuna misura"));
    ASSERT_EQ(CreaMisura(archivio.segnalatore(), archivio.db(),
                         {0, altra, 1, "Di un'altra valutazione", 0, 0, "", ""}),
              0);
    ASSERT_EQ(CreaMisura(archivio.segnalatore(), archivio.db(),
                         {0, id, 1, "Aghi {retrattili}", TipoMisura::Tecnica, StatoMisura::Attuata, "", ""}),
              0);
    const QByteArray report = Report(id, modello);
    EXPECT_TRUE(report.startsWith("{\\rtf1\\ansi [Medio][")) << report.left(60).toStdString();
    EXPECT_TRUE(report.contains("Aghi \\{retrattili\\}"));
    EXPECT_FALSE(report.contains("altra valutazione"));
    EXPECT_TRUE(report.endsWith("\\row\n]}"));
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

TEST_F(Genera, MeasuresThatCannotBeReadGiveNoReportRatherThanNoneShown)
{
    const int id = archivio.valutazione(test::ValutazioneTipica(), raccolta);
    test::DbDiretto(archivio.db()).esegui("CREATE TABLE MISURE (_id INTEGER PRIMARY KEY)");
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("report.rtf")), Piccolo),
              EsitoReport::ValutazioneAssente);
    EXPECT_TRUE(Altri().isEmpty());
    ASSERT_EQ(archivio.segnalazioni().size(), 1);
    EXPECT_EQ(archivio.segnalazioni()[0].titolo, QStringLiteral("ElencaMisure"));
}

TEST_F(Genera, AMissingTemplateIsReportedAndWritesNothing)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("r.rtf")), QByteArray()),
              EsitoReport::ModelloMancante);
    ASSERT_EQ(archivio.segnalazioni().size(), 1);
    const Segnalazione& s = archivio.segnalazioni().first();
    EXPECT_EQ(s.titolo, QStringLiteral("TEMPLATE.RTF"));
    EXPECT_EQ(s.testo, QStringLiteral("Impossibile caricare la risorsa "));
    EXPECT_EQ(s.gravita, Gravita::Avviso);
    EXPECT_TRUE(Altri().isEmpty());
}

TEST_F(Genera, AFileThatCannotBeCreatedIsNoReport)
{
    const int id = archivio.valutazione(AssessmentData{}, raccolta);
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("manca/report.rtf")), Piccolo),
              EsitoReport::FileNonScritto);
    // A folder where the file should be: it cannot be replaced.
    ASSERT_TRUE(QDir(archivio.cartella()).mkdir(QStringLiteral("cartella.rtf")));
    EXPECT_EQ(GeneraReport(archivio.segnalatore(), archivio.db(), id,
                           archivio.percorso(QStringLiteral("cartella.rtf")), Piccolo),
              EsitoReport::FileNonScritto);
    EXPECT_TRUE(Altri().isEmpty());
    EXPECT_TRUE(archivio.segnalazioni().isEmpty());
}

} // namespace
