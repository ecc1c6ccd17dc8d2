/*
 * Turns the catalogue's CSV text into a list of agents, or into a single error message with no
 * agents. LeggiCatalogo loads the bytes and passes them to LeggiCatalogoDaTesto, which checks the
 * encoding, has DividiCsv split the text, and then validates the header and each row in turn. The
 * first fault stops the reading. DividiCsv knows nothing of the columns, so field counts and
 * values are left to its callers.
 */
#include "CsvAgenti.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace orvane::gendb {

namespace {

// Limits of the columns as the program's dialogs keep them, in bytes.
constexpr std::size_t MaxByteNome = 127;
// Compared with std::string::size, so an accented letter such as "è" uses two bytes of the limit.
constexpr std::size_t MaxByteNote = 255;

// The order of the kinds in the file fixes the ids: fungi, parasites, bacteria, viruses.
constexpr int OrdineTipi[] = {4, 3, 1, 2};

// Decodes each sequence as well as checking its shape. For "è", bytes C3 A8, the lead byte gives 3
// and the next 0x28, so cp = (3 << 6) | 0x28 = 0xE8.
bool utf8Valido(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int seguenti = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            seguenti = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            seguenti = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            seguenti = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + seguenti, so this stops a sequence cut off by the
        // end of the text before it is read.
        if (i + seguenti >= s.size())
            return false;
        for (int k = 1; k <= seguenti; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the number of continuation
        // bytes. It rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
        // above 0x10FFFF are refused too.
        const char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimo[seguenti] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += seguenti + 1;
    }
    return true;
}

// The whole string must be a number: "3a" stops before the end, an empty field or leading space
// fails, and an overflowing value sets ec.
bool intero(const std::string& s, int& valore)
{
    const char* fine = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), fine, valore);
    return ec == std::errc() && p == fine;
}

} // namespace

// Records are appended to `record`, which is not cleared first; after an error it still holds
// those completed before the fault. A line break at the end of the text adds no record, while a
// blank line becomes a record with one empty field.
std::string DividiCsv(const std::string& testo, const std::string& nome, std::vector<Record>& record)
{
    int riga = 1;
    std::size_t i = 0;
    const std::size_t n = testo.size();
    while (i < n) {
        Record r;
        r.riga = riga;
        std::string campo;
        bool fineRecord = false;
        while (!fineRecord) {
            campo.clear();
            if (i < n && testo[i] == '"') {
                // Keeps the opening line for the error message, since a quoted field may span
                // lines and `riga` moves on with it.
                const int inizio = riga;
                ++i;
                bool chiuso = false;
                while (i < n) {
                    const char c = testo[i];
                    if (c == '"') {
                        // A doubled quote stands for one character and does not close the field:
                        // "a""b" in quotes reads as a"b.
                        if (i + 1 < n && testo[i + 1] == '"') {
                            campo += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        chiuso = true;
                        break;
                    }
                    if (c == '\n')
                        ++riga;
                    campo += c;
                    ++i;
                }
                if (!chiuso)
                    return nome + ":" + std::to_string(inizio) + ": virgolette aperte e mai chiuse";
                if (i < n && testo[i] != ',' && testo[i] != '\n' && testo[i] != '\r')
                    return nome + ":" + std::to_string(riga) + ": testo dopo le virgolette di chiusura";
            } else {
                while (i < n && testo[i] != ',' && testo[i] != '\n' && testo[i] != '\r') {
                    if (testo[i] == '"')
                        return nome + ":" + std::to_string(riga) +
                               ": virgolette dentro un campo senza virgolette";
                    campo += testo[i++];
                }
            }
            r.campi.push_back(campo);
            // After a comma the loop always reads another field, even at the end of the text, so
            // "a," gives two fields, the second empty.
            if (i < n && testo[i] == ',') {
                ++i;
            } else {
                // CR, LF and CR LF each end the record and count as one line.
                if (i < n && testo[i] == '\r')
                    ++i;
                if (i < n && testo[i] == '\n')
                    ++i;
                ++riga;
                fineRecord = true;
            }
        }
        record.push_back(std::move(r));
    }
    return {};
}

EsitoLettura LeggiCatalogoDaTesto(const std::string& testo, const std::string& nome)
{
    EsitoLettura esito;
    auto errore = [&](int riga, const std::string& cosa) {
        // Drops the agents read so far, so a result with an error never carries a partial list.
        esito.agenti.clear();
        esito.errore = nome + ":" + std::to_string(riga) + ": " + cosa;
        return esito;
    };

    if (!utf8Valido(testo))
        return errore(1, "il file non è UTF-8 valido");

    std::vector<Record> record;
    if (std::string e = DividiCsv(testo, nome, record); !e.empty()) {
        esito.errore = e;
        return esito;
    }
    if (record.empty())
        return errore(1, "file vuoto");
    const std::vector<std::string> intestazione = {"tipo", "nome", "gruppo", "note"};
    // The match is exact, so reordered columns fail, and so does a byte order mark, which would
    // become part of the first field.
    if (record.front().campi != intestazione)
        return errore(1, "intestazione attesa: tipo,nome,gruppo,note");

    std::size_t posizioneTipo = 0;
    for (std::size_t k = 1; k < record.size(); ++k) {
        const Record& r = record[k];
        if (r.campi.size() == 1 && r.campi[0].empty())
            return errore(r.riga, "riga vuota");
        if (r.campi.size() != 4)
            return errore(r.riga, "attesi 4 campi, trovati " + std::to_string(r.campi.size()));
        Agente a;
        if (!intero(r.campi[0], a.tipo) || a.tipo < 1 || a.tipo > 4)
            return errore(r.riga, "tipo non valido: \"" + r.campi[0] + "\" (atteso 1-4)");
        a.nome = r.campi[1];
        if (a.nome.empty())
            return errore(r.riga, "nome vuoto");
        if (a.nome.size() > MaxByteNome)
            return errore(r.riga, "nome più lungo di " + std::to_string(MaxByteNome) + " byte");
        if (!intero(r.campi[2], a.gruppo) || a.gruppo < 1 || a.gruppo > 4)
            return errore(r.riga, "gruppo non valido: \"" + r.campi[2] + "\" (atteso 1-4)");
        a.note = r.campi[3];
        if (a.note.size() > MaxByteNote)
            return errore(r.riga, "note più lunghe di " + std::to_string(MaxByteNote) + " byte");

        // The position only moves forward. After kind 4, a row of kind 1 moves it from 0 to 2,
        // skipping absent parasites; a later row of kind 3 then finds no match and runs off the
        // end. That keeps each kind in one block.
        while (posizioneTipo < std::size(OrdineTipi) && OrdineTipi[posizioneTipo] != a.tipo)
            ++posizioneTipo;
        if (posizioneTipo == std::size(OrdineTipi))
            return errore(r.riga, "tipo " + std::to_string(a.tipo) +
                                      " fuori ordine (attesi funghi, parassiti, batteri, virus, "
                                      "ciascuno in un blocco)");
        esito.agenti.push_back(std::move(a));
    }
    return esito;
}

EsitoLettura LeggiCatalogo(const std::string& percorso)
{
    // Binary mode leaves the line endings untouched for DividiCsv to handle.
    std::ifstream in(percorso, std::ios::binary);
    if (!in) {
        EsitoLettura esito;
        esito.errore = percorso + ": impossibile leggere il file";
        return esito;
    }
    std::ostringstream testo;
    testo << in.rdbuf();
    return LeggiCatalogoDaTesto(testo.str(), percorso);
}

} // namespace orvane::gendb
