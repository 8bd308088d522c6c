// A module for the loader's test: loading it runs its constructor, which
// leaves an empty file where KESTRO_MODULMARKE says.
#include <cstdio>
#include <cstdlib>

namespace {

struct Marke {
    Marke()
    {
        if (const char *pfad = std::getenv("KESTRO_MODULMARKE"))
            if (FILE *datei = std::fopen(pfad, "w"))
                std::fclose(datei);
    }
};

const Marke marke;

} // namespace

extern "C" __attribute__((visibility("default"))) int modulprobe_einstieg()
{
    return 42;
}
