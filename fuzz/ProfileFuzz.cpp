// The profile-file reader on any bytes, and the writer on them: a key written
// reads back as written, and every other key of the file keeps its value.
//
// Input: the file's bytes, then NUL, section, NUL, key, NUL, value. Names and
// values that the format cannot hold as they are (a section name with "]", a
// key with "=", blanks around them, enclosing quotes, control characters) are
// only read and written, not checked: the format itself changes them.

#include "FuzzSupport.h"

#include "Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

QString profilePath;

bool hasControl(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool blank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool blanksOnly(const QString& s)
{
    return std::all_of(s.begin(), s.end(), blank);
}

bool paddedOrEmpty(const QString& s)
{
    return s.isEmpty() || blank(s.front()) || blank(s.back());
}

bool soundSection(const QString& s)
{
    return !paddedOrEmpty(s) && !hasControl(s) && !s.contains(u']');
}

bool soundKey(const QString& k)
{
    return !paddedOrEmpty(k) && !hasControl(k) && !k.contains(u'=') && !k.startsWith(u';') &&
           !k.startsWith(u'[');
}

bool soundValue(const QString& v)
{
    if (hasControl(v) || (!v.isEmpty() && (blank(v.front()) || blank(v.back()))))
        return false;
    const bool quoted = v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
    return !quoted;
}

struct Entry
{
    QString section, key, value;
};

const QString missing = QStringLiteral("\x01missing");

QString read(const QString& section, const QString& key)
{
    return orvane::LeggiStringaProfilo(profilePath, section, key, missing, 1 << 20);
}

// Every key of the file with its value, read from one parse of the file: reading each key
// with a call of its own parses the file once per key, which made a run of a few hundred
// keys hundreds of times slower without reading anything else. The one-call functions are
// the same reader with a file opened for each call; the first key of each section is read
// through them too, and must agree.
std::vector<Entry> everything()
{
    std::vector<Entry> all;
    const orvane::FileProfilo file(profilePath);
    const QStringList sections = file.sezioni();
    FUZZ_CHECK(sections == orvane::ElencaSezioniProfilo(profilePath));
    for (const QString& s : sections) {
        const QStringList keys = file.chiavi(s);
        for (const QString& k : keys) {
            all.push_back({s, k, file.leggiStringa(s, k, missing, 1 << 20)});
            (void)file.leggiIntero(s, k, 0);
        }
        if (!keys.isEmpty()) {
            FUZZ_CHECK(keys == orvane::ElencaChiaviProfilo(profilePath, s));
            FUZZ_CHECK(read(s, keys.front()) == file.leggiStringa(s, keys.front(), missing, 1 << 20));
            FUZZ_CHECK(orvane::LeggiInteroProfilo(profilePath, s, keys.front(), 0) ==
                       file.leggiIntero(s, keys.front(), 0));
        }
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orvane::fuzz::startCore(argc, argv);
    static QTemporaryDir dir(QStringLiteral("/dev/shm/orvane-fuzz-XXXXXX"));
    static QTemporaryDir fallback;
    profilePath = (dir.isValid() ? dir.path() : fallback.path()) + QStringLiteral("/profilo.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray file = parts.value(0);
    const QString section = QString::fromUtf8(parts.value(1, "Sezione"));
    const QString key = QString::fromUtf8(parts.value(2, "Chiave"));
    const QString value = QString::fromUtf8(parts.value(3, "valore"));
    {
        QFile f(profilePath);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(file) == file.size());
    }

    const std::vector<Entry> before = everything();
    // What is read is what the listing names: a listed key is never missing.
    for (const Entry& e : before)
        FUZZ_CHECK(e.value != QStringLiteral("\x01missing"));

    const bool written = orvane::ScriviStringaProfilo(profilePath, section, key, value);
    // The file is there and writable: only a name of blanks is refused.
    FUZZ_CHECK(written == (!blanksOnly(section) && !blanksOnly(key)));
    if (!written || !soundSection(section) || !soundKey(key) || !soundValue(value)) {
        (void)everything();
        return 0;
    }
    FUZZ_CHECK(read(section, key) == value);
    const orvane::FileProfilo after(profilePath);
    for (const Entry& e : before) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 &&
            e.key.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        FUZZ_CHECK(after.leggiStringa(e.section, e.key, missing, 1 << 20) == e.value);
    }
    // Written a second time, the same value leaves the file as it is.
    QFile f(profilePath);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray once = f.readAll();
    f.close();
    FUZZ_CHECK(orvane::ScriviStringaProfilo(profilePath, section, key, value));
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    FUZZ_CHECK(f.readAll() == once);
    return 0;
}
