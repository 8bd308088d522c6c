/*
 * Tests the password storage helpers. It checks PBKDF2-SHA256 against fixed hex results, the
 * salted form written by passwortverschluesseln, and checks by passwortpruefen against both that
 * form and the older zeileverwuerfeln form. It also covers the detection of damaged stored values
 * and the check for whether the factory password was replaced. Each _data slot builds named rows,
 * and its test slot fetches them and compares one call. New-form values are laid out as the
 * marker, the round count, the salt in hex and the hash in hex, with '$' between the last three.
 */
#include "core/passwortspeicher.h"
#include "core/zeileverwuerfeln.h"

#include <QTest>

class TstPasswortspeicher : public QObject {
    Q_OBJECT

    static QString hashform(const QString &rest) { return QLatin1String(passwortmarke) + rest; }

    // A stored value with few rounds, so that the tables stay quick; the
    // stored value carries its own round count.
    static QString gespeichert(const QString &klartext)
    {
        const QByteArray salz("\x01\x02\x03\x04 Salz");
        // 32 bytes of output give 64 hex digits, the same length the rows below use for a
        // well-formed hash.
        const QByteArray hash = pbkdf2sha256(klartext.toUtf8(), salz, 50, 32);
        // With 50 rounds the result reads as the marker followed by "50$", the salt's hex, '$' and
        // the hash's hex.
        return hashform(QStringLiteral("50$") + QString::fromLatin1(salz.toHex()) + u'$' + QString::fromLatin1(hash.toHex()));
    }

private slots:

    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("passwort");
        QTest::addColumn<QByteArray>("salz");
        QTest::addColumn<int>("runden");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("eine Runde") << QByteArray("password") << QByteArray("salt") << 1 << 32
                                    << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("zwei Runden") << QByteArray("password") << QByteArray("salt") << 2 << 32
                                     << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 Runden") << QByteArray("password") << QByteArray("salt") << 4096 << 32
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        // 40 bytes is more than one 32-byte SHA-256 output, so this row also covers the second
        // derived block and its truncation.
        QTest::newRow("zweiter Block") << QByteArray("passwordPASSWORDpassword")
                                       << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096 << 40
                                       << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    }
    void pbkdf2()
    {
        QFETCH(QByteArray, passwort);
        QFETCH(QByteArray, salz);
        QFETCH(int, runden);
        QFETCH(int, laenge);
        QFETCH(QByteArray, erwartet);
        // The comparison is done in hex so that a mismatch prints readable values.
        QCOMPARE(pbkdf2sha256(passwort, salz, runden, laenge).toHex(), erwartet);
    }

    void neueFormIstIniTauglichUndPruefbar()
    {
        const QString geheim = passwortverschluesseln(QStringLiteral("Geheim1"));
        QVERIFY(geheim.startsWith(QLatin1String(passwortmarke)));
        // With no '=' and only printable ASCII without spaces, the value can stand as it is on one
        // INI line.
        QVERIFY(!geheim.contains(u'='));
        QVERIFY(!geheim.contains(QStringLiteral("Geheim1")));
        for (QChar c : geheim)
            QVERIFY(c.unicode() > 32 && c.unicode() < 127);
        // The new form must not be taken for the old one, or the checks would go down the wrong
        // path.
        QVERIFY(!altesformat(geheim));
        // A fresh salt each time: the same password never gives the same value.
        QVERIFY(passwortverschluesseln(QStringLiteral("Geheim1")) != geheim);
        // The round count stored inside the value drives the check, so the default count of the
        // writer is never needed here.
        QVERIFY(passwortpruefen(QStringLiteral("Geheim1"), geheim));
    }

    void pruefen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("richtig");
        const QString alt = zeileverwuerfeln(QStringLiteral("Geheim1"), true);
        const QString geheim = gespeichert(QStringLiteral("Geheim1"));
        QTest::newRow("neu richtig") << "Geheim1" << geheim << true;
        QTest::newRow("neu andere Schreibung") << "geheim1" << geheim << false;
        QTest::newRow("neu leer") << "" << geheim << false;
        QTest::newRow("neu Umlaut") << QStringLiteral("Grüße") << gespeichert(QStringLiteral("Grüße")) << true;
        QTest::newRow("alt richtig") << "Geheim1" << alt << true;
        QTest::newRow("alt andere Schreibung") << "GEHEIM1" << alt << false;
        // Changing only the case of the stored old value already makes the check fail.
        QTest::newRow("alt klein geschrieben") << "Geheim1" << alt.toLower() << false;
        // An empty input against an empty stored value is accepted.
        QTest::newRow("alt leer und leer") << "" << "" << true;
        QTest::newRow("alt leer gegen gesetzt") << "" << alt << false;
        QString veraendert = geheim;
        // Flipping the last hex digit of the hash must make even the right password fail.
        veraendert.back() = veraendert.back() == u'0' ? u'1' : u'0';
        QTest::newRow("Hash veraendert") << "Geheim1" << veraendert << false;
        // 64 hex digits is the length of a 32-byte hash, so the rows using it fail only because of
        // the part they spoil.
        const QString hash64(64, u'a');
        QTest::newRow("ohne Teile") << "Geheim1" << hashform(QStringLiteral("abc")) << false;
        // A round count of zero is refused rather than giving a trivial hash.
        QTest::newRow("null Runden") << "" << hashform("0$00$" + hash64) << false;
        QTest::newRow("zu viele Runden") << "" << hashform("99999999$00$" + hash64) << false;
        // A look-alike whose low byte equals the right character's code.
        QTest::newRow("alt Doppelgänger") << QStringLiteral("Ňeheim1") << alt << false;
        // A character outside Latin-1 must not match a stored '?' that stands in for it.
        QTest::newRow("alt Fragezeichen statt fremdem Zeichen") << QStringLiteral("Łx") << zeileverwuerfeln(QStringLiteral("?x"), true) << false;
        QTest::newRow("Salz kein Hex") << "" << hashform("1$zz$" + hash64) << false;
        QTest::newRow("Hash zu kurz") << "" << hashform(QStringLiteral("1$00$abcd")) << false;
    }
    void pruefen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QFETCH(bool, richtig);
        QCOMPARE(passwortpruefen(eingabe, gespeichert), richtig);
    }

    // More rounds than the program writes: refused at once, not computed.
    void beschaedigt_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("beschaedigt");
        const QString geheim = gespeichert(QStringLiteral("Geheim1"));
        // The search for '$' starts past the marker, so the rest keeps the salt and hash of a
        // valid value and only the round count is swapped in front of it.
        const QString rest = geheim.mid(geheim.indexOf(u'$', qsizetype(sizeof passwortmarke)));
        QTest::newRow("neu") << geheim << false;
        QTest::newRow("alt") << zeileverwuerfeln(QStringLiteral("Geheim1"), true) << false;
        QTest::newRow("leer") << QString() << false;
        // 200001 is one above the highest count accepted, so this row marks the boundary.
        QTest::newRow("eine Runde mehr") << hashform(QStringLiteral("200001") + rest) << true;
        QTest::newRow("fünf Millionen Runden") << hashform(QStringLiteral("5000000") + rest) << true;
        QTest::newRow("alt kein Hex") << QStringLiteral("XYZ1") << true;
        QTest::newRow("neu ohne Hash") << hashform(QStringLiteral("1$00$")) << true;
    }
    void beschaedigt()
    {
        QFETCH(QString, gespeichert);
        QFETCH(bool, beschaedigt);
        QCOMPARE(passwortbeschaedigt(gespeichert), beschaedigt);
        // A value reported as damaged must never verify, even against the password it was built
        // from.
        if (beschaedigt)
            QVERIFY(!passwortpruefen(QStringLiteral("Geheim1"), gespeichert));
        // The message must quote the file path it was given and point to the password line in the
        // [User] section.
        const QString meldung = passwortbeschaedigtmeldung(QStringLiteral("/opt/kestro/kestro.ini"));
        QVERIFY(meldung.contains(QStringLiteral("\"/opt/kestro/kestro.ini\" ist beschädigt")));
        QVERIFY(meldung.contains(QStringLiteral("im Abschnitt [User] die Zeile, die mit \"Passwort\" beginnt")));
    }

    void gesetzt_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<bool>("gesetzt");
        // The factory password "480917" counts as not yet replaced, whether it is stored in the
        // old form or the new one.
        QTest::newRow("Werkspasswort neu") << gespeichert(QStringLiteral("480917")) << false;
        QTest::newRow("Werkspasswort alt") << zeileverwuerfeln(QStringLiteral("480917"), true) << false;
        QTest::newRow("eigenes neu") << gespeichert(QStringLiteral("Geheim1")) << true;
        QTest::newRow("eigenes alt") << zeileverwuerfeln(QStringLiteral("Geheim1"), true) << true;
        // Empty and damaged values count as set, so only a readable factory password is reported
        // as unchanged.
        QTest::newRow("leer") << QString() << true;
        QTest::newRow("alt beschaedigt") << QStringLiteral("XYZ") << true;
        QTest::newRow("neu beschaedigt") << hashform(QStringLiteral("1$00$")) << true;
    }
    void gesetzt()
    {
        QFETCH(QString, gespeichert);
        QFETCH(bool, gesetzt);
        QCOMPARE(passwortgesetzt(gespeichert, QStringLiteral("480917")), gesetzt);
    }
};

QTEST_GUILESS_MAIN(TstPasswortspeicher)
#include "tst_passwortspeicher.moc"
