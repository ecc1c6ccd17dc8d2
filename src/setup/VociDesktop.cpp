/*
 * Builds the text of freedesktop desktop entries, a directory entry and a menu file, works out the
 * folders they belong in, and writes them to disk. Protection comes in two layers: ArgomentoExec
 * quotes one word of a command line, and ValoreDesktop then escapes the joined line as a string
 * value of the file. The Testo functions return UTF-8 bytes and touch no disk; ScriviFileVoce
 * takes finished bytes, so a caller builds first and writes afterwards.
 */
#include "VociDesktop.h"

#include "EstraiRisorsa.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace orvane {

namespace {

QString datiUtente()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A dash is held back in `trattino` until the next kept character arrives, so runs at either end
// leave none: "Guida  di!" gives "guida-di". Accented letters count as separators, and a text with
// nothing to keep gives "voce", so that an id has no empty part.
QString slug(const QString& testo)
{
    QString risultato;
    bool trattino = false;
    for (const QChar c : testo) {
        const char16_t u = c.toLower().unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (trattino && !risultato.isEmpty())
                risultato.append(QLatin1Char('-'));
            trattino = false;
            risultato.append(QChar(u));
        } else {
            trattino = true;
        }
    }
    return risultato.isEmpty() ? QStringLiteral("voce") : risultato;
}

} // namespace

QString CartellaApplicazioni()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString CartellaDirectory()
{
    const QString dati = datiUtente();
    // With no data folder the suffix alone would name a folder at the root of the file system, so
    // the result stays empty.
    return dati.isEmpty() ? QString() : dati + QStringLiteral("/desktop-directories");
}

QString CartellaMenuAggiunti()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/menus/applications-merged");
}

QString CartellaScrivania()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString IdVoce(const QString& prodotto, const QString& nome, const QString& estensione)
{
    return slug(prodotto) + QLatin1Char('-') + slug(nome) + estensione;
}

QString ArgomentoExec(const QString& argomento)
{
    // The characters a freedesktop Exec argument may hold only inside quotes.
    static const QString riservati = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes too, or it would vanish among the blanks of the line.
    bool quota = argomento.isEmpty();
    for (const QChar c : argomento)
        quota = quota || riservati.contains(c);

    QString risultato;
    if (quota)
        risultato.append(QLatin1Char('"'));
    // The percent sign is doubled because a single one starts a field code in Exec. For example
    // 50% $x holds a blank, so it is quoted and becomes "50%% \$x".
    for (const QChar c : argomento) {
        if (c == QLatin1Char('%'))
            risultato.append(QLatin1Char('%'));
        else if (quota && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                           c == QLatin1Char('\\')))
            risultato.append(QLatin1Char('\\'));
        risultato.append(c);
    }
    if (quota)
        risultato.append(QLatin1Char('"'));
    return risultato;
}

QString ValoreDesktop(const QString& valore)
{
    QString risultato;
    for (const QChar c : valore) {
        switch (c.unicode()) {
        case u'\\':
            risultato.append(QStringLiteral("\\\\"));
            break;
        case u'\n':
            risultato.append(QStringLiteral("\\n"));
            break;
        case u'\r':
            risultato.append(QStringLiteral("\\r"));
            break;
        case u'\t':
            risultato.append(QStringLiteral("\\t"));
            break;
        default:
            risultato.append(c);
        }
    }
    // A leading blank would be dropped by readers.
    if (risultato.startsWith(QLatin1Char(' ')))
        risultato.replace(0, 1, QStringLiteral("\\s"));
    return risultato;
}

QByteArray TestoVoceDesktop(const VoceDesktop& voce)
{
    QStringList exec{ArgomentoExec(voce.programma)};
    for (const QString& a : voce.argomenti)
        exec.append(ArgomentoExec(a));
    QString testo = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\n");
    testo += QStringLiteral("Name=") + ValoreDesktop(voce.nome) + QLatin1Char('\n');
    // Words are quoted before the join and the whole line is escaped after it. A dollar sign in a
    // word therefore reaches the file as \\$, and a reader undoes the two layers in reverse order.
    testo += QStringLiteral("Exec=") + ValoreDesktop(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    if (!voce.icona.isEmpty())
        testo += QStringLiteral("Icon=") + ValoreDesktop(voce.icona) + QLatin1Char('\n');
    testo += QStringLiteral("Terminal=false\n");
    return testo.toUtf8();
}

QByteArray TestoDirectory(const QString& nomeGruppo)
{
    return (QStringLiteral("[Desktop Entry]\nType=Directory\nVersion=1.4\nName=") +
            ValoreDesktop(nomeGruppo) + QLatin1Char('\n'))
        .toUtf8();
}

QByteArray TestoMenu(const QString& nomeGruppo, const QString& idDirectory, const QStringList& idVoci)
{
    QByteArray byte;
    QXmlStreamWriter xml(&byte);
    xml.setAutoFormatting(true);
    xml.writeDTD(QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\" "
                                "\"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">"));
    xml.writeStartElement(QStringLiteral("Menu"));
    // The outer menu bears the name of the menu it is merged into; the group is the menu nested
    // inside it.
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
    xml.writeStartElement(QStringLiteral("Menu"));
    // The writer escapes markup characters, so a group name with & or < keeps the file well
    // formed.
    xml.writeTextElement(QStringLiteral("Name"), nomeGruppo);
    xml.writeTextElement(QStringLiteral("Directory"), idDirectory);
    xml.writeStartElement(QStringLiteral("Include"));
    for (const QString& id : idVoci)
        xml.writeTextElement(QStringLiteral("Filename"), id);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return byte;
}

bool ScriviFileVoce(const QString& percorso, const QByteArray& byte, bool eseguibile)
{
    // QSaveFile writes to the file a link points to: a link in the menu or on the desktop
    // would have the entry written outside them.
    if (!TogliCollegamento(percorso))
        return false;
    QSaveFile file(percorso);
    // The bytes go to a temporary file until commit puts it in place, so a failure before that
    // leaves an ordinary file at `percorso` as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size() || !file.commit())
        return false;
    // Gives mode 0644, or 0755 with `eseguibile`. It is set after the commit, on the file now in
    // place, and a failure here returns false although the entry has been written.
    QFileDevice::Permissions permessi =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (eseguibile)
        permessi |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return QFile::setPermissions(percorso, permessi);
}

} // namespace orvane
