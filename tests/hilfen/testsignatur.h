#pragma once
// A key pair made for one test run, to sign what a test server offers and to
// give the program the public half as its pinned key.
#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>

class Testschluessel {
public:
    // "ED25519", "RSA" (2048 bits) or "EC" (P-256).
    explicit Testschluessel(const QByteArray &art = "ED25519")
    {
        if (art == "RSA")
            m_schluessel = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048));
        else if (art == "EC")
            m_schluessel = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        else
            m_schluessel = EVP_PKEY_Q_keygen(nullptr, nullptr, art.constData());
        m_ed = art == "ED25519";
    }
    ~Testschluessel() { EVP_PKEY_free(m_schluessel); }
    Testschluessel(const Testschluessel &) = delete;
    Testschluessel &operator=(const Testschluessel &) = delete;

    // The public key as the setting holds it: hex of its DER form.
    QString oeffentlich() const
    {
        unsigned char *puffer = nullptr;
        const int laenge = i2d_PUBKEY(m_schluessel, &puffer);
        const QByteArray der(reinterpret_cast<const char *>(puffer), laenge);
        OPENSSL_free(puffer);
        return QString::fromLatin1(der.toHex());
    }

    QByteArray signieren(const QByteArray &daten) const
    {
        EVP_MD_CTX *kontext = EVP_MD_CTX_new();
        QByteArray signatur;
        size_t laenge = 0;
        const auto *d = reinterpret_cast<const unsigned char *>(daten.constData());
        if (EVP_DigestSignInit(kontext, nullptr, m_ed ? nullptr : EVP_sha256(), nullptr, m_schluessel) == 1 &&
            EVP_DigestSign(kontext, nullptr, &laenge, d, size_t(daten.size())) == 1) {
            signatur.resize(qsizetype(laenge));
            if (EVP_DigestSign(kontext, reinterpret_cast<unsigned char *>(signatur.data()), &laenge, d,
                               size_t(daten.size())) == 1)
                signatur.resize(qsizetype(laenge));
            else
                signatur.clear();
        }
        EVP_MD_CTX_free(kontext);
        return signatur;
    }

private:
    EVP_PKEY *m_schluessel = nullptr;
    bool m_ed = false;
};
