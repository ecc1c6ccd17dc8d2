#pragma once

#include "Segnalazione.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orvane {

// Profile (INI) files with the reading and writing rules of the Windows profile
// functions (GetPrivateProfileString/Int, WritePrivateProfileString), not QSettings,
// which escapes, reorders and adds sections of its own.
//
// Reading:
// - a section opens with a line "[name]"; a key line is "name=value"; lines starting
//   with ';' are comments; lines without '=' and lines before the first section are
//   ignored;
// - section and key names are compared without regard to case; blanks (spaces, tabs)
//   around names and values are dropped; of a duplicated section or key the first
//   one counts;
// - one pair of matching enclosing quotes ("..." or '...') is dropped from a value;
// - a missing file reads as an empty one;
// - each line is decoded as UTF-8 when it is valid UTF-8, as Windows-1252 otherwise
//   (files written by the older single-byte program). A UTF-8 BOM at the start is
//   skipped.
//
// A file larger than DimensioneMassimaProfilo is not one of ours: it reads as a file that cannot
// be read (every key missing) and is never written, and the warning hook below says so once.
// Memory grows with the file's size, not with its number of lines.
//
// Writing rewrites the one line concerned and keeps every other byte of the file.
// The functions below re-read the file on every call: there is no cache to go stale.
// FileProfilo reads it once for many keys, with the same rules.

inline constexpr qint64 DimensioneMassimaProfilo = 16 * 1024 * 1024;

// Where a file refused for its size is said, once per file and run: the program gives a
// Segnalatore that shows a message box. Without one nothing is shown.
void ImpostaAvvisoProfilo(const Segnalatore& segnala);

// The warning itself, naming the file and its size; said once per file.
void AvvisaProfiloTroppoGrande(const QString& file, qint64 dimensione);

// The value of [sezione] chiave, or `predefinito` (its trailing blanks dropped) when
// the key is missing; at most `massimoCaratteri` characters either way (a Windows
// buffer of n characters holds n-1: pass the number of characters wanted).
QString LeggiStringaProfilo(const QString& file, const QString& sezione, const QString& chiave,
                            const QString& predefinito, int massimoCaratteri);

// `predefinito` when the key is missing; otherwise the leading decimal number of the
// value (blanks skipped, optional sign, digits, anything after them ignored; a value
// that does not start with a number gives 0: "12abc" 12, "abc" 0, "-5" -5, "" 0).
// Like Windows, a number too large for 32 bits wraps around.
int LeggiInteroProfilo(const QString& file, const QString& sezione, const QString& chiave, int predefinito);

// Sets [sezione] chiave to `valore`, creating the file, the section or the key when
// missing. An existing key's line (the first one) is rewritten in place as
// "Chiave=valore", keeping the key's spelling; a new key goes at the end of its
// section, before the blank lines that close it; a new section goes at the end of
// the file. Every other line is kept byte for byte, and so is the file's line ending
// (CR LF or LF; LF for a new file). New text is written as UTF-8. A value ends at its
// first line break: whatever follows is not written (a profile value is one line;
// callers that need several lines encode them).
// The file is replaced atomically. Returns false, leaving the file as it was, when it
// cannot be written: a missing folder, a path that is a folder, a file marked
// read-only (its owner's write permission cleared; this holds for root too, as the
// read-only attribute does on Windows), an empty section or key name, or any write
// error.
bool ScriviStringaProfilo(const QString& file, const QString& sezione, const QString& chiave,
                          const QString& valore);

// The key names of [sezione] (the first section of that name), in file order, each
// name once (the first spelling of a duplicated key). Empty when the section or the
// file is missing.
QStringList ElencaChiaviProfilo(const QString& file, const QString& sezione);

// The section names of the file in file order, each once.
QStringList ElencaSezioniProfilo(const QString& file);

// One profile file, read once, for reading or changing many keys and writing them back in one
// step (a working copy of a hundred keys would otherwise read a large file a hundred times).
// Its reads and changes follow the rules of the functions above exactly.
class FileProfilo
{
public:
    // Reads `file`; a missing file is an empty profile. leggibile() tells a file that is there
    // but cannot be read (then the profile is empty and salva() refuses to replace the file).
    explicit FileProfilo(const QString& file);
    ~FileProfilo();
    FileProfilo(const FileProfilo&) = delete;
    FileProfilo& operator=(const FileProfilo&) = delete;

    bool leggibile() const;

    QString leggiStringa(const QString& sezione, const QString& chiave, const QString& predefinito,
                         int massimoCaratteri) const;
    int leggiIntero(const QString& sezione, const QString& chiave, int predefinito) const;
    QStringList chiavi(const QString& sezione) const;
    QStringList sezioni() const;

    // Sets the key in memory as ScriviStringaProfilo sets it in the file; false, nothing
    // changed, for an empty section or key name.
    bool scrivi(const QString& sezione, const QString& chiave, const QString& valore);

    // Replaces the file atomically with the profile as it now stands. False, the file left as it
    // was, in the cases ScriviStringaProfilo gives.
    bool salva() const;

private:
    struct Dati;
    std::unique_ptr<Dati> m_dati;
};

} // namespace orvane
