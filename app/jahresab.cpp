#include "app/jahresab.h"

#include "core/dateikopie.h"
#include "core/globals.h"
#include "core/jahresabschluss.h"
#include "core/meldung.h"
#include "core/rahmen.h"
#include "core/twips.h"
#include "core/uhr.h"
#include "platform/formliste.h"
#include "platform/textplatz.h"
#include "platform/ulmexbindung.h"
#include "widgets/fensterhilfen.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {


// The two pictures of the animation: a sheet on its way into a folder.
QPixmap animationsbild(int nummer)
{
    // A 32 by 32 picture on a transparent ground; coordinates end in .5 so that the one-pixel
    // antialiased pens fall on whole pixels.
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRoundedRect(QRectF(2.5, 14.5, 27, 15), 2, 2);
    p.drawRect(QRectF(2.5, 11.5, 10, 4));
    // Picture 1 draws the sheet high above the folder; any other number draws it 6 pixels lower,
    // sunk into it.
    const double oben = nummer == 1 ? 1.5 : 7.5;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10.5, oben, 12, 15));
    for (int zeile = 0; zeile < 3; ++zeile)
        p.drawLine(QPointF(12.5, oben + 4 + 3 * zeile), QPointF(20.5, oben + 4 + 3 * zeile));
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(250, 215, 100));
    // The front pocket is drawn last so it covers the lower part of the sheet, which makes the
    // lowered sheet look inside the folder.
    p.drawRoundedRect(QRectF(2.5, 18.5, 27, 11), 2, 2);
    return bild;
}

// Button icons come from the frame's picture list; with no frame the buttons get an empty icon.
QIcon knopf(int nummer) { return rahmen() ? rahmen()->IL(nummer) : QIcon(); }

} // namespace

Jahresab::Jahresab(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_hauptfenster(hauptfenster)
    , m_daten(einstellungen.Daten)
{
    setObjectName(QStringLiteral("Jahresab"));
    setWindowTitle(QStringLiteral("Jahresabschluss"));
    setModal(true);
    setFixedSize(twipsZuPixel(5655), twipsZuPixel(3390));

    Bezeichnung2 = new QLabel(this);
    Bezeichnung2->setObjectName(QStringLiteral("Bezeichnung2"));
    Bezeichnung2->setTextFormat(Qt::PlainText);
    Bezeichnung2->setWordWrap(true);
    Bezeichnung2->setText(QStringLiteral(
        "Beim Jahresabschluss werden alle Notenbücher und Korrekturfenster auf eine Diskette in ein Verzeichnis "
        "kopiert, dessen Name dem aktuellen Schuljahr entspricht (zum Beispiel SJ98_99) und anschließend im "
        "Arbeitsverzeichnis gelöscht."));
    Bezeichnung2->setGeometry(twipsRechteck(120, 120, 5415, 1020));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRechteck(120, 1260, 480, 480));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setGeometry(twipsRechteck(720, 1335, 4815, 330));

    Speicherort = new QPushButton(QStringLiteral("Speicherort wählen"), this);
    Speicherort->setObjectName(QStringLiteral("Speicherort"));
    Speicherort->setToolTip(QStringLiteral("Verzeichnis zur Datensicherung auswählen"));
    Speicherort->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Speicherort->setGeometry(twipsRechteck(720, 1800, 2415, 450));

    Anzeige = new QProgressBar(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setTextVisible(false);
    Anzeige->setGeometry(twipsRechteck(120, 2400, 5415, 255));

    Ok = new QPushButton(QStringLiteral("Fertig"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setToolTip(QStringLiteral("Jahresabschluss starten"));
    Ok->setGeometry(twipsRechteck(2880, 2820, 1215, 450));

    Abbruch = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->setToolTip(QStringLiteral("Vorgang abbrechen"));
    Abbruch->setGeometry(twipsRechteck(4320, 2820, 1215, 450));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    connect(Speicherort, &QPushButton::clicked, this, &Jahresab::Speicherort_Click);
    connect(Ok, &QPushButton::clicked, this, &Jahresab::Ok_Click);
    connect(Abbruch, &QPushButton::clicked, this, &Jahresab::Abbruch_Click);
    connect(Timer1, &QTimer::timeout, this, &Jahresab::Timer1_Timer);

    // Load.
    formliste::anmelden(this, QStringLiteral("Jahresab"));
    fensterzentrieren(hauptfenster, this);
    // The three lists are read once here, so files that appear in the data folder later are not
    // part of this closing.
    File1 = dateiliste(m_daten, QStringLiteral("*.dat"));
    File2 = dateiliste(m_daten, QStringLiteral("*.k??"));
    File3 = dateiliste(m_daten, QStringLiteral("*.ueb"));
    Anzeige->setValue(0);
    label1setzen(QString());
    Ok->setIcon(knopf(knopfbild::Ok));
    Abbruch->setIcon(knopf(knopfbild::Abbruch));
    // Every caption and the whole explanation in sight at the user's font.
    textplatzschaffen(this);
    // Centred again once the text fitting has run, so the size it leaves is the one that is
    // centred.
    fensterzentrieren(hauptfenster, this);
    // Starts the animation; the first picture appears on the first tick, 500 ms later.
    Timer1->start();
}

// Every change of Label1 goes through here so the Ok state follows the text.
void Jahresab::label1setzen(const QString &text)
{
    Label1->setText(text);
    Label1_Change();
}

// Label1 starts empty, so Ok stays disabled until a location is chosen.
void Jahresab::Label1_Change() { Ok->setEnabled(!Label1->text().isEmpty()); }

void Jahresab::Speicherort_Click()
{
    QString ort;
    // If ort comes back empty, Ok is disabled again.
    ordnerwaehlen(this, QStringLiteral("Bitte wählen Sie den Ort für die Datensicherung"), 1, ort);
    label1setzen(ort);
}

void Jahresab::Abbruch_Click() { reject(); }

void Jahresab::Timer1_Timer()
{
    // Alternates 1 and 2 on each tick, whatever the starting value, so animationsbild switches
    // between its two pictures.
    m_zaehler = m_zaehler == 1 ? 2 : 1;
    Image1->setPixmap(animationsbild(m_zaehler));
}

void Jahresab::Ok_Click()
{
    // Any answer but Ja closes the dialog as rejected without touching a file.
    if (u_msgbox(QStringLiteral("Jahresabschluss wirklich durchführen ?"), meldung::JaNeinMitNein, QStringLiteral("Sicherheitsabfrage"),
                 m_hauptfenster) != antwort::Ja) {
        reject();
        return;
    }
    // Portal-mark files alone are nothing to keep.
    if (File1.isEmpty() && File2.isEmpty()) {
        u_msgbox(QStringLiteral("Keine Daten zum sichern vorhanden!"), meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
        return;
    }
    // The bar counts every file of all three lists, including the *.ueb files.
    Anzeige->setRange(0, int(File1.size() + File2.size() + File3.size()));

    const QString ort = Label1->text();
    // Repeats until the location is an existing, readable folder; any answer other than
    // Wiederholen rejects the dialog.
    for (;;) {
        const QDir ortordner(ort);
        if (ortordner.exists() && ortordner.isReadable())
            break;
        if (u_msgbox(QStringLiteral("Laufwerk nicht bereit!\r\nBitte Medium einlegen!"), meldung::WiederholenAbbrechenStopp, QStringLiteral("Fehler"),
                     m_hauptfenster) != antwort::Wiederholen) {
            reject();
            return;
        }
    }

    // The target is derived from the chosen location and today's date through sicherungsordner.
    const QString ziel = sicherungsordner(ort, ::heute());
    QString grund;
    // Only Fehlgeschlagen and a refused Vorhanden reject; a link on the way and the data folder
    // itself return with the dialog still open.
    switch (sicherungsordnerAnlegen(ziel, &grund)) {
    case Ordneranlage::Angelegt:
        break;
    case Ordneranlage::Verknuepfung:
        // The dialog stays open for another location.
        u_msgbox(verknuepfungsmeldung(ziel) + QStringLiteral("\r\nBitte wählen Sie einen anderen Speicherort."),
                 meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
        return;
    case Ordneranlage::Fehlgeschlagen:
        u_msgbox(QStringLiteral("Das Verzeichnis \"%1\" kann nicht angelegt werden:\r\n%2").arg(ziel, grund),
                 meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
        reject();
        return;
    case Ordneranlage::Vorhanden:
        // The data folder reached by a second path or view (a second mount, a
        // link on the way): each book would be copied onto itself.
        if (derselbeOrdner(ziel, m_daten)) {
            u_msgbox(QStringLiteral("Verzeichnis für dieses Schuljahr ist das Datenverzeichnis selbst!\r\n"
                                    "Es wird nichts verschoben. Bitte wählen Sie einen anderen Speicherort."),
                     meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
            return;
        }
        // An existing folder is used only after an explicit Ja; files already in it are asked
        // about one by one in dateisichern.
        if (u_msgbox(QStringLiteral("Verzeichnis für dieses Schuljahr bereits vorhanden!\r\n"
                                    "Trotzdem Sicherung an diesen Speicherort durchführen?"),
                     meldung::JaNeinMitNein, QStringLiteral("Fehler"), m_hauptfenster) != antwort::Ja) {
            reject();
            return;
        }
        break;
    }

    int erledigt = 0;
    // Compared by address: only File1's entries are treated as grade books, which changes nothing
    // but the wording of the overwrite question.
    const QList<const QStringList *> listen{&File1, &File2, &File3};
    for (const QStringList *liste : listen) {
        for (const QString &name : *liste) {
            // A false result stops at once; files already moved stay in the target folder.
            if (!dateisichern(name, liste == &File1, ziel)) {
                reject();
                return;
            }
            Anzeige->setValue(erledigt++);
            // The closing runs without the event loop; show each step at once.
            Anzeige->repaint();
        }
    }
    // Accepted only after every file of all three lists was moved or skipped.
    accept();
}

// Returns true to go on with the next file (moved, skipped or reported as a link) and false to
// abort the whole closing (cancelled, not copied, or not deleted).
bool Jahresab::dateisichern(const QString &name, bool notenbuch, const QString &ziel)
{
    label1setzen(QStringLiteral("Kopiere: ") + name);
    Label1->repaint();
    // A link is skipped before any question: it is never followed, never removed.
    QString fehler = verknuepfungImWeg(m_daten, name, ziel);
    if (!fehler.isEmpty()) {
        verknuepfungmelden(name, fehler);
        return true;
    }
    // The overwrite question is asked only when a file of the same name already exists in the
    // target folder.
    if (QFileInfo::exists(QDir(ziel).filePath(name))) {
        const QString frage = notenbuch ? QStringLiteral("Datei: ") + name + QStringLiteral(" bereits vorhanden!\r\nÜberschreiben ?")
                                        : QStringLiteral("Datei:  ") + name +
                                              QStringLiteral("  bereits vorhanden !\r\nÜberschreiben ?");
        // Abbrechen aborts the closing, Ja goes on to the move, and any other answer skips this
        // file and keeps the rest going.
        const qint32 wahl = u_msgbox(frage, meldung::JaNeinAbbrechenAchtungNein, QStringLiteral("Sicherheitsabfrage"), m_hauptfenster);
        if (wahl == antwort::Abbrechen)
            return false;
        if (wahl != antwort::Ja)
            return true;
    }
    // Each outcome reports itself: a link only warns and goes on, while a failed copy or a failed
    // delete ends the run.
    switch (dateiverschieben(m_daten, name, ziel, &fehler)) {
    case Verschiebung::Verschoben:
        label1setzen(QStringLiteral("Lösche: ") + name);
        Label1->repaint();
        return true;
    case Verschiebung::NichtKopiert:
        u_msgbox(QStringLiteral("Die Datei %1 kann nicht gesichert werden:\r\n%2\r\n\r\nSie bleibt im Datenverzeichnis; "
                                "der Jahresabschluss wird abgebrochen.")
                     .arg(name, fehler),
                 meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
        return false;
    case Verschiebung::Verknuepfung:
        verknuepfungmelden(name, fehler);
        return true;
    case Verschiebung::NichtGeloescht:
        u_msgbox(QStringLiteral("Die Datei %1 ist gesichert, kann aber im Datenverzeichnis nicht gelöscht werden:\r\n%2"
                                "\r\n\r\nDer Jahresabschluss wird abgebrochen.")
                     .arg(name, fehler),
                 meldung::Stopp, QStringLiteral("Fehler"), m_hauptfenster);
        return false;
    }
    // Reached only by a result outside the four cases, which is treated as an abort.
    return false;
}

// Warns with Achtung rather than Stopp because a skipped link does not stop the other files.
void Jahresab::verknuepfungmelden(const QString &name, const QString &grund)
{
    u_msgbox(QStringLiteral("Die Datei %1 wird nicht gesichert:\r\n%2\r\n\r\nDie anderen Dateien werden weiter gesichert.")
                 .arg(name, grund),
             meldung::Achtung, QStringLiteral("Warnung"), m_hauptfenster);
}
