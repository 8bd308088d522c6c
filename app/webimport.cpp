#include "app/webimport.h"

#include "core/dateiersetzen.h"
#include "core/dateikopie.h"
#include "core/dateiname.h"
#include "core/ersetztesbuch.h"
#include "core/globals.h"
#include "core/hilfsroutinen.h"
#include "core/laufwahl.h"
#include "core/meldung.h"
#include "core/werteformate.h"
#include "gradebook_setup/buecherordner.h"
#include "platform/hilfe.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterliste.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>

namespace {

void fehlerMelden(QWidget *hauptfenster, const QString &text)
{
    u_msgbox(text, meldung::Stopp, QStringLiteral("Fehler"), hauptfenster);
}

// The correction book of the grade book in daten that holds the very bytes of
// quelle (named name there), under whatever number: the import would add
// nothing but one more copy of it. "" when there is none.
QString gleicheskorrekturbuch(const QString &quelle, const QString &name, const QString &daten)
{
    QByteArray inhalt;
    if (!buchdateilesen(quelle, inhalt))
        return QString();
    const QDir dir(daten);
    for (const QString &n : korrekturbuchnamen(daten, name.chopped(4))) {
        QByteArray da;
        if (QFileInfo(dir.filePath(n)).size() == inhalt.size() && buchdateilesen(dir.filePath(n), da) && da == inhalt)
            return n;
    }
    return QString();
}

} // namespace

QString webimportname(const QString &quelle, QString *fehler)
{
    const QString name = pfadteilholen(quelle, 9);
    // A name typed into the dialog passes by its filter, so the name is checked here.
    static const QRegularExpression buchname(QStringLiteral("^.+\\.(dat|k[0-9]{2})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString grund;
    if (!dateinameZulaessig(name, &grund) || !buchname.match(name).hasMatch()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei \"%1\" kann nicht importiert werden.\r\n"
                                     "Importiert werden nur Notenbücher (.dat) und Korrekturbücher "
                                     "(.k und zwei Ziffern).")
                          .arg(QFileInfo(quelle).fileName());
        return QString();
    }
    return name;
}

void webimportdatei(QWidget *hauptfenster, const QString &quelle)
{
    QString fehler;
    const QString name = webimportname(quelle, &fehler);
    if (name.isEmpty()) {
        fehlerMelden(hauptfenster, fehler);
        return;
    }
    const QString daten = einstellungen.Daten;
    if (daten.isEmpty() || !QFileInfo(daten).isDir()) {
        fehlerMelden(hauptfenster, QStringLiteral("Das Datenverzeichnis \"%1\" ist nicht vorhanden.").arg(daten));
        return;
    }
    QString ziel = dateipfadImOrdner(daten, name, &fehler);
    if (ziel.isEmpty()) {
        fehlerMelden(hauptfenster, fehler);
        return;
    }

    if (!QFileInfo(quelle).isFile()) {
        fehlerMelden(hauptfenster, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\nDie Datei \"%1\" ist nicht vorhanden.")
                                       .arg(quelle));
        return;
    }

    // A link in the data folder is never written through, not even after a question.
    if (istverknuepfung(ziel)) {
        fehlerMelden(hauptfenster, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\n") + verknuepfungsmeldung(ziel));
        return;
    }
    // A correction book of another exam never replaces the one under its
    // number: it takes the next free one. One of the same title and date
    // under another number is only alike: a question of its own decides.
    Korrekturbuchziel kb;
    bool ersetzt = false;
    const bool korrekturbuch = !name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
    if (korrekturbuch) {
        if (const QString da = gleicheskorrekturbuch(quelle, name, daten); !da.isEmpty()) {
            u_msgbox(QStringLiteral("Das Korrekturbuch \"%1\" der Arbeit \"%2\" ist im Datenverzeichnis schon "
                                    "vorhanden: \"%3\" hat denselben Inhalt.\r\nEs wurde nicht noch einmal "
                                    "gespeichert.")
                         .arg(QFileInfo(quelle).fileName(), korrekturbuchtitel(quelle), da),
                     meldung::Info, QStringLiteral("Hinweis"), hauptfenster);
            return;
        }
        kb = korrekturbuchziel(quelle, name, daten);
        QString zielname = kb.name;
        if (!kb.aehnlich.isEmpty()) {
            const QString aehnlich = QDir(daten).filePath(kb.aehnlich);
            const qint32 a =
                u_msgbox(gleichertitelfrage(Kopierweg::Webimport, kb.aehnlich, aenderungszeit(aehnlich),
                                            korrekturbuchtitel(aehnlich), QFileInfo(quelle).fileName(),
                                            aenderungszeit(quelle), korrekturbuchtitel(quelle), kb.name),
                         gleichertitelstil, QStringLiteral("Sicherheitsabfrage"), hauptfenster);
            if (a == antwort::Ja) {
                zielname = kb.aehnlich;
                ersetzt = true;
            } else if (a != antwort::Nein || kb.name.isEmpty()) {
                return;
            }
        }
        if (zielname.isEmpty()) {
            fehlerMelden(hauptfenster, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\nDas Korrekturbuch \"%1\" "
                                                      "gehört zu einer anderen Arbeit als das Korrekturbuch mit "
                                                      "derselben Nummer im Datenverzeichnis, und dort ist keine Nummer "
                                                      "mehr frei.")
                                           .arg(name));
            return;
        }
        ziel = QDir(daten).filePath(zielname);
    }
    // The window that holds the book would save its own entries over the imported ones.
    if (buchfensterzudatei(ziel)) {
        fehlerMelden(hauptfenster, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\n")
                                       + offenmeldung(QStringLiteral("Das Buch"), pfadteilholen(ziel, 3),
                                                      QStringLiteral("importieren Sie es dann noch einmal")));
        return;
    }
    const QFileInfo zielinfo(ziel);
    if (zielinfo.exists() && !ersetzt) {
        // A correction book is named by its file, each its own, with its exam.
        const auto buch = [korrekturbuch](const QString &pfad, const QString &grundname) {
            return korrekturbuch ? QFileInfo(pfad).fileName() : grundname;
        };
        const auto titel = [korrekturbuch](const QString &pfad) {
            return korrekturbuch ? QStringLiteral("\r\n") + korrekturbuchtitel(pfad) : QString();
        };
        const QString grundname = pfadteilholen(ziel, 3);
        const QString frage = QStringLiteral("Buch ") + buch(ziel, grundname) + QStringLiteral(" ( geändert am ")
                              + datumText(zielinfo.lastModified()) + u')' + titel(ziel)
                              + QStringLiteral("\r\nmit\r\nBuch ") + buch(quelle, grundname)
                              + QStringLiteral(" ( geändert am ") + datumText(QFileInfo(quelle).lastModified())
                              + QStringLiteral(" )") + titel(quelle) + QStringLiteral("\r\nüberschreiben ?");
        if (u_msgbox(frage, meldung::JaNein, QStringLiteral("Sicherheitsabfrage"), hauptfenster) != antwort::Ja)
            return;
    }
    // The marks of a grade book replaced, or of none, are no marks of the one imported.
    const Ersetztesbuch ersetztesbuch(ziel);
    if (!dateikopieren(quelle, ziel, &fehler)) {
        fehlerMelden(hauptfenster, QStringLiteral("Der Webimport ist fehlgeschlagen.\r\n") + fehler);
        return;
    }
    if (!ersetztesbuch.markenentfernen(&fehler))
        fehlerMelden(hauptfenster, fehler);
    if (kb.umbenannt && !ersetzt)
        u_msgbox(QStringLiteral("Im Datenverzeichnis gibt es unter \"%1\" schon das Korrekturbuch der Arbeit "
                                "\"%2\".\r\nDas importierte Korrekturbuch der Arbeit \"%3\" wurde deshalb als \"%4\" "
                                "gespeichert.")
                     .arg(name, korrekturbuchtitel(QDir(daten).filePath(name)), korrekturbuchtitel(quelle), kb.name),
                 meldung::Info, QStringLiteral("Hinweis"), hauptfenster);
}

void webimport(QWidget *hauptfenster)
{
    QFileDialog dialog(hauptfenster, QStringLiteral("Öffnen"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Qt's own dialog, so that F1 reaches the program's help.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("Bücher (*.dat *.k?\?)"));
    // The network places of the old system have no counterpart; downloads are the nearest.
    QString start = sonderordnerholen(19);
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    dialog.setDirectory(start);
    auto *hilfe = new QShortcut(QKeySequence::HelpContents, &dialog);
    QObject::connect(hilfe, &QShortcut::activated, &dialog, [] { hilfekontextzeigen(1209); });

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    webimportdatei(hauptfenster, dialog.selectedFiles().constFirst());
}
