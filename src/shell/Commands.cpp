/*
 * Carries out a command of the main window from its id alone. Format ids are recognised first, by
 * range, and go to the editor pane with the id unchanged; the other known ids have one case each
 * in the switch, which calls the editor, a dialog, a database command or the window itself. The
 * editor is looked up once per call and may be null: commands that need it then do nothing, while
 * the others still run.
 */
#include "Commands.h"

#include "DatabaseCommands.h"
#include "DialogoImpostazioniProgramma.h"
#include "EditorPane.h"
#include "HelpViewer.h"
#include "IdShell.h"
#include "Informazioni.h"
#include "MainWindow.h"
#include "MessageBox.h"

#include <QTextDocument>

namespace orvane {

namespace {

// The name print jobs and exported PDFs carry.
const QString TitoloStampa = QStringLiteral("Orvane Prime Cure");

// The ranges include both ends and depend on the numeric order of the ids. An id added inside one
// of them becomes a format command, and a case for it in the switch below would never be reached.
bool comandoFormato(int id)
{
    return id == ids::ElencoPuntato || (id >= ids::PrimoColore && id <= ids::TipoCarattere) ||
           (id >= ids::Apice && id <= ids::ACapoAutomatico);
}

} // namespace

void EseguiComando(MainWindow& finestra, int id)
{
    EditorPane* editor = finestra.editor();
    if (comandoFormato(id)) {
        if (editor)
            editor->EseguiComandoFormato(id);
        return;
    }
    switch (id) {
    case ids::Nuovo:
        if (editor)
            editor->NuovoDocumento();
        break;
    case ids::Apri:
        if (editor)
            editor->ApriDocumento();
        break;
    case ids::Salva:
        if (editor)
            editor->SalvaDocumento();
        break;
    case ids::SalvaConNome:
        if (editor)
            editor->SalvaDocumentoConNome();
        break;
    case ids::ImpostaPagina:
        // The order of the test matters: without an editor the call is skipped and no message
        // appears. With one, only a result of 0 leads to the message pointing to the Control
        // Panel.
        if (editor && editor->ImpostaStampante() == 0)
            MostraMessaggio(&finestra, QStringLiteral("Per l'impostazione usare Pannello di Controllo!"),
                            QStringLiteral("Imposta stampante. Attenzione:"), Pulsanti::Ok, Icona::Nessuna);
        break;
    case ids::Stampa:
        if (editor)
            editor->StampaDocumento(TitoloStampa);
        break;
    case ids::AnteprimaStampa:
        if (editor)
            editor->AnteprimaDiStampa(TitoloStampa);
        break;
    case ids::EsportaPdf:
        if (editor) {
            // The PDF is titled as the document is: a report carries its own title.
            const QString titolo = editor->document()->metaInformation(QTextDocument::DocumentTitle);
            // A document with no title of its own falls back on the name print jobs use, so the
            // title passed on is not empty.
            editor->EsportaPdf(titolo.isEmpty() ? TitoloStampa : titolo);
        }
        break;
    case ids::Impostazioni:
        DialogoImpostazioni(&finestra);
        break;
    case ids::BackupDatabase:
        EseguiBackupDatabase(finestra);
        break;
    case ids::RipristinaBackup:
        EseguiRipristinoDatabase(finestra);
        break;
    case ids::Esci:
        // Through the close request, so unsaved changes are asked about exactly as
        // when the window is closed, and Annulla keeps the program open.
        finestra.close();
        break;
    case ids::Taglia:
        if (editor)
            editor->cut();
        break;
    case ids::Copia:
        if (editor)
            editor->copy();
        break;
    case ids::Incolla:
        if (editor)
            editor->paste();
        break;
    case ids::Aiuto:
        ApriGuida(&finestra, ids::ArgomentoGuida);
        break;
    case ids::Informazioni:
        MostraInformazioni(&finestra);
        break;
    default:
        break;
    }
}

} // namespace orvane
