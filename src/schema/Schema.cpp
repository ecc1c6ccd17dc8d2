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
    std::string sql = "CREATE TABLE QUESTIONARIO (_id INTEGER PRIMARY KEY, Nome TEXT(64), "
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

} // namespace

std::vector<std::string> PragmaIniziali()
{
    return {
        "PRAGMA page_size=4096",      "PRAGMA encoding='UTF-8'", "PRAGMA auto_vacuum=FULL",
        "PRAGMA journal_mode=DELETE", "PRAGMA user_version=1",
    };
}

std::vector<std::string> CreazioneTabelle()
{
    return {
        "CREATE TABLE android_metadata (locale TEXT)",
        "CREATE TABLE LIBRETTO (_id INTEGER PRIMARY KEY, Nome TEXT(64), DataCompilazione TEXT(16), "
        "Note TEXT(255))",
        tabellaQuestionario(),
        "CREATE TABLE LINK_QUESTIONARIO_LIBRETTO (_id INTEGER PRIMARY KEY, idLibretto INTEGER, "
        "idQuestionario INTEGER, Note TEXT(255))",
        "CREATE TABLE AGENTIBIOLOGICI (_id INTEGER PRIMARY KEY, Nome TEXT(128), Tipo INTEGER, Danno INTEGER, "
        "Note TEXT(255))",
        "CREATE TABLE LINK_AB_CHECHED (_id INTEGER PRIMARY KEY, idQuestionario INTEGER, idAgente INTEGER, "
        "fdr INTEGER, Tipo INTEGER)",
    };
}

} // namespace orvane::gendb
