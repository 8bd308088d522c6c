#pragma once
// The program's string table: texts by number, "" for an unknown number.
#include <QString>

QString zeichenkettelesen(int nummer);
