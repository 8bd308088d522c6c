#pragma once
// A picture box that keeps its drawing as a list of drawing operations in
// twips (a recording print target) and shows it at the widget's size; child
// controls may lie on it. The drawing can be had as a picture for printing.
#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <memory>

class Aufzeichnungsziel;

class Zeichenflaeche : public QWidget {
public:
    // groesse in twips; the widget takes that size on the screen.
    explicit Zeichenflaeche(QSizeF groesse, QWidget *parent = nullptr);
    ~Zeichenflaeche() override;

    Aufzeichnungsziel &ziel() { return *m_ziel; }
    QColor BackColor = Qt::white;
    // The drawing as a picture, skalierung times the screen size, drawn as
    // the screen draws it.
    QImage bild(int skalierung) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Aufzeichnungsziel> m_ziel;
};
