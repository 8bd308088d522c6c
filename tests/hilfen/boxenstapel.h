#pragma once
// Scripted boxes that stay open in their own nested event loop, as while a
// teacher reads them, and a count of the boxes that opened on top of another.
#include "platform/ulmexbindung.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

// The modal windows open at this moment.
inline int offenemodalefenster()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            ++n;
    return n;
}

// From now on each scripted box stays open for millisekunden. The returned
// count grows by one for every box that opened while another was still open;
// beimstapeln runs then (to end what keeps opening them).
inline std::shared_ptr<int> boxenoffenhalten(int millisekunden, std::function<void()> beimstapeln = {})
{
    auto gestapelt = std::make_shared<int>(0);
    meldungstest::mitEreignisschleife(millisekunden, [gestapelt, beimstapeln](const Meldung &) {
        if (offenemodalefenster() > 1) {
            ++*gestapelt;
            if (beimstapeln)
                beimstapeln();
        }
    });
    return gestapelt;
}
