#pragma once
// The entry-direction arrow of the book windows' status bar, drawn once per
// direction and size.
#include <QPixmap>

class Richtungspfeil {
public:
    QPixmap bild(bool rechts, QSize groesse);

private:
    QPixmap m_bild;
    bool m_rechts = false;
};
