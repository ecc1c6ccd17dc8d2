/*
 * Gives the time used for generated names and row ticks, and reads the time back out of such a
 * name. AdessoUtc and TickMillisecondi both look first at the one value held by fisso(), so a
 * clock set with fissa governs both until libera.
 */
#include "Orologio.h"

#include "RegistroSeam.h"

#include <QRegularExpression>

#include <ctime>
#include <optional>

namespace orvane {

namespace {

struct Fisso
{
    QDateTime utc;
    qint32 tick = 0;
};

std::optional<Fisso>& fisso()
{
    static std::optional<Fisso> f;
    return f;
}

} // namespace

QDateTime AdessoUtc()
{
    if (fisso())
        return fisso()->utc.toUTC();
    return QDateTime::currentDateTimeUtc();
}

qint32 TickMillisecondi()
{
    if (fisso())
        return fisso()->tick;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, after 25 days this is 2160000000, which the cast below turns into -2134967296.
    const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
    // The low 32 bits, read as signed: the wrap-around of a 32-bit millisecond counter.
    return static_cast<qint32>(static_cast<quint32>(ms));
}

QString NomeCompilato(const QString& prefisso, const QDateTime& utc)
{
    const QDateTime t = utc.toUTC();
    // Each arg() fills the lowest-numbered marker left, so the order of the calls decides where
    // each number goes.
    return QStringLiteral("%1 %2/%3/%4-%5:%6")
        .arg(prefisso)
        .arg(t.date().day())
        .arg(t.date().month())
        .arg(t.date().year())
        .arg(t.time().hour())
        .arg(t.time().minute());
}

QString NomeRaccoltaCompilata(const QDateTime& utc)
{
    return NomeCompilato(QStringLiteral("RaccoltaCompilata"), utc);
}

QString NomeValutazioneCompilata(const QDateTime& utc)
{
    return NomeCompilato(QStringLiteral("ValutazioneCompilata"), utc);
}

QDateTime TempoDelNomeCompilato(const QString& nome)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\S+ (\\d{1,2})/(\\d{1,2})/(\\d{4})-(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch m = forma.match(nome);
    if (!m.hasMatch())
        return {};
    auto numero = [&m](int i) { return m.captured(i).toInt(); };
    const QDate data(numero(3), numero(2), numero(1));
    const QTime ora(numero(4), numero(5));
    // The pattern bounds only the number of digits: a name ending in 31/2/2024-9:7 matches it and
    // is turned away here.
    if (!data.isValid() || !ora.isValid())
        return {};
    return QDateTime(data, ora, Qt::UTC);
}

namespace OrologioSeam {

void fissa(const QDateTime& utc, qint32 tick)
{
    // The first function gives a text only while the clock is set; the second frees it.
    RegistroSeam::Registra({QStringLiteral("OrologioSeam"),
                            [] { return fisso() ? QStringLiteral("the clock left set") : QString(); },
                            [] { libera(); }});
    fisso() = Fisso{utc, tick};
}

void libera()
{
    fisso().reset();
}

} // namespace OrologioSeam

} // namespace orvane
