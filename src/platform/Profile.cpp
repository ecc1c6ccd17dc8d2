#include "Profile.h"

#include "Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSet>

namespace orvane {

namespace {

enum class Tipo : quint8
{
    Altro, // blank, comment, or anything that is neither a section nor a key
    Sezione,
    Chiave
};

enum class Fine : quint8
{
    Nessuna, // the last line, without an ending
    Cr,      // the last line, ending in a lone CR
    Lf,
    CrLf
};

QByteArrayView byteFine(Fine f)
{
    switch (f) {
    case Fine::Cr:
        return "\r";
    case Fine::Lf:
        return "\n";
    case Fine::CrLf:
        return "\r\n";
    case Fine::Nessuna:
        break;
    }
    return {};
}

// One line of a section or a key, or a run of the other lines between them, by where its bytes
// lie in Profilo::byte: a few bytes for any length, so a file costs about its own size however
// many lines it has. Names and values are found again in the bytes when asked for.
struct Riga
{
    qint32 inizio = 0;
    qint32 lunghezza = 0; // without the ending of its (last) line; a run holds the inner ones
    Fine fine = Fine::Nessuna;
    Tipo tipo = Tipo::Altro;
    bool vuota = false; // blank; for a run, every line of it blank
    bool utf8 = true;   // how its text is decoded (a section or key line)
};

struct Profilo
{
    QByteArray byte; // the file, then the text of every line written since
    QList<Riga> righe;
    Fine fineRiga = Fine::Lf; // the file's own line ending, for lines we add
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

// Blanks, ';', '[', ']' and '=' are ASCII, and neither UTF-8 nor Windows-1252 has another
// character with one of their bytes: a line is taken apart on its bytes as on its text.
bool blankByte(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView senzaBlankByte(QByteArrayView s)
{
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    while (inizio < fine && blankByte(s[inizio]))
        ++inizio;
    while (fine > inizio && blankByte(s[fine - 1]))
        --fine;
    return s.sliced(inizio, fine - inizio);
}

struct Parti
{
    Tipo tipo = Tipo::Altro;
    bool vuota = false;
    QByteArrayView nome, valore; // blanks dropped
};

// A BOM that an editor put in front of the first line is not part of its text.
QByteArrayView testoRiga(QByteArrayView riga, bool prima)
{
    return prima && riga.startsWith("\xEF\xBB\xBF") ? riga.sliced(3) : riga;
}

Parti parti(QByteArrayView riga, bool prima)
{
    Parti p;
    const QByteArrayView t = senzaBlankByte(testoRiga(riga, prima));
    p.vuota = t.isEmpty();
    if (t.isEmpty() || t.startsWith(';'))
        return p;
    if (t.startsWith('[')) {
        const qsizetype chiusa = t.indexOf(']');
        if (chiusa < 0)
            return p;
        p.tipo = Tipo::Sezione;
        p.nome = senzaBlankByte(t.sliced(1, chiusa - 1));
        return p;
    }
    const qsizetype uguale = t.indexOf('=');
    if (uguale < 0)
        return p;
    const QByteArrayView nome = senzaBlankByte(t.first(uguale));
    if (nome.isEmpty())
        return p;
    p.tipo = Tipo::Chiave;
    p.nome = nome;
    p.valore = senzaBlankByte(t.sliced(uguale + 1));
    return p;
}

QByteArrayView byteRiga(const Profilo& p, const Riga& r)
{
    return QByteArrayView(p.byte).sliced(r.inizio, r.lunghezza);
}

Parti parti(const Profilo& p, const Riga& r)
{
    return parti(byteRiga(p, r), r.inizio == 0);
}

// As the whole line would be decoded: a BOM that begins a name (on a line other than the first)
// stays U+FEFF, as DecodificaTesto keeps it.
QString decodifica(QByteArrayView byte, bool utf8)
{
    if (byte.isEmpty())
        return QLatin1String("");
    return utf8 ? DecodificaTesto(byte) : DaWindows1252(byte);
}

QString nomeRiga(const Profilo& p, const Riga& r)
{
    return decodifica(parti(p, r).nome, r.utf8);
}

QString valoreRiga(const Profilo& p, const Riga& r)
{
    return decodifica(parti(p, r).valore, r.utf8);
}

// A line of the file at [inizio, inizio + lunghezza): its kind, and a run of other lines grown
// by it when it is one too.
void aggiungiRiga(Profilo& p, qsizetype inizio, qsizetype lunghezza, Fine fine)
{
    const QByteArrayView riga = QByteArrayView(p.byte).sliced(inizio, lunghezza);
    const Parti parte = parti(riga, inizio == 0);
    if (parte.tipo == Tipo::Altro && !p.righe.isEmpty() && p.righe.last().tipo == Tipo::Altro) {
        Riga& corsa = p.righe.last();
        corsa.lunghezza = qint32(inizio + lunghezza - corsa.inizio);
        corsa.fine = fine;
        corsa.vuota = corsa.vuota && parte.vuota;
        return;
    }
    p.righe.append(Riga{qint32(inizio), qint32(lunghezza), fine, parte.tipo, parte.vuota,
                        UTF8Valido(testoRiga(riga, inizio == 0))});
}

Profilo analizza(const QByteArray& contenuto)
{
    Profilo p;
    p.byte = contenuto;
    bool finePresa = false;
    qsizetype inizio = 0;
    while (inizio < contenuto.size()) {
        const qsizetype a = contenuto.indexOf('\n', inizio);
        qsizetype fineTesto = a < 0 ? contenuto.size() : a;
        const bool cr = fineTesto > inizio && contenuto[fineTesto - 1] == '\r';
        if (cr)
            --fineTesto;
        // A CR LF whose LF was cut off: the CR still ends the line, it is not part of the
        // value, and it stays in the file.
        const Fine fine = a < 0 ? (cr ? Fine::Cr : Fine::Nessuna) : (cr ? Fine::CrLf : Fine::Lf);
        if (a >= 0 && !finePresa) {
            p.fineRiga = fine;
            finePresa = true;
        }
        aggiungiRiga(p, inizio, fineTesto - inizio, fine);
        inizio = a < 0 ? contenuto.size() : a + 1;
    }
    return p;
}

// Reads the file; a missing file is an empty profile. False when the file is there but
// cannot be read, or is larger than a profile may be (said once through the warning hook).
bool carica(const QString& percorso, Profilo& p)
{
    QFile f(percorso);
    if (!f.exists()) {
        p = Profilo();
        return true;
    }
    if (f.size() > DimensioneMassimaProfilo) {
        AvvisaProfiloTroppoGrande(percorso, f.size());
        return false;
    }
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // read(limit) would allocate the limit at every read: the file is read whole, and one that
    // grew past the limit after its size was taken is refused all the same.
    const QByteArray contenuto = f.readAll();
    if (contenuto.size() > DimensioneMassimaProfilo) {
        AvvisaProfiloTroppoGrande(percorso, contenuto.size());
        return false;
    }
    p = analizza(contenuto);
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
        if (p.righe[i].tipo == Tipo::Sezione && stessoNome(nomeRiga(p, p.righe[i]), nome))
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
        if (p.righe[i].tipo == Tipo::Chiave && stessoNome(nomeRiga(p, p.righe[i]), nome))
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
    QString v = valoreRiga(p, p.righe[k]);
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

// A line of new text, kept at the end of the profile's bytes.
Riga nuovaRiga(Profilo& p, const QString& testo, Fine fine)
{
    const qsizetype inizio = p.byte.size();
    p.byte += testo.toUtf8();
    const qsizetype lunghezza = p.byte.size() - inizio;
    const Parti parte = parti(QByteArrayView(p.byte).sliced(inizio, lunghezza), false);
    return Riga{qint32(inizio), qint32(lunghezza), fine, parte.tipo, parte.vuota, true};
}

// Splits the run of other lines at `i` after its last line that is not blank, so that a key can
// go between them and the blank lines that close the section. Returns the index of the run's
// part that ends with that line.
qsizetype dividiDopoUltimaPiena(Profilo& p, qsizetype i)
{
    const Riga corsa = p.righe[i];
    const QByteArrayView byte = byteRiga(p, corsa);
    qsizetype finePiena = -1; // where the text of the last line that is not blank ends
    qsizetype dopoPiena = -1; // where the line after it starts
    Fine finePienaRiga = Fine::Nessuna;
    qsizetype inizio = 0;
    while (inizio <= byte.size()) {
        const qsizetype a = byte.indexOf('\n', inizio);
        const qsizetype fineRiga = a < 0 ? byte.size() : a;
        qsizetype fineTesto = fineRiga;
        const bool cr = a >= 0 && fineTesto > inizio && byte[fineTesto - 1] == '\r';
        if (cr)
            --fineTesto;
        const QByteArrayView riga = byte.sliced(inizio, fineTesto - inizio);
        if (!senzaBlankByte(testoRiga(riga, corsa.inizio == 0 && inizio == 0)).isEmpty()) {
            finePiena = fineTesto;
            dopoPiena = a < 0 ? -1 : a + 1;
            finePienaRiga = a < 0 ? corsa.fine : (cr ? Fine::CrLf : Fine::Lf);
        }
        if (a < 0)
            break;
        inizio = a + 1;
    }
    if (finePiena < 0 || dopoPiena < 0)
        return i; // all blank, or the last line is the one
    Riga prima = corsa;
    prima.lunghezza = qint32(finePiena);
    prima.fine = finePienaRiga;
    prima.vuota = false;
    Riga dopo = corsa;
    dopo.inizio = qint32(corsa.inizio + dopoPiena);
    dopo.lunghezza = qint32(corsa.lunghezza - dopoPiena);
    dopo.vuota = true;
    p.righe[i] = prima;
    p.righe.insert(i + 1, dopo);
    return i;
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
        if (p.righe[i].fine == Fine::Nessuna)
            p.righe[i].fine = p.fineRiga;
        else if (p.righe[i].fine == Fine::Cr)
            p.righe[i].fine = Fine::CrLf;
    };

    const qsizetype s = trovaSezione(p, nomeSezione);
    if (s < 0) {
        chiudiRiga(p.righe.size() - 1);
        p.righe.append(nuovaRiga(p, QLatin1Char('[') + nomeSezione + QLatin1Char(']'), p.fineRiga));
        p.righe.append(nuovaRiga(p, nomeChiave + QLatin1Char('=') + v, p.fineRiga));
    } else if (const qsizetype k = trovaChiave(p, s, nomeChiave); k >= 0) {
        const Fine fine = p.righe[k].fine;
        const QString nome = nomeRiga(p, p.righe[k]);
        p.righe[k] = nuovaRiga(p, nome + QLatin1Char('=') + v, fine);
    } else {
        qsizetype dopo = fineSezione(p, s) - 1;
        while (dopo > s && p.righe[dopo].vuota)
            --dopo;
        if (dopo > s && p.righe[dopo].tipo == Tipo::Altro)
            dopo = dividiDopoUltimaPiena(p, dopo);
        chiudiRiga(dopo);
        p.righe.insert(dopo + 1, nuovaRiga(p, nomeChiave + QLatin1Char('=') + v, p.fineRiga));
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
        contenuto += byteRiga(p, r);
        contenuto += byteFine(r.fine);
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
        if (p.righe[i].tipo != Tipo::Chiave)
            continue;
        const QString nome = nomeRiga(p, p.righe[i]);
        if (!chiavi.contains(nome, Qt::CaseInsensitive))
            chiavi.append(nome);
    }
    return chiavi;
}

QStringList sezioniProfilo(const Profilo& p)
{
    QStringList sezioni;
    for (const Riga& r : p.righe) {
        if (r.tipo != Tipo::Sezione)
            continue;
        const QString nome = nomeRiga(p, r);
        if (!sezioni.contains(nome, Qt::CaseInsensitive))
            sezioni.append(nome);
    }
    return sezioni;
}

Segnalatore& avvisoProfilo()
{
    static Segnalatore segnala;
    return segnala;
}

} // namespace

void ImpostaAvvisoProfilo(const Segnalatore& segnala)
{
    avvisoProfilo() = segnala;
}

void AvvisaProfiloTroppoGrande(const QString& file, qint64 dimensione)
{
    static QSet<QString> avvisati;
    if (avvisati.contains(file))
        return;
    avvisati.insert(file);
    if (avvisoProfilo())
        avvisoProfilo()(Segnalazione{
            QStringLiteral("Impostazioni"),
            QStringLiteral(
                "Il file \"%1\" è di %2 byte, oltre i %3 byte che un file di impostazioni del programma "
                "può avere: non viene né letto né modificato, e valgono le impostazioni predefinite.")
                .arg(QDir::toNativeSeparators(file))
                .arg(dimensione)
                .arg(DimensioneMassimaProfilo),
            Gravita::Avviso});
}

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
