#include "VisualizzaReport.h"

#include "AppContext.h"
#include "AvanzamentoReport.h"
#include "EditorPane.h"
#include "GeneraReport.h"
#include "MessageBox.h"
#include "Orologio.h"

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

// The report of one assessment through the temporary file; null when there is none.
QByteArray Report(const Segnalatore& segnala, const AppContext& ctx, int id, const QString& percorso,
                  const QByteArray& modello)
{
    // The name is ours: whatever is found there when this returns goes.
    const FileTemporaneo temporaneo(percorso);
    if (GeneraReport(segnala, ctx.databasePath, id, percorso, modello) != EsitoReport::Scritto)
        return {};
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray rtf = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return rtf;
}

} // namespace

void VisualizzaReport(QWidget* owner, EditorPane& editor, const AppContext& ctx, int tipo, int id,
                      const QList<int>& idValutazioni)
{
    VisualizzaReport(owner, editor, ctx, tipo, id, idValutazioni, CaricaModelloReport());
}

int CaricaReport(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                 const QString& percorso, const QList<int>& idValutazioni, const QByteArray& modello,
                 AvanzamentoReport* avanzamento)
{
    int caricati = 0;
    int fatti = 0;
    for (int valutazione : idValutazioni) {
        const QByteArray rtf = Report(segnala, ctx, valutazione, percorso, modello);
        if (avanzamento)
            avanzamento->avanza(++fatti);
        if (rtf.isEmpty())
            continue;
        const bool caricato =
            caricati == 0 ? editor.SostituisciConRtf(rtf) : editor.InserisciRtfNellaSelezione(rtf);
        if (caricato)
            ++caricati;
    }
    if (caricati > 0) {
        // Each report went in at the end of the one before; the reader starts at the first.
        editor.moveCursor(QTextCursor::Start);
        editor.verticalScrollBar()->setValue(0);
        editor.horizontalScrollBar()->setValue(0);
    }
    return caricati;
}

void VisualizzaReport(QWidget* owner, EditorPane& editor, const AppContext& ctx, int tipo, int id,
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
    } else if (tipo == TipoVoceReport::Valutazione) {
        ids.append(id);
    } else {
        return;
    }

    {
        AvanzamentoReport avanzamento(owner, int(ids.size()));
        CaricaReport(segnalatoreFinestra(owner), editor, ctx, percorso, ids, modello, &avanzamento);
    }

    editor.impostaModificato(true);
    Q_EMIT editor.testoStatoCambiato(QStringLiteral("Nessun file selezionato"));
}

QString PercorsoTemporaneo(const AppContext& ctx)
{
    return ctx.reportStem + QLatin1Char('_') + QString::number(TickMillisecondi()) + QStringLiteral(".rtf");
}

} // namespace orvane
