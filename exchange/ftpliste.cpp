#include "exchange/ftpliste.h"

#include <QRegularExpression>

namespace {

// Cuts the first word off zeile (blanks around it dropped) and returns it.
QString wortabnehmen(QString &zeile)
{
    zeile = zeile.trimmed();
    const qsizetype blank = zeile.indexOf(u' ');
    const QString wort = blank < 0 ? zeile : zeile.left(blank);
    zeile = blank < 0 ? QString() : zeile.mid(blank + 1).trimmed();
    return wort;
}

int monatsnummer(const QString &wort)
{
    // Both the usual three letters and the longer forms some servers write.
    static const struct {
        const char16_t *wort;
        int nummer;
    } monate[] = {{u"Jan", 1},  {u"Feb", 2},  {u"Mar", 3},  {u"Apr", 4},   {u"May", 5},
                  {u"Jun", 6},  {u"June", 6}, {u"Jul", 7},  {u"July", 7},  {u"Aug", 8},
                  {u"Sep", 9},  {u"Sept", 9}, {u"Oct", 10}, {u"Nov", 11},  {u"Dec", 12}};
    for (const auto &m : monate)
        if (wort == QStringView(m.wort))
            return m.nummer;
    return 0;
}

} // namespace

Ftpliste ftplistezerlegen(const QString &text)
{
    QString rest = text;
    if (rest.left(5).toLower() == u"total") {
        const qsizetype ende = rest.indexOf(u'\n');
        rest = ende < 0 ? QString() : rest.mid(ende + 1);
    }
    Ftpliste liste;
    // Lines end with CR LF; a server that ends them with LF alone is read too.
    QStringList zeilen = rest.split(u'\n');
    zeilen.removeLast(); // no line end after it: it may be cut short
    for (QString zeile : zeilen) {
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty())
            continue;
        Ftplistenzeile z;
        z.rechte = wortabnehmen(zeile);
        for (int i = 0; i < 3; ++i) // link count, owner, group
            wortabnehmen(zeile);
        z.groesse = wortabnehmen(zeile);
        // Month, day and time or year, however many blanks stand between them.
        const QString vorher = zeile;
        for (int i = 0; i < 3; ++i)
            wortabnehmen(zeile);
        z.datum = vorher.left(vorher.size() - zeile.size()).trimmed();
        z.name = zeile;
        liste.append(z);
    }
    return liste;
}

const Ftplistenzeile *ftpzeilesuchen(const Ftpliste &liste, const QString &name)
{
    for (const Ftplistenzeile &z : liste)
        if (z.name == name)
            return &z;
    return nullptr;
}

QString ftpdatumumwandeln(const QString &text, const QDate &heute)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList teile = text.split(blanks, Qt::SkipEmptyParts);
    const QString monat = teile.value(0);
    const QString tag = teile.value(1);
    const QString zeitoderjahr = teile.value(2);
    const int nummer = monatsnummer(monat);
    const QString monatstext = QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
    if (!zeitoderjahr.contains(u':')) // an older file: the year instead of the time
        return tag + u'.' + monatstext + u'.' + zeitoderjahr;
    const int jahr = nummer > heute.month() ? heute.year() - 1 : heute.year();
    return tag + u'.' + monatstext + u'.' + QString::number(jahr) + u' ' + zeitoderjahr + QStringLiteral(":00");
}
