#pragma once
// The handheld's file system as the exchange with it sees it: a connection
// that opens or fails with an error number, and files named by their path on
// the device ("\Programme\Kestro\Daten\7a-Mathe.dat"). Here the device is a
// folder on this computer, the setting [PDA] Geraeteordner; with none set
// (or a folder that is not there) no handheld is connected.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Handheld {
public:
    virtual ~Handheld() = default;

    // Opens the connection for one run; false when there is no device, and
    // letzterfehler() then gives the device's error number.
    virtual bool verbinden() = 0;
    virtual qint32 letzterfehler() const = 0;
    virtual void trennen() = 0;

    virtual bool vorhanden(const QString &pfad) = 0;
    // True when the path names a folder on the device.
    virtual bool ordnervorhanden(const QString &pfad) = 0;
    // True when the device folder takes a new file: tried, so that a refusal
    // of one file is not taken for one of its folder.
    virtual bool ordnerbeschreibbar(const QString &pfad) = 0;
    // The names of the files in a device folder that match muster, the
    // folder's path followed by a name pattern with "*" and "?" (letter case
    // ignored, as on the device); names only, without their folder.
    virtual QStringList dateiensuchen(const QString &muster) = 0;
    // The time of last change as a file time (100 ns ticks since 1601, UTC);
    // none when the file cannot be read.
    virtual std::optional<qint64> schreibzeit(const QString &pfad) = 0;
    virtual bool loeschen(const QString &pfad) = 0;
    // Creates the file, or empties one that is there, open for writing;
    // null when it cannot be created. Closing the device closes the file.
    virtual std::unique_ptr<QIODevice> erstellen(const QString &pfad) = 0;
    // Writes inhalt as the whole file: beside one that is there, which it
    // replaces only when complete, so that a full or pulled device keeps the
    // old file. As a copy it gets the permission bits rechte as far as
    // Neuedatei::rechte says (-1: a replaced file keeps its own). False when
    // it cannot; the file then stays as it was.
    virtual bool schreiben(const QString &pfad, const QByteArray &inhalt, int rechte) = 0;
    // The permission bits of a device file, for a copy of it; -1 when unknown.
    virtual int rechte(const QString &pfad) = 0;
    // The file open for reading; null when it cannot be opened.
    virtual std::unique_ptr<QIODevice> oeffnen(const QString &pfad) = 0;
    // Asks the device to run programm with befehlszeile; false when it
    // cannot. There is nothing here to run it: the start is recorded.
    virtual bool starten(const QString &programm, const QString &befehlszeile) = 0;
};

// The error numbers the device gives.
inline constexpr qint32 keingeraetfehler = 1167; // device not connected
inline constexpr qint32 dateifehlt = 2;
inline constexpr qint32 zugriffverweigert = 5;
inline constexpr qint32 lesefehler = 30;
inline constexpr qint32 geraetvoll = 112;

// The handheld backed by a folder: device paths are taken below it, part by
// part; a path with an empty, "." or ".." part names no file. Programs the
// device is asked to start are recorded, one line each, in the file
// startprotokoll at the top of the folder.
class Geraeteordner : public Handheld {
public:
    // ordner: the folder that stands for the device; "" reads the setting
    // [PDA] Geraeteordner when the connection opens.
    explicit Geraeteordner(QString ordner = QString());

    bool verbinden() override;
    qint32 letzterfehler() const override { return m_fehler; }
    void trennen() override;
    bool vorhanden(const QString &pfad) override;
    bool ordnervorhanden(const QString &pfad) override;
    bool ordnerbeschreibbar(const QString &pfad) override;
    QStringList dateiensuchen(const QString &muster) override;
    std::optional<qint64> schreibzeit(const QString &pfad) override;
    bool loeschen(const QString &pfad) override;
    std::unique_ptr<QIODevice> erstellen(const QString &pfad) override;
    bool schreiben(const QString &pfad, const QByteArray &inhalt, int rechte) override;
    int rechte(const QString &pfad) override;
    std::unique_ptr<QIODevice> oeffnen(const QString &pfad) override;
    bool starten(const QString &programm, const QString &befehlszeile) override;

    static inline const QString startprotokoll = QStringLiteral("Gestartet.txt");

    // The file on this computer for a device path; "" when the path names
    // no file below the folder or no connection is open.
    QString ortsdatei(const QString &pfad) const;

private:
    QString m_vorgabe;
    QString m_wurzel; // the open connection's folder; "" while closed
    qint32 m_fehler = 0;
};

// The device folder of grade books: the handheld's program folder, then "Kestro\Daten\".
QString geraetebuchordner(const QString &programmverzeichnis);

// The handheld of this program; tests put a fake in its place (null gives
// the folder-backed one back).
Handheld &handheld();
void handheldsetzen(Handheld *geraet);
