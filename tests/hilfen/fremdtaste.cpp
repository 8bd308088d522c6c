// Another program that types through the X server (XTest), as an on-screen
// keyboard or a remote desktop does, timed on the keys that others type:
// arguments are a key to watch for, how many of its presses to let pass
// before, and the key to type. It watches the raw key presses of every
// device (XInput 2) as the export's own watch does, and the moment the
// server hands on that press of the watched key it presses and releases its
// own key. It writes "bereit" once it watches and "gesendet" once its key
// is out, and then ends.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    Display *anzeige = XOpenDisplay(nullptr);
    int xinput = 0, ereignis = 0, fehler = 0, haupt = 2, neben = 2;
    if (!anzeige || !XQueryExtension(anzeige, "XInputExtension", &xinput, &ereignis, &fehler)
        || XIQueryVersion(anzeige, &haupt, &neben) != Success)
        return 1;
    const KeyCode beobachtet = XKeysymToKeycode(anzeige, XStringToKeysym(argv[1]));
    int rest = std::atoi(argv[2]);
    const KeyCode eigene = XKeysymToKeycode(anzeige, XStringToKeysym(argv[3]));
    if (beobachtet == 0 || eigene == 0 || rest < 1)
        return 2;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask maske{XIAllMasterDevices, int(sizeof(bits)), bits};
    XISelectEvents(anzeige, DefaultRootWindow(anzeige), &maske, 1);
    XSync(anzeige, False);
    std::puts("bereit");
    std::fflush(stdout);
    while (rest > 0) {
        XEvent e;
        XNextEvent(anzeige, &e);
        XGenericEventCookie *keks = &e.xcookie;
        if (keks->type != GenericEvent || keks->extension != xinput || !XGetEventData(anzeige, keks))
            continue;
        const auto *roh = static_cast<const XIRawEvent *>(keks->data);
        if (roh->evtype == XI_RawKeyPress && KeyCode(roh->detail) == beobachtet)
            --rest;
        XFreeEventData(anzeige, keks);
    }
    XTestFakeKeyEvent(anzeige, eigene, True, CurrentTime);
    XTestFakeKeyEvent(anzeige, eigene, False, CurrentTime);
    XSync(anzeige, False);
    std::puts("gesendet");
    std::fflush(stdout);
    XCloseDisplay(anzeige);
    return 0;
}
