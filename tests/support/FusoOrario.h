#pragma once

// A time zone for the life of the object, whatever the environment gave, for tests whose
// expected texts are local times. Header only.

#include <cstdlib>
#include <ctime>
#include <string>

namespace orvane::test {

class FusoOrario
{
public:
    explicit FusoOrario(const char* tz)
    {
        if (const char* prima = std::getenv("TZ"))
            m_prima = prima;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~FusoOrario()
    {
        setenv("TZ", m_prima.c_str(), 1);
        tzset();
    }
    FusoOrario(const FusoOrario&) = delete;
    FusoOrario& operator=(const FusoOrario&) = delete;

private:
    std::string m_prima = "UTC";
};

} // namespace orvane::test
