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

#include <optional>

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
    // Each report is made when the document asks for the next one and read into it at once,
    // so that one report's RTF at a time is held besides the document. The document is one
    // of its own until the last is in: the pane then shows it as it does a file just opened,
    // and a stop half way leaves the pane as it was.
    qsizetype prossimo = 0;
    const auto fatti = [&] {
        if (avanzamento)
            avanzamento->avanza(int(prossimo));
    };
    const int caricati = editor.SostituisciConRtf(
        [&]() -> std::optional<QByteArray> {
            while (prossimo < idValutazioni.size()) {
                QByteArray rtf = Report(segnala, ctx, idValutazioni[prossimo++], percorso, modello);
                if (!rtf.isEmpty())
                    return rtf;
                // No report for this one: the bar counts it all the same.
                fatti();
            }
            return std::nullopt;
        },
        [&](int) {
            fatti();
            return !avanzamento || !avanzamento->interrotto();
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
    } else if (tipo == TipoVoceReport::Valutazione) {
        ids.append(id);
    } else {
        return;
    }

    bool interrotto = false;
    {
        AvanzamentoReport avanzamento(finestra, int(ids.size()));
        CaricaReport(segnalatoreFinestra(finestra), editor, ctx, percorso, ids, modello, &avanzamento);
        interrotto = avanzamento.interrotto();
    }
    // Stopped: the editor stays as it was before, its flag and the status text included.
    if (interrotto)
        return;

    editor.impostaModificato(true);
    Q_EMIT editor.testoStatoCambiato(QStringLiteral("Nessun file selezionato"));
}

QString PercorsoTemporaneo(const AppContext& ctx)
{
    return ctx.reportStem + QLatin1Char('_') + QString::number(TickMillisecondi()) + QStringLiteral(".rtf");
}

} // namespace orvane
