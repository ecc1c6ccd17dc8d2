#pragma once

// The two lists of catalogue agents: the 2008 text of Allegato XLVI, which the shipped database
// holds as rows 1-375, and the list in force (D.I. 27/12/2021, with SARS-CoV-2), which the
// program adds to every database that lacks it. Table AGENTI_ELENCHI (idAgente, Elenco2008,
// Elenco2021) says which list each catalogue agent belongs to; user agents have no row there.
//
// The list in force is added like MISURE: on first use, in one transaction, user_version left
// as it is; its rows come from resources compiled into the program. An agent that is the same
// in both lists keeps its 2008 row, marked in both, so every stored link to it stays current;
// renamed, regrouped or split agents get rows of their own, and their 2008 rows stay in the
// 2008 list only. Nothing else in the file changes: no assessment, link or user agent.
//
// Results as for every store operation: 0 on success, 1 when the library could not be bound,
// otherwise the SQLite status of the failure, which has been reported through `segnala`.

#include "OperazioneStore.h"
#include "Segnalazione.h"

#include <QList>
#include <QString>

namespace orvane {

// Adds the list in force unless the file has it already; a file that has it is not written.
int AggiungiElencoVigente(const Segnalatore& segnala, const QString& databasePath);

// An agent of the catalogue as a list or a change shows it.
struct AgenteElenco
{
    int id = 0;
    QString nome; // through ConvertiNomeAgente
    int danno = 0;
};

// One agent attached to the assessment being entered (working id 0) that belongs to the 2008
// list only, with what the list in force puts in its place: its successors, already in the
// file; none when the list in force dropped it, and then the agent stays.
struct SostituzioneAgente
{
    int fdr = 0;
    int tipo = 0;
    AgenteElenco vecchio;
    QList<AgenteElenco> nuovi;
};

// The damage of a source as the agent dialog's OK computes it (the highest Danno of its
// agents), before and after the update.
struct VariazioneDanno
{
    int fdr = 0;
    int prima = 0;
    int dopo = 0;
};

struct AggiornamentoElenco
{
    int esito = 0;
    QList<SostituzioneAgente> sostituzioni; // by source, then type, then link order
    QList<VariazioneDanno> danni;           // the sources with a replaced agent, by source
};

// What updating the working links to the list in force would change; nothing when the file
// has no list in force or no 2008-only agent is attached.
AggiornamentoElenco PreparaAggiornamentoElenco(const Segnalatore& segnala, const QString& databasePath);

// Replaces, in one transaction, each agent of `aggiornamento` that has successors by them at its
// source and type (a successor already attached there is not attached twice); agents without
// successors stay. Only the working links change; the stored damages are the caller's.
int ApplicaAggiornamentoElenco(const Segnalatore& segnala, const QString& databasePath,
                               const AggiornamentoElenco& aggiornamento);

namespace istruzioni {

// Whether the file has AGENTI_ELENCHI, in `esiste`; 0 or the status of the failed question.
int TabellaElenchiEsiste(Connessione& c, bool& esiste);

} // namespace istruzioni

} // namespace orvane
