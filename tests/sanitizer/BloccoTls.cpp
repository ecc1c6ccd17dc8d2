// The leak check at exit with a thread whose dynamic thread-local block begins 16 bytes into
// a page, the layout the sanitizer runtime of Debian 12 takes for an old glibc's and then
// scans a range that is not there ("Tracer caught signal 11"). Threads are started until one
// gets such a block; that one is kept alive through the exit, when the leak check runs. The
// program ends with 0 only when the check survives it.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

int main(int, char** argv)
{
    void* modulo = dlopen(argv[1], RTLD_NOW);
    if (modulo == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    using Indirizzo = long* (*)();
    const auto indirizzo = reinterpret_cast<Indirizzo>(dlsym(modulo, "IndirizzoValori"));
    for (int tentativo = 0; tentativo < 20000; ++tentativo) {
        std::atomic<std::uintptr_t> blocco{0};
        std::thread filo([&blocco, indirizzo] {
            const auto mio = reinterpret_cast<std::uintptr_t>(indirizzo());
            blocco = mio;
            if (mio % 4096 == 16)
                for (;;)
                    pause(); // stays, with its block, until the exit
        });
        while (blocco == 0)
            std::this_thread::yield();
        if (blocco % 4096 == 16) {
            filo.detach();
            std::printf("thread-local block at %#llx after %d threads\n",
                        static_cast<unsigned long long>(blocco.load()), tentativo + 1);
            return 0;
        }
        filo.join();
    }
    std::fprintf(stderr, "no thread-local block began 16 bytes into a page\n");
    return 3;
}
