#pragma once
// Windows-1252 text, the code page of book files and kestro.ini.
// Converted through one table so the result never depends on the system locale.
#include <QByteArray>
#include <QString>

// The character a byte stands for; undefined codes give the control
// character of the same value.
QChar cp1252Zeichen(quint8 code);
// The byte of a character, or -1 when Windows-1252 has none for it.
int cp1252Code(QChar zeichen);

QString cp1252Dekodieren(QByteArrayView bytes);
// Characters without a Windows-1252 code become "?", as the system does.
QByteArray cp1252Kodieren(const QString &text);
// The same into ziel, one byte per character; returns the end of what it wrote.
char *cp1252Kodieren(QStringView text, char *ziel);
