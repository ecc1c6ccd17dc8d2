// A library loaded at run time with 16 bytes of thread-local storage, as GnuTLS has: glibc
// gives each thread that touches them a block of their own from malloc.
extern "C" {

thread_local long valori[2];

long* IndirizzoValori()
{
    return valori;
}

} // extern "C"
