#include "core/platzschieben.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

enum class Richtung { Keine, Rechts, Unten };

// Which way j gives way to i, from where both lay at the start: right when it
// lay beside i, down when it lay below (also when it lay below and to the
// right); never when it lay left of or above i.
Richtung ausweichen(const QRect &i, const QRect &j)
{
    const bool daneben = j.left() > i.right() && j.top() <= i.bottom() && j.bottom() >= i.top();
    if (daneben)
        return Richtung::Rechts;
    if (j.top() > i.bottom())
        return Richtung::Unten;
    return Richtung::Keine;
}

// A covers most of B: B lies under a panel (a part of it may reach out).
bool bedeckt(const QRect &a, const QRect &b)
{
    const QRect schnitt = a & b;
    return !b.isEmpty() && 2 * qint64(schnitt.width()) * schnitt.height() > qint64(b.width()) * b.height();
}

} // namespace

QList<QRect> platzschieben(const QList<Platzteil> &teile, int abstand, int spalte)
{
    const qsizetype n = teile.size();
    QList<QRect> ort;
    ort.reserve(n);
    for (const Platzteil &t : teile)
        ort.append(t.ort);
    // Top to bottom, left to right: what lies above or before moves first.
    QList<qsizetype> reihe(n);
    std::iota(reihe.begin(), reihe.end(), 0);
    std::stable_sort(reihe.begin(), reihe.end(), [&](qsizetype a, qsizetype b) {
        const QRect &ra = teile[a].ort;
        const QRect &rb = teile[b].ort;
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    const auto anfangsueber = [&](qsizetype i, qsizetype j) { return teile[i].ort.intersects(teile[j].ort); };
    // The pairs that share a left edge, one right under the other.
    QList<std::pair<qsizetype, qsizetype>> buendig;
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            const QRect &a = teile[i].ort;
            const QRect &b = teile[j].ort;
            if (j != i && !teile[i].fest && !teile[j].fest && a.left() == b.left() && b.top() > a.bottom() &&
                b.top() - a.bottom() - 1 <= spalte)
                buendig.append({i, j});
        }

    // Each round can only move controls right or down and make them larger,
    // so the rounds come to rest; the bound is for safety.
    for (int runde = 0; runde < 200; ++runde) {
        bool geaendert = false;
        for (qsizetype i : reihe) {
            if (teile[i].fest)
                continue;
            QSize ziel = ort[i].size().expandedTo(teile[i].noetig);
            // A panel keeps covering what it covered, with its margins, once
            // any of it has grown or moved.
            QRect vorher, jetzt;
            bool bewegt = false;
            for (qsizetype j = 0; j < n; ++j)
                if (j != i && bedeckt(teile[i].ort, teile[j].ort)) {
                    vorher |= teile[j].ort;
                    jetzt |= ort[j];
                    bewegt = bewegt || ort[j] != teile[j].ort;
                }
            if (bewegt) {
                const QRect &a = teile[i].ort;
                const int rechts = std::max(0, a.right() - vorher.right());
                const int unten = std::max(0, a.bottom() - vorher.bottom());
                ziel.setWidth(std::max(ziel.width(), jetzt.right() + rechts - ort[i].left() + 1));
                ziel.setHeight(std::max(ziel.height(), jetzt.bottom() + unten - ort[i].top() + 1));
            }
            if (ziel != ort[i].size()) {
                ort[i].setSize(ziel);
                geaendert = true;
            }
        }
        for (qsizetype i : reihe) {
            for (qsizetype j : reihe) {
                if (j == i || teile[j].fest || anfangsueber(i, j))
                    continue;
                const QRect &a = teile[i].ort;
                const QRect &b = teile[j].ort;
                switch (ausweichen(a, b)) {
                case Richtung::Rechts: {
                    const int luecke = std::clamp(b.left() - a.right() - 1, 0, abstand);
                    const int mehr = ort[i].right() + 1 + luecke - ort[j].left();
                    const bool uebereinander = ort[i].top() <= ort[j].bottom() && ort[i].bottom() >= ort[j].top();
                    if (mehr > 0 && uebereinander) {
                        ort[j].translate(mehr, 0);
                        geaendert = true;
                    }
                    break;
                }
                case Richtung::Unten: {
                    const int luecke = std::clamp(b.top() - a.bottom() - 1, 0, abstand);
                    const int mehr = ort[i].bottom() + 1 + luecke - ort[j].top();
                    const bool nebeneinander = ort[i].left() <= ort[j].right() && ort[i].right() >= ort[j].left();
                    if (mehr > 0 && nebeneinander) {
                        ort[j].translate(0, mehr);
                        geaendert = true;
                    }
                    break;
                }
                case Richtung::Keine:
                    break;
                }
            }
        }
        for (const auto &[i, j] : std::as_const(buendig)) {
            const int links = std::max(ort[i].left(), ort[j].left());
            for (const qsizetype k : {i, j})
                if (ort[k].left() != links) {
                    ort[k].moveLeft(links);
                    geaendert = true;
                }
        }
        if (!geaendert)
            break;
    }
    return ort;
}

QSize behaeltergroesse(QSize groesse, const QList<QRect> &vorher, const QList<QRect> &nachher, int rand)
{
    QSize noetig = groesse;
    for (qsizetype k = 0; k < std::min(vorher.size(), nachher.size()); ++k) {
        if (vorher[k] == nachher[k])
            continue;
        const int rechts = std::clamp(groesse.width() - 1 - vorher[k].right(), 0, rand);
        const int unten = std::clamp(groesse.height() - 1 - vorher[k].bottom(), 0, rand);
        noetig.setWidth(std::max(noetig.width(), nachher[k].right() + 1 + rechts));
        noetig.setHeight(std::max(noetig.height(), nachher[k].bottom() + 1 + unten));
    }
    return noetig;
}
