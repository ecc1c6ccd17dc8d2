// The document: New, Open, Save, Save as, the save-changes question, RTF files and
// the status bar's file name.
#include "AppContext.h"
#include "DocumentDialogs.h"
#include "EditorPanePrivate.h"
#include "FileIO.h"
#include "MessageBox.h"
#include "Rtf.h"

#include <QDir>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace orvane {

using namespace editor;

namespace {

const QString testoNessunFile = QStringLiteral("Nessun file selezionato");

// Loading a file or a report is not an edit the user could undo.
class SenzaAnnulla
{
public:
    explicit SenzaAnnulla(QTextDocument* documento) : m_documento(documento)
    {
        m_documento->setUndoRedoEnabled(false);
    }
    ~SenzaAnnulla() { m_documento->setUndoRedoEnabled(true); }
    SenzaAnnulla(const SenzaAnnulla&) = delete;
    SenzaAnnulla& operator=(const SenzaAnnulla&) = delete;

private:
    QTextDocument* m_documento;
};

} // namespace

QString EditorPane::testoStato() const
{
    return d->context.CurrentFileName.isEmpty() ? testoNessunFile
                                                : QDir::toNativeSeparators(d->context.CurrentFileName);
}

void EditorPane::impostaNomeFile(const QString& path)
{
    d->context.CurrentFileName = path;
    Q_EMIT testoStatoCambiato(testoStato());
}

bool EditorPane::DocumentoVuoto() const
{
    return document()->isEmpty();
}

bool EditorPane::modificato() const
{
    return document()->isModified();
}

void EditorPane::impostaModificato(bool valore)
{
    document()->setModified(valore);
}

int EditorPane::AzzeraDocumento()
{
    // The document itself holds the pictures as its resources, so clearing it is
    // the whole reset: there is no embedding machinery to renew.
    const bool eraModificato = modificato();
    {
        SenzaAnnulla senzaAnnulla(document());
        document()->clear();
        // What an opened file brought along goes too: its page, its headers and
        // footers, its tab width, its fonts' families, language and properties.
        rtf::DimenticaDatiDelFile(document());
        QTextCursor inizio(document());
        inizio.setBlockFormat(d->paragrafoIniziale);
        inizio.setBlockCharFormat(d->formatoIniziale);
    }
    setCurrentCharFormat(d->formatoIniziale);
    impostaModificato(eraModificato);
    return 0;
}

void EditorPane::ChiudiDocumento()
{
    document()->clearUndoRedoStacks();
}

bool EditorPane::ChiediSalvataggio(bool controllaVuoto)
{
    if ((controllaVuoto && DocumentoVuoto()) || !modificato())
        return true;
    const Risposta risposta =
        MostraMessaggio(this, QStringLiteral("Il documento è stato modificato. Salvare le modifiche?"),
                        QStringLiteral("Attenzione"), Pulsanti::SiNoAnnulla, Icona::Nessuna);
    if (risposta == Risposta::Annulla)
        return false;
    if (risposta == Risposta::Si) {
        SalvaDocumento();
        return !modificato();
    }
    return true;
}

void EditorPane::NuovoDocumento()
{
    if (!ChiediSalvataggio())
        return;
    if (AzzeraDocumento() != 0)
        return;
    // A new document starts out modified, so closing right away still asks.
    impostaModificato(true);
    impostaNomeFile(QString());
}

void EditorPane::ApriDocumento()
{
    if (!ChiediSalvataggio())
        return;
    const QString path = ScegliRtfDaAprire(this, d->context.documentsFolder);
    if (path.isEmpty())
        return;
    QString errore;
    if (!CaricaFileRtf(path, &errore)) {
        MostraMessaggio(this,
                        QStringLiteral("Impossibile aprire il file\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(path), errore),
                        QStringLiteral("Apri"), Pulsanti::Ok, Icona::Errore);
        return;
    }
    impostaModificato(false);
    impostaNomeFile(path);
    // Opened, but not whole: the user must know before saving over the file.
    const QString avviso = rtf::AvvisoDiLettura(document());
    if (!avviso.isEmpty())
        MostraMessaggio(this, QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), avviso),
                        QStringLiteral("Apri"), Pulsanti::Ok, Icona::Avviso);
}

void EditorPane::SalvaDocumentoConNome()
{
    const QString path = ScegliRtfDaSalvare(this, d->context.documentsFolder);
    if (!path.isEmpty() && salvaIn(path))
        impostaNomeFile(path);
}

void EditorPane::SalvaDocumento()
{
    // A named document is saved to its file without asking; only an unnamed one
    // needs a name first, which it then keeps.
    const QString path = d->context.CurrentFileName;
    if (path.isEmpty()) {
        SalvaDocumentoConNome();
        return;
    }
    salvaIn(path);
}

bool EditorPane::salvaIn(const QString& path)
{
    QString errore;
    if (!ScriviFileRtf(path, &errore)) {
        MostraMessaggio(this,
                        QStringLiteral("Impossibile salvare il documento nel file\n%1\n\n%2\n\n"
                                       "Il documento non è stato salvato.")
                            .arg(QDir::toNativeSeparators(path), errore),
                        QStringLiteral("Salva"), Pulsanti::Ok, Icona::Errore);
        return false;
    }
    impostaModificato(false);
    return true;
}

bool EditorPane::leggiRtf(const QByteArray& rtf, QString* errore)
{
    const bool eraModificato = modificato();
    bool letto = false;
    {
        SenzaAnnulla senzaAnnulla(document());
        letto = rtf::LeggiRtf(rtf, document(), errore);
    }
    impostaModificato(eraModificato);
    return letto;
}

bool EditorPane::CaricaFileRtf(const QString& path, QString* errore)
{
    QByteArray contenuto;
    if (!LeggiFile(path, contenuto, errore))
        return false;
    if (!rtf::SembraRtf(contenuto)) {
        if (errore)
            *errore = QStringLiteral("il file non contiene un documento RTF");
        return false;
    }
    if (!leggiRtf(contenuto, errore))
        return false;
    moveCursor(QTextCursor::Start);
    return true;
}

bool EditorPane::ScriviFileRtf(const QString& path, QString* errore)
{
    return ScriviFileAtomico(path, rtf::ScriviRtf(document()), errore);
}

bool EditorPane::SostituisciConRtf(const QByteArray& rtf)
{
    if (!leggiRtf(rtf, nullptr))
        return false;
    // At the end, so that the next report of a collection follows this one.
    moveCursor(QTextCursor::End);
    impostaNomeFile(QString());
    return true;
}

int EditorPane::SostituisciConRtf(const QList<QByteArray>& rtf, const std::function<void(int)>& dopoOgni)
{
    qsizetype prossimo = 0;
    return SostituisciConRtf(
        [&]() -> std::optional<QByteArray> {
            if (prossimo == rtf.size())
                return std::nullopt;
            return rtf[prossimo++];
        },
        [&](int letti) {
            if (dopoOgni)
                dopoOgni(letti);
            return true;
        });
}

int EditorPane::SostituisciConRtf(const std::function<std::optional<QByteArray>()>& prossimo,
                                  const std::function<bool(int)>& continua)
{
    // Read into a document of its own, which the pane then shows: laid out as a file just
    // opened, a page at a time as it is looked at, instead of all at once as the pane's
    // own document would be while it changes. Until then the pane keeps its own, so that
    // a reading stopped half way has nothing to undo.
    auto nuovo = std::make_unique<QTextDocument>();
    nuovo->setDefaultFont(document()->defaultFont());
    nuovo->setDefaultTextOption(document()->defaultTextOption());
    bool fermato = false;
    const int letti = rtf::LeggiRtfInSequenza(prossimo, nuovo.get(), [&](int n) {
        fermato = !continua(n);
        return !fermato;
    });
    // Asked once more before the document is shown: a stop asked for after the last one
    // still leaves the pane as it was.
    if (letti == 0 || fermato || !continua(letti))
        return 0;
    const bool eraModificato = modificato();
    QPointer<QTextDocument> vecchio = document();
    nuovo->setParent(this);
    setDocument(nuovo.release());
    // The pane's documents are its children; Qt drops the one it made itself.
    if (vecchio && vecchio->parent() == this)
        delete vecchio.data();
    impostaModificato(eraModificato);
    // At the start: the reader begins with the first document.
    moveCursor(QTextCursor::Start);
    impostaNomeFile(QString());
    return letti;
}

bool EditorPane::InserisciRtfNellaSelezione(const QByteArray& rtf)
{
    const bool eraModificato = modificato();
    QTextCursor cursore = textCursor();
    const bool inserito = rtf::InserisciRtf(rtf, cursore, nullptr);
    setTextCursor(cursore);
    impostaModificato(eraModificato);
    return inserito;
}

} // namespace orvane
