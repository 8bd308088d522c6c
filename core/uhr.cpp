/*
 * Keeps the replaceable clock and random source as function-local statics, so each is created on
 * first use; the readers call the set function when it is non-empty and fall back to the system
 * otherwise.
 */
#include "core/uhr.h"

#include <QRandomGenerator>

namespace {
std::function<QDateTime()> &uhrquelle()
{
    static std::function<QDateTime()> quelle;
    return quelle;
}
std::function<double()> &zufallsquelle()
{
    static std::function<double()> quelle;
    return quelle;
}
} // namespace

QDateTime jetzt() { return uhrquelle() ? uhrquelle()() : QDateTime::currentDateTime(); }

QDate heute() { return jetzt().date(); }

void uhrsetzen(std::function<QDateTime()> uhr) { uhrquelle() = std::move(uhr); }

double zufallszahl()
{
    return zufallsquelle() ? zufallsquelle()() : QRandomGenerator::global()->generateDouble();
}

void zufallsquellesetzen(std::function<double()> quelle) { zufallsquelle() = std::move(quelle); }
