#pragma once

// Store operations on the agent catalogue (AGENTIBIOLOGICI) and on the agents attached to the
// risk sources of an assessment (LINK_AB_CHECHED). The agent dialogs work on the wizard's
// working links, idQuestionario 0; the report reads the links of a stored assessment.
//
// Risk sources are given by their FdrCode (101 ... 109), kinds by their AgentType (1 ... 4).
// Failures are reported through `segnala` like those of every store operation; a failed query
// lists or counts nothing.

#include "AgentiTesti.h"
#include "Segnalazione.h"

#include <QList>
#include <QString>

namespace orvane {

// What an agent row carries for the dialog besides its texts. impacchettato() packs it into
// one number for item data: bits 0-31 the id (whole), bits 32-39 the user-created flag, bits
// 40-47 the low 8 bits of Danno.
struct AgentTag
{
    int id = 0;
    bool creatoDaUtente = false; // the note holds "PROP"
    int danno = 0;               // low 8 bits of Danno

    quint64 impacchettato() const;
    static AgentTag da(quint64 impacchettato);
    bool operator==(const AgentTag&) const = default;
};

struct AgentRow
{
    QString etichetta;   // the name through ConvertiNomeAgente, then MarcaElenco2008 for a 2008-only agent
    QString spiegazione; // DescriviNoteAgente of the note
    bool spuntato = false;
    AgentTag tag;
    bool soloElenco2008 = false; // in the 2008 list and not in the list in force
};

// What follows the name of an agent of the 2008 list that the list in force does not hold.
inline constexpr char16_t MarcaElenco2008[] = u" (elenco 2008)";

struct ElencoAgenti
{
    int esito = 0;
    QList<AgentRow> righe; // in the order the database returns them; the dialog sorts
};

// Every catalogue agent of the type, ticked when a working link (id 0) attaches it to the
// source under that type. Once the file holds the list in force (ElencoVigente.h), an agent of
// the 2008 list only is listed just where a working link attaches it to the source, marked;
// agents in force and the user's own are always listed.
ElencoAgenti ElencaAgentiBiologici(const Segnalatore& segnala, const QString& databasePath, int tipo,
                                   int fdr);

// Adds a catalogue agent; the name and note are stored as given (the same name twice gives two
// rows). `nuovoId`, when given, receives the new id (0 on failure).
int CreaNuovoAgenteBiologico(const Segnalatore& segnala, const QString& databasePath, const QString& nome,
                             int tipo, int danno, const QString& note, int* nuovoId = nullptr);

// Deletes the agent unless a link of any assessment (the working id 0 included) uses it; then
// it reports "Impossibile cancellare l'agente biologico, perchè è referenziato in una o più
// Valutazioni" (caption "Attenzione", Gravita::Avviso) and keeps it. True when deleted.
bool EliminaAgenteBiologico(const Segnalatore& segnala, const QString& databasePath, int idAgente);

// The highest Danno among the agents the working links attach to the source, over all types;
// 0 when none.
int CalcolaDannoMax(const Segnalatore& segnala, const QString& databasePath, int fdr);

// Makes the ticked agents, in the given order, the working links of that type at that source,
// all or nothing; links of other types, sources and assessments stay.
int SalvaLinkABPerFDRETipo(const Segnalatore& segnala, const QString& databasePath, int tipo, int fdr,
                           const QList<int>& idAgenti);

// The number of agents attached to the source of the assessment, over all types.
int ContaABPerFDR(const Segnalatore& segnala, const QString& databasePath, int idQuestionario, int fdr);

// The number of agents of the type attached to the source of the assessment. When above 0,
// `testo` becomes the type's heading followed by " - " and each converted name, in the order
// the links were made ("Batteri: - Primo - Secondo"); otherwise `testo` is left as it was.
int TrovaABPerFDRETipo(const Segnalatore& segnala, const QString& databasePath, int idQuestionario, int fdr,
                       int tipo, QString& testo);

} // namespace orvane
