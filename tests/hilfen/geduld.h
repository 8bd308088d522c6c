#pragma once
// How long a test waits for the X server, the window manager or another
// process. On a loaded machine they take their time, so the wait follows the
// test's own time limit (KESTRO_ZEITLIMIT, in seconds) rather than a fixed
// figure: a fifth of it, so that a test that waits in vain still ends within
// its limit with a message of its own.
#include <QtGlobal>

inline int geduld()
{
    static const int ms = [] {
        bool ok = false;
        const int sekunden = qEnvironmentVariableIntValue("KESTRO_ZEITLIMIT", &ok);
        return (ok && sekunden > 0 ? sekunden : 300) * 1000 / 5;
    }();
    return ms;
}
