/*
 * Builds a collection of assessments in a private database copy, shows it in an editor window, and
 * measures the result. The constructor does the preparation in order, database rows first and
 * window last, and keeps the stored ids that the display functions later pass to the report. It
 * reports no failure itself, so valido() has to be checked before anything is shown or the pane is
 * used. The free functions at the end give the page count and the process's memory peak.
 */
#include "ArchivioVisualizza.h"

#include "EditorPane.h"
#include "OpenAndExec.h"
#include "SalvaValutazione.h"
#include "VisualizzaReport.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

namespace orvane::bench {

ArchivioVisualizza::ArchivioVisualizza(int valutazioni)
{
    if (!m_copia.valida())
        return;
    const Segnalatore segnala = [this](const Segnalazione&) { ++m_errori; };
    m_raccolta = NuovaRaccoltaDiProva(segnala, m_copia.percorso());
    if (m_raccolta == 0)
        return;
    // Rows for all the assessments gather here and go in as one transaction, 9 * 4 * 3 = 108 for
    // each, rather than with a commit per row.
    QByteArray link;
    const int primi[] = {96, 247, 27, 1}; // first id of bacteria, viruses, parasites, fungi
    for (int n = 0; n < valutazioni; ++n) {
        int id = 0;
        SalvaValutazione(segnala, m_copia.percorso(), ValutazioneDiProva(n), 0, m_raccolta, &id);
        m_ids.append(id);
        for (int fdr = 101; fdr <= 109; ++fdr) {
            for (int tipo = 1; tipo <= 4; ++tipo) {
                for (int k = 0; k < 3; ++k) {
                    // Three consecutive values modulo 20 stay distinct, so no agent repeats within
                    // a source and type. With n = 17, fdr = 101 and type 1 they are 18, 19 and 0,
                    // giving ids 114, 115 and 96.
                    link += "INSERT INTO LINK_AB_CHECHED (idQuestionario,idAgente,fdr,Tipo) VALUES (" +
                            QByteArray::number(id) + "," +
                            QByteArray::number(primi[tipo - 1] + (k + fdr + n) % 20) + "," +
                            QByteArray::number(fdr) + "," + QByteArray::number(tipo) + ");";
                }
            }
        }
    }
    OpenAndExec(segnala, m_copia.percorso(), "BEGIN;" + link + "COMMIT;");

    m_ctx.programFolder = m_copia.cartella();
    m_ctx.databasePath = m_copia.percorso();
    m_ctx.reportStem = m_copia.cartella() + QStringLiteral("/_emplate");
    m_finestra = std::make_unique<QMainWindow>();
    // The window owns the pane; m_editor only points to it and stays null if the preparation
    // stopped early.
    m_editor = new EditorPane(m_ctx, m_finestra.get());
    m_finestra->setCentralWidget(m_editor);
    m_editor->ImpostaEditor();
    m_finestra->addToolBar(m_editor->CreaBarraStrumenti(m_finestra.get()));
    m_editor->InizializzaDocumento();
    m_finestra->setStatusBar(new QStatusBar(m_finestra.get()));
    m_finestra->resize(1000, 700);
    m_finestra->show();
}

// Defined here because unique_ptr needs the complete QMainWindow to delete it.
ArchivioVisualizza::~ArchivioVisualizza() = default;

bool ArchivioVisualizza::valido() const
{
    return m_errori == 0 && !m_ids.isEmpty() && m_ids.last() > 0 && m_editor;
}

void ArchivioVisualizza::visualizzaRaccolta(int quante)
{
    QList<int> figli{0};
    // mid() stops at the end of the list, so a larger `quante` shows the whole collection.
    figli += m_ids.mid(0, quante);
    VisualizzaReport(m_finestra.get(), *m_editor, m_ctx, TipoVoceReport::Raccolta, m_raccolta, figli);
    m_editor->impostaModificato(false);
}

void ArchivioVisualizza::visualizzaValutazione()
{
    VisualizzaReport(m_finestra.get(), *m_editor, m_ctx, TipoVoceReport::Valutazione, m_ids.first(), {});
    m_editor->impostaModificato(false);
}

int PagineA4(const EditorPane& editor)
{
    // A clone takes the new page size, so the document on screen keeps its layout.
    const std::unique_ptr<QTextDocument> copia(editor.document()->clone());
    // The page size below already leaves out the margins: about 601.7 by 930.5 pixels.
    copia->setDocumentMargin(0);
    // A4 less an inch on every side, in the document's pixels of 1/96 inch.
    copia->setPageSize(QSizeF((210.0 / 25.4 - 2) * 96, (297.0 / 25.4 - 2) * 96));
    return copia->pageCount();
}

void AzzeraPiccoMemoria()
{
    // Writing 5 sets the peak back to the present size (Linux 4.0 and later).
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    if (azzera.open(QIODevice::WriteOnly))
        azzera.write("5");
}

double PiccoMemoriaMB()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return 0;
    // Read whole, since files under /proc report size 0 and a loop on atEnd() would stop at once.
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        // The value is in kB: "VmHWM: 204800 kB" gives 200.
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

} // namespace orvane::bench
