// The settings table: every plain key reaches its field with its default or
// the stored value, a bad value names the key, and no key stands twice.
#include "core/einstellungsleser.h"
#include "core/einstellungstabelle.h"
#include "core/inidatei.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Qt test class: each private slot is a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TstEinstellungstabelle : public QObject {
    Q_OBJECT
private slots:
    void keinSchluesselDoppelt()
    {
        QSet<QString> gesehen;
        for (const Einstellungsschluessel &k : einstellungstabelle()) {
            // A key is identified by section plus key, so one key name may occur in several
            // sections; the QSet comparison is case-sensitive.
            const QString name = k.bereich + u'/' + k.schluessel;
            QVERIFY2(!gesehen.contains(name), qPrintable(name));
            gesehen.insert(name);
            // A key read on its own has a field and a default of its own.
            if (k.gruppe == Einstellungsgruppe::Keine) {
                // The field is a std::variant, and std::monostate means no field. Only keys
                // outside a group must have both a field and a valid default; grouped keys may
                // lack either.
                QVERIFY2(!std::holds_alternative<std::monostate>(k.feld), qPrintable(name));
                QVERIFY2(k.standard.isValid(), qPrintable(name));
            }
        }
        // einstellungsschluessel returns a pointer that tests true for a known section and key,
        // and false for an unknown key.
        QVERIFY(einstellungsschluessel(QStringLiteral("Allgemein"), QStringLiteral("NBuchSchriftgr")));
        QVERIFY(!einstellungsschluessel(QStringLiteral("Allgemein"), QStringLiteral("Gibtsnicht")));
    }

    void ladenMitStandardUndWert_data()
    {
        QTest::addColumn<QString>("bereich");
        QTest::addColumn<QString>("schluessel");
        // The empty string means no file is written at all, so the row checks that loading falls
        // back to the table's default.
        QTest::addColumn<QString>("gespeichert"); // "" = key missing
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Byte fehlt") << "Allgemein" << "NBuchEingaberichtung" << "" << "1";
        QTest::newRow("Byte") << "Allgemein" << "NBuchEingaberichtung" << "2" << "2";
        QTest::newRow("Integer fehlt") << "Speichern" << "Speicherintervall" << "" << "5";
        // The stored value uses a decimal comma. The float in the field prints with a dot through
        // QVariant::toString, so "0,5" is expected back as "0.5".
        QTest::newRow("Single") << "Allgemein" << "KBuchTendenz" << "0,5" << "0.5";
        QTest::newRow("Wahrheit fehlt") << "Allgemein" << "Ueberschreiben" << "" << "true";
        // "Falsch" is read as false, and the default of Ueberschreiben, with the key missing, is
        // true.
        QTest::newRow("Wahrheit") << "Allgemein" << "Ueberschreiben" << "Falsch" << "false";
        QTest::newRow("Text") << "User" << "Schule" << "Gymnasium Nord" << "Gymnasium Nord";
        QTest::newRow("Android-Paket fehlt") << "Android" << "Paket" << "" << "de.kestro.android";
        QTest::newRow("Update-Server fehlt") << "Update" << "Server" << "" << "https://www.kestro.de/update/";
        // An empty expected value with no file means the default of this key is empty text.
        QTest::newRow("Update-Schlüssel fehlt") << "Update" << "Schluessel" << "" << "";
        QTest::newRow("Geräteordner fehlt") << "PDA" << "Geraeteordner" << "" << "";
        QTest::newRow("Browsertitel fehlt") << "Allgemein" << "Browsertitel" << "" << "Opera";
        QTest::newRow("Geräteordner") << "PDA" << "Geraeteordner" << "/media/pda" << "/media/pda";
        QTest::newRow("Rechner fehlt") << "Allgemein" << "Rechner" << "" << "gnome-calculator";
        QTest::newRow("Rechner") << "Allgemein" << "Rechner" << "kcalc --name Rechner" << "kcalc --name Rechner";
        // "0,5" rounds to 0, the even neighbour, and "1,2" rounds to 1.
        QTest::newRow("gerundet gerade") << "Allgemein" << "KTrenngrenze" << "0,5" << "0";
        QTest::newRow("gerundet") << "Allgemein" << "KTrenngrenze" << "1,2" << "1";
    }
    void ladenMitStandardUndWert()
    {
        QFETCH(QString, bereich);
        QFETCH(QString, schluessel);
        QFETCH(QString, gespeichert);
        QFETCH(QString, erwartet);
        // Each row gets a fresh temporary directory, so the file exists only if this row writes
        // it.
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("kestro.ini"));
        if (!gespeichert.isEmpty())
            QVERIFY(inischreiben(datei, bereich, schluessel, gespeichert));
        const Einstellungsschluessel *k = einstellungsschluessel(bereich, schluessel);
        QVERIFY(k);
        Einstellungen e;
        // The default is applied even when no file exists, unlike plain inilesen, which leaves its
        // output alone without a file.
        einstellungladen(Einstellungsleser(datei), *k, e);
        QVariant wert;
        // Each variant alternative is a pointer to a member of Einstellungen. The lambda reads
        // that member from e into a QVariant, and the monostate alternative leaves wert invalid.
        std::visit(
            [&](auto feld) {
                if constexpr (!std::is_same_v<decltype(feld), std::monostate>)
                    wert = QVariant::fromValue(e.*feld);
            },
            k->feld);
        // Byte and short fields are turned into int so that toString gives decimal digits,
        // matching the expected strings.
        if (wert.typeId() == QMetaType::UChar || wert.typeId() == QMetaType::Short)
            wert = wert.toInt();
        QCOMPARE(wert.toString(), erwartet);
    }

    void falscherWertNenntDenSchluessel()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("kestro.ini"));
        // 300 does not fit this key's field, so loading must throw rather than store it.
        QVERIFY(inischreiben(datei, QStringLiteral("Allgemein"), QStringLiteral("KTrenngrenze"), QStringLiteral("300")));
        Einstellungen e;
        try {
            einstellungladen(Einstellungsleser(datei),
                             *einstellungsschluessel(QStringLiteral("Allgemein"), QStringLiteral("KTrenngrenze")), e);
            // This is reached only if einstellungladen returned without throwing.
            QFAIL("no error");
        } catch (const Startfehler &f) {
            // Error number 6 is the overflow error, and its text names the section in brackets
            // followed by the key.
            QCOMPARE(f.nummer, 6);
            QCOMPARE(f.text, QStringLiteral("Überlauf (Einstellung [Allgemein] KTrenngrenze)"));
        }
    }
};

QTEST_GUILESS_MAIN(TstEinstellungstabelle)
#include "tst_einstellungstabelle.moc"
