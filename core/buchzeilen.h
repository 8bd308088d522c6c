#pragma once
// The lines of the book files: one value per line in the fixed German value
// forms, every line scrambled. The writer collects the scrambled lines; the
// reader walks them and stops at the first line that is missing, cannot be
// unscrambled or is no value of the field's type, and then says why.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <concepts>

class Buchzeilenschreiber {
public:
    void schreiben(const QString &text);
    void schreiben(bool wert);
    void schreiben(float wert);
    void schreiben(const QDateTime &wert);
    template <std::integral T>
    void schreiben(T wert)
    {
        schreibenGanz(qint64(wert));
    }
    const QStringList &zeilen() const { return m_zeilen; }
    // "" when every text can be stored; otherwise the message naming the
    // first refused character and the text it stands in.
    const QString &abgelehnt() const { return m_abgelehnt; }

private:
    void schreibenGanz(qint64 wert);
    QStringList m_zeilen;
    QString m_abgelehnt;
};

class Buchzeilenleser {
public:
    // The reader walks the caller's lines; they must outlive it.
    explicit Buchzeilenleser(const QStringList &zeilen) : m_zeilen(zeilen) {}
    explicit Buchzeilenleser(QStringList &&) = delete;

    // Each stores into ziel only when the line is good.
    bool lesen(QString &ziel);
    bool lesen(bool &ziel);
    bool lesen(quint8 &ziel);
    bool lesen(qint16 &ziel);
    bool lesen(qint32 &ziel);
    bool lesen(float &ziel);
    bool lesen(QDateTime &ziel);
    // A count from 0 to hoechst; was names what is counted ("Schüler").
    template <class T>
    bool anzahlLesen(T &ziel, int hoechst, const QString &was)
    {
        T wert{};
        if (!lesen(wert))
            return false;
        if (int(wert) < 0 || int(wert) > hoechst) {
            m_grund = QStringLiteral("Zeile %1 nennt %2 %3, möglich sind höchstens %4")
                          .arg(m_pos)
                          .arg(int(wert))
                          .arg(was)
                          .arg(hoechst);
            return false;
        }
        ziel = wert;
        return true;
    }

    // The German message for the damage found in the file pfad.
    QString fehler(const QString &pfad) const;

private:
    bool naechste(QString &klartext);
    template <class T, class Lesen>
    bool wandeln(T &ziel, Lesen lesen);

    const QStringList &m_zeilen;
    qsizetype m_pos = 0;
    QString m_grund;
};

