#pragma once

// The statements that make the shipped database: its pragmas and its six tables, with the
// column order and declared types that the program's positional reads rely on.

#include <string>
#include <vector>

namespace orvane::gendb {

// Run before any table exists: page size and auto-vacuum are fixed when the first page is
// written.
std::vector<std::string> PragmaIniziali();

// CREATE TABLE statements, in the order the tables are created.
std::vector<std::string> CreazioneTabelle();

} // namespace orvane::gendb
