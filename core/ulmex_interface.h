#pragma once
// The interface of the component class ulmex_class. The program creates one
// instance through the class's registration and calls it through these
// virtual methods; their order is fixed, because program and library are
// built apart and meet only here. The same object also answers calls by
// name: dispatch() gives it as a QObject whose invokable methods carry the
// same names and parameters.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class QObject;
class QWidget;

// The identities the component is registered and created under.
namespace ulmex21 {
inline constexpr char klassenkennung[] = "{B90FF2F9-200E-42A7-9D84-D3D31C470FCE}";
inline constexpr char progid[] = "ulmex21.ulmex_class";
inline constexpr char schnittstellenkennung[] = "{D4B5E7ED-8582-4076-81D8-431CDAA458EB}";
} // namespace ulmex21

class _ulmex_class {
public:
    // The by-name half of the interface.
    virtual QObject *dispatch() = 0;

    // The info dialog over o with the caller's application object.
    virtual bool show_infoform(QWidget *o, QObject *App_t) = 0;
    // Centres oi over oa (a window, or a QScreen / nullptr for the screen).
    virtual void u_zentrieren(QObject *oa, QWidget *oi) = 0;
    // Settings files: read a key into wert, write a key, delete a key or,
    // without eintrag, the whole section.
    virtual bool u_ifl(const QString &dnam, const QString &bereich, const QString &eintrag, QVariant &wert) = 0;
    virtual bool u_ifs(const QString &dnam, const QString &bereich, const QString &eintrag, const QVariant &wert) = 0;
    virtual bool u_ifd(const QString &dnam, const QString &bereich,
                       const std::optional<QVariant> &eintrag = std::nullopt) = 0;
    // Paths and fields.
    virtual QString u_sl(const QString &p) = 0;
    virtual QString u_extrahiere(const QString &s, qint16 i, const QString &zei) = 0;
    // The folder chooser: p brings the start folder and takes back the choice.
    virtual void u_neudirzeigen(QWidget *X, const QString &s, qint16 f, QString &p) = 0;
    virtual QString u_pfadex(const QString &s, quint8 f) = 0;
    // Registry values; a missing standard gives "" for a value that cannot be read.
    virtual QString u_RegRead(const QString &Path, const std::optional<QVariant> &standard = std::nullopt) = 0;
    virtual bool u_RegWrite(const QString &Path, const QVariant &Value, const QString &Typ = QStringLiteral("REG_SZ")) = 0;
    virtual bool u_RegDelete(const QString &Path) = 0;
    // The message box; answers 1 to 8, 0 when closed without a button.
    virtual qint32 u_msgbox(const QString &nachricht, qint32 schalter, const QString &titel, QWidget *o = nullptr) = 0;

protected:
    // The program keeps its instance to the end; a client that wants to free
    // one deletes dispatch().
    ~_ulmex_class() = default;
};
