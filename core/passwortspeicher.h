#pragma once
// How the start password is kept in kestro.ini: a salted PBKDF2-SHA256 hash
// behind a marker, written as plain ASCII without "=" (the settings file cannot
// hold one in a value). Values from older versions hold the password in the
// line scrambler's form; they are still accepted and replaced at the next save.
#include <QByteArray>
#include <QString>

class Einstellungsleser;

// The marker every hashed value starts with. The scrambler writes hex digits
// only, so an old value never starts with it.
inline constexpr char passwortmarke[] = "pbkdf2-sha256$";

// PBKDF2 with HMAC-SHA256 (RFC 8018), laenge bytes of derived key.
QByteArray pbkdf2sha256(const QByteArray &passwort, const QByteArray &salz, int runden, int laenge);

// The stored form of klartext with a fresh random salt:
// marke, rounds, "$", salt in hex, "$", hash in hex.
QString passwortverschluesseln(const QString &klartext);

// True when eingabe is the password that gespeichert holds, in either form.
// Upper and lower case count; an old value matches its exact text only. A
// damaged value matches nothing. After a match with an old value the caller
// stores passwortverschluesseln(eingabe) in its place.
bool passwortpruefen(const QString &eingabe, const QString &gespeichert);

// False when gespeichert holds the factory password (then nobody is asked).
bool passwortgesetzt(const QString &gespeichert, const QString &standardpasswort);

// True for a value in the old scrambled form.
bool altesformat(const QString &gespeichert);

// True when gespeichert can match no password: a hashed value that does not
// parse or names more rounds than the program writes, or an old value that
// is not hex.
bool passwortbeschaedigt(const QString &gespeichert);

// The German message for a damaged stored password, saying how to reset it.
QString passwortbeschaedigtmeldung(const QString &einstellungsdatei);

// The factory password: a setting ([User] "Standardpasswort"), "480917" unless set.
QString standardpasswort();
// The same from a reading of the settings file that is at hand.
QString standardpasswort(const Einstellungsleser &l);
