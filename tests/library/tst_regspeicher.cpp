/*
 * Tests a registry-like store that keeps values under paths written as Windows registry keys. The
 * store is written with regwertschreiben(path, value, type), read as text with regwertlesen(path,
 * default) and emptied with regwertloeschen. XDG_CONFIG_HOME points at a temporary folder, and the
 * store file is removed before every test function and data row, so each case starts from an empty
 * store. Root names take long or short forms, and paths match regardless of case.
 */
#include "library/regspeicher.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TstRegspeicher : public QObject {
    Q_OBJECT
    QTemporaryDir konfigordner; // stands for the user's configuration folder

private slots:
    // Must be set before the store is first used, so that the generic configuration location, and
    // with it regspeicherdatei(), resolves inside the temporary folder.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfigordner.path())); }
    // QtTest calls init before each data row as well, so no row sees values left by an earlier
    // one.
    void init() { QFile::remove(regspeicherdatei()); }

    void schreibenLesen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("geschrieben");
        QTest::addColumn<QString>("lesepfad");
        QTest::addColumn<QString>("gelesen"); // read with the default "S"
        const QString p = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kestro\\Name");
        QTest::newRow("Text") << p << QVariant("Müller") << "REG_SZ" << true << p << "Müller";
        QTest::newRow("Kurzform, andere Schreibung")
            << p << QVariant("x") << "REG_SZ" << true << "hkcu\\SOFTWARE\\kestro\\name" << "x";
        // A number written as REG_SZ reads back with a German decimal comma, and true reads back
        // as "Wahr" in the next row.
        QTest::newRow("Text aus Zahl, deutsch")
            << p << QVariant(1.5) << "REG_SZ" << true << p << "1,5";
        QTest::newRow("Wahrheitswert") << p << QVariant(true) << "REG_SZ" << true << p << "Wahr";
        QTest::newRow("DWORD") << p << QVariant(5) << "REG_DWORD" << true << p << "5";
        QTest::newRow("DWORD aus Text") << p << QVariant("12") << "REG_DWORD" << true << p << "12";
        // 2.5 rounds half to even, so it reads back as 2, not 3.
        QTest::newRow("DWORD halbe zur geraden") << p << QVariant(2.5) << "REG_DWORD" << true << p << "2";
        // A write that is refused returns false and stores nothing, so the read falls back to the
        // default "S".
        QTest::newRow("DWORD aus Wort") << p << QVariant("zwölf") << "REG_DWORD" << false << p << "S";
        QTest::newRow("DWORD zu gross") << p << QVariant(5e9) << "REG_DWORD" << false << p << "S";
        // The REG_BINARY write succeeds, but the read has no text to give and returns the default.
        QTest::newRow("binaer hat keinen Text") << p << QVariant(7) << "REG_BINARY" << true << p << "S";
        QTest::newRow("unbekannter Typ") << p << QVariant("x") << "REG_MULTI_SZ" << false << p << "S";
        QTest::newRow("leerer Typ") << p << QVariant("x") << "" << false << p << "S";
        // A trailing backslash addresses the key's own default value; HKLM and HKEY_LOCAL_MACHINE
        // name the same root.
        QTest::newRow("Standardwert eines Schluessels")
            << "HKLM\\Software\\Kestro\\" << QVariant("std") << "REG_SZ" << true << "HKEY_LOCAL_MACHINE\\software\\kestro\\"
            << "std";
        // Without the trailing backslash the last part is a value name, so the key's default value
        // stays unset.
        QTest::newRow("Schluessel ist nicht sein Wert")
            << "HKCU\\Software\\Kestro" << QVariant("w") << "REG_SZ" << true << "HKCU\\Software\\Kestro\\" << "S";
        // A slash is part of the name, not a separator, so reading it as two levels finds nothing.
        QTest::newRow("Schraegstrich im Namen")
            << "HKCU\\Software\\a/b\\x" << QVariant("1") << "REG_SZ" << true << "HKCU\\Software\\a\\b\\x" << "S";
        QTest::newRow("andere Wurzel") << p << QVariant("x") << "REG_SZ" << true
                                       << "HKLM\\Software\\Kestro\\Name" << "S";
        QTest::newRow("unbekannte Wurzel") << "HKXY\\a\\b" << QVariant("x") << "REG_SZ" << false << "HKXY\\a\\b" << "S";
        QTest::newRow("Wurzel allein") << "HKCU\\" << QVariant("x") << "REG_SZ" << false << "HKCU\\" << "S";
        QTest::newRow("leerer Schluesselname")
            << "HKCU\\a\\\\b" << QVariant("x") << "REG_SZ" << false << "HKCU\\a\\\\b" << "S";
        // ".." is kept as an ordinary key name; the entry check below shows nothing lands outside
        // the configuration folder.
        QTest::newRow("Punkte bleiben Namen")
            << "HKCU\\..\\..\\etc\\x" << QVariant("y") << "REG_SZ" << true << "HKCU\\..\\..\\etc\\x" << "y";
    }
    void schreibenLesen()
    {
        QFETCH(QString, pfad);
        QFETCH(QVariant, wert);
        QFETCH(QString, typ);
        QFETCH(QString, lesepfad);
        QTEST(regwertschreiben(pfad, wert, typ), "geschrieben");
        QTEST(regwertlesen(lesepfad, QVariant(QStringLiteral("S"))), "gelesen");
        // Whatever the path, the store is the one file.
        const QDir konfig(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        // Every row, including refused writes, leaves a single entry named Kestro in the
        // configuration folder.
        QCOMPARE(konfig.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Kestro")});
    }

    void fehlenderWert()
    {
        const QString p = QStringLiteral("HKCU\\Software\\Kestro\\fehlt");
        // A missing value returns its default as text; std::nullopt and an empty default both give
        // an empty string.
        QCOMPARE(regwertlesen(p, QVariant(5)), QStringLiteral("5"));
        QCOMPARE(regwertlesen(p, std::nullopt), QString());
        QCOMPARE(regwertlesen(p, QVariant(QString())), QString());
    }

    void umgebungInErweitertemText()
    {
        qputenv("KESTRO_TESTVARIABLE", "Wert");
        const QString p = QStringLiteral("HKCU\\Software\\Kestro\\Pfad");
        // REG_EXPAND_SZ expands %NAME% from the environment when read and leaves unknown names as
        // written; REG_SZ keeps the text literal.
        QVERIFY(regwertschreiben(p, QStringLiteral("%KESTRO_TESTVARIABLE%\\%GIBTESNICHT%"), QStringLiteral("REG_EXPAND_SZ")));
        QCOMPARE(regwertlesen(p, std::nullopt), QStringLiteral("Wert\\%GIBTESNICHT%"));
        QVERIFY(regwertschreiben(p, QStringLiteral("%KESTRO_TESTVARIABLE%"), QStringLiteral("REG_SZ")));
        QCOMPARE(regwertlesen(p, std::nullopt), QStringLiteral("%KESTRO_TESTVARIABLE%"));
    }

    void loeschen()
    {
        const QString wert = QStringLiteral("HKCU\\Software\\Kestro\\Wert");
        const QString anderer = QStringLiteral("HKCU\\Software\\Kestro\\Anderer");
        const QString unten = QStringLiteral("HKCU\\Software\\Kestro\\Unter\\x");
        QVERIFY(regwertschreiben(wert, 1, QStringLiteral("REG_SZ")));
        QVERIFY(regwertschreiben(anderer, 2, QStringLiteral("REG_SZ")));
        QVERIFY(regwertschreiben(unten, 3, QStringLiteral("REG_SZ")));

        // Deletion finds the value regardless of case, and only that value goes.
        QVERIFY(regwertloeschen(QStringLiteral("hkcu\\software\\kestro\\WERT")));
        QCOMPARE(regwertlesen(wert, std::nullopt), QString());
        QCOMPARE(regwertlesen(anderer, std::nullopt), QStringLiteral("2"));
        QVERIFY(!regwertloeschen(wert)); // gone already

        // A key with a subkey stays; without one it goes with its values. A
        // key whose last value was deleted still exists.
        QVERIFY(!regwertloeschen(QStringLiteral("HKCU\\Software\\Kestro\\")));
        // The delete of the key failed because the subkey Unter exists, so Anderer is still there.
        QCOMPARE(regwertlesen(anderer, std::nullopt), QStringLiteral("2"));
        QVERIFY(regwertloeschen(unten));
        // Unter still exists after losing its only value, so Kestro still cannot go.
        QVERIFY(!regwertloeschen(QStringLiteral("HKCU\\Software\\Kestro\\")));
        QVERIFY(regwertloeschen(QStringLiteral("HKCU\\Software\\Kestro\\Unter\\")));
        // With Unter gone, Kestro has no subkey and is deleted together with its value Anderer.
        QVERIFY(regwertloeschen(QStringLiteral("HKCU\\Software\\Kestro\\")));
        QCOMPARE(regwertlesen(anderer, std::nullopt), QString());
        QVERIFY(!regwertloeschen(QStringLiteral("HKCU\\Software\\Kestro\\")));
        // A root alone, or text without any root, is never deleted.
        QVERIFY(!regwertloeschen(QStringLiteral("HKCU\\")));
        QVERIFY(!regwertloeschen(QStringLiteral("Unsinn")));
    }
};

// The store needs no GUI, unlike the other test programs.
QTEST_GUILESS_MAIN(TstRegspeicher)
#include "tst_regspeicher.moc"
