#include "core/dateiersetzen.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int namensversuche = 100;
constexpr char zwischenendung[] = ".kestro-";

QByteArray ortsname(const QString &pfad) { return QFile::encodeName(pfad); }

QString ordnerVon(const QString &pfad)
{
    const QString ordner = QFileInfo(pfad).path();
    return ordner.isEmpty() ? QStringLiteral(".") : ordner;
}

// name.kestro-XXXXXX, as the temporary files of a replacement are called: a
// name nobody gives a file of their own, so leftovers can be removed safely.
QString zwischenname(const QString &ziel)
{
    static constexpr char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = ziel + QLatin1String(zwischenendung);
    for (int i = 0; i < 6; ++i)
        name += QChar(zeichen[QRandomGenerator::system()->bounded(int(sizeof zeichen) - 1)]);
    return name;
}

bool scheitern(QString *fehler, const QString &pfad, int nummer)
{
    if (fehler)
        *fehler = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(pfad, systemfehlerText(nummer));
    // Callers that tell a full device from a refused one read it.
    errno = nummer;
    return false;
}

struct Zwischendatei {
    QString ziel;
    int fd = -1;
    QString name;   // once it has a name in the folder
    QString altname; // a second name of the old file while the new one takes its place
    Ersetzpruefung *pruefung = nullptr;
    // The new file for pruefung: its device and inode as its descriptor
    // showed them, its size and time as its path shows them once it is closed.
    Dateiort geschrieben;
};

std::function<void(const QString &, Ersetzstand)> &beobachter()
{
    static std::function<void(const QString &, Ersetzstand)> b;
    return b;
}

void beobachten(const std::vector<Zwischendatei> &offen, Ersetzstand stand)
{
    if (beobachter())
        for (const Zwischendatei &z : offen)
            beobachter()(z.ziel, stand);
}

// The target as the check that cleared it saw it, or nothing there then and
// now. Where the check read what it held, it is read again: a file changed in
// place keeping its size and time is told only by its bytes. A larger one
// differs anyway, and is not read.
bool wiegeprueft(const Zwischendatei &z)
{
    if (!z.pruefung || !z.pruefung->bisher)
        return true;
    const Dateiort &bisher = *z.pruefung->bisher;
    const Dateiort jetzt =
        bisher.inhalt ? dateiortmitinhalt(z.ziel, bisher.inhalt->size()) : dateiortbestimmen(z.ziel);
    return bisher.vorhanden ? gleichgeblieben(bisher, jetzt) : !jetzt.vorhanden;
}

// An unnamed file in the target's folder where the system offers one (nothing
// is left behind when the process dies while writing), a fresh name otherwise.
int zwischendateiOeffnen(Zwischendatei &z, mode_t rechte)
{
    const int fd = ::open(ortsname(ordnerVon(z.ziel)).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
    if (fd >= 0)
        return fd;
    for (int versuch = 0; versuch < namensversuche; ++versuch) {
        const QString name = zwischenname(z.ziel);
        const int benannt = ::open(ortsname(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW,
                                   rechte);
        if (benannt >= 0) {
            z.name = name;
            return benannt;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// A further name for the file quelle ("/proc/self/fd/N" for an unnamed one) beside ziel.
QString verlinken(const QByteArray &quelle, const QString &ziel)
{
    for (int versuch = 0; versuch < namensversuche; ++versuch) {
        const QString name = zwischenname(ziel);
        if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, ortsname(name).constData(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Gives an unnamed file its temporary name beside the target.
bool benennen(Zwischendatei &z)
{
    if (z.name.isEmpty())
        z.name = verlinken("/proc/self/fd/" + QByteArray::number(z.fd), z.ziel);
    return !z.name.isEmpty();
}

// While the old file keeps a second name, replacing it only swaps a name and
// does not free its blocks: the renames of several files then follow each other
// within microseconds instead of milliseconds. Where the file system has no
// such names the replacement works all the same, only slower.
void altesBehalten(Zwischendatei &z)
{
    struct stat st {};
    if (::lstat(ortsname(z.ziel).constData(), &st) == 0 && S_ISREG(st.st_mode))
        z.altname = verlinken(ortsname(z.ziel), z.ziel);
}

void altesEntfernen(Zwischendatei &z)
{
    if (!z.altname.isEmpty())
        ::unlink(ortsname(z.altname).constData());
    z.altname.clear();
}

void aufraeumen(std::vector<Zwischendatei> &offen)
{
    for (Zwischendatei &z : offen) {
        if (z.fd >= 0)
            ::close(z.fd);
        if (!z.name.isEmpty())
            ::unlink(ortsname(z.name).constData());
        altesEntfernen(z);
    }
    offen.clear();
}

// A file's access list as the system stores it: a version, then entries of
// kind, permission and id (2, 2 and 4 bytes), all little-endian.
constexpr char zugriffslistenname[] = "system.posix_acl_access";
constexpr char vorgabelistenname[] = "system.posix_acl_default";
constexpr quint32 listenversion = 2;
constexpr qsizetype listenkopf = 4, listeneintrag = 8;
constexpr quint16 eintragBesitzer = 0x01, eintragGruppe = 0x04, eintragMaske = 0x10, eintragAndere = 0x20;
constexpr quint16 erlaubtLesen = 4;

quint16 listenwort(const QByteArray &liste, qsizetype stelle)
{
    return qFromLittleEndian<quint16>(liste.constData() + stelle);
}

// What the owning group's own entry grants as far as the mask allows; -1 for
// a list that cannot be read (none, another version, cut short, no group entry).
int gruppeneintrag(const QByteArray &liste)
{
    if (liste.size() < listenkopf || (liste.size() - listenkopf) % listeneintrag != 0
        || qFromLittleEndian<quint32>(liste.constData()) != listenversion)
        return -1;
    int gruppe = -1, maske = 7;
    for (qsizetype i = listenkopf; i < liste.size(); i += listeneintrag) {
        const int erlaubt = listenwort(liste, i + 2) & 7;
        if (listenwort(liste, i) == eintragGruppe)
            gruppe = erlaubt;
        else if (listenwort(liste, i) == eintragMaske)
            maske = erlaubt;
    }
    return gruppe < 0 ? -1 : gruppe & maske;
}

QByteArray listelesen(const QByteArray &name, bool folgen)
{
    const auto lesen = folgen ? ::getxattr : ::lgetxattr;
    // A list changed between asking its size and reading it is asked again.
    for (int versuch = 0; versuch < 3; ++versuch) {
        const ssize_t groesse = lesen(name.constData(), zugriffslistenname, nullptr, 0);
        if (groesse <= 0)
            return QByteArray();
        QByteArray liste(groesse, Qt::Uninitialized);
        const ssize_t gelesen = lesen(name.constData(), zugriffslistenname, liste.data(), size_t(liste.size()));
        if (gelesen >= 0)
            return liste.left(gelesen);
        if (errno != ERANGE)
            return QByteArray();
    }
    return QByteArray();
}

// Whether the folder of pfad gives a new file a default access list.
bool ordnervorgabe(const QString &pfad)
{
    return ::getxattr(ortsname(ordnerVon(pfad)).constData(), vorgabelistenname, nullptr, 0) > 0;
}

// A replaced file keeps its access list, with its owner's read added as to
// its mode; a list the new file took from its folder's default goes, so that
// nobody gains what the old file did not grant. Where the file system
// refuses, the mode set before holds: its group bits are the group's own.
// For a copy (quelle: its source's bits, else -1) the owner reads and writes,
// the owning group and others get no more than quelle, and the mask allows no
// execute; named entries stay as the list names them.
// True when the new file has the list.
bool listeuebernehmen(int fd, QByteArray liste, int quelle)
{
    if (gruppeneintrag(liste) < 0) {
        ::fremovexattr(fd, zugriffslistenname);
        return false;
    }
    constexpr quint16 lesenSchreiben = 6;
    for (qsizetype i = listenkopf; i < liste.size(); i += listeneintrag) {
        quint16 erlaubt = listenwort(liste, i + 2);
        switch (listenwort(liste, i)) {
        case eintragBesitzer: erlaubt = quelle < 0 ? erlaubt | erlaubtLesen : lesenSchreiben; break;
        case eintragGruppe: erlaubt &= quelle < 0 ? 7 : (quelle >> 3) & lesenSchreiben; break;
        case eintragAndere: erlaubt &= quelle < 0 ? 7 : quelle & lesenSchreiben; break;
        case eintragMaske: erlaubt &= quelle < 0 ? 7 : lesenSchreiben; break;
        default: break;
        }
        qToLittleEndian<quint16>(erlaubt, liste.data() + i + 2);
    }
    return ::fsetxattr(fd, zugriffslistenname, liste.constData(), size_t(liste.size()), 0) == 0;
}

void ordnerSichern(const QString &ordner)
{
    const int fd = ::open(ortsname(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool allesSchreiben(int fd, const QByteArray &inhalt)
{
    for (qsizetype geschrieben = 0; geschrieben < inhalt.size();) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        geschrieben += n;
    }
    return true;
}

QString systemfehlerText(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC: return QStringLiteral("Der Datenträger ist voll.");
    case EDQUOT: return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht.");
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT: return QStringLiteral("Der Ordner ist nicht vorhanden.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfads ist kein Ordner.");
    case EISDIR: return QStringLiteral("An dieser Stelle steht ein Ordner.");
    case EEXIST: return QStringLiteral("An dieser Stelle steht schon eine Datei.");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang.");
    case EIO: return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case ELOOP: return QStringLiteral("Der Pfad enthält zu viele Verknüpfungen.");
    case EBUSY: return QStringLiteral("Die Datei wird gerade benutzt.");
    default: return QStringLiteral("Systemfehler %1.").arg(fehlernummer);
    }
}

bool istverknuepfung(const QString &pfad)
{
    struct stat st {};
    return ::lstat(ortsname(pfad).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QByteArray zugriffsliste(const QString &pfad) { return listelesen(ortsname(pfad), true); }

int gewaehrterechte(unsigned modus, const QByteArray &liste)
{
    const int rechte = int(modus & 07777);
    const int gruppe = gruppeneintrag(liste);
    return gruppe < 0 ? rechte : (rechte & ~070) | (rechte & (gruppe << 3));
}

bool dateienersetzen(const std::vector<Neuedatei> &dateien, QString *fehler)
{
    std::vector<Zwischendatei> offen;
    offen.reserve(dateien.size());
    for (const Neuedatei &d : dateien) {
        // A file keeps its permissions, but its owner may always read it: a
        // save compares the file with what it wrote, and one it could not read
        // back would count as changed from outside ever after. A file made
        // read-only stays so. A copy gets its source's read and write bits,
        // never more than the file it replaces granted, never an execute bit
        // (a stick that shows every file as 0777 makes nothing executable),
        // and its owner may read and write it; the umask narrows only a new
        // copy, as it narrows any new file.
        // Where a file has an access list, its mode's group bits are the list's
        // mask: what the owning group may is its own entry (gewaehrterechte).
        // A copy keeps the list of the file it replaces as a save does, named
        // entries and mask as they were, the owning group and others bound by
        // the source; a new copy in a folder with a default list takes that
        // list the same way, with the mask a new save gets.
        // Anything but a file or link at the target is refused now, not halfway.
        mode_t rechte = 0666;
        struct stat st {};
        const bool gibtes = ::lstat(ortsname(d.pfad).constData(), &st) == 0;
        if (gibtes && S_ISDIR(st.st_mode)) {
            aufraeumen(offen);
            return scheitern(fehler, d.pfad, EISDIR);
        }
        const bool datei = gibtes && S_ISREG(st.st_mode);
        const bool kopie = d.rechte >= 0;
        const QByteArray liste = datei ? listelesen(ortsname(d.pfad), false) : QByteArray();
        const mode_t gewaehrt = datei ? mode_t(gewaehrterechte(st.st_mode, liste)) : 0;
        const mode_t quelle = kopie ? (mode_t(d.rechte) & 0666) | S_IRUSR | S_IWUSR : 0;
        if (datei)
            rechte = kopie ? (gewaehrt & quelle) | S_IRUSR | S_IWUSR : gewaehrt | S_IRUSR;
        else if (kopie)
            rechte = quelle | (ordnervorgabe(d.pfad) ? 060 : 0);
        Zwischendatei z;
        z.ziel = d.pfad;
        z.pruefung = d.pruefung;
        if (z.pruefung) {
            z.pruefung->veraendert = false;
            z.pruefung->geschrieben = Dateiort();
        }
        z.fd = zwischendateiOeffnen(z, rechte);
        if (z.fd < 0) {
            const int nummer = errno;
            aufraeumen(offen);
            return scheitern(fehler, d.pfad, nummer);
        }
        offen.push_back(z);
        // The umask must not narrow the permissions of a file being replaced;
        // for a new copy the system has applied it (or the folder's default
        // list), and the owner's bits go back on. A file system without
        // permissions (a FAT stick) refuses; the file is written all the same.
        const int kopiequelle = kopie ? int(quelle) : -1;
        struct stat neu {};
        if (datei) {
            ::fchmod(z.fd, rechte);
            listeuebernehmen(z.fd, liste, kopiequelle);
        } else if (kopie && ::fstat(z.fd, &neu) == 0) {
            const QByteArray geerbt = listelesen("/proc/self/fd/" + QByteArray::number(z.fd), true);
            if (gruppeneintrag(geerbt) < 0 || !listeuebernehmen(z.fd, geerbt, kopiequelle))
                ::fchmod(z.fd, (neu.st_mode & quelle) | S_IRUSR | S_IWUSR);
        }
        bool ok = allesSchreiben(z.fd, d.inhalt);
        if (ok && d.geaendert.isValid()) {
            const qint64 ms = d.geaendert.toMSecsSinceEpoch();
            const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
            ::futimens(z.fd, zeiten);
        }
        ok = ok && ::fsync(z.fd) == 0;
        if (!ok) {
            const int nummer = errno;
            aufraeumen(offen);
            return scheitern(fehler, d.pfad, nummer);
        }
    }
    for (Zwischendatei &z : offen) {
        if (!benennen(z)) {
            const int nummer = errno;
            const QString ziel = z.ziel;
            aufraeumen(offen);
            return scheitern(fehler, ziel, nummer);
        }
    }
    // Every file is closed before it takes its target's place: a share
    // refuses to rename a file that is still open, and sets its time of last
    // change only when it is closed. Its device and inode, noted before, tell
    // it from any other file later.
    for (size_t i = 0; i < offen.size(); ++i) {
        Zwischendatei &z = offen[i];
        if (z.pruefung) {
            z.geschrieben = dateiortvon(z.fd, z.ziel);
            z.geschrieben.inhalt = dateien[i].inhalt;
            z.geschrieben.selbstgeschrieben = true;
        }
        // A network file system may report a failed write only here.
        if (::close(std::exchange(z.fd, -1)) != 0 && errno != EINTR) {
            const int nummer = errno;
            const QString ziel = z.ziel;
            aufraeumen(offen);
            return scheitern(fehler, ziel, nummer);
        }
    }
    beobachten(offen, Ersetzstand::Geschrieben);
    // The last look before the renames: a target changed since its check
    // (a sync client's file put there meanwhile) is not written over.
    for (Zwischendatei &z : offen) {
        if (!wiegeprueft(z)) {
            z.pruefung->veraendert = true;
            const QString ziel = z.ziel;
            aufraeumen(offen);
            if (fehler)
                *fehler = QStringLiteral("Die Datei \"%1\" wurde während des Speicherns von außen geändert oder "
                                         "ersetzt und nicht überschrieben.")
                              .arg(ziel);
            return false;
        }
    }
    for (Zwischendatei &z : offen)
        altesBehalten(z);
    // Only the renames are left: they follow each other without anything in between.
    for (Zwischendatei &z : offen) {
        if (::rename(ortsname(z.name).constData(), ortsname(z.ziel).constData()) != 0) {
            const int nummer = errno;
            const QString ziel = z.ziel;
            aufraeumen(offen);
            return scheitern(fehler, ziel, nummer);
        }
        z.name.clear();
        if (z.pruefung) {
            // Its time as the file system gives it now that it is closed; a
            // file put there right after the rename keeps what the descriptor showed.
            ortnachlesen(z.geschrieben);
            z.pruefung->geschrieben = z.geschrieben;
        }
    }
    for (Zwischendatei &z : offen)
        altesEntfernen(z);
    beobachten(offen, Ersetzstand::Ersetzt);
    // Makes the renames themselves last; a failure here loses nothing already written.
    QStringList ordner;
    for (const Neuedatei &d : dateien)
        if (!ordner.contains(ordnerVon(d.pfad)))
            ordner << ordnerVon(d.pfad);
    for (const QString &o : ordner)
        ordnerSichern(o);
    return true;
}

void ersetzenbeobachten(std::function<void(const QString &ziel, Ersetzstand stand)> b) { beobachter() = std::move(b); }

void zwischendateienentfernen(const QString &ziel)
{
    // The target's name, the marker and six letters or digits, compared
    // literally: a book's name may hold "[" or "*". The folder is read as it
    // lies, without sorting or a look at every file: it holds all the books,
    // and every book opened reads it.
    const QByteArray vorn = ortsname(QFileInfo(ziel).fileName() + QLatin1String(zwischenendung));
    const auto zwischendatei = [&vorn](const char *name) {
        const size_t laenge = std::strlen(name);
        if (laenge != size_t(vorn.size()) + 6 || std::memcmp(name, vorn.constData(), size_t(vorn.size())) != 0)
            return false;
        return std::all_of(name + vorn.size(), name + laenge, [](char z) {
            return (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9');
        });
    };
    const QByteArray ordner = ortsname(ordnerVon(ziel));
    DIR *verzeichnis = ::opendir(ordner.constData());
    if (!verzeichnis)
        return;
    while (const dirent *eintrag = ::readdir(verzeichnis)) {
        if (!zwischendatei(eintrag->d_name))
            continue;
        const QByteArray pfad = ordner + '/' + eintrag->d_name;
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(pfad.constData());
    }
    ::closedir(verzeichnis);
}
