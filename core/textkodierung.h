#pragma once
// The code page of a text file that another program wrote (pupil lists). The
// school's own programs write Windows-1252; a spreadsheet on this desktop
// saves UTF-8, with or without a byte-order mark, or as "Unicode" UTF-16 (or
// UTF-32) with a byte-order mark. The bytes tell which: a byte-order mark
// names its code page; without one, valid UTF-8 that holds a character beyond
// ASCII is UTF-8, anything else Windows-1252 (pure ASCII reads the same
// either way).
//
// Lists joined into one file (`cat a.asc b.asc`) bring a mark of their own
// at the start of a line: from there on the text is read in the code page
// that mark names, so lists of different code pages can be joined.
#include <QByteArrayView>
#include <QString>

enum class Textkodierung { Windows1252, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The code page of the text at the start of bytes.
Textkodierung textkodierungerkennen(QByteArrayView bytes);

// bytes as text, each part in the code page it shows; a byte-order mark at
// the start or at the start of a line is no part of the text. What cannot be
// read (a lone surrogate, a byte or two left over at the end, a broken UTF-8
// sequence after a mark, a UTF-32 unit that is no character) becomes U+FFFD.
QString fremdtextDekodieren(QByteArrayView bytes);
