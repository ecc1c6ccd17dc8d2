#include "TestEnvironment.h"

#include <cstdlib>
#include <ctime>

namespace orvane::test {

namespace {

void predefinita(const char* nome, const char* valore)
{
    // An empty value counts as unset: "VAR= ./test" should not switch a default off.
    const char* attuale = std::getenv(nome);
    if (attuale == nullptr || *attuale == '\0')
        setenv(nome, valore, 1);
}

} // namespace

void PreparaAmbienteTest()
{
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

} // namespace orvane::test
