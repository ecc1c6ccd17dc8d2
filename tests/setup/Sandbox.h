#pragma once

// A private home for installer tests: HOME and the XDG folders point into a
// temporary folder for the life of the object, so no test touches the user's menu,
// desktop or key store.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable failures for the QString comparisons of these tests.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvane::test {

class Sandbox
{
public:
    Sandbox()
    {
        for (const char* nome : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_prima.append({nome, qgetenv(nome), qEnvironmentVariableIsSet(nome)});
        qputenv("HOME", casa().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa());
    }
    ~Sandbox()
    {
        for (const auto& v : m_prima) {
            if (v.impostata)
                qputenv(v.nome, v.valore);
            else
                qunsetenv(v.nome);
        }
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    QString casa() const { return m_dir.path() + QStringLiteral("/casa"); }
    QString radice() const { return m_dir.path(); }
    QString applicazioni() const { return casa() + QStringLiteral("/.local/share/applications"); }
    QString scrivania() const { return casa() + QStringLiteral("/Desktop"); }
    QString menu() const { return casa() + QStringLiteral("/.config/menus/applications-merged"); }
    QString directory() const { return casa() + QStringLiteral("/.local/share/desktop-directories"); }
    QString registro() const { return casa() + QStringLiteral("/.config/orvane/registro.ini"); }

    // The environment for a program started from the test.
    QProcessEnvironment ambiente() const { return QProcessEnvironment::systemEnvironment(); }

private:
    struct Variabile
    {
        const char* nome;
        QByteArray valore;
        bool impostata;
    };
    QTemporaryDir m_dir;
    QList<Variabile> m_prima;
};

#ifdef ORVANE_DEFAULT_SETUP_CARICO
// The build's payload archive: $ORVANE_SETUP_CARICO, or the one of this build.
inline QString ArchivioCarico()
{
    const QString scelto = qEnvironmentVariable("ORVANE_SETUP_CARICO");
    return scelto.isEmpty() ? QStringLiteral(ORVANE_DEFAULT_SETUP_CARICO) : scelto;
}
#endif

// What desktop-file-validate says about a file: empty when it passes.
inline QString ValidaVoce(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("desktop-file-validate"), {percorso});
    if (!p.waitForFinished(30000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 && !uscita.contains(QLatin1String("error")) ? QString() : uscita;
}

// The arguments a POSIX shell makes of an Exec line once its string escapes (for
// the value of a desktop entry) and "%%" are undone: the Exec quoting rules are a
// subset of the shell's double quotes, so the shell is an independent reader of
// what we wrote.
inline QStringList ArgomentiDaExec(const QString& exec, bool valoreDesktop = true)
{
    QString riga;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (valoreDesktop && exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
            const QChar c = exec.at(++i);
            riga.append(c == QLatin1Char('s') ? QLatin1Char(' ') : c);
        } else {
            riga.append(exec.at(i));
        }
    }
    riga.replace(QLatin1String("%%"), QLatin1String("%"));
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + riga});
    p.waitForFinished(10000);
    QStringList argomenti = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0));
    if (!argomenti.isEmpty() && argomenti.last().isEmpty())
        argomenti.removeLast();
    return argomenti;
}

// The value of key `chiave` of a desktop entry file, as written.
inline QString ValoreVoce(const QString& percorso, const QString& chiave)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& r : righe) {
        if (r.startsWith(chiave + QLatin1Char('=')))
            return r.mid(chiave.size() + 1);
    }
    return QString();
}

} // namespace orvane::test
