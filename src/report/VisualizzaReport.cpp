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

#include <functional>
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

namespace {

// Documents asked for one at a time into `editor`, the bar moved by `fatti` after each; the
// cursor and the view at the start once they are in. `ancora` is asked after each one: false
// stops the reading and leaves the document as it was.
int Carica(EditorPane& editor, const std::function<std::optional<QByteArray>()>& prossimo,
           const std::function<void()>& fatti, const std::function<bool()>& ancora)
{
    const int caricati = editor.SostituisciConRtf(prossimo, [&](int) {
        fatti();
        return ancora();
    });
    if (caricati > 0) {
        editor.moveCursor(QTextCursor::Start);
        editor.verticalScrollBar()->setValue(0);
        editor.horizontalScrollBar()->setValue(0);
    }
    return caricati;
}

} // namespace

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
    return Carica(
        editor,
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
        fatti, [&] { return !avanzamento || !avanzamento->interrotto(); });
}

int CaricaReportRaccolta(const Segnalatore& segnala, EditorPane& editor, const AppContext& ctx,
                         const QList<int>& idValutazioni, const QByteArray& modello,
                         AvanzamentoReport* avanzamento)
{
    SequenzaReportRaccolta sequenza(segnala, ctx.databasePath, idValutazioni, modello);
    int parti = 0;
    const int caricati = Carica(
        editor,
        [&]() -> std::optional<QByteArray> {
            std::optional<QByteArray> parte = sequenza.prossima();
            if (parte)
                ++parti;
            return parte;
        },
        [&] {
            if (avanzamento)
                avanzamento->avanza(parti);
        },
        // A job role whose report failed would leave the cover listing what the document lacks.
        [&] { return !sequenza.fallita() && (!avanzamento || !avanzamento->interrotto()); });
    return caricati > 0 && !sequenza.fallita() ? sequenza.valutazioni() : 0;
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

    bool interrotto = false;
    {
        // A collection is one document: a cover and a signature page around its job roles.
        const bool raccolta = tipo == TipoVoceReport::Raccolta;
        AvanzamentoReport avanzamento(finestra, int(ids.size()) + (raccolta ? 2 : 0));
        if (raccolta)
            CaricaReportRaccolta(segnalatoreFinestra(finestra), editor, ctx, ids, modello, &avanzamento);
        else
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
