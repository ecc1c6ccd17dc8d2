#include "TestEnvironment.h"

#include "RegistroSeam.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace orvane::test {

namespace {

void predefinita(const char* nome, const char* valore)
{
    // An empty value counts as unset: "VAR= ./test" should not switch a default off.
    const char* attuale = std::getenv(nome);
    if (attuale == nullptr || *attuale == '\0')
        setenv(nome, valore, 1);
}

std::string& cartellaPrivata()
{
    static std::string cartella;
    return cartella;
}

void rimuoviCartellaPrivata()
{
    std::error_code ignorato;
    std::filesystem::remove_all(cartellaPrivata(), ignorato);
}

// A home and XDG folders of the run's own, in a fresh folder under the temporary one, removed when
// the run ends. Whatever the code or Qt writes for "the user" (Qt's file-dialog history in
// QtProject.conf, the key store, menu entries, caches) lands there, never in the real home,
// and what a run finds there does not depend on the machine. Set whatever the environment says,
// so that children started by the tests get the same folders.
void preparaCasaPrivata()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string modello = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvane-test-XXXXXX";
    if (mkdtemp(modello.data()) == nullptr) {
        // Without a folder of its own no test may run: it would write into the real home.
        std::perror("orvane test: no private home folder");
        std::exit(1);
    }
    cartellaPrivata() = modello;
    std::atexit(rimuoviCartellaPrivata);
    const struct
    {
        const char* variabile;
        const char* cartella;
    } cartelle[] = {{"HOME", "/home"},
                    {"XDG_CONFIG_HOME", "/config"},
                    {"XDG_DATA_HOME", "/data"},
                    {"XDG_CACHE_HOME", "/cache"},
                    {"XDG_STATE_HOME", "/state"},
                    {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto& c : cartelle) {
        const std::string percorso = modello + c.cartella;
        // 0700: Qt accepts a runtime folder only when no one else may enter it.
        mkdir(percorso.c_str(), 0700);
        setenv(c.variabile, percorso.c_str(), 1);
    }
}

} // namespace

void PreparaAmbienteTest()
{
    preparaCasaPrivata();
    predefinita("QT_QPA_PLATFORM", "offscreen");
    predefinita("LC_ALL", "C.UTF-8");
    predefinita("LANG", "C.UTF-8");
    predefinita("TZ", "UTC");
    predefinita("ORVANE_TEST_SHARED", ORVANE_DEFAULT_TEST_SHARED);
    predefinita("ORVANE_SHIPPED_DB", ORVANE_DEFAULT_SHIPPED_DB);
    predefinita("ORVANE_BIN_DIR", ORVANE_DEFAULT_BIN_DIR);
    predefinita("ORVANE_APP_DIR", ORVANE_DEFAULT_APP_DIR);
    tzset();
}

namespace {

class ControlloSeam : public ::testing::EmptyTestEventListener
{
    // Runs while the test is still the current one (end events reach the listeners added last
    // first), so the failure is the test's own and the printer reports it as failed.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QString& resto : RegistroSeam::RestiESpegni())
            ADD_FAILURE() << "the test left a seam behind: " << resto.toStdString()
                          << " (switch seams with their scope guards and use every scripted answer)";
    }
};

} // namespace

void ControllaSeamDopoOgniTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ControlloSeam);
}

} // namespace orvane::test
