#pragma once
// The local ports that the FTP client announces with PORT for the device to
// connect back to. They run from 8*256+80 (2128) upwards, the low byte from
// 80 to 254 and the high byte from 8 to 254, then start again; the counters
// live for the whole run of the program.
#include <QString>

struct Ftpdatenport {
    int port = 0;
    QString argument; // the PORT argument "h1,h2,h3,h4,p1,p2"
};

// The next port with its PORT argument for the local IPv4 address
// (dotted text); steps the counters.
Ftpdatenport ftpportbilden(const QString &lokaleadresse);

// Starts the sequence again at 2128 (for tests).
void ftpportzuruecksetzen();
