#pragma once
// The code page of a text file that another program wrote (pupil lists). The
// school's own programs write Windows-1252; a spreadsheet on this desktop
// saves UTF-8, with or without a byte-order mark, or as "Unicode" UTF-16 (or
// UTF-32) with a byte-order mark. The bytes tell which: a byte-order mark
// names its code page; without one, valid UTF-8 that holds a character beyond
// ASCII is UTF-8, anything else Windows-1252 (pure ASCII reads the same
// either way).
//
// Lists joined into one file (`cat a.asc b.asc`) are each read whole in
// their own code page. A byte-order mark starts a list in the code page it
// names, at a line start or, where the list before had no final line end,
// within a line; the list then begins a line of its own. Text of 8 bits
// that follows UTF-16 or UTF-32 text without a mark is told by its bytes
// (its first line holds of the control codes only tab, page break and
// Ctrl-Z; every line of wide text holds zero bytes in units next to each
// other, at least in its line end). A zero byte whose neighbour units on
// its line hold none is a damaged byte of text of 8 bits: it does not move
// where that text begins. Some damaged bytes look just like wide text (a
// zero beside a line end of one byte makes a wide line end, a letter beside
// a zero a wide letter): where such bytes stand where that text begins, the
// reader cannot tell, and names the line. Text of 8 bits (UTF-8 with or
// without its mark, Windows-1252) is read line by line: each line that is
// valid UTF-8 as UTF-8, any other as Windows-1252.
#include <QByteArrayView>
#include <QList>
#include <QString>

enum class Textkodierung { Windows1252, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The code page of the text at the start of bytes.
Textkodierung textkodierungerkennen(QByteArrayView bytes);

// bytes as text, each part in the code page it shows; a byte-order mark is
// no part of the text, and where a list begins within a line (the one before
// had no final line end) a line end ("\n") goes before it. What cannot be
// read (a lone surrogate, a byte or two left over at the end, a UTF-32 unit
// that is no character, a zero byte in text of 8 bits) becomes U+FFFD.
// unklar, when given, gets the lines of the file (from 1; CR LF, LF and CR
// end a line, a line end put between two lists does not) that cannot be read
// for sure: a line that holds U+FFFD or UTF-16 read a byte out of step
// (characters of ASCII with their code in the high byte, in a row, one of
// them a blank, a tab, a line end or a quote, which no text holds so; the
// lines after it run into it, their line ends read so too), a line of 8
// bits with a UTF-8 character among bytes that are no UTF-8 or with a code
// Windows-1252 leaves undefined (read as Windows-1252), a line where text of
// 8 bits goes on wide text whose bytes on that line might have belonged to
// it (a character beyond Latin-1, no more than two letters), a line of wide
// text that may be the first line of text of 8 bits behind it with damaged
// zeros, the first line of such text with a zero beside its line end, and
// a last line of wide text, without a line end, whose last units (four or
// more) are made of bytes text of 8 bits holds, at least half of them (they
// may be a list of 8 bits of one line). zusatz, when given, gets the lines
// of the text (from 1; each line end of it counts, also one put between two
// lists) that begin behind a line end put between two lists: they go on the
// line of the file before them.
QString fremdtextDekodieren(QByteArrayView bytes, QList<qsizetype> *unklar = nullptr,
                            QList<qsizetype> *zusatz = nullptr);
