#pragma once

// The clock of the generated names and tick counts of new rows. Tests fix it so that names and
// counts are known in advance.

#include <QDateTime>
#include <QString>

namespace orvane {

// Now, in UTC.
QDateTime AdessoUtc();

// Milliseconds since the system started, as a signed 32-bit number: after about 24.8 days it
// goes negative, and after 49.7 days it wraps, as the count the rows always held did.
qint32 TickMillisecondi();

// "<prefisso> d/m/yyyy-h:m" of the given UTC time, every number without leading zeros:
// NomeCompilato("RaccoltaCompilata", 5 March 2024 09:07) is "RaccoltaCompilata 5/3/2024-9:7".
QString NomeCompilato(const QString& prefisso, const QDateTime& utc);
QString NomeRaccoltaCompilata(const QDateTime& utc);    // "RaccoltaCompilata ..."
QString NomeValutazioneCompilata(const QDateTime& utc); // "ValutazioneCompilata ..."

// The UTC time a generated name carries, to the minute; invalid when `nome` is not
// "<prefisso> d/m/yyyy-h:m" of a real date and time (a name typed or changed by hand).
QDateTime TempoDelNomeCompilato(const QString& nome);

namespace OrologioSeam {

// From now on AdessoUtc() gives `utc` and TickMillisecondi() gives `tick`.
void fissa(const QDateTime& utc, qint32 tick);
// Back to the real clock.
void libera();

// The clock set for the life of the object, the real one again however the scope ends.
class Fermo
{
public:
    Fermo(const QDateTime& utc, qint32 tick) { fissa(utc, tick); }
    ~Fermo() { libera(); }
    Fermo(const Fermo&) = delete;
    Fermo& operator=(const Fermo&) = delete;
};

} // namespace OrologioSeam

} // namespace orvane
