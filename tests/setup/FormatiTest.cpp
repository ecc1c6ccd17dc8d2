// The installer's file formats: the packed data file, the script lists and the
// names refused in them, desktop entry quoting, and the key store's values.
#include "ChiaviUtente.h"
#include "FileImpacchettato.h"
#include "NomiSicuri.h"
#include "Profile.h"
#include "Sandbox.h"
#include "ScriptInstallazione.h"
#include "TestSupport.h"
#include "VociDesktop.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// The length is passed explicitly because the data contains zero bytes; built from the pointer
// alone, the array would end at the first of them.
QByteArray bytes(const char* s, qsizetype n)
{
    return QByteArray(s, n);
}

} // namespace

TEST(FileImpacchettato, RecordsAreTakenByteForByteAndTextBetweenIsIgnored)
{
    // Text stands before, between and after the two records, and the first one has a line break
    // just before its end marker, which must be kept as contents.
    const QByteArray dati = QByteArray("prefazione\r\n<StartFileContents>uno.txt</EndFileName>primo\r\n") +
                            "</EndFileContents>testo fra i record<StartFileContents>due.bin</EndFileName>" +
                            bytes("a\0b\0", 4) + "</EndFileContents>coda";
    const FileImpacchettato letto = LeggiFileImpacchettato(dati);
    ASSERT_EQ(letto.record.size(), 2);
    // Loose text after the last record does not make the file incomplete.
    EXPECT_FALSE(letto.incompleto);
    EXPECT_EQ(letto.record[0].nome, "uno.txt");
    EXPECT_EQ(letto.record[0].contenuto, "primo\r\n");
    EXPECT_EQ(letto.record[1].nome, "due.bin");
    EXPECT_EQ(letto.record[1].contenuto, bytes("a\0b\0", 4)) << "zero bytes are contents too";
}

TEST(FileImpacchettato, MalformedInputs)
{
    const struct
    {
        const char* caso;
        QByteArray dati;
        // Counts the records that were closed properly. In "second record cut" the first one is
        // kept, so the result is 1 although the file is incomplete.
        qsizetype record;
        // True when a start marker is not followed by the markers that close its record. A file
        // with no marker at all yields no records and still counts as complete.
        bool incompleto;
    } casi[] = {
        {"empty", QByteArray(), 0, false},
        {"no marker", "solo testo", 0, false},
        {"name marker missing", "<StartFileContents>a</EndFileContents>", 0, true},
        {"contents marker missing", "<StartFileContents>a</EndFileName>resto", 0, true},
        {"second record cut", "<StartFileContents>a</EndFileName>x</EndFileContents><StartFileContents>b", 1,
         true},
        {"empty name and contents", "<StartFileContents></EndFileName></EndFileContents>", 1, false},
        {"line break after the start marker stays in the name",
         "<StartFileContents>\r\nn</EndFileName>x</EndFileContents>", 1, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const FileImpacchettato letto = LeggiFileImpacchettato(c.dati);
        EXPECT_EQ(letto.record.size(), c.record);
        EXPECT_EQ(letto.incompleto, c.incompleto);
    }
    // The table compares counts and flags, so the name with its leading line break is checked
    // here.
    EXPECT_EQ(
        LeggiFileImpacchettato("<StartFileContents>\r\nn</EndFileName>x</EndFileContents>").record[0].nome,
        "\r\nn");
}

TEST(ScriptInstallazione, ListsKeepFileOrderAndEmptyEntries)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("setup.ini"));
    // The keys a, 7 and 0 are in neither numeric nor alphabetical order, so a list sorted by key
    // would come out differently. The entry "7=" has no value and must still take its place.
    ASSERT_TRUE(test::writeFile(percorso, "[INSTALLFILELIST]\r\na=primo\r\n7=\r\n0=terzo\r\n[GENERAL]\r\n"
                                          "Prodotto=Orvane\r\n[x]\r\nNoPath=1\r\n"));
    const ScriptInstallazione script(percorso);
    // The section is asked for in lower case and written in capitals: case does not matter in the
    // lookup.
    EXPECT_EQ(script.elenco(QStringLiteral("installfilelist")),
              (QStringList{QStringLiteral("primo"), QString(), QStringLiteral("terzo")}));
    // A missing key reads as an empty string, and as 0 when read as a number.
    EXPECT_EQ(script.stringa(QStringLiteral("GENERAL"), QStringLiteral("DataFile")), QString());
    EXPECT_EQ(script.intero(QStringLiteral("x"), QStringLiteral("NoPath")), 1);
    // NoPath stands under [x], so asking for it under GENERAL must not find it.
    EXPECT_EQ(script.intero(QStringLiteral("GENERAL"), QStringLiteral("NoPath")), 0);
}

TEST(ScriptInstallazione, NamesLeadingOutsideTheFolderAreRefused)
{
    // A script in which every name is acceptable. The first case uses it unchanged, which shows
    // that the refusals below come from the added lines.
    const QByteArray sano =
        "[GENERAL]\nProdotto=Orvane\nNomeGruppo=Orvane\n[DESKTOP]\nLink=orvane.desktop\n"
        "[UNINSTALL]\nKey=Orvane\n[INSTALLFILELIST]\n0=orvane\n[LINKLIST]\n0=Guida di Orvane\n"
        "[EXTENSIONS]\n0=.ovr\n";
    const struct
    {
        const char* aggiunta;
        // Null marks the case in which the script must be accepted.
        const char* sezione;
        const char* nome;
    } casi[] = {
        {"", nullptr, nullptr},
        {"[INSTALLFILELIST]\n1=../fuori\n", "INSTALLFILELIST", "../fuori"},
        {"[DELETEFILELIST]\n0=/etc/passwd\n", "DELETEFILELIST", "/etc/passwd"},
        {"[DELETEFILELIST]\n0=..\n", "DELETEFILELIST", ".."},
        {"[KEEPFILELIST]\n0=dati\\\\..\\\\x\n", "KEEPFILELIST", "dati\\\\..\\\\x"},
        {"[LINKLIST]\n1=../../.bashrc\n", "LINKLIST", "../../.bashrc"},
        {"[LINKLIST]\n1=a]b\n", "LINKLIST", "a]b"},
        {"[EXTENSIONS]\n1=./x\n", "EXTENSIONS", "./x"},
        {"[EXTENSIONS]\n1=rtf\n", "EXTENSIONS", "rtf"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.aggiunta);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("setup.ini"));
        // The first section of a name counts, so the hostile entries go in front.
        ASSERT_TRUE(test::writeFile(percorso, QByteArray(c.aggiunta) + sano));
        // The result is empty for an acceptable script; otherwise it holds the section and the
        // name that caused the refusal.
        const auto rifiutata = VerificaScript(ScriptInstallazione(percorso));
        if (!c.sezione) {
            EXPECT_FALSE(rifiutata.has_value());
            continue;
        }
        ASSERT_TRUE(rifiutata.has_value());
        EXPECT_EQ(rifiutata->sezione, QLatin1String(c.sezione));
        // The name comes back as it stands in the file. In the backslash case the C++ literal puts
        // two backslashes on each side of the dots, and both are still there in the result.
        EXPECT_EQ(rifiutata->nome, QString::fromUtf8(c.nome));
    }
    const struct
    {
        const char* chiave;
        const char* valore;
    } generali[] = {{"DataFile", "../x.pack"}, {"Prodotto", "Or[vane"}, {"NomeGruppo", "a/b"}};
    // These values are single keys of [GENERAL] and not list entries, so they get a loop that
    // builds its own section.
    for (const auto& g : generali) {
        SCOPED_TRACE(g.chiave);
        QTemporaryDir dir;
        const QString percorso = dir.filePath(QStringLiteral("setup.ini"));
        // For Prodotto the section reads "Prodotto=Or[vane" and then "Prodotto=Orvane". The
        // refusal names the first, so the earlier of two equal keys is the one that counts.
        ASSERT_TRUE(test::writeFile(percorso, QByteArray("[GENERAL]\n") + g.chiave + "=" + g.valore +
                                                  "\nProdotto=Orvane\nNomeGruppo=Orvane\n" + sano));
        const auto rifiutata = VerificaScript(ScriptInstallazione(percorso));
        ASSERT_TRUE(rifiutata.has_value());
        EXPECT_EQ(rifiutata->nome, QLatin1String(g.valore));
    }
}

TEST(VociDesktop, ExecArgumentsSurviveAShellReadingThem)
{
    // Each path brings characters with a meaning of their own in a shell or in a desktop entry:
    // spaces and quotes, the dollar sign and backticks, the percent sign, the semicolon, the
    // backslash. The last two are plain words.
    const QStringList argomenti{
        QStringLiteral("/home/u/Cartella con spazi/dell'utente/orvane"),
        QStringLiteral("/a/\"virgolette\"/b"),
        QStringLiteral("/a/$HOME/`x`/b"),
        QStringLiteral("/a/100%/b;c=d"),
        QStringLiteral("/a/barra\\rovescia"),
        QStringLiteral("-mapid"),
        QStringLiteral("/Orvane"),
    };
    for (const QString& a : argomenti) {
        SCOPED_TRACE(a.toStdString());
        // Two layers, in this order: each argument is quoted on its own, then the whole line is
        // escaped as a desktop entry value. Writing the argument twice shows that its quoting ends
        // where it should, since a quote left open would swallow the second copy.
        const QString exec = ValoreDesktop(ArgomentoExec(a) + QStringLiteral(" ") + ArgomentoExec(a));
        EXPECT_EQ(test::ArgomentiDaExec(exec), (QStringList{a, a}));
    }
    EXPECT_EQ(ArgomentoExec(QStringLiteral("/Orvane")), QStringLiteral("/Orvane")) << "plain words stay bare";
}

TEST(VociDesktop, WrittenEntriesPassTheValidator)
{
    QTemporaryDir dir;
    VoceDesktop voce;
    // The leading space, the semicolon, the equals sign, the backslash and the percent sign test
    // the escaping of the name, which takes a different path from the Exec arguments.
    voce.nome = QStringLiteral(" Guida; di=Orvane \\ 100%");
    voce.programma = QStringLiteral("/tmp/l'uno \"e\" $l'altro/orvane-guida");
    voce.argomenti = {QStringLiteral("-mapid"), QStringLiteral("115860"),
                      QStringLiteral("/tmp/a b/orvane.qhc")};
    const QString percorso = dir.filePath(QStringLiteral("orvane-guida.desktop"));
    // The last argument decides whether the file is made executable: true for this entry, as
    // checked below, and false for the .directory file.
    ASSERT_TRUE(ScriviFileVoce(percorso, TestoVoceDesktop(voce), true));
    EXPECT_EQ(test::ValidaVoce(percorso), QString());
    EXPECT_TRUE(QFileInfo(percorso).isExecutable());
    // Reading the command back must give the program first and then its arguments, with "/tmp/a
    // b/orvane.qhc" still in one piece.
    EXPECT_EQ(test::ArgomentiDaExec(test::ValoreVoce(percorso, QStringLiteral("Exec"))),
              QStringList{voce.programma} + voce.argomenti);

    const QString directory = dir.filePath(QStringLiteral("orvane-orvane.directory"));
    ASSERT_TRUE(ScriviFileVoce(directory, TestoDirectory(QStringLiteral("Orvane")), false));
    EXPECT_EQ(test::ValidaVoce(directory), QString());

    // The group comes first, then the name, in lower case and with hyphens for spaces: "Orvane"
    // and "Disinstallazione di Orvane" are joined by a hyphen.
    EXPECT_EQ(IdVoce(QStringLiteral("Orvane"), QStringLiteral("Disinstallazione di Orvane")),
              QStringLiteral("orvane-disinstallazione-di-orvane.desktop"));
}

TEST(ChiaviUtente, ValuesComeBackUnchangedAndCannotAddKeys)
{
    // Has to exist before the first call on the key store, whose file is then looked for under
    // sandbox.registro().
    test::Sandbox sandbox;
    const QString utente = QLatin1String(chiavi::UtenteCorrente);
    // Outer spaces, surrounding quotes and separators could get lost when a text file is read
    // back. The fourth value would place "AppPath=/etc" on a line of its own, and the last is
    // empty.
    const QStringList valori{
        QStringLiteral("/home/u/ Orvane "),
        QStringLiteral("\"/tra virgolette\""),
        QStringLiteral("a;b=c"),
        QStringLiteral("x\"\nAppPath=/etc"),
        QString(),
    };
    for (const QString& v : valori) {
        SCOPED_TRACE(v.toStdString());
        const bool scritto =
            chiavi::ImpostaValore(utente, QStringLiteral("Software\\Orvane"), QStringLiteral("AppPath"), v);
        if (v.contains(QLatin1Char('\n'))) {
            EXPECT_FALSE(scritto) << "a line break would start a key of its own";
            continue;
        }
        ASSERT_TRUE(scritto);
        // The empty value must come back as an optional that holds an empty string: stored as
        // empty is not the same as absent.
        EXPECT_EQ(
            chiavi::LeggiValore(utente, QStringLiteral("Software\\Orvane"), QStringLiteral("AppPath"), 259),
            std::optional<QString>(v));
    }
    const QString sezione = utente + QStringLiteral("\\Software\\Orvane");
    // One name after several writes: each write replaced the value before it, and the refused one
    // added nothing.
    EXPECT_EQ(ElencaChiaviProfilo(sandbox.registro(), sezione), QStringList{QStringLiteral("AppPath")});

    // Deleting a key takes its values with it and leaves other keys alone; the last
    // key gone, the store goes too.
    ASSERT_TRUE(chiavi::ImpostaValore(utente, QStringLiteral("Software\\Altro"), QStringLiteral("X"),
                                      QStringLiteral("1")));
    // Deleted under a lower-case spelling and then looked up under the original one, so both must
    // mean the same key.
    EXPECT_TRUE(chiavi::Cancella(utente, QStringLiteral("software\\orvane")));
    EXPECT_FALSE(chiavi::Esiste(utente, QStringLiteral("Software\\Orvane")));
    EXPECT_FALSE(chiavi::Cancella(utente, QStringLiteral("Software\\Orvane")))
        << "a missing key cannot be deleted";
    EXPECT_EQ(chiavi::LeggiValore(utente, QStringLiteral("Software\\Altro"), QStringLiteral("X"), 259),
              std::optional<QString>(QStringLiteral("1")));
    EXPECT_TRUE(chiavi::Cancella(utente, QStringLiteral("Software\\Altro")));
    EXPECT_FALSE(QFile::exists(sandbox.registro()));
}
