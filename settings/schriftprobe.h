#pragma once
// The font sample of the printer page: "Schriftprobe" centred in the box in
// the chosen font and size, framed by a black rectangle of the chosen line
// width that leaves the room of one "S" to either side and half the height
// of an "S" above and below.
#include <QFrame>
#include <QRectF>

class Schriftprobe : public QFrame {
    Q_OBJECT
public:
    explicit Schriftprobe(QWidget *parent = nullptr);

    static QString probetext() { return QStringLiteral("Schriftprobe"); }

    // Draws the sample anew; an empty font name keeps the box's font.
    void zeichnen(const QString &schrift, float groesse, int linienbreite);

    // What the last drawing put into the box, in pixels of the box.
    QPointF textort() const { return m_textort; }
    QRectF rahmen() const { return m_rahmen; }
    int linienbreite() const { return m_linienbreite; }
    const QFont &schrift() const { return m_schrift; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void vermessen();

    QFont m_schrift;
    int m_linienbreite = 1;
    QPointF m_textort;
    QRectF m_rahmen;
};
