#pragma once

// The successors of each row of the 2008 catalogue in the list in force, file
// data/successori_elenco_2008.csv: header "id2008,esito,righe2021,nome2008", one row per 2008 row
// in id order. `righe2021` holds row numbers of data/agenti_elenco_2021.csv (1 = the first row
// after the header) separated by spaces. The mapping is reviewed by hand; Verifica checks it
// against both catalogues, so that the build refuses a mapping that does not fit them.

#include "CsvAgenti.h"

#include <string>
#include <vector>

namespace orvane::gendb {

enum class EsitoElenco
{
    Uguale,     // the same agent, name, group and marks: the 2008 row stays, in both lists
    Sostituito, // renamed, regrouped, re-marked or split: the rows of righe2021 follow it
    Eliminato   // no successor
};

struct Successione
{
    int id2008 = 0;
    EsitoElenco esito = EsitoElenco::Eliminato;
    std::vector<int> righe2021;
    std::string nome2008;
};

struct EsitoSuccessori
{
    std::vector<Successione> successioni; // in file order
    std::string errore;                   // empty when the whole file was read
};

EsitoSuccessori LeggiSuccessoriDaTesto(const std::string& testo, const std::string& nome);

// Whether two notes carry the same marks A, D, T, V and (**); footnote marks do not count.
bool StessiSegni(const std::string& nota1, const std::string& nota2);

// Empty when `successioni` maps every row of `elenco2008`, in order, with its own name, onto
// rows of `elenco2021` that exist; when every "uguale" names exactly one row of the same kind,
// name, group and marks; when "sostituito" names at least one row and "eliminato" none.
// Otherwise the first fault found.
std::string VerificaSuccessori(const std::vector<Agente>& elenco2008, const std::vector<Agente>& elenco2021,
                               const std::vector<Successione>& successioni);

} // namespace orvane::gendb
