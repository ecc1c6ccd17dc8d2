#include "Schema.h"

namespace orvane::gendb {

namespace {

void serie(std::string& sql, const std::string& nome, int quanti, const char* tipo)
{
    for (int i = 0; i < quanti; ++i)
        sql += ", " + nome + "_" + std::to_string(i) + " " + tipo;
}

std::string tabellaQuestionario()
{
    std::string sql = "CREATE TABLE IF NOT EXISTS QUESTIONARIO (_id INTEGER PRIMARY KEY, Nome TEXT(64), "
                      "DataCompilazione TEXT(16), Ambulatorio TEXT(127), Mansione TEXT(127), Note TEXT(255)";
    serie(sql, "FDR_Check", 9, "INTEGER");
    serie(sql, "FDR_D_Sel", 9, "INTEGER");
    serie(sql, "FDR_C_Sel", 9, "INTEGER");
    sql += ", F1_Sel INTEGER, F2_Sel INTEGER";
    serie(sql, "F3_Check", 10, "INTEGER");
    serie(sql, "F3_Sel", 10, "INTEGER");
    serie(sql, "F4_Check", 7, "INTEGER");
    serie(sql, "F4_Sel", 7, "INTEGER");
    serie(sql, "F5_Check", 5, "INTEGER");
    serie(sql, "F5_Sel", 5, "INTEGER");
    sql += ", F6_Sel INTEGER";
    serie(sql, "F_Value", 6, "REAL");
    sql += ", MaxRisk REAL, RiskRange INTEGER)";
    return sql;
}

std::vector<TabellaSchema> tabelle()
{
    return {
        // The shipped file.
        {"android_metadata", "CREATE TABLE IF NOT EXISTS android_metadata (locale TEXT)", true},
        {"LIBRETTO",
         "CREATE TABLE IF NOT EXISTS LIBRETTO (_id INTEGER PRIMARY KEY, Nome TEXT(64), "
         "DataCompilazione TEXT(16), Note TEXT(255))",
         true},
        {"QUESTIONARIO", tabellaQuestionario(), true},
        {"LINK_QUESTIONARIO_LIBRETTO",
         "CREATE TABLE IF NOT EXISTS LINK_QUESTIONARIO_LIBRETTO (_id INTEGER PRIMARY KEY, idLibretto "
         "INTEGER, "
         "idQuestionario INTEGER, Note TEXT(255))",
         true},
        {"AGENTIBIOLOGICI",
         "CREATE TABLE IF NOT EXISTS AGENTIBIOLOGICI (_id INTEGER PRIMARY KEY, Nome TEXT(128), Tipo INTEGER, "
         "Danno INTEGER, Note TEXT(255))",
         true},
        {"LINK_AB_CHECHED",
         "CREATE TABLE IF NOT EXISTS LINK_AB_CHECHED (_id INTEGER PRIMARY KEY, idQuestionario INTEGER, "
         "idAgente INTEGER, fdr INTEGER, Tipo INTEGER)",
         true},

        // Added by the program on first use, declared like the shipped tables: _id (or the id
        // of the row they extend) first without AUTOINCREMENT, sizes only in the types.
        {"MISURE",
         "CREATE TABLE IF NOT EXISTS MISURE (_id INTEGER PRIMARY KEY, idQuestionario INTEGER, fdr INTEGER, "
         "Descrizione TEXT (1023), Tipo INTEGER, Stato INTEGER, Responsabile TEXT (127), Scadenza TEXT (10))",
         false},
        // The catalogue lists an agent is in.
        {"AGENTI_ELENCHI",
         "CREATE TABLE IF NOT EXISTS AGENTI_ELENCHI (idAgente INTEGER PRIMARY KEY, Elenco2008 INTEGER, "
         "Elenco2021 INTEGER)",
         false},
        // The data of a collection's workplace that the report names.
        {"DATI_RACCOLTA",
         "CREATE TABLE IF NOT EXISTS DATI_RACCOLTA (idLibretto INTEGER PRIMARY KEY, RagioneSociale TEXT, "
         "Indirizzo TEXT, DatoreLavoro TEXT, RSPP TEXT, MedicoCompetente TEXT, RLS TEXT, "
         "DataConsultazioneRLS TEXT)",
         false},
        // The data of an assessment beyond the questionnaire.
        {"DATI_VALUTAZIONE",
         "CREATE TABLE IF NOT EXISTS DATI_VALUTAZIONE (idQuestionario INTEGER PRIMARY KEY, Lavoratori "
         "INTEGER, "
         "Fasi TEXT)",
         false},
        // The revisions of an assessment: the one it replaced, its number, date and reason, and the
        // collection an earlier version belonged to.
        {"REVISIONI",
         "CREATE TABLE IF NOT EXISTS REVISIONI (idQuestionario INTEGER PRIMARY KEY, idPrecedente INTEGER, "
         "Numero INTEGER, Data TEXT, Motivo TEXT, idLibretto INTEGER)",
         false},
    };
}

} // namespace

std::vector<std::string> PragmaIniziali()
{
    return {
        "PRAGMA page_size=4096",      "PRAGMA encoding='UTF-8'", "PRAGMA auto_vacuum=FULL",
        "PRAGMA journal_mode=DELETE", "PRAGMA user_version=1",
    };
}

const std::vector<TabellaSchema>& TabelleNote()
{
    static const std::vector<TabellaSchema> note = tabelle();
    return note;
}

std::vector<std::string> CreazioneTabelle()
{
    std::vector<std::string> sql;
    for (const TabellaSchema& t : TabelleNote()) {
        if (t.spedita)
            sql.push_back(t.creazione);
    }
    return sql;
}

std::string CreazioneTabella(std::string_view nome)
{
    for (const TabellaSchema& t : TabelleNote()) {
        if (t.nome == nome)
            return t.creazione;
    }
    return {};
}

} // namespace orvane::gendb
