// The signature check through OpenSSL, a module that the program loads only
// when it checks a downloaded setup (platform/signatur.cpp).
#include "platform/signatur.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Deleters let unique_ptr free the key and the context on every return path.
struct SchluesselFrei {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct KontextFrei {
    void operator()(EVP_MD_CTX *k) const { EVP_MD_CTX_free(k); }
};

// OpenSSL keeps the reasons of a failed check per thread; they are ours to clear.
struct FehlerLeeren {
    ~FehlerLeeren() { ERR_clear_error(); }
};

bool melden(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
    return false;
}

// Requires an even number of characters and only digits and a to f. fromHex alone would skip other
// characters without complaint.
bool hextext(const QString &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar z : text)
        if (!z.isDigit() && !(z.toLower() >= u'a' && z.toLower() <= u'f'))
            return false;
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT bool kestrosignaturpruefen(const QByteArray &daten, const QByteArray &signatur,
                                                    const QString &schluessel, QString *fehler)
{
    // Constructed first, so its destructor clears OpenSSL's error queue after every return below.
    const FehlerLeeren leeren;
    // Surrounding spaces in the setting are ignored, but an all-blank key counts as none.
    const QString hex = schluessel.trimmed();
    if (hex.isEmpty())
        return melden(fehler, QStringLiteral("Es ist kein Prüfschlüssel für Updates eingestellt "
                                             "([Update] Schluessel in kestro.ini)."));
    const QByteArray der = QByteArray::fromHex(hex.toLatin1());
    const auto *anfang = reinterpret_cast<const unsigned char *>(der.constData());
    const unsigned char *p = anfang;
    // d2i_PUBKEY moves p past the bytes it parsed. Bad hex text skips parsing and leaves k null.
    std::unique_ptr<EVP_PKEY, SchluesselFrei> k(hextext(hex) ? d2i_PUBKEY(nullptr, &p, long(der.size())) : nullptr);
    // Trailing bytes after a valid key leave p short of the end, so the key is rejected.
    if (!k || p != anfang + der.size())
        return melden(fehler, QStringLiteral("Der eingestellte Prüfschlüssel für Updates ist ungültig "
                                             "([Update] Schluessel in kestro.ini)."));
    if (signatur.isEmpty())
        return melden(fehler, QStringLiteral("Die Signatur des Updates ist leer."));
    const int art = EVP_PKEY_get_base_id(k.get());
    // Ed25519 and Ed448 take no digest and sign the data itself. The other key types verify a
    // SHA-256 of the data.
    const EVP_MD *verfahren = art == EVP_PKEY_ED25519 || art == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
    std::unique_ptr<EVP_MD_CTX, KontextFrei> kontext(EVP_MD_CTX_new());
    if (!kontext || EVP_DigestVerifyInit(kontext.get(), nullptr, verfahren, nullptr, k.get()) != 1)
        return melden(fehler, QStringLiteral("Die Signatur des Updates kann mit dem eingestellten Schlüssel "
                                             "nicht geprüft werden."));
    const int ergebnis =
        EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char *>(signatur.constData()),
                         size_t(signatur.size()), reinterpret_cast<const unsigned char *>(daten.constData()),
                         size_t(daten.size()));
    // EVP_DigestVerify returns 1 only for a valid signature, 0 for a mismatch and a negative value
    // on error. Only 1 passes.
    if (ergebnis != 1)
        return melden(fehler, QStringLiteral("Die Signatur des Updates stimmt nicht: die Datei ist nicht die "
                                             "des Herstellers oder unvollständig."));
    return true;
}
