/*
 * Cuts a resource strip into square frames and steps through a chosen range on a 120 ms timer,
 * restarting the range until the repeat count is used up.
 */
#include "settings/animation.h"

Animation::Animation(QWidget *parent) : QLabel(parent)
{
    m_takt.setInterval(120);
    connect(&m_takt, &QTimer::timeout, this, &Animation::weiter);
}

bool Animation::oeffnen(int ressource)
{
    anhalten();
    m_bilder.clear();
    const QPixmap streifen(QStringLiteral(":/bilder/animation%1.png").arg(ressource));
    if (streifen.isNull() || streifen.height() == 0)
        return false;
    // Frames are as wide as the strip is high. A 480 by 32 strip gives 15 frames, and a leftover
    // narrower than one frame is dropped.
    const int breite = streifen.height();
    for (int x = 0; x + breite <= streifen.width(); x += breite)
        m_bilder.append(streifen.copy(x, 0, breite, streifen.height()));
    if (m_bilder.isEmpty())
        return false;
    setPixmap(m_bilder.first());
    setFixedSize(m_bilder.first().size());
    return true;
}

void Animation::abspielen(int von, int bis, int wiederholungen)
{
    if (m_bilder.isEmpty())
        return;
    const int letztes = int(m_bilder.size()) - 1;
    m_von = std::clamp(von, 0, letztes);
    m_bis = bis < 0 ? letztes : std::clamp(bis, m_von, letztes);
    m_uebrig = wiederholungen;
    m_bild = m_von;
    setPixmap(m_bilder[m_bild]);
    m_takt.start();
}

void Animation::anhalten() { m_takt.stop(); }

void Animation::weiter()
{
    if (m_bild < m_bis) {
        ++m_bild;
    } else {
        // Only a positive count runs out. With 2, the range plays twice and stops on its last
        // frame; with 0 or -1 it loops for ever.
        if (m_uebrig > 0 && --m_uebrig == 0) {
            anhalten();
            return;
        }
        m_bild = m_von;
    }
    setPixmap(m_bilder[m_bild]);
}
