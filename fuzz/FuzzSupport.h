#pragma once

// What the fuzz targets share: a GUI application for the text documents, and
// a check that stops the run with a report, as a sanitizer does.

#include <cstdio>
#include <cstdlib>

namespace orvane::fuzz {

// Creates the application (Qt's offscreen platform) once, for the whole run.
void startGui(int* argc, char*** argv);
void startCore(int* argc, char*** argv);

[[noreturn]] inline void checkFailed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "==FUZZ CHECK FAILED== %s at %s:%d\n", what, file, line);
    std::abort();
}

} // namespace orvane::fuzz

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::orvane::fuzz::checkFailed(#condition, __FILE__, __LINE__);                                     \
    } while (false)
