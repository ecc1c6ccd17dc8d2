/*
 * Reads the table that maps the 2008 agents onto rows of the 2021 list, and checks it against both
 * catalogues. LeggiSuccessoriDaTesto splits the text with DividiCsv and validates each row by
 * itself, with no knowledge of the catalogues. VerificaSuccessori then takes the parsed rows with
 * both agent lists and tests what depends on them: order, names, kinds and the meaning of each
 * outcome. Both report only the first fault, and an empty message means success.
 */
#include "Successori.h"

#include <charconv>
#include <set>

namespace orvane::gendb {

namespace {

bool intero(const std::string& s, int& valore)
{
    const char* fine = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), fine, valore);
    return !s.empty() && ec == std::errc() && p == fine;
}

// Numbers are parted by exactly one space: "12 13" gives 12 and 13, while two spaces in a row
// leave an empty piece, which fails. Empty text succeeds with no numbers, as an "eliminato" row
// needs.
bool righe(const std::string& testo, std::vector<int>& numeri)
{
    numeri.clear();
    std::size_t i = 0;
    while (i < testo.size()) {
        // Without a further space find returns npos, and the minimum turns that into the end of
        // the text.
        const std::size_t fine = std::min(testo.find(' ', i), testo.size());
        int n = 0;
        if (!intero(testo.substr(i, fine - i), n) || n < 1)
            return false;
        numeri.push_back(n);
        i = fine + 1;
    }
    return true;
}

} // namespace

EsitoSuccessori LeggiSuccessoriDaTesto(const std::string& testo, const std::string& nome)
{
    EsitoSuccessori esito;
    std::vector<Record> record;
    if (std::string e = DividiCsv(testo, nome, record); !e.empty()) {
        esito.errore = e;
        return esito;
    }
    // Empties the list before reporting, so callers get either all the rows or none.
    auto errore = [&](int riga, const std::string& cosa) {
        esito.successioni.clear();
        esito.errore = nome + ":" + std::to_string(riga) + ": " + cosa;
        return esito;
    };
    const std::vector<std::string> intestazione = {"id2008", "esito", "righe2021", "nome2008"};
    if (record.empty() || record.front().campi != intestazione)
        return errore(1, "intestazione attesa: id2008,esito,righe2021,nome2008");
    for (std::size_t k = 1; k < record.size(); ++k) {
        const Record& r = record[k];
        if (r.campi.size() != 4)
            return errore(r.riga, "attesi 4 campi, trovati " + std::to_string(r.campi.size()));
        Successione s;
        if (!intero(r.campi[0], s.id2008) || s.id2008 < 1)
            return errore(r.riga, "id2008 non valido: \"" + r.campi[0] + "\"");
        if (r.campi[1] == "uguale")
            s.esito = EsitoElenco::Uguale;
        else if (r.campi[1] == "sostituito")
            s.esito = EsitoElenco::Sostituito;
        else if (r.campi[1] == "eliminato")
            s.esito = EsitoElenco::Eliminato;
        else
            return errore(r.riga,
                          "esito non valido: \"" + r.campi[1] + "\" (atteso uguale, sostituito, eliminato)");
        // Only the form of the numbers is checked here. Whether their count suits the outcome, and
        // whether the rows exist, is left to VerificaSuccessori.
        if (!righe(r.campi[2], s.righe2021))
            return errore(r.riga, "righe2021 non valide: \"" + r.campi[2] + "\"");
        s.nome2008 = r.campi[3];
        esito.successioni.push_back(std::move(s));
    }
    return esito;
}

// Compares only whether each mark occurs, not where or how often: "A D" matches "D, A", and "(*)"
// matches an empty note, but "(**)" does not.
bool StessiSegni(const std::string& nota1, const std::string& nota2)
{
    for (const char* segno : {"A", "D", "T", "V", "**"}) {
        if ((nota1.find(segno) == std::string::npos) != (nota2.find(segno) == std::string::npos))
            return false;
    }
    return true;
}

std::string VerificaSuccessori(const std::vector<Agente>& elenco2008, const std::vector<Agente>& elenco2021,
                               const std::vector<Successione>& successioni)
{
    // Equal sizes let the loop use one index for both lists.
    if (successioni.size() != elenco2008.size())
        return "attese " + std::to_string(elenco2008.size()) + " righe di successione, trovate " +
               std::to_string(successioni.size());
    // The 2021 rows already claimed by an "uguale", to keep that relation one to one. Rows of a
    // "sostituito" are not entered, so several old agents may share a successor.
    std::set<int> uguali;
    for (std::size_t i = 0; i < successioni.size(); ++i) {
        const Successione& s = successioni[i];
        const Agente& vecchio = elenco2008[i];
        const std::string dove = "riga dell'agente 2008 n. " + std::to_string(i + 1);
        // Ids must run from 1 without gaps, so the entry at index 0 has id 1.
        if (s.id2008 != int(i + 1))
            return dove + ": id2008 " + std::to_string(s.id2008) + " fuori ordine";
        if (s.nome2008 != vecchio.nome)
            return dove + ": il nome \"" + s.nome2008 + "\" non è quello dell'elenco 2008 (\"" +
                   vecchio.nome + "\")";
        for (const int r : s.righe2021) {
            // Row numbers start at 1, hence the r - 1 below; with 300 rows, 300 is the last
            // accepted. Values under 1 must be excluded beforehand, as the reader does.
            if (r > int(elenco2021.size()))
                return dove + ": riga " + std::to_string(r) + " oltre la fine dell'elenco vigente";
            if (elenco2021[r - 1].tipo != vecchio.tipo)
                return dove + ": la riga " + std::to_string(r) + " è di un altro tipo";
        }
        switch (s.esito) {
        case EsitoElenco::Uguale: {
            // Must come before the calls to front(), which need a row to be present.
            if (s.righe2021.size() != 1)
                return dove + ": \"uguale\" vuole una sola riga";
            const Agente& nuovo = elenco2021[s.righe2021.front() - 1];
            if (nuovo.nome != vecchio.nome || nuovo.gruppo != vecchio.gruppo ||
                !StessiSegni(nuovo.note, vecchio.note))
                return dove + ": \"uguale\" ma nome, gruppo o segni diversi";
            // insert reports false in `second` when the row was already in the set.
            if (!uguali.insert(s.righe2021.front()).second)
                return dove + ": la riga " + std::to_string(s.righe2021.front()) +
                       " è già \"uguale\" a un altro agente";
            break;
        }
        case EsitoElenco::Sostituito:
            if (s.righe2021.empty())
                return dove + ": \"sostituito\" senza righe";
            break;
        case EsitoElenco::Eliminato:
            // Rows listed here would contradict the outcome, so they are refused and not ignored.
            if (!s.righe2021.empty())
                return dove + ": \"eliminato\" con righe";
            break;
        }
    }
    return {};
}

} // namespace orvane::gendb
