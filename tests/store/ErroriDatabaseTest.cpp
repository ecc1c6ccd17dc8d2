// The texts a user reads when SQLite fails.

#include "ErroriDatabase.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace orvane;

namespace {

// Checks the whole sentence that TestoErroreDatabase builds from a database path, an SQLite result
// code and SQLite's own message. Each CasoErrore pairs a code with its expected text, and
// TestoErrore runs them all with the same path and message, so only the code decides the outcome.
// Codes with a sentence of their own get SQLite's text in brackets after it; the others get that
// text directly after the prefix.
struct CasoErrore
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* nome;
    int codice;
    QString atteso;
};

class TestoErrore : public ::testing::TestWithParam<CasoErrore>
{};

TEST_P(TestoErrore, ItalianSentenceThenSQLitesOwnText)
{
    const CasoErrore& c = GetParam();
    EXPECT_EQ(
        TestoErroreDatabase(QStringLiteral("/dati/orvanedb.db"), c.codice, QStringLiteral("testo di SQLite")),
        c.atteso);
}

// The path here and the message in Fine must match the arguments passed in TestoErrore.
const QString Inizio = QStringLiteral("Errore nel database \"/dati/orvanedb.db\": ");
const QString Fine = QStringLiteral(" (SQLite: testo di SQLite)");
const QString InUso =
    QStringLiteral("il database è in uso da un altro programma. Chiudere l'altro programma e riprovare.");
const QString IO = QStringLiteral("errore di lettura o scrittura sul disco.");

// An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, or 2 * 256
// + 5, and 5 is SQLITE_BUSY.
INSTANTIATE_TEST_SUITE_P(
    Codici, TestoErrore,
    ::testing::Values(
        CasoErrore{"busy", SQLITE_BUSY, Inizio + InUso + Fine},
        CasoErrore{"locked", SQLITE_LOCKED, Inizio + InUso + Fine},
        // Extended codes are known by their primary code.
        CasoErrore{"busySnapshot", SQLITE_BUSY_SNAPSHOT, Inizio + InUso + Fine},
        CasoErrore{
            "readOnly", SQLITE_READONLY,
            Inizio +
                QStringLiteral("il database è in sola lettura e non può essere modificato. Verificare i "
                               "permessi del file e della cartella che lo contiene.") +
                Fine},
        CasoErrore{"corrupt", SQLITE_CORRUPT,
                   Inizio +
                       QStringLiteral("il file del database è danneggiato. Ripristinare una copia di "
                                      "sicurezza.") +
                       Fine},
        CasoErrore{"notADatabase", SQLITE_NOTADB,
                   Inizio + QStringLiteral("il file non è un database del programma.") + Fine},
        CasoErrore{"full", SQLITE_FULL,
                   Inizio + QStringLiteral("il disco è pieno. Liberare spazio e riprovare.") + Fine},
        CasoErrore{"ioError", SQLITE_IOERR, Inizio + IO + Fine},
        CasoErrore{"ioErrorWrite", SQLITE_IOERR_WRITE, Inizio + IO + Fine},
        CasoErrore{"cannotOpen", SQLITE_CANTOPEN,
                   Inizio +
                       QStringLiteral("impossibile aprire il file del database. Verificare che il file e la "
                                      "cartella che lo contiene esistano e siano accessibili.") +
                       Fine},
        // A failure no sentence is written for keeps SQLite's text alone.
        CasoErrore{"constraint", SQLITE_CONSTRAINT, Inizio + QStringLiteral("testo di SQLite")},
        CasoErrore{"genericError", SQLITE_ERROR, Inizio + QStringLiteral("testo di SQLite")}),
    [](const ::testing::TestParamInfo<CasoErrore>& caso) { return std::string(caso.param.nome); });

} // namespace
