// The document commands: New, Open, Save, Save as, the save-changes question and
// the status bar's file name.
#include "EditorFixture.h"

#include "FileIO.h"
#include "Rtf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>

namespace orvane::test {
namespace {

using DocumentTest = EditorFixture;

// Expected texts, spelled out so the comparisons with the status bar and the question box are
// exact: a change of wording in the program must be repeated here.
const QString nessunFile = QStringLiteral("Nessun file selezionato");
const QString domanda = QStringLiteral("Il documento è stato modificato. Salvare le modifiche?");

// An RTF file holding `testo`, written by the program's own writer.
QByteArray rtfDi(const QString& testo)
{
    // Goes through plain text, so the resulting RTF carries no formatting of its own beyond what
    // the writer adds for a default document.
    QTextDocument documento;
    documento.setPlainText(testo);
    return rtf::ScriviRtf(&documento);
}

// The text of an RTF file, read back by the program's own reader.
QString testoDi(const QString& path)
{
    QTextDocument documento;
    // A failed parse yields a marker text instead of an empty string, so a check against the
    // expected text fails visibly and the marker shows up in its message.
    if (!rtf::LeggiRtf(readFile(path), &documento))
        return QStringLiteral("<non RTF>");
    return documento.toPlainText();
}

TEST_F(DocumentTest, FirstSaveAsksForANameKeepsItAndLaterSavesGoThereWithoutAsking)
{
    testo(QStringLiteral("prima versione"));
    const QString path = cartella.file(QStringLiteral("relazione.rtf"));
    FileDialogSeam::impostaProssimoFile(path);
    // The chosen path does not exist yet, so the save stops at a creation question and needs this
    // Yes. The second save finds the file on disk and the name in the context, which is why the
    // counts below stay at one dialog and one box.
    MessageBoxSeam::impostaRisposte({Risposta::Si}); // create the new file

    pane->SalvaDocumento();

    EXPECT_EQ(FileDialogSeam::titoliMostrati(), QStringList{QStringLiteral("Salva")});
    EXPECT_EQ(testoDi(path), QStringLiteral("prima versione"));
    EXPECT_FALSE(pane->modificato());
    EXPECT_EQ(contesto.CurrentFileName, path);
    EXPECT_EQ(ultimoStato(), QDir::toNativeSeparators(path));

    // Setting the text again raises the modified flag, which the first save had cleared. Without
    // that, the last check of the flag would prove nothing about the second save.
    testo(QStringLiteral("seconda versione"));
    EXPECT_TRUE(pane->modificato());
    pane->SalvaDocumento();

    EXPECT_EQ(FileDialogSeam::titoliMostrati().size(), 1) << "Save on a named document asked again";
    EXPECT_EQ(testoDi(path), QStringLiteral("seconda versione"));
    EXPECT_FALSE(pane->modificato());
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
}

TEST_F(DocumentTest, SaveAsOnANamedDocumentTakesTheNewName)
{
    const QString vecchio = cartella.file(QStringLiteral("vecchio.rtf"));
    const QString nuovo = cartella.file(QStringLiteral("nuovo.rtf"));
    ASSERT_TRUE(writeFile(vecchio, rtfDi(QStringLiteral("vecchio"))));
    ASSERT_TRUE(writeFile(nuovo, rtfDi(QStringLiteral("da sovrascrivere"))));
    // The name is put straight into the shared context, which is where the pane looks for the
    // current file. No earlier save or open is needed to make the document a named one.
    contesto.CurrentFileName = vecchio;
    testo(QStringLiteral("contenuto"));
    FileDialogSeam::impostaProssimoFile(nuovo);

    pane->SalvaDocumentoConNome();

    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty()) << "an existing file needs no creation question";
    EXPECT_EQ(testoDi(nuovo), QStringLiteral("contenuto"));
    // The old file must keep its own text: taking the new name may not also write the contents
    // under the previous one.
    EXPECT_EQ(testoDi(vecchio), QStringLiteral("vecchio"));
    EXPECT_EQ(contesto.CurrentFileName, nuovo);
    EXPECT_EQ(ultimoStato(), QDir::toNativeSeparators(nuovo));
    EXPECT_FALSE(pane->modificato());
}

TEST_F(DocumentTest, SavingToANewFileAsksBeforeCreatingIt)
{
    testo(QStringLiteral("testo"));
    const QString rifiutato = cartella.file(QStringLiteral("rifiutato.rtf"));
    const QString accettato = cartella.file(QStringLiteral("accettato.rtf"));
    // The two paths are handed out in the order they are queued, one for each showing of the
    // dialog, and the answers below pair with them: No goes to the first path, Yes to the second.
    FileDialogSeam::impostaProssimoFile(rifiutato);
    FileDialogSeam::impostaProssimoFile(accettato);
    MessageBoxSeam::impostaRisposte({Risposta::No, Risposta::Si});

    pane->SalvaDocumentoConNome();

    // No shows the dialog again; Yes on the second name writes it.
    EXPECT_EQ(FileDialogSeam::titoliMostrati().size(), 2);
    const auto domande = MessageBoxSeam::mostrati();
    ASSERT_EQ(domande.size(), 2);
    EXPECT_TRUE(domande.at(0).testo.contains(QDir::toNativeSeparators(rifiutato)));
    EXPECT_EQ(domande.at(0).pulsanti, Pulsanti::SiNo);
    EXPECT_FALSE(QFile::exists(rifiutato));
    EXPECT_TRUE(QFile::exists(accettato));
    EXPECT_EQ(contesto.CurrentFileName, accettato);
}

TEST_F(DocumentTest, AFailedSaveSaysWhyAndLeavesDocumentNameAndFlagAsTheyWere)
{
    // The parent folder is missing, so the file cannot be created whatever the rights of the user.
    // As the document already has a name, no dialog opens and no creation question comes first:
    // the single box expected below is the error itself.
    const QString path = cartella.file(QStringLiteral("cartella-che-non-esiste/relazione.rtf"));
    contesto.CurrentFileName = path;
    testo(QStringLiteral("modifiche da non perdere"));

    pane->SalvaDocumento();

    const auto mostrati = MessageBoxSeam::mostrati();
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati.at(0).icona, Icona::Errore);
    EXPECT_TRUE(mostrati.at(0).testo.contains(QDir::toNativeSeparators(path)))
        << mostrati.at(0).testo.toStdString();
    EXPECT_TRUE(pane->modificato());
    EXPECT_EQ(contesto.CurrentFileName, path);
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("modifiche da non perdere"));
    EXPECT_FALSE(QFile::exists(path));
}

// Lets the process write files of at most `byte` bytes while it lives: a write
// beyond fails as on a full disk, whatever the rights of the user running the test.
class LimiteDimensioneFile
{
public:
    // By default SIGXFSZ ends the process when a write crosses the limit. Ignoring it makes the
    // write return an error instead, so the signal is silenced before the limit is lowered. Only
    // the soft limit changes; the hard one stays as it was, so even an unprivileged process can
    // raise the soft limit back.
    explicit LimiteDimensioneFile(rlim_t byte)
    {
        getrlimit(RLIMIT_FSIZE, &m_prima);
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_prima;
        limite.rlim_cur = byte;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // Undoes the constructor in reverse order: the limit is lifted first, so there is no moment
    // when the small limit is in force with the default signal action restored.
    ~LimiteDimensioneFile()
    {
        setrlimit(RLIMIT_FSIZE, &m_prima);
        std::signal(SIGXFSZ, m_segnale);
    }
    // The limit and the signal handler belong to the whole process. A copy would restore them a
    // second time when it dies, so exactly one object owns each change.
    LimiteDimensioneFile(const LimiteDimensioneFile&) = delete;
    LimiteDimensioneFile& operator=(const LimiteDimensioneFile&) = delete;

private:
    // The limits found at construction, put back unchanged at the end, and below them the signal
    // handler that was in place.
    rlimit m_prima{};
    void (*m_segnale)(int) = nullptr;
};

TEST_F(DocumentTest, ASaveThatFailsHalfwayLeavesTheExistingFileWhole)
{
    // A folder of its own, so that the listing at the end can demand exactly one file.
    const QString documenti = cartella.file(QStringLiteral("documenti"));
    ASSERT_TRUE(QDir().mkpath(documenti));
    const QString path = documenti + QStringLiteral("/relazione.rtf");
    const QByteArray firmato = rtfDi(QStringLiteral("versione firmata"));
    ASSERT_TRUE(writeFile(path, firmato));
    contesto.CurrentFileName = path;
    // Twenty thousand characters take at least as many bytes in RTF, well over the 4096 allowed
    // below, so the write starts and then breaks off partway.
    testo(QString(20000, QLatin1Char('x')));
    {
        // The inner scope ends the limit right after the save, before the checks run, so that
        // nothing else the test writes is cut short.
        LimiteDimensioneFile limite(4096);
        pane->SalvaDocumento();
    }
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
    EXPECT_TRUE(pane->modificato());
    EXPECT_EQ(readFile(path), firmato);
    // Hidden files are listed too, since a temporary file may have a name starting with a dot.
    EXPECT_EQ(QDir(documenti).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("relazione.rtf")})
        << "a half-written temporary file was left behind";
}

TEST_F(DocumentTest, AtomicWriteReplacesAFileWholeAndRefusesWhereItCannotWrite)
{
    const QString path = cartella.file(QStringLiteral("a.rtf"));
    // The old content is much longer than the new: 10000 bytes against 5. Overwriting in place
    // without truncating would leave a tail of x behind, and the exact comparison would catch it.
    ASSERT_TRUE(writeFile(path, QByteArray(10000, 'x')));
    QString errore;
    EXPECT_TRUE(editor::ScriviFileAtomico(path, "corto", &errore));
    EXPECT_EQ(readFile(path), QByteArray("corto"));

    EXPECT_FALSE(editor::ScriviFileAtomico(cartella.path(), "x", &errore)) << "a folder is no file";
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_TRUE(QFileInfo(cartella.path()).isDir());
}

TEST_F(DocumentTest, OpenLoadsTheFileNamesItAndClearsTheFlag)
{
    const QString path = cartella.file(QStringLiteral("aperto.rtf"));
    ASSERT_TRUE(writeFile(path, rtfDi(QStringLiteral("dal file"))));
    FileDialogSeam::impostaProssimoFile(path);

    pane->ApriDocumento();

    EXPECT_EQ(FileDialogSeam::titoliMostrati(), QStringList{QStringLiteral("Apri")});
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("dal file"));
    EXPECT_FALSE(pane->modificato());
    EXPECT_EQ(contesto.CurrentFileName, path);
    EXPECT_EQ(ultimoStato(), QDir::toNativeSeparators(path));
}

TEST_F(DocumentTest, OpenOfAFileWithTextNestedTooDeepSaysSo)
{
    const QString path = cartella.file(QStringLiteral("profondo.rtf"));
    // The middle word sits 1200 groups deep, past what the reader accepts, while the words around
    // it are at the outer level. The reader drops the deep text and carries on, so the open still
    // succeeds, with a warning. The two spaces in the expected text are the one after the first
    // word and the one before the last.
    ASSERT_TRUE(writeFile(path, "{\\rtf1 prima " + QByteArray(1200, '{') + "profondo" +
                                    QByteArray(1200, '}') + " dopo}"));
    MessageBoxSeam::attiva();
    FileDialogSeam::impostaProssimoFile(path);

    pane->ApriDocumento();

    const auto mostrati = MessageBoxSeam::mostrati();
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_EQ(mostrati.at(0).icona, Icona::Avviso);
    EXPECT_TRUE(mostrati.at(0).testo.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(mostrati.at(0).testo.contains(QStringLiteral("non è stato caricato")));
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("prima  dopo"));
    EXPECT_EQ(contesto.CurrentFileName, path);
}

TEST_F(DocumentTest, OpenThatFailsSaysWhyAndChangesNothing)
{
    const QString nonRtf = cartella.file(QStringLiteral("testo.rtf"));
    ASSERT_TRUE(writeFile(nonRtf, "solo testo, niente RTF"));
    const QString mancante = cartella.file(QStringLiteral("mancante.rtf"));

    for (const QString& path : {nonRtf, mancante}) {
        SCOPED_TRACE(path.toStdString());
        // Run on every pass, so that the count of two boxes holds for each path on its own: first
        // the save question, answered No, then the error at index 1.
        MessageBoxSeam::attiva();
        testo(QStringLiteral("documento in corso"));
        contesto.CurrentFileName = QStringLiteral("/tmp/precedente.rtf");
        FileDialogSeam::impostaProssimoFile(path);
        MessageBoxSeam::impostaRisposte({Risposta::No}); // discard the changes

        pane->ApriDocumento();

        const auto mostrati = MessageBoxSeam::mostrati();
        ASSERT_EQ(mostrati.size(), 2);
        EXPECT_EQ(mostrati.at(1).icona, Icona::Errore);
        EXPECT_TRUE(mostrati.at(1).testo.contains(QDir::toNativeSeparators(path)));
        // Answering No only allows the open to go on. The text is replaced once the new file has
        // been read, so a failed read leaves it there, still marked as modified.
        EXPECT_EQ(pane->toPlainText(), QStringLiteral("documento in corso"));
        EXPECT_TRUE(pane->modificato());
        EXPECT_EQ(contesto.CurrentFileName, QStringLiteral("/tmp/precedente.rtf"));
    }
}

TEST_F(DocumentTest, SaveChangesQuestion)
{
    struct Caso
    {
        const char* nome;
        QString testo;
        bool modificato;
        QList<Risposta> risposte;
        QString fileScelto; // for Yes: the save dialog's answer, empty = cancel
        // The last three fields are the expectations: whether the question appears, what
        // ChiediSalvataggio returns (true lets the caller go on), and the flag afterwards. No goes
        // on but leaves the flag set; only a completed save clears it.
        bool chiede;
        bool prosegue;
        bool modificatoDopo;
    };
    const QString salvato = cartella.file(QStringLiteral("salvato.rtf"));
    // The target exists beforehand, so the last case gets no creation question and its single Yes
    // is enough.
    ASSERT_TRUE(writeFile(salvato, rtfDi(QString())));
    const QList<Caso> casi = {
        {"empty but modified", QString(), true, {}, QString(), false, true, true},
        {"not modified", QStringLiteral("x"), false, {}, QString(), false, true, false},
        {"Cancel", QStringLiteral("x"), true, {Risposta::Annulla}, QString(), true, false, true},
        {"No", QStringLiteral("x"), true, {Risposta::No}, QString(), true, true, true},
        {"Yes, save dialog cancelled",
         QStringLiteral("x"),
         true,
         {Risposta::Si},
         QString(),
         true,
         false,
         true},
        {"Yes, saved", QStringLiteral("x"), true, {Risposta::Si}, salvato, true, true, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        MessageBoxSeam::attiva();
        FileDialogSeam::disattiva();
        FileDialogSeam::attiva();
        contesto.CurrentFileName.clear();
        testo(caso.testo);
        // Must follow the call that sets the text, because that call raises the flag itself and
        // would spoil the "not modified" case.
        pane->impostaModificato(caso.modificato);
        MessageBoxSeam::impostaRisposte(caso.risposte);
        if (!caso.fileScelto.isEmpty())
            FileDialogSeam::impostaProssimoFile(caso.fileScelto);

        EXPECT_EQ(pane->ChiediSalvataggio(), caso.prosegue);

        const auto mostrati = MessageBoxSeam::mostrati();
        EXPECT_EQ(!mostrati.isEmpty(), caso.chiede);
        if (!mostrati.isEmpty()) {
            EXPECT_EQ(mostrati.at(0).testo, domanda);
            EXPECT_EQ(mostrati.at(0).titolo, QStringLiteral("Attenzione"));
            EXPECT_EQ(mostrati.at(0).pulsanti, Pulsanti::SiNoAnnulla);
        }
        EXPECT_EQ(pane->modificato(), caso.modificatoDopo);
        EXPECT_EQ(pane->toPlainText(), caso.testo);
    }
    // Closing the window asks even for an empty document.
    MessageBoxSeam::attiva();
    testo(QString());
    pane->impostaModificato(true);
    // The false argument turns off the exemption for empty documents seen in the first case above.
    // No answer is queued, and the unanswered question counts as not going on.
    EXPECT_FALSE(pane->ChiediSalvataggio(false));
    EXPECT_EQ(MessageBoxSeam::mostrati().size(), 1);
}

TEST_F(DocumentTest, NewEmptiesTheDocumentForgetsTheNameAndCountsAsModified)
{
    const QString path = cartella.file(QStringLiteral("aperto.rtf"));
    contesto.CurrentFileName = path;
    testo(QStringLiteral("vecchio"));
    pane->impostaModificato(false);

    pane->NuovoDocumento();

    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    EXPECT_TRUE(pane->DocumentoVuoto());
    EXPECT_TRUE(pane->modificato());
    EXPECT_TRUE(contesto.CurrentFileName.isEmpty());
    EXPECT_EQ(ultimoStato(), nessunFile);
    EXPECT_EQ(pane->testoStato(), nessunFile);
    // The new document has the editor's own settings, not the old file's.
    EXPECT_EQ(pane->document()->firstBlock().blockFormat().tabPositions().size(), 8);
    EXPECT_EQ(pane->currentCharFormat().fontPointSize(), 15.0);

    // Empty and modified: New again asks nothing, but closing would.
    pane->NuovoDocumento();
    EXPECT_TRUE(MessageBoxSeam::mostrati().isEmpty());
    EXPECT_FALSE(pane->ChiediSalvataggio(false));
}

TEST_F(DocumentTest, LoadingKeepsFlagAndNameWhileAReportForgetsTheName)
{
    const QString path = cartella.file(QStringLiteral("benvenuto.rtf"));
    ASSERT_TRUE(writeFile(path, rtfDi(QStringLiteral("benvenuto"))));
    pane->impostaModificato(false);
    EXPECT_TRUE(pane->CaricaFileRtf(path));
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("benvenuto"));
    EXPECT_FALSE(pane->modificato());
    // Otherwise the first undo would take the user back to the text from before the load.
    EXPECT_FALSE(pane->document()->isUndoAvailable()) << "loading a file is no edit to undo";

    contesto.CurrentFileName = path;
    ASSERT_TRUE(pane->SostituisciConRtf(rtfDi(QStringLiteral("rapporto"))));
    EXPECT_EQ(pane->toPlainText(), QStringLiteral("rapporto"));
    EXPECT_TRUE(contesto.CurrentFileName.isEmpty()) << "Save would write the report over the open file";
    EXPECT_EQ(ultimoStato(), nessunFile);

    // The reports of a collection follow one another in tree order.
    ASSERT_TRUE(pane->InserisciRtfNellaSelezione(rtfDi(QStringLiteral(" secondo"))));
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("rapporto")));
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("secondo")));

    EXPECT_FALSE(pane->CaricaFileRtf(cartella.file(QStringLiteral("mancante.rtf"))));
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("rapporto")));
}

TEST_F(DocumentTest, TheViewDrawsABoxedParagraphsBorders)
{
    // The result line of a report: a boxed paragraph between two indents, in the view,
    // after an empty one.
    ASSERT_TRUE(rtf::LeggiRtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\pard\\par\\pard\\sb300\\li1440\\ri1440"
        "\\box\\brdrs\\brdrw30\\brsp80 Classificazione del rischio: Medio\\par}",
        pane->document()));
    finestra->show();
    const QImage vista = pane->viewport()->grab().toImage();
    QRect scuro;
    // Grows a rectangle around every pixel darker than mid grey. A null rectangle united with
    // another gives the other, so the first dark pixel starts it. The border is the outermost ink,
    // so the result is the box's outline.
    for (int y = 0; y < vista.height(); ++y) {
        for (int x = 0; x < vista.width(); ++x) {
            if (qGray(vista.pixel(x, y)) < 128)
                scuro |= QRect(x, y, 1, 1);
        }
    }
    // Stops here when nothing was drawn, since the share computed below would otherwise divide by
    // a width of zero.
    ASSERT_FALSE(scuro.isNull());
    // The sides are lines along the whole box; the text between them touches neither.
    auto parteScura = [&vista](QPoint da, QPoint passo, int quanti) {
        int scuri = 0;
        for (int i = 0; i < quanti; ++i, da += passo)
            scuri += qGray(vista.pixel(da)) < 128;
        return double(scuri) / quanti;
    };
    // A drawn border makes nearly the whole edge dark. Without one, the rectangle would shrink to
    // the letters, whose outer rows and columns are mostly light, and the share would fall far
    // below 0.9.
    EXPECT_GT(parteScura(scuro.topLeft(), {1, 0}, scuro.width()), 0.9);
    EXPECT_GT(parteScura(scuro.topLeft(), {0, 1}, scuro.height()), 0.9);
    EXPECT_GT(parteScura(scuro.topRight(), {0, 1}, scuro.height()), 0.9);
    // Between the indents: an inch in from either side of the text.
    EXPECT_GT(scuro.left(), 90);
}

} // namespace
} // namespace orvane::test
