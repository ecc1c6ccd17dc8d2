#pragma once

// Every table of the database, written once: the shipped file's pragmas and six tables, with the
// column order and declared types that the program's positional reads rely on, and the tables the
// program adds to a file when it first needs them. The generator makes the shipped file from this
// list, the store creates its own tables from it, and the check of a restored file accepts what it
// names and nothing else.

#include <string>
#include <string_view>
#include <vector>

namespace orvane::gendb {

// Run before any table exists: page size and auto-vacuum are fixed when the first page is
// written.
std::vector<std::string> PragmaIniziali();

struct TabellaSchema
{
    std::string nome;
    // CREATE TABLE IF NOT EXISTS, so that running it on a file that has the table does nothing.
    std::string creazione;
    // In the shipped file, so in every database of the program; the others may be missing.
    bool spedita = false;
};

// The shipped tables in the order they are created, then the program's own. No table has an
// index, a trigger or a view: a file that holds one is not a database of the program.
const std::vector<TabellaSchema>& TabelleNote();

// The CREATE statements of the shipped tables, in order.
std::vector<std::string> CreazioneTabelle();

// The CREATE statement of the known table `nome`; empty when the program knows no such table.
std::string CreazioneTabella(std::string_view nome);

} // namespace orvane::gendb
