// orvane-report: the reports of stored assessments from the command line, made as
// "Visualizza" makes them and written as the editor saves or exports them.
//
//   orvane-report DATABASE ASSESSMENT-ID OUT
//   orvane-report DATABASE --collection ID OUT
//
// OUT ending in ".pdf" is written as PDF (the editor's export), one ending in ".rtf" or ".doc"
// as RTF (the editor's save; word processors open RTF under either name), in any case; any
// other name is refused. A missing database, assessment or collection, an assessment whose report
// cannot be made, or an OUT that cannot be written gives a message on standard error and a
// non-zero exit, and no OUT.

#include "AppContext.h"
#include "EditorPane.h"
#include "ElencoVigente.h"
#include "GeneraReport.h"
#include "Raccolte.h"
#include "VisualizzaReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

namespace {

using namespace orvane;

constexpr int Uso = 2;
constexpr int Errore = 1;

int Fallisce(const QString& testo)
{
    std::fprintf(stderr, "orvane-report: %s\n", testo.toLocal8Bit().constData());
    return Errore;
}

int MostraUso()
{
    std::fprintf(stderr, "uso: orvane-report DATABASE ID-VALUTAZIONE USCITA\n"
                         "     orvane-report DATABASE --collection ID-RACCOLTA USCITA\n"
                         "USCITA che termina in .pdf dà un PDF, in .rtf o .doc un file RTF.\n");
    return Uso;
}

// A positive record id, or 0.
int Identificativo(const QString& testo)
{
    bool ok = false;
    const int id = testo.toInt(&ok);
    return ok && id > 0 ? id : 0;
}

// Store messages go to standard error, each once. A box of the program names the store
// operation that failed under its title; the user of a command reads the failure alone.
Segnalatore SegnalatoreErrori(bool& segnalato)
{
    return [&segnalato](const Segnalazione& s) {
        segnalato = true;
        static const QRegularExpression nomeInterno(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (s.titolo.isEmpty())
            Fallisce(s.testo);
        else if (s.testo.isEmpty() || nomeInterno.match(s.testo).hasMatch())
            Fallisce(s.titolo);
        else
            Fallisce(s.titolo + QStringLiteral(": ") + s.testo);
    };
}

enum class Formato
{
    Rtf,
    Pdf,
    Nessuno,
};

Formato FormatoDiUscita(const QString& uscita)
{
    const QString estensione = QFileInfo(uscita).suffix().toLower();
    if (estensione == QLatin1String("pdf"))
        return Formato::Pdf;
    if (estensione == QLatin1String("rtf") || estensione == QLatin1String("doc"))
        return Formato::Rtf;
    return Formato::Nessuno;
}

// The assessments of the collection in tree order; empty, with the message given, when there
// is no such collection or it holds none.
QList<int> ValutazioniDellaRaccolta(const Segnalatore& segnala, const QString& db, int idRaccolta,
                                    bool& fallito)
{
    fallito = true;
    bool esiste = false;
    for (const VoceAlbero& v : ElencaRaccolte(segnala, db).voci)
        esiste = esiste || v.id == idRaccolta;
    if (!esiste) {
        Fallisce(QStringLiteral("nessuna raccolta ha l'identificativo %1 in %2").arg(idRaccolta).arg(db));
        return {};
    }
    QList<int> ids;
    for (const VoceAlbero& v : ElencaQuestionari(segnala, db, idRaccolta).voci)
        ids.append(v.id);
    if (ids.isEmpty()) {
        Fallisce(QStringLiteral("la raccolta %1 non contiene valutazioni").arg(idRaccolta));
        return {};
    }
    fallito = false;
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    // The reports are laid out as the editor lays them out, which needs a platform; none has
    // to be on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt warns on standard error and makes one under /tmp; a
    // private one of this run keeps the tool's output to its own messages.
    QTemporaryDir cartellaRuntime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && cartellaRuntime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(cartellaRuntime.path()));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();

    QString db;
    QString uscita;
    int id = 0;
    bool raccolta = false;
    if (args.size() == 4) {
        db = args[1];
        id = Identificativo(args[2]);
        uscita = args[3];
        if (id == 0)
            return Fallisce(QStringLiteral("identificativo di valutazione non valido: %1").arg(args[2]));
    } else if (args.size() == 5 && args[2] == QLatin1String("--collection")) {
        db = args[1];
        id = Identificativo(args[3]);
        uscita = args[4];
        raccolta = true;
        if (id == 0)
            return Fallisce(QStringLiteral("identificativo di raccolta non valido: %1").arg(args[3]));
    } else {
        return MostraUso();
    }

    const Formato formato = FormatoDiUscita(uscita);
    if (formato == Formato::Nessuno)
        return Fallisce(QStringLiteral("il file di uscita deve terminare in .pdf, .rtf o .doc: %1")
                            .arg(QDir::toNativeSeparators(uscita)));

    const QFileInfo infoDb(db);
    if (!infoDb.isFile())
        return Fallisce(QStringLiteral("database non trovato: %1").arg(QDir::toNativeSeparators(db)));

    bool segnalato = false;
    const Segnalatore segnala = SegnalatoreErrori(segnalato);
    // As the program does on opening: the list of agents in force first, so that the report can
    // tell the agents of the 2008 list from those in force.
    if (AggiungiElencoVigente(segnala, infoDb.absoluteFilePath()) != 0)
        return Errore;
    QList<int> ids{id};
    if (raccolta) {
        bool fallito = false;
        ids = ValutazioniDellaRaccolta(segnala, infoDb.absoluteFilePath(), id, fallito);
        if (fallito)
            return Errore;
    }

    // The temporary reports go into a folder of their own, as they would into the program's.
    QTemporaryDir cartella;
    if (!cartella.isValid())
        return Fallisce(
            QStringLiteral("impossibile creare una cartella temporanea: %1").arg(cartella.errorString()));
    AppContext ctx;
    ctx.programFolder = cartella.path();
    ctx.databasePath = infoDb.absoluteFilePath();
    ctx.reportStem = cartella.filePath(QStringLiteral("_emplate"));

    EditorPane editor(ctx, nullptr);
    editor.ImpostaEditor();
    editor.InizializzaDocumento();
    const int caricati =
        raccolta ? CaricaReportRaccolta(segnala, editor, ctx, ids, CaricaModelloReport())
                 : CaricaReport(segnala, editor, ctx, PercorsoTemporaneo(ctx), ids, CaricaModelloReport());
    if (caricati != int(ids.size())) {
        // A document with a report missing would pass for the whole collection.
        if (!raccolta && !segnalato)
            return Fallisce(
                QStringLiteral("nessuna valutazione ha l'identificativo %1 in %2").arg(id).arg(db));
        return Fallisce(QStringLiteral("%1 report su %2 non sono stati prodotti: nessun file scritto")
                            .arg(ids.size() - caricati)
                            .arg(ids.size()));
    }

    QString errore;
    // The PDF is titled as the document is ("Valutazione del rischio biologico – <mansione>").
    const QString titolo = editor.document()->metaInformation(QTextDocument::DocumentTitle);
    const bool scritto =
        formato == Formato::Pdf
            ? editor.EsportaPdf(uscita, titolo.isEmpty() ? QStringLiteral("Orvane Prime Cure") : titolo,
                                &errore)
            : editor.ScriviFileRtf(uscita, &errore);
    if (!scritto)
        return Fallisce(
            QStringLiteral("impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(uscita), errore));
    return 0;
}
