#include "core/textdatei.h"

#include "core/cp1252.h"
#include "core/dateiersetzen.h"
#include "core/textkodierung.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 blockgroesse = 64 * 1024;

QString groesseText(qint64 bytes)
{
    if (bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

bool zuGross(const QString &pfad, qint64 grenze, QString *fehler)
{
    if (fehler)
        *fehler = QStringLiteral("Die Datei \"%1\" ist beschädigt: sie ist größer als %2.").arg(pfad, groesseText(grenze));
    return false;
}

bool nichtlesbar(const QString &pfad, const QString &grund, QString *fehler)
{
    if (fehler)
        *fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, grund);
    return false;
}

// Opens the plain file at pfad, of at most grenze bytes, as datei for reading.
bool oeffnen(QFile &datei, const QString &pfad, qint64 grenze, QString *fehler)
{
    QString grund;
    if (!lesendoeffnen(datei, pfad, &grund))
        return nichtlesbar(pfad, grund, fehler);
    if (datei.size() > grenze)
        return zuGross(pfad, grenze, fehler);
    return true;
}

} // namespace

bool lesendoeffnen(QFile &datei, const QString &pfad, QString *grund, bool *fehlt)
{
    if (fehlt)
        *fehlt = false;
    const auto scheitern = [grund](const QString &text) {
        if (grund)
            *grund = text;
        return false;
    };
    // Opened without waiting, so that a pipe or a device put there opens at
    // once and is refused below instead of never ending. The system's reason
    // is told in the words of every other file message, whatever language Qt
    // speaks.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int nummer = errno;
        if (fehlt)
            *fehlt = nummer == ENOENT;
        return scheitern(nummer == ENOENT ? QStringLiteral("Die Datei ist nicht vorhanden.") : systemfehlerText(nummer));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool ordner = S_ISDIR(st.st_mode);
        ::close(fd);
        return scheitern(ordner ? QStringLiteral("Es ist ein Ordner.")
                                : QStringLiteral("Es ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät)."));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!datei.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return scheitern(datei.errorString());
    }
    return true;
}

bool textzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler, Lesegrenzen grenzen,
                     std::optional<QByteArray> *inhalt)
{
    zeilen.clear();
    if (inhalt)
        inhalt->reset();
    QFile datei;
    if (!oeffnen(datei, pfad, grenzen.bytes, fehler))
        return false;
    QByteArray alles;
    if (inhalt)
        alles.reserve(qsizetype(datei.size()));

    const auto genug = [&] { return grenzen.zeilen >= 0 && zeilen.size() >= grenzen.zeilen; };
    QByteArray rest;
    qint64 gelesen = 0;
    while (inhalt || !genug()) {
        const QByteArray block = datei.read(blockgroesse);
        if (block.isEmpty()) {
            if (datei.error() != QFileDevice::NoError)
                return nichtlesbar(pfad, datei.errorString(), fehler);
            break;
        }
        // The file may have grown since its size was checked.
        gelesen += block.size();
        if (gelesen > grenzen.bytes)
            return zuGross(pfad, grenzen.bytes, fehler);
        if (inhalt)
            alles += block;
        if (genug())
            continue; // only the bytes are still wanted
        // Only the new block can hold the end of the line begun in rest.
        qsizetype ende = block.indexOf('\n');
        if (ende >= 0)
            ende += rest.size();
        rest += block;
        qsizetype anfang = 0;
        while (ende >= 0 && !genug()) {
            qsizetype laenge = ende - anfang;
            if (laenge > 0 && rest[anfang + laenge - 1] == '\r')
                --laenge;
            zeilen.append(cp1252Dekodieren(QByteArrayView(rest).sliced(anfang, laenge)));
            anfang = ende + 1;
            ende = rest.indexOf('\n', anfang);
        }
        rest.remove(0, anfang);
    }
    if (!rest.isEmpty() && !genug()) {
        if (rest.endsWith('\r'))
            rest.chop(1);
        zeilen.append(cp1252Dekodieren(rest));
    }
    if (inhalt)
        *inhalt = std::move(alles);
    return true;
}

bool fremdzeilenLesen(const QString &pfad, QStringList &zeilen, QString *fehler, QList<qsizetype> *unklar,
                      QList<qsizetype> *zusatz, qint64 bytes)
{
    zeilen.clear();
    if (unklar)
        unklar->clear();
    if (zusatz)
        zusatz->clear();
    QFile datei;
    if (!oeffnen(datei, pfad, bytes, fehler))
        return false;
    QByteArray inhalt;
    for (;;) {
        const QByteArray block = datei.read(blockgroesse);
        if (block.isEmpty()) {
            if (datei.error() != QFileDevice::NoError)
                return nichtlesbar(pfad, datei.errorString(), fehler);
            break;
        }
        // The file may have grown since its size was checked.
        inhalt += block;
        if (inhalt.size() > bytes)
            return zuGross(pfad, bytes, fehler);
    }
    // Read whole before it is split into lines: in UTF-16 or UTF-32 a line
    // end is more than one byte, and where a list of another code page
    // begins is told by the bytes around it.
    QString text = fremdtextDekodieren(inhalt, unklar, zusatz);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty())
        return true;
    if (text.endsWith(u'\n'))
        text.chop(1);
    zeilen = text.split(u'\n');
    return true;
}

qint64 textzeilengroesse(const QStringList &zeilen)
{
    // Windows-1252 gives one byte per character.
    qint64 groesse = 0;
    for (const QString &z : zeilen)
        groesse += z.size() + 2;
    return groesse;
}

QString buchgroessepruefen(const QStringList &zeilen, const QString &lang)
{
    const qint64 groesse = textzeilengroesse(zeilen);
    if (groesse <= hoechstBuchdateigroesse)
        return QString();
    constexpr qint64 mb = 1024 * 1024;
    return QStringLiteral("Die Datei würde %1 MB groß, ein Buch über %2 lässt sich aber nicht wieder öffnen.\r\n"
                          "Bitte kürzen Sie lange %3. Die zuletzt gespeicherte Fassung bleibt erhalten.")
        .arg((groesse + mb - 1) / mb)
        .arg(groesseText(hoechstBuchdateigroesse), lang);
}

QByteArray textzeileninhalt(const QStringList &zeilen)
{
    QByteArray inhalt(textzeilengroesse(zeilen), Qt::Uninitialized);
    char *ziel = inhalt.data();
    for (const QString &z : zeilen) {
        ziel = cp1252Kodieren(z, ziel);
        *ziel++ = '\r';
        *ziel++ = '\n';
    }
    return inhalt;
}

bool textzeilenSchreiben(const QString &pfad, const QStringList &zeilen, QString *fehler)
{
    return dateienersetzen({{pfad, textzeileninhalt(zeilen)}}, fehler);
}
