#include "platform/druckannahme.h"

#include <dlfcn.h>

bool druckauftragangenommen()
{
    // RTLD_NOLOAD: only the library Qt's print plugin loaded, never another.
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return true;
    using Statusabfrage = int (*)();
    const auto letzterstatus = reinterpret_cast<Statusabfrage>(dlsym(cups, "cupsLastError"));
    // IPP status codes up to 0x00FF are the successful ones.
    constexpr int letzterErfolg = 0x00FF;
    const bool angenommen = !letzterstatus || letzterstatus() <= letzterErfolg;
    dlclose(cups);
    return angenommen;
}
