#include "VisualizzaReport.h"

#include "AppContext.h"
#include "AvanzamentoReport.h"
#include "EditorPane.h"
#include "GeneraReport.h"
#include "MessageBox.h"
#include "Orologio.h"
#include "ReportRaccolta.h"

#include <QFile>
#include <QScrollBar>
#include <QTextCursor>

namespace orvane {

namespace {

// Deletes the temporary report when it goes out of scope, whatever path was taken.
class FileTemporaneo
{
public:
    explicit FileTemporaneo(QString percorso) : m_percorso(std::move(percorso)) {}
    ~FileTemporaneo() { QFile::remove(m_percorso); }
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;

private:
    QString m_percorso;
};

// The report of one assessment through the temporary file; null when there is none. The file
// lives for a moment and is read back at once, so it is written without the flush to disk
// that a file the user keeps gets.
QByteArray Report(const Segnalatore& segnala, const AppContext& ctx, int id, const QString& percorso,
                  const QByteArray& modello)
{
    // The name is ours: whatever is found there when this returns goes.
    const FileTemporaneo temporaneo(percorso);
    QFile file(percorso);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return {};
    if (ScriviReport(segnala, ctx.databasePath, id, file, modello) != EsitoReport::Scritto || !file.flush() ||
        !file.seek(0))
        return {};
    QByteArray rtf = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return rtf;
}

} // namespace

void VisualizzaReport(QWidget* finestra, EditorPane& editor, const AppContext& ctx, int tipo, int id,
                      const QList<int>& idValutazioni)
{
    VisualizzaReport(finestra, editor, ctx, tipo, id, idValutazioni, CaricaModelloReport());
}

int CaricaReport(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                 const QString& percorso, const QList<int>& idValutazioni, const QByteArray& modello,
                 AvanzamentoReport* avanzamento)
{
    // Made first, then read into the document in one go: the document then changes once,
    // and the pane lays it out as it does a file just opened instead of after every report.
    QList<QByteArray> report;
    for (int valutazione : idValutazioni) {
        QByteArray rtf = Report(segnala, ctx, valutazione, percorso, modello);
        if (!rtf.isEmpty())
            report.append(std::move(rtf));
    }
    return CaricaRtf(editor, report, avanzamento);
}

int CaricaReportRaccolta(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                         const QList<int>& idValutazioni, const QByteArray& modello,
                         AvanzamentoReport* avanzamento)
{
    const ReportRaccolta raccolta = GeneraReportRaccolta(segnala, ctx.databasePath, idValutazioni, modello);
    return CaricaRtf(editor, raccolta.parti, avanzamento) > 0 ? raccolta.valutazioni : 0;
}

int CaricaRtf(EditorPane& editor, const QList<QByteArray>& report, AvanzamentoReport* avanzamento)
{
    if (report.isEmpty())
        return 0;
    // Reading them is most of the work: the bar counts the reports read.
    const int caricati = editor.SostituisciConRtf(report, [avanzamento](int letti) {
        if (avanzamento)
            avanzamento->avanza(letti);
    });
    if (caricati > 0) {
        editor.moveCursor(QTextCursor::Start);
        editor.verticalScrollBar()->setValue(0);
        editor.horizontalScrollBar()->setValue(0);
    }
    return caricati;
}

void VisualizzaReport(QWidget* finestra, EditorPane& editor, const AppContext& ctx, int tipo, int id,
                      const QList<int>& idValutazioni, const QByteArray& modello)
{
    if (!editor.ChiediSalvataggio())
        return;

    // One name per action; the reports of a collection use it one after the other.
    const QString percorso = PercorsoTemporaneo(ctx);

    QList<int> ids;
    if (tipo == TipoVoceReport::Raccolta) {
        for (int figlio : idValutazioni) {
            if (figlio != 0)
                ids.append(figlio);
        }
    } else if (tipo == TipoVoceReport::Valutazione || tipo == TipoVoceReport::VersionePrecedente) {
        ids.append(id);
    } else {
        return;
    }

    {
        // A collection is one document: a cover and a signature page around its job roles.
        const bool raccolta = tipo == TipoVoceReport::Raccolta;
        AvanzamentoReport avanzamento(finestra, int(ids.size()) + (raccolta ? 2 : 0));
        if (raccolta)
            CaricaReportRaccolta(segnalatoreFinestra(finestra), editor, ctx, ids, modello, &avanzamento);
        else
            CaricaReport(segnalatoreFinestra(finestra), editor, ctx, percorso, ids, modello, &avanzamento);
    }

    editor.impostaModificato(true);
    Q_EMIT editor.testoStatoCambiato(QStringLiteral("Nessun file selezionato"));
}

QString PercorsoTemporaneo(const AppContext& ctx)
{
    return ctx.reportStem + QLatin1Char('_') + QString::number(TickMillisecondi()) + QStringLiteral(".rtf");
}

} // namespace orvane
