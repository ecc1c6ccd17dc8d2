// orvane_elenchi ELENCO2008.csv ELENCO2021.csv SUCCESSORI.csv CARTELLA
//
// Checks the two catalogues and the successors of the 2008 rows against each other and, when
// they fit, copies them into CARTELLA under the names the program's resources give them. A
// mapping that does not fit stops the build here, not a user's upgrade later.

#include "CsvAgenti.h"
#include "Successori.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Leggi(const std::string& percorso, std::string& testo)
{
    std::ifstream in(percorso, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    testo = s.str();
    return true;
}

bool Scrivi(const std::filesystem::path& percorso, const std::string& testo)
{
    std::ofstream out(percorso, std::ios::binary | std::ios::trunc);
    out << testo;
    return bool(out.flush());
}

int Errore(const std::string& testo)
{
    std::fprintf(stderr, "orvane_elenchi: %s\n", testo.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace orvane::gendb;
    if (argc != 5) {
        std::fprintf(stderr, "uso: %s ELENCO2008.csv ELENCO2021.csv SUCCESSORI.csv CARTELLA\n", argv[0]);
        return 2;
    }
    std::string testi[3];
    for (int i = 0; i < 3; ++i) {
        if (!Leggi(argv[i + 1], testi[i]))
            return Errore(std::string(argv[i + 1]) + ": impossibile leggere il file");
    }
    const EsitoLettura elenco2008 = LeggiCatalogoDaTesto(testi[0], argv[1]);
    const EsitoLettura elenco2021 = LeggiCatalogoDaTesto(testi[1], argv[2]);
    const EsitoSuccessori successori = LeggiSuccessoriDaTesto(testi[2], argv[3]);
    for (const std::string* e : {&elenco2008.errore, &elenco2021.errore, &successori.errore}) {
        if (!e->empty())
            return Errore(*e);
    }
    if (const std::string e =
            VerificaSuccessori(elenco2008.agenti, elenco2021.agenti, successori.successioni);
        !e.empty())
        return Errore(std::string(argv[3]) + ": " + e);

    const std::filesystem::path cartella = argv[4];
    const char* nomi[3] = {"ELENCO2008.CSV", "ELENCO2021.CSV", "SUCCESSORI2008.CSV"};
    for (int i = 0; i < 3; ++i) {
        if (!Scrivi(cartella / nomi[i], testi[i]))
            return Errore((cartella / nomi[i]).string() + ": impossibile scrivere il file");
    }
    return 0;
}
