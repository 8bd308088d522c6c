#include "core/inidatei.h"

#include "core/textdatei.h"
#include "core/werteformate.h"

#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>

#include <vector>

namespace {

// The first character of a line after its leading blanks; none for a line of blanks.
QChar erstesZeichen(const QString &zeile)
{
    for (const QChar z : zeile)
        if (z != u' ')
            return z;
    return QChar();
}

} // namespace

QString iniabschnittszeile(QString bereich)
{
    if (!bereich.startsWith(u'['))
        bereich.prepend(u'[');
    if (!bereich.endsWith(u']'))
        bereich.append(u']');
    return bereich;
}

qsizetype iniabschnittsuchen(const QStringList &zeilen, const QString &bereich, qsizetype ab)
{
    const QString abschnitt = grossschreiben(iniabschnittszeile(bereich));
    for (qsizetype i = ab; i < zeilen.size(); ++i)
        if (!inikommentar(zeilen[i]) && grossschreiben(zeilen[i]) == abschnitt)
            return i;
    return -1;
}

qsizetype inischluesselsuchen(const QStringList &zeilen, qsizetype nach, const QString &schluessel)
{
    const QString gesucht = grossschreiben(schluessel);
    for (qsizetype i = nach + 1; i < zeilen.size(); ++i) {
        const QString &z = zeilen[i];
        if (erstesZeichen(z) == u'[')
            break;
        if (!inikommentar(z) && inischluesselteil(z) == gesucht)
            return i;
    }
    return -1;
}

QString inischluesselteil(const QString &zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    return grossschreiben(blanksAbschneiden(QStringView(zeile).first(gleich < 0 ? zeile.size() : gleich)));
}

bool inikommentar(const QString &zeile) { return erstesZeichen(zeile) == u';'; }

QString iniwertText(const QVariant &wert)
{
    switch (wert.typeId()) {
    case QMetaType::Bool: return wahrheitText(wert.toBool());
    case QMetaType::Double: return zahlText(wert.toDouble());
    case QMetaType::Float: return zahlText(wert.toFloat());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return zahlText(wert.toLongLong());
    case QMetaType::QDate: return datumText(wert.toDate());
    case QMetaType::QDateTime: return datumText(wert.toDateTime());
    default: return wert.toString();
    }
}

namespace {

// The value of a key's line: the text after the first "=", up to a second
// one, without the blanks around it.
QString iniwertteil(const QString &zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0)
        return QString();
    const qsizetype zweites = zeile.indexOf(u'=', gleich + 1);
    return blanksEntfernen(zweites < 0 ? zeile.mid(gleich + 1) : zeile.mid(gleich + 1, zweites - gleich - 1));
}

} // namespace

Inilesung::Inilesung(const QStringList &zeilen)
{
    // Each key as a search from the top finds it: in the first section of its
    // name, the first of its lines there.
    QHash<QString, QString> *abschnitt = nullptr;
    for (const QString &z : zeilen) {
        if (erstesZeichen(z) == u'[') {
            abschnitt = nullptr;
            if (const QString name = grossschreiben(z); !m_abschnitte.contains(name))
                abschnitt = &m_abschnitte[name];
            continue;
        }
        if (!abschnitt || inikommentar(z))
            continue;
        if (const QString k = inischluesselteil(z); !abschnitt->contains(k))
            abschnitt->insert(k, iniwertteil(z));
    }
}

bool Inilesung::lesen(const QString &bereich, const QString &schluessel, QString &wert,
                      const std::optional<QString> &standard) const
{
    const auto abschnitt = m_abschnitte.constFind(grossschreiben(iniabschnittszeile(bereich)));
    if (abschnitt == m_abschnitte.cend())
        return false;
    if (const auto k = abschnitt->constFind(grossschreiben(schluessel)); k != abschnitt->cend()) {
        wert = *k;
        return true;
    }
    if (standard)
        wert = *standard;
    return false;
}

QStringList Inilesung::reihe(const QString &bereich, const QString &praefix) const
{
    QStringList reihe;
    const auto abschnitt = m_abschnitte.constFind(grossschreiben(iniabschnittszeile(bereich)));
    if (abschnitt == m_abschnitte.cend())
        return reihe;
    const QString kopf = grossschreiben(praefix);
    for (auto w = abschnitt->constFind(kopf + u'0'); w != abschnitt->cend();
         w = abschnitt->constFind(kopf + QString::number(reihe.size())))
        reihe << *w;
    return reihe;
}

bool inilesen(const QString &datei, QStringList &zeilen, QString *fehler)
{
    zeilen.clear();
    // No file reads as an empty one: no section, no key.
    return !QFileInfo::exists(datei) || textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse});
}

bool inilesen(const QString &datei, const QString &bereich, const QString &schluessel, QString &wert,
              const std::optional<QString> &standard, QString *fehler)
{
    QStringList zeilen;
    return inilesen(datei, zeilen, fehler) && Inilesung(zeilen).lesen(bereich, schluessel, wert, standard);
}

QStringList inireihelesen(const QString &datei, const QString &bereich, const QString &praefix, QString *fehler)
{
    QStringList zeilen;
    return inilesen(datei, zeilen, fehler) ? Inilesung(zeilen).reihe(bereich, praefix) : QStringList();
}

namespace {

// The lines of a settings file that exists, with an index of its sections
// and of the keys under each, so that each key is found without a scan: the
// exit writes a key per open book, and a scan of the file for each would grow
// with the square of the books. Each key is set as a search of the lines from
// the top sets it: the line set is the one the reader reads, the first of the
// key in the first section of the name; a removal takes every copy of the
// key, also in a repeated section, so that no older copy is read in its place.
class Inizeilen {
public:
    explicit Inizeilen(const QStringList &zeilen)
    {
        m_zeilen.reserve(size_t(zeilen.size()));
        for (const QString &z : zeilen)
            verketten(neu(z), m_letzte);
        indexaufbauen();
    }

    void setzen(const QString &bereich, const QString &schluessel, const QString &text)
    {
        const auto abschnitt = m_abschnitte.constFind(abschnittsname(bereich));
        const QString gesucht = grossschreiben(schluessel);
        if (text.isEmpty()) {
            if (abschnitt == m_abschnitte.cend())
                return;
            for (const qsizetype kopf : *abschnitt) {
                QHash<QString, QList<qsizetype>> &schluesselzeilen = block(kopf);
                if (const auto k = schluesselzeilen.constFind(gesucht); k != schluesselzeilen.cend()) {
                    for (const qsizetype i : *k)
                        m_zeilen[size_t(i)].weg = true;
                    schluesselzeilen.erase(k);
                }
            }
            return;
        }
        const QString zeile = schluessel % QLatin1String(" = ") % text;
        if (abschnitt == m_abschnitte.cend()) {
            anhaengen(QString());
            anhaengen(iniabschnittszeile(bereich));
            anhaengen(zeile);
            return;
        }
        const qsizetype kopf = abschnitt->first();
        qsizetype k = -1;
        const QHash<QString, QList<qsizetype>> &schluesselzeilen = block(kopf);
        if (const auto z = schluesselzeilen.constFind(gesucht); z != schluesselzeilen.cend())
            k = z->first();
        // A key line whose "=" stands before its third character is not taken
        // over: the new line goes right after the section line, ahead of it.
        if (k < 0 || m_zeilen[size_t(k)].text.indexOf(u'=') < 2) {
            const qsizetype i = neu(zeile);
            verketten(i, kopf);
            if (abschnittsgrenze(zeile))
                indexaufbauen(); // the section now ends at the new line
            else if (!inikommentar(zeile))
                block(kopf)[inischluesselteil(zeile)].prepend(i);
            return;
        }
        // Keep the key as the file spells and indents it; its key part stays the same.
        QString &alt = m_zeilen[size_t(k)].text;
        QStringView vorn = QStringView(alt).first(alt.indexOf(u'='));
        while (vorn.endsWith(u' '))
            vorn.chop(1);
        alt = QString(vorn % QLatin1String(" = ") % text);
    }

    QStringList zeilen() const
    {
        QStringList ergebnis;
        ergebnis.reserve(qsizetype(m_zeilen.size()));
        for (qsizetype i = m_erste; i >= 0; i = m_zeilen[size_t(i)].naechste)
            if (!m_zeilen[size_t(i)].weg)
                ergebnis << m_zeilen[size_t(i)].text;
        return ergebnis;
    }

private:
    struct Zeile {
        QString text;
        qsizetype naechste = -1; // the line after it in the file
        bool weg = false;        // removed
    };
    // Every line the file had or gained, in the order it came; naechste gives the file's order.
    std::vector<Zeile> m_zeilen;
    qsizetype m_erste = -1;
    qsizetype m_letzte = -1;
    // The line that opens the part of the file its last line stands in.
    qsizetype m_letzterkopf = -1;
    // The lines that open a part of the file (a "[" after leading blanks),
    // by their text in capitals, in the file's order: a section is the first
    // of its name.
    QHash<QString, QList<qsizetype>> m_abschnitte;
    // For such lines: the key lines up to the next, by key part, in the
    // file's order; made for a part when it is first asked for, so that a
    // write reads only the parts of the keys it sets.
    QHash<qsizetype, QHash<QString, QList<qsizetype>>> m_schluessel;

    // The section line of bereich in capitals; the keys set in a row mostly share one.
    QString m_bereich;
    QString m_abschnittsname;

    static bool abschnittsgrenze(const QString &zeile) { return erstesZeichen(zeile) == u'['; }

    const QString &abschnittsname(const QString &bereich)
    {
        if (m_abschnittsname.isNull() || bereich != m_bereich) {
            m_bereich = bereich;
            m_abschnittsname = grossschreiben(iniabschnittszeile(bereich));
        }
        return m_abschnittsname;
    }

    QHash<QString, QList<qsizetype>> &block(qsizetype kopf)
    {
        if (const auto b = m_schluessel.find(kopf); b != m_schluessel.end())
            return *b;
        QHash<QString, QList<qsizetype>> &b = m_schluessel[kopf];
        for (qsizetype i = m_zeilen[size_t(kopf)].naechste; i >= 0 && !abschnittsgrenze(m_zeilen[size_t(i)].text);
             i = m_zeilen[size_t(i)].naechste)
            if (const Zeile &z = m_zeilen[size_t(i)]; !z.weg && !inikommentar(z.text))
                b[inischluesselteil(z.text)].append(i);
        return b;
    }

    qsizetype neu(const QString &text)
    {
        m_zeilen.push_back({text});
        return qsizetype(m_zeilen.size()) - 1;
    }

    // Line i after line nach (-1: the first line of an empty file).
    void verketten(qsizetype i, qsizetype nach)
    {
        if (nach < 0) {
            m_erste = m_letzte = i;
            return;
        }
        m_zeilen[size_t(i)].naechste = m_zeilen[size_t(nach)].naechste;
        m_zeilen[size_t(nach)].naechste = i;
        if (m_letzte == nach)
            m_letzte = i;
    }

    // Line i, the last of the file, into the index, under the line kopf; a
    // line that opens a part becomes kopf.
    void einordnen(qsizetype i, qsizetype &kopf)
    {
        const QString &text = m_zeilen[size_t(i)].text;
        if (abschnittsgrenze(text)) {
            kopf = i;
            m_abschnitte[grossschreiben(text)].append(i);
        } else if (const auto b = m_schluessel.find(kopf); b != m_schluessel.end() && !inikommentar(text)) {
            (*b)[inischluesselteil(text)].append(i);
        }
    }

    void indexaufbauen()
    {
        m_abschnitte.clear();
        m_schluessel.clear();
        m_letzterkopf = -1;
        for (qsizetype i = m_erste; i >= 0; i = m_zeilen[size_t(i)].naechste)
            if (!m_zeilen[size_t(i)].weg)
                einordnen(i, m_letzterkopf);
    }

    void anhaengen(const QString &text)
    {
        const qsizetype i = neu(text);
        verketten(i, m_letzte);
        einordnen(i, m_letzterkopf);
    }
};

} // namespace

bool inischreiben(const QString &datei, const QString &bereich, const QString &schluessel, const QVariant &wert,
                  QString *fehler)
{
    return inischreiben(datei, {{bereich, schluessel, wert}}, fehler);
}

bool inischreiben(const QString &datei, const QList<Inieintrag> &eintraege, QString *fehler, QStringList *ergebnis)
{
    return inischreiben(
        datei, [&eintraege](const QStringList &) { return eintraege; }, fehler, ergebnis);
}

bool inischreiben(const QString &datei, const std::function<QList<Inieintrag>(const QStringList &)> &eintraegeaus,
                  QString *fehler, QStringList *ergebnis)
{
    QStringList zeilen;
    const bool vorhanden = QFileInfo::exists(datei);
    if (vorhanden && !textzeilenLesen(datei, zeilen, fehler, {-1, hoechstIniGroesse}))
        return false;
    const QList<Inieintrag> eintraege = eintraegeaus(zeilen);
    qsizetype erster = 0;
    if (!vorhanden) {
        if (eintraege.isEmpty()) {
            if (ergebnis)
                ergebnis->clear();
            return true;
        }
        const Inieintrag &e = eintraege.first();
        const QString text = iniwertText(e.wert);
        zeilen = text.isEmpty() ? QStringList{QString()}
                                : QStringList{iniabschnittszeile(e.bereich), e.schluessel + QStringLiteral(" = ") + text,
                                              QString()};
        erster = 1;
    }
    if (erster < eintraege.size()) {
        Inizeilen index(zeilen);
        for (qsizetype i = erster; i < eintraege.size(); ++i)
            index.setzen(eintraege[i].bereich, eintraege[i].schluessel, iniwertText(eintraege[i].wert));
        zeilen = index.zeilen();
    }
    if (!textzeilenSchreiben(datei, zeilen, fehler))
        return false;
    if (ergebnis)
        *ergebnis = std::move(zeilen);
    return true;
}
