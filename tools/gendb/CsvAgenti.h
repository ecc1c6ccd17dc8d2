#pragma once

// Reader of the catalogue file data/agenti_allegato_XLVI.csv: header "tipo,nome,gruppo,note",
// UTF-8, a field holding commas or quotes is enclosed in quotes with inner quotes doubled.

#include <string>
#include <vector>

namespace orvane::gendb {

struct Agente
{
    int tipo = 0; // 1 bacteria, 2 viruses, 3 parasites, 4 fungi
    std::string nome;
    int gruppo = 0; // risk group, stored as Danno
    std::string note;
};

struct EsitoLettura
{
    std::vector<Agente> agenti; // in file order
    std::string errore;         // empty when the whole file was read; else "file:line: what"
};

// One record of a CSV text: its fields and the line it starts on.
struct Record
{
    int riga = 0;
    std::vector<std::string> campi;
};

// Splits a CSV text (quotes as above) into records; empty when it could, else "nome:line: what".
std::string DividiCsv(const std::string& testo, const std::string& nome, std::vector<Record>& record);

EsitoLettura LeggiCatalogo(const std::string& percorso);

// Parses text already in memory; `nome` names it in error messages.
EsitoLettura LeggiCatalogoDaTesto(const std::string& testo, const std::string& nome);

} // namespace orvane::gendb
