#include "widgets/statusaufteilung.h"

#include <algorithm>
#include <numeric>

QList<int> statusbreiten(const QList<Statusbedarf> &felder, int verfuegbar, int dehnbar)
{
    QList<int> wunsch, bedarf;
    for (const Statusbedarf &f : felder) {
        wunsch << std::max({f.grund, f.ganz, f.minimum});
        bedarf << std::max(f.minimum, std::min(wunsch.back(), f.ganz));
    }
    const auto summe = [](const QList<int> &l) { return std::accumulate(l.begin(), l.end(), 0); };

    if (summe(wunsch) <= verfuegbar) {
        if (dehnbar >= 0 && dehnbar < wunsch.size())
            wunsch[dehnbar] += verfuegbar - summe(wunsch);
        return wunsch;
    }

    QList<int> breiten = bedarf;
    const int frei = verfuegbar - summe(bedarf);
    if (frei >= 0) {
        // The spare room is shared in proportion to what each panel would like more.
        const long long mehr = summe(wunsch) - summe(bedarf);
        long long verteilt = 0, bisher = 0;
        for (qsizetype i = 0; i < breiten.size(); ++i) {
            bisher += wunsch[i] - bedarf[i];
            const long long bis = bisher * frei / mehr;
            breiten[i] += int(bis - verteilt);
            verteilt = bis;
        }
        return breiten;
    }

    // Too narrow for the whole texts: the widest panels give way, one pixel
    // at a time, so that short texts stay whole as long as possible.
    int fehlt = -frei;
    while (fehlt > 0) {
        qsizetype breitestes = -1;
        for (qsizetype i = 0; i < breiten.size(); ++i)
            if (breiten[i] > felder[i].minimum && (breitestes < 0 || breiten[i] > breiten[breitestes]))
                breitestes = i;
        if (breitestes < 0)
            break;
        --breiten[breitestes];
        --fehlt;
    }
    return breiten;
}
