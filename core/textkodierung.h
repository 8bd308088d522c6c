#pragma once
// The code page of a text file that another program wrote (pupil lists). The
// school's own programs write Windows-1252; a spreadsheet on this desktop
// saves UTF-8, with or without a byte-order mark, or as "Unicode" UTF-16 with
// a byte-order mark. The bytes tell which: a UTF-16 byte-order mark (either
// byte order) is UTF-16; a UTF-8 byte-order mark, or valid UTF-8 that holds a
// character beyond ASCII, is UTF-8; anything else is Windows-1252 (pure ASCII
// reads the same either way).
#include <QByteArrayView>
#include <QString>

enum class Textkodierung { Windows1252, Utf8, Utf16Le, Utf16Be };

Textkodierung textkodierungerkennen(QByteArrayView bytes);

// bytes as text in the code page textkodierungerkennen finds; a byte-order
// mark is dropped. What UTF-16 cannot hold (a lone surrogate, a byte left
// over at the end) becomes U+FFFD, as a broken UTF-8 sequence after a mark does.
QString fremdtextDekodieren(QByteArrayView bytes);
