/*
 * Builds the German texts that tell or ask the teacher about a folder's lock and shows them
 * through the caller's melden function. Notices go through hinweis as a single Ok box. Questions
 * go through sicherheitsabfrage as a Ja/Nein box with Nein as the default, and only a "Ja" lets
 * the caller go on. For every box, lage places it in the middle of the screen at start-up and over
 * its owner window otherwise. The reason texts at the end only return strings. They are meant to
 * be passed as grund to ohnesperre, which places them right after the lock file's path.
 */
#include "core/sperrtexte.h"

#include "core/dateiersetzen.h"
#include "core/meldung.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

namespace {

// Gives the folder's noun for sentences such as "mit diesem …". diesesVerzeichnisses gives the
// genitive form of the same noun for "Die Sperrdatei …".
QString verzeichnis(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("Programmverzeichnis")
                                                : QStringLiteral("Datenverzeichnis");
}

QString diesesVerzeichnisses(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("dieses Programmverzeichnisses")
                                                : QStringLiteral("dieses Datenverzeichnisses");
}

// What two copies on one folder would both change: the program folder holds
// the settings, the data folder the books.
QString dieselben(Sperrort ort)
{
    return ort == Sperrort::Programmverzeichnis ? QStringLiteral("dieselben Einstellungen (kestro.ini)")
                                                : QStringLiteral("dieselben Bücher");
}

// At the start no window is up yet: the boxes stand in the middle of the screen.
Lage lage(Sperranlass anlass) { return anlass == Sperranlass::Start ? Lage::Bildschirmmitte : Lage::UeberBesitzer; }

// melden's answer counts as consent only when it equals antwort::Ja. Vorgabe::Zweiter makes the
// second button, Nein, the default, so pressing Enter or closing the box by any other means
// declines.
bool sicherheitsabfrage(const QString &text, Sperranlass anlass, const Sperrmeldung &melden)
{
    return melden(text, meldungsstil(Knoepfe::JaNein, Symbol::Ausrufezeichen, Vorgabe::Zweiter, lage(anlass)),
                  QStringLiteral("Sicherheitsabfrage"))
           == antwort::Ja;
}

// The answer of melden is dropped: with only an Ok button there is nothing to choose, and the
// caller decides what follows.
void hinweis(const QString &text, Sperranlass anlass, const Sperrmeldung &melden)
{
    melden(text, meldungsstil(Knoepfe::Ok, Symbol::Ausrufezeichen, Vorgabe::Erster, lage(anlass)),
           QStringLiteral("Hinweis"));
}

// Gives the subject of the sentence "… ist nur dann sicher", so it is written as an infinitive
// phrase. Every anlass other than Start is treated as a change of the data folder.
QString handlung(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Trotzdem zu starten")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem zu verwenden");
}

// Gives the closing question of every Ja/Nein box, matching handlung for the same anlass.
QString trotzdem(Sperranlass anlass)
{
    return anlass == Sperranlass::Start ? QStringLiteral("Kestro trotzdem starten?")
                                        : QStringLiteral("Dieses Datenverzeichnis trotzdem verwenden?");
}

QString sonst(Sperrort ort)
{
    return QStringLiteral("Sonst würden zwei Kestro ") + dieselben(ort) + QStringLiteral(" bearbeiten.");
}

// The owner of a file, to whom the teacher can turn.
QString besitzer(const QString &pfad)
{
    const QFileInfo info(pfad);
    // When no user name can be found for the owner, which QFileInfo gives as an empty string, the
    // numeric owner id is shown instead. A name is shown in quotes, so both forms read correctly
    // after "dem Benutzer".
    return info.owner().isEmpty() ? QStringLiteral("mit der Nummer ") + QString::number(info.ownerId())
                                  : QStringLiteral("\"") + info.owner() + QStringLiteral("\"");
}

QString loeschbitte()
{
    // "sie" refers to the lock file. The text therefore only fits after a sentence that names that
    // file, as in entfernegrund and unlesbargrund.
    return QStringLiteral("Bitte lassen Sie sie von diesem Benutzer\r\noder vom Administrator löschen.");
}

// Another program kept its file lock on welche (the lock file named so) for
// seconds.
void gesperrtgehalten(const Sperrziel &ziel, const QString &welche, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    // What the refusal means depends on anlass: a start ends and must be repeated, while a folder
    // change keeps the old data folder and must be chosen again.
    const QString folge = anlass == Sperranlass::Start
                              ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro noch einmal.")
                              : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\n"
                                               "Bitte wählen Sie dieses Verzeichnis noch einmal.");
    // The message names both the folder and the lock file path. The welche phrase from the caller
    // fills the gap between "Ein anderes Programm hielt" and the path.
    hinweis(QStringLiteral("Kestro kann das ") + v + QStringLiteral(" nicht sperren:\r\n")
                + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\nEin anderes Programm hielt ") + welche
                + QStringLiteral("\r\n") + QDir::toNativeSeparators(sperrpfad(ziel))
                + QStringLiteral("\r\nmehrere Sekunden lang gesperrt.\r\n\r\nOhne Sperre bliebe ein zweites Kestro "
                                 "mit diesem ")
                + v + QStringLiteral("\r\nunbemerkt, und zwei Kestro könnten ") + dieselben(ziel.ort)
                + QStringLiteral(" bearbeiten.\r\n") + folge,
            anlass, melden);
}

} // namespace

void besetzt(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    // Only a notice is shown and nothing is asked, because a running copy holds the lock. At start
    // the teacher is told to keep working in that copy.
    const QString folge =
        anlass == Sperranlass::Start
            ? QStringLiteral("Bitte arbeiten Sie dort weiter. Ein zweites Kestro würde ") + dieselben(ziel.ort)
                  + QStringLiteral(" bearbeiten und wird deshalb beendet.")
            : QStringLiteral("Zwei Kestro würden ") + dieselben(ziel.ort)
                  + QStringLiteral(" bearbeiten.\r\nDas bisherige Datenverzeichnis bleibt deshalb eingestellt.");
    hinweis(QStringLiteral("Kestro ist mit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" bereits geöffnet:\r\n")
                + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\n") + folge,
            anlass, melden);
}

void unklar(const Sperrziel &ziel, bool lesbar, Sperranlass anlass, const Sperrmeldung &melden)
{
    const bool start = anlass == Sperranlass::Start;
    // The lock file's path is shown with native separators, as in every other message here.
    const QString datei = QDir::toNativeSeparators(sperrpfad(ziel));
    // Lines that can be read make no empty file: a copy writes them before
    // it waits for its file lock. Once the lock is no longer new, a copy of
    // this computer that has ended is seen to have ended: its lock goes
    // without a question then.
    if (lesbar) {
        // This text promises that the lock will be taken without a question on the next try, once
        // the copy that wrote the file has ended.
        hinweis(QStringLiteral("Die Sperrdatei ") + diesesVerzeichnisses(ziel.ort) + QStringLiteral("\r\n") + datei
                    + QStringLiteral("\r\nwurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\n"
                                     "diesem ")
                    + verzeichnis(ziel.ort) + QStringLiteral(". ")
                    + (start ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen "
                                              "Sekunden noch einmal: Ist das Kestro,\r\ndas die Sperrdatei angelegt "
                                              "hat, dann beendet, wird die Sperre ohne\r\nRückfrage übernommen.")
                             : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte "
                                              "wählen Sie dieses Verzeichnis in einigen Sekunden noch einmal: Ist\r\n"
                                              "das Kestro, das die Sperrdatei angelegt hat, dann beendet, wird "
                                              "die\r\nSperre ohne Rückfrage übernommen.")),
                anlass, melden);
        // Returns here so that the empty-or-damaged text below is only shown when lesbar is false.
        return;
    }
    // Nobody is named: unless a copy holds it by then, the teacher is asked.
    const QString folge =
        start ? QStringLiteral("Kestro wird deshalb beendet.\r\nBitte starten Sie Kestro in einigen Sekunden noch "
                               "einmal: Läuft dann kein\r\nKestro damit, fragt es, ob die Sperre übernommen "
                               "werden soll.")
              : QStringLiteral("Das bisherige Datenverzeichnis bleibt deshalb eingestellt.\r\nBitte wählen Sie dieses "
                               "Verzeichnis in einigen Sekunden noch einmal: Läuft\r\ndann kein Kestro damit, fragt "
                               "Kestro, ob die Sperre übernommen werden soll.");
    // This text only promises a question on the next try, because an empty or damaged file names
    // no copy that could be seen to have ended.
    hinweis(QStringLiteral("Die Sperrdatei ") + diesesVerzeichnisses(ziel.ort)
                + QStringLiteral(" ist leer oder unlesbar:\r\n") + datei
                + QStringLiteral("\r\nSie wurde eben erst angelegt: Vielleicht startet gerade ein Kestro mit\r\n"
                                 "diesem ")
                + verzeichnis(ziel.ort)
                + QStringLiteral(" und hat sie noch nicht beschrieben,\r\noder sie ist beschädigt. ") + folge,
            anlass, melden);
}

// Reports the file this copy has just created, unlike festgehalten, which reports the file of a
// copy that has ended. Both share one text and differ only in this phrase.
void aufgehalten(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    gesperrtgehalten(ziel, QStringLiteral("die eben angelegte Sperrdatei"), anlass, melden);
}

void festgehalten(const Sperrziel &ziel, Sperranlass anlass, const Sperrmeldung &melden)
{
    gesperrtgehalten(ziel, QStringLiteral("die Sperrdatei eines beendeten Kestro"), anlass, melden);
}

// grund is inserted directly after the lock file path. Each reason text therefore starts with a
// lowercase verb phrase that finishes the sentence begun with "Die Sperrdatei". For example,
// anlegegrund(0) gives "…kestro.lock" followed by "kann nicht angelegt werden.".
bool ohnesperre(const Sperrziel &ziel, const QString &grund, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    const QString text = QStringLiteral("Kestro kann das ") + v + QStringLiteral(" nicht sperren:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner) + QStringLiteral("\r\nDie Sperrdatei\r\n")
                         + QDir::toNativeSeparators(sperrpfad(ziel)) + QStringLiteral("\r\n") + grund
                         + QStringLiteral("\r\n\r\nOhne Sperre bliebe ein zweites Kestro mit diesem ") + v
                         + QStringLiteral("\r\nunbemerkt, und zwei Kestro könnten ") + dieselben(ziel.ort)
                         + QStringLiteral(" bearbeiten.\r\n\r\n")
                         + (anlass == Sperranlass::Start
                                ? QStringLiteral("Kestro trotzdem ohne Sperre starten?")
                                : QStringLiteral("Dieses Datenverzeichnis trotzdem ohne Sperre verwenden?"));
    return sicherheitsabfrage(text, anlass, melden);
}

// The process number prozess is shown as given. The text warns that the other copy may reach the
// same folder through a second mount, where file locks taken here cannot be seen.
bool andererPfad(const Sperrziel &ziel, qint64 prozess, Sperranlass anlass, const Sperrmeldung &melden)
{
    const QString v = verzeichnis(ziel.ort);
    const QString text =
        QStringLiteral("Die Sperrdatei ") + diesesVerzeichnisses(ziel.ort) + QStringLiteral("\r\n")
        + QDir::toNativeSeparators(sperrpfad(ziel)) + QStringLiteral("\r\nnennt das Kestro mit der Prozessnummer ")
        + QString::number(prozess)
        + QStringLiteral(", das auf diesem Computer läuft.\r\nEs hält die Sperre nicht. Es kann das ") + v
        + QStringLiteral(" aber über einen anderen\r\nPfad verwenden (etwa eine zweite Einbindung derselben "
                         "Netzwerkfreigabe),\r\nauf dem seine Sperre von hier aus nicht zu sehen ist.\r\n\r\n")
        + handlung(anlass) + QStringLiteral(" ist nur dann sicher,\r\nwenn dieses Kestro mit einem anderen ") + v
        + QStringLiteral(" arbeitet.\r\n") + sonst(ziel.ort) + QStringLiteral("\r\n\r\n") + trotzdem(anlass);
    return sicherheitsabfrage(text, anlass, melden);
}

bool uebernehmen(const Sperrziel &ziel, const Sperrstand &stand, Halter halter, Sperranlass anlass,
                 const Sperrmeldung &melden)
{
    // The path is kept so that besitzer and the message both use the same lock file path.
    const QString pfad = sperrpfad(ziel);
    const Sperrangaben a = angabenlesen(stand.inhalt);
    // The host name from the file is put in quotes. It is replaced below whenever the file cannot
    // be read or names no computer.
    const QString name = QStringLiteral("\"") + a.rechner + QStringLiteral("\"");
    QString wo = QStringLiteral("dem Computer ") + name;
    QString bedingung = QStringLiteral("wenn auf ") + name + QStringLiteral(" kein Kestro mehr läuft");
    QString zusatz;
    // When the content cannot be read or names no computer, the computer is called unknown. In
    // that case zusatz explains why: for a file this user cannot read, it names the owner and what
    // halter says about this computer; for an empty or damaged file, it says so. A readable file
    // with an empty host name gets no zusatz at all.
    if (!a.lesbar || a.rechner.isEmpty()) {
        wo = QStringLiteral("einem unbekannten Computer");
        bedingung = QStringLiteral("wenn kein Kestro mehr damit läuft");
        if (stand.unlesbar)
            zusatz = QStringLiteral("Die Datei gehört dem Benutzer ") + besitzer(pfad)
                     + QStringLiteral(" und kann nicht gelesen werden;\r\n")
                     + (halter == Halter::Nein ? QStringLiteral("auf diesem Computer hält sie kein Kestro.\r\n")
                                               : QStringLiteral("ob ein Kestro auf diesem Computer sie hält, ist "
                                                                "nicht zu erkennen.\r\n"));
        else if (!a.lesbar)
            zusatz = QStringLiteral("Die Datei ist leer oder unlesbar und nennt keinen Computer.\r\n");
    } else if (a.rechner == QSysInfo::machineHostName()) {
        // A second computer of that name, as computers cloned from one image are.
        wo = QStringLiteral("einem anderen Computer namens ") + name;
        // The file names this very computer's host name while the caller still treats the lock as
        // foreign. The wording therefore speaks of another computer of the same name, so the
        // condition does not point the teacher at this computer.
        bedingung =
            QStringLiteral("wenn auf dem anderen Computer ") + name + QStringLiteral(" kein Kestro mehr läuft");
    }
    // The file's modification time is shown as day.month.year, then hours:minutes followed by the
    // word "Uhr".
    const QString seit = stand.geaendert.toString(QStringLiteral("dd.MM.yyyy, hh:mm 'Uhr'"));
    // The zusatz sentence, when present, ends in a line break of its own. This keeps the blank
    // line before the safety condition in the same place whether or not zusatz is empty.
    const QString text = QStringLiteral("Kestro ist auf ") + wo + QStringLiteral(" seit ") + seit
                         + QStringLiteral("\r\nmit diesem ") + verzeichnis(ziel.ort) + QStringLiteral(" geöffnet:\r\n")
                         + QDir::toNativeSeparators(ziel.ordner)
                         + QStringLiteral("\r\nDie Sperre steht in der Datei:\r\n") + QDir::toNativeSeparators(pfad)
                         + QStringLiteral("\r\n") + zusatz + QStringLiteral("\r\n") + handlung(anlass)
                         + QStringLiteral(" ist nur dann sicher,\r\n") + bedingung
                         + QStringLiteral(", etwa nach einem Absturz oder\r\n"
                                          "wenn der USB-Stick im laufenden Betrieb abgezogen wurde.\r\n")
                         + sonst(ziel.ort) + QStringLiteral("\r\n\r\n") + trotzdem(anlass);
    return sicherheitsabfrage(text, anlass, melden);
}

// An error number of 0 gives the sentence with a plain full stop. Any other number appends ": "
// and the system's text for that number.
QString anlegegrund(int fehler)
{
    return QStringLiteral("kann nicht angelegt werden") + (fehler ? QStringLiteral(": ") + systemfehlerText(fehler)
                                                                  : QStringLiteral("."));
}

// art is compared with S_IFDIR and S_IFLNK as exact values, so it must be only the file-type bits
// of a mode. Any other type, such as a pipe or a device, gets the special-file wording.
QString platzgrund(mode_t art)
{
    const QString was = art == S_IFDIR   ? QStringLiteral("ein Ordner")
                        : art == S_IFLNK ? QStringLiteral("ein symbolischer Verweis")
                                         : QStringLiteral("eine besondere Datei (keine gewöhnliche Datei)");
    return QStringLiteral("kann nicht angelegt werden: An ihrer Stelle steht ") + was + QStringLiteral(".");
}

// Only a permission error, EACCES or EPERM, names the owner and asks for the file to be deleted.
// Every other error number is shown as the system's text.
QString entfernegrund(const QString &pfad, int fehler)
{
    const QString warum = fehler == EACCES || fehler == EPERM
                              ? QStringLiteral("Sie gehört dem Benutzer ") + besitzer(pfad) + QStringLiteral(". ")
                                    + loeschbitte()
                              : systemfehlerText(fehler);
    return QStringLiteral("stammt von einem beendeten Kestro und kann nicht gelöscht werden:\r\n") + warum;
}

QString unlesbargrund(const QString &pfad, Halter halter)
{
    // halter Nein rules out a copy on this computer only, so the text still leaves other computers
    // open. Any other halter value says that neither case can be told.
    const QString wer = halter == Halter::Nein
                            ? QStringLiteral("Auf diesem Computer hält sie kein Kestro; ob eines auf einem anderen "
                                             "Computer\r\ndamit läuft, ist von hier aus nicht zu erkennen.\r\n")
                            : QStringLiteral("Ob ein Kestro auf diesem oder einem anderen Computer damit läuft,\r\n"
                                             "ist von hier aus nicht zu erkennen.\r\n");
    return QStringLiteral("gehört dem Benutzer ") + besitzer(pfad)
           + QStringLiteral(" und kann weder gelesen noch gelöscht werden.\r\n") + wer + loeschbitte();
}
