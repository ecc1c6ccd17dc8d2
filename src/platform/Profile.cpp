#include "Profile.h"

#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace orvane {

namespace {

enum class Tipo
{
    Altro, // blank, comment, or anything that is neither a section nor a key
    Sezione,
    Chiave
};

struct Riga
{
    QByteArray byte; // the line as it is in the file, without its line ending
    QByteArray fine; // "\r\n", "\n"; for the last line also "\r", or nothing
    Tipo tipo = Tipo::Altro;
    bool vuota = false;
    QString nome;   // section or key name, blanks dropped
    QString valore; // key value, blanks dropped, quotes still on
};

struct Profilo
{
    QList<Riga> righe;
    QByteArray fineRiga = "\n"; // the file's own line ending, for lines we add
};

bool blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringView senzaBlank(QStringView s)
{
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    while (inizio < fine && blank(s[inizio]))
        ++inizio;
    while (fine > inizio && blank(s[fine - 1]))
        --fine;
    return s.mid(inizio, fine - inizio);
}

void classifica(Riga& riga, bool prima)
{
    QByteArrayView byte(riga.byte);
    // A BOM that an editor put in front of the first line is not part of its text.
    if (prima && byte.startsWith("\xEF\xBB\xBF"))
        byte = byte.sliced(3);
    const QString testo = DecodificaTesto(byte);
    const QStringView t = senzaBlank(testo);
    riga.vuota = t.isEmpty();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype chiusa = t.indexOf(QLatin1Char(']'));
        if (chiusa < 0)
            return;
        riga.tipo = Tipo::Sezione;
        riga.nome = senzaBlank(t.mid(1, chiusa - 1)).toString();
        return;
    }
    const qsizetype uguale = t.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return;
    const QStringView nome = senzaBlank(t.left(uguale));
    if (nome.isEmpty())
        return;
    riga.tipo = Tipo::Chiave;
    riga.nome = nome.toString();
    riga.valore = senzaBlank(t.mid(uguale + 1)).toString();
}

Profilo analizza(const QByteArray& contenuto)
{
    Profilo p;
    bool finePresa = false;
    qsizetype inizio = 0;
    while (inizio < contenuto.size()) {
        const qsizetype a = contenuto.indexOf('\n', inizio);
        Riga riga;
        if (a < 0) {
            riga.byte = contenuto.mid(inizio);
            // A CR LF whose LF was cut off: the CR still ends the line, it is not part of the
            // value, and it stays in the file.
            if (riga.byte.endsWith('\r')) {
                riga.byte.chop(1);
                riga.fine = "\r";
            }
            inizio = contenuto.size();
        } else {
            riga.byte = contenuto.mid(inizio, a - inizio);
            riga.fine = "\n";
            if (riga.byte.endsWith('\r')) {
                riga.byte.chop(1);
                riga.fine = "\r\n";
            }
            if (!finePresa) {
                p.fineRiga = riga.fine;
                finePresa = true;
            }
            inizio = a + 1;
        }
        classifica(riga, p.righe.isEmpty());
        p.righe.append(std::move(riga));
    }
    return p;
}

// Reads the file; a missing file is an empty profile. False only when the file is
// there but cannot be read.
bool carica(const QString& percorso, Profilo& p)
{
    QFile f(percorso);
    if (!f.exists()) {
        p = Profilo();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    p = analizza(f.readAll());
    return true;
}

Profilo carica(const QString& percorso)
{
    Profilo p;
    if (!carica(percorso, p))
        p = Profilo();
    return p;
}

bool stessoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype trovaSezione(const Profilo& p, const QString& sezione)
{
    const QString nome = senzaBlank(sezione).toString();
    for (qsizetype i = 0; i < p.righe.size(); ++i) {
        if (p.righe[i].tipo == Tipo::Sezione && stessoNome(p.righe[i].nome, nome))
            return i;
    }
    return -1;
}

// One past the last line of the section whose header is at `intestazione`.
qsizetype fineSezione(const Profilo& p, qsizetype intestazione)
{
    qsizetype i = intestazione + 1;
    while (i < p.righe.size() && p.righe[i].tipo != Tipo::Sezione)
        ++i;
    return i;
}

qsizetype trovaChiave(const Profilo& p, qsizetype intestazione, const QString& chiave)
{
    const QString nome = senzaBlank(chiave).toString();
    const qsizetype fine = fineSezione(p, intestazione);
    for (qsizetype i = intestazione + 1; i < fine; ++i) {
        if (p.righe[i].tipo == Tipo::Chiave && stessoNome(p.righe[i].nome, nome))
            return i;
    }
    return -1;
}

// The value of [sezione] chiave, or a null string when it is missing.
QString valore(const Profilo& p, const QString& sezione, const QString& chiave)
{
    const qsizetype s = trovaSezione(p, sezione);
    if (s < 0)
        return QString();
    const qsizetype k = trovaChiave(p, s, chiave);
    if (k < 0)
        return QString();
    QString v = p.righe[k].valore;
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (v.isNull())
        v = QLatin1String("");
    return v;
}

QString taglia(QString testo, int massimoCaratteri)
{
    if (massimoCaratteri <= 0)
        return QString();
    if (testo.size() <= massimoCaratteri)
        return testo;
    qsizetype n = massimoCaratteri;
    // Never cut a character outside the BMP in two.
    if (testo[n - 1].isHighSurrogate() && testo[n].isLowSurrogate())
        --n;
    testo.truncate(n);
    return testo;
}

Riga nuovaRiga(const QString& testo, const QByteArray& fine)
{
    Riga r;
    r.byte = testo.toUtf8();
    r.fine = fine;
    classifica(r, false);
    return r;
}

QString leggiStringa(const Profilo& p, const QString& sezione, const QString& chiave,
                     const QString& predefinito, int massimoCaratteri)
{
    QString v = valore(p, sezione, chiave);
    if (v.isNull()) {
        // Windows drops the default's trailing blanks.
        v = predefinito;
        while (!v.isEmpty() && blank(v.back()))
            v.chop(1);
    }
    return taglia(v, massimoCaratteri);
}

int leggiIntero(const Profilo& p, const QString& sezione, const QString& chiave, int predefinito)
{
    const QString v = valore(p, sezione, chiave);
    if (v.isNull())
        return predefinito;
    qsizetype i = 0;
    while (i < v.size() && blank(v[i]))
        ++i;
    bool negativo = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        negativo = v[i] == QLatin1Char('-');
        ++i;
    }
    quint32 n = 0; // wraps like the Windows conversion does
    for (; i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9'); ++i)
        n = n * 10u + quint32(v[i].unicode() - u'0');
    if (negativo)
        n = 0u - n;
    return static_cast<int>(n);
}

bool imposta(Profilo& p, const QString& sezione, const QString& chiave, const QString& valore)
{
    // Windows would take a null section or key as "delete"; we write neither.
    if (senzaBlank(sezione).isEmpty() || senzaBlank(chiave).isEmpty())
        return false;

    QString v = valore;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == QLatin1Char('\r') || v[i] == QLatin1Char('\n')) {
            v.truncate(i);
            break;
        }
    }
    const QString nomeSezione = senzaBlank(sezione).toString();
    const QString nomeChiave = senzaBlank(chiave).toString();

    // A line we append after a last line without a line ending gives it one; a last line
    // ending in a lone CR gets the LF that completes it, keeping its CR.
    auto chiudiRiga = [&p](qsizetype i) {
        if (i < 0)
            return;
        if (p.righe[i].fine.isEmpty())
            p.righe[i].fine = p.fineRiga;
        else if (p.righe[i].fine == "\r")
            p.righe[i].fine = "\r\n";
    };

    const qsizetype s = trovaSezione(p, nomeSezione);
    if (s < 0) {
        chiudiRiga(p.righe.size() - 1);
        p.righe.append(nuovaRiga(QLatin1Char('[') + nomeSezione + QLatin1Char(']'), p.fineRiga));
        p.righe.append(nuovaRiga(nomeChiave + QLatin1Char('=') + v, p.fineRiga));
    } else if (const qsizetype k = trovaChiave(p, s, nomeChiave); k >= 0) {
        const QByteArray fine = p.righe[k].fine;
        p.righe[k] = nuovaRiga(p.righe[k].nome + QLatin1Char('=') + v, fine);
    } else {
        qsizetype dopo = fineSezione(p, s) - 1;
        while (dopo > s && p.righe[dopo].vuota)
            --dopo;
        chiudiRiga(dopo);
        p.righe.insert(dopo + 1, nuovaRiga(nomeChiave + QLatin1Char('=') + v, p.fineRiga));
    }
    return true;
}

bool salvaFile(const QString& file, const Profilo& p)
{
    const QFileInfo info(file);
    if (info.isDir())
        return false;
    // The read-only mark is the owner's write bit, honoured even for root.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return false;

    QByteArray contenuto;
    for (const Riga& r : std::as_const(p.righe)) {
        contenuto += r.byte;
        contenuto += r.fine;
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(contenuto) != contenuto.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

QStringList chiaviSezione(const Profilo& p, const QString& sezione)
{
    QStringList chiavi;
    const qsizetype s = trovaSezione(p, sezione);
    if (s < 0)
        return chiavi;
    const qsizetype fine = fineSezione(p, s);
    for (qsizetype i = s + 1; i < fine; ++i) {
        if (p.righe[i].tipo == Tipo::Chiave && !chiavi.contains(p.righe[i].nome, Qt::CaseInsensitive))
            chiavi.append(p.righe[i].nome);
    }
    return chiavi;
}

QStringList sezioniProfilo(const Profilo& p)
{
    QStringList sezioni;
    for (const Riga& r : p.righe) {
        if (r.tipo == Tipo::Sezione && !sezioni.contains(r.nome, Qt::CaseInsensitive))
            sezioni.append(r.nome);
    }
    return sezioni;
}

} // namespace

QString LeggiStringaProfilo(const QString& file, const QString& sezione, const QString& chiave,
                            const QString& predefinito, int massimoCaratteri)
{
    return leggiStringa(carica(file), sezione, chiave, predefinito, massimoCaratteri);
}

int LeggiInteroProfilo(const QString& file, const QString& sezione, const QString& chiave, int predefinito)
{
    return leggiIntero(carica(file), sezione, chiave, predefinito);
}

bool ScriviStringaProfilo(const QString& file, const QString& sezione, const QString& chiave,
                          const QString& valore)
{
    FileProfilo profilo(file);
    return profilo.scrivi(sezione, chiave, valore) && profilo.salva();
}

QStringList ElencaChiaviProfilo(const QString& file, const QString& sezione)
{
    return chiaviSezione(carica(file), sezione);
}

QStringList ElencaSezioniProfilo(const QString& file)
{
    return sezioniProfilo(carica(file));
}

struct FileProfilo::Dati
{
    QString file;
    Profilo profilo;
    bool leggibile = true;
};

FileProfilo::FileProfilo(const QString& file) : m_dati(std::make_unique<Dati>())
{
    m_dati->file = file;
    m_dati->leggibile = carica(file, m_dati->profilo);
    if (!m_dati->leggibile)
        m_dati->profilo = Profilo();
}

FileProfilo::~FileProfilo() = default;

bool FileProfilo::leggibile() const
{
    return m_dati->leggibile;
}

QString FileProfilo::leggiStringa(const QString& sezione, const QString& chiave, const QString& predefinito,
                                  int massimoCaratteri) const
{
    return orvane::leggiStringa(m_dati->profilo, sezione, chiave, predefinito, massimoCaratteri);
}

int FileProfilo::leggiIntero(const QString& sezione, const QString& chiave, int predefinito) const
{
    return orvane::leggiIntero(m_dati->profilo, sezione, chiave, predefinito);
}

QStringList FileProfilo::chiavi(const QString& sezione) const
{
    return chiaviSezione(m_dati->profilo, sezione);
}

QStringList FileProfilo::sezioni() const
{
    return sezioniProfilo(m_dati->profilo);
}

bool FileProfilo::scrivi(const QString& sezione, const QString& chiave, const QString& valore)
{
    return imposta(m_dati->profilo, sezione, chiave, valore);
}

bool FileProfilo::salva() const
{
    // A file that could not be read would be replaced by only what was written into it.
    return m_dati->leggibile && salvaFile(m_dati->file, m_dati->profilo);
}

} // namespace orvane
