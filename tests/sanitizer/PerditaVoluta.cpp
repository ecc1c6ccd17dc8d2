// A leak on purpose: the leak check of the sanitizer build must still report it, whatever
// the project's defaults leave out.
#include <cstdio>
#include <cstdlib>

void* volatile tenuto = nullptr;

int main()
{
    tenuto = std::malloc(77);
    tenuto = nullptr;
    std::puts("leaked 77 bytes");
    return 0;
}
