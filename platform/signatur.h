#pragma once
// Detached signatures of downloaded files, checked against a pinned public
// key (OpenSSL). The key is given as the hexadecimal text of its DER
// SubjectPublicKeyInfo, the form "openssl pkey -pubin -outform DER" writes:
// Ed25519 and Ed448 sign the data itself, RSA and EC keys its SHA-256.
#include <QByteArray>
#include <QString>

// True only when signatur is a valid signature of daten by schluessel;
// otherwise fehler says why (German).
bool signaturpruefen(const QByteArray &daten, const QByteArray &signatur, const QString &schluessel,
                     QString *fehler = nullptr);

// The check lives in a module (libkestropruefung.so, OpenSSL) loaded on the
// first check; without it every check fails with the reason.
inline constexpr char signaturmodulname[] = "kestropruefung";
// extern "C" with the signature of signaturpruefen.
inline constexpr char signaturmoduleinstieg[] = "kestrosignaturpruefen";
