#include "core/dienste.h"

Dienste &dienste()
{
    static Dienste d;
    return d;
}
