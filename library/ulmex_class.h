#pragma once
// The component class: the message box, the info dialog, centring and the
// library's settings-file, registry, path and field routines. Direct calls
// go through the interface; calls by name through the invokable methods.
#include "core/ulmex_interface.h"

#include <QObject>
#include <QPointer>

class ulmex_class : public QObject, public _ulmex_class {
    Q_OBJECT
public:
    explicit ulmex_class(QObject *parent = nullptr);
    ~ulmex_class() override;

    // How many instances exist in this process (the library may be unloaded at 0).
    static int instanzen();

    QObject *dispatch() override { return this; }

    Q_INVOKABLE bool show_infoform(QWidget *o, QObject *App_t) override;
    Q_INVOKABLE void u_zentrieren(QObject *oa, QWidget *oi) override;
    Q_INVOKABLE bool u_ifl(const QString &dnam, const QString &bereich, const QString &eintrag, QVariant &wert) override;
    Q_INVOKABLE bool u_ifs(const QString &dnam, const QString &bereich, const QString &eintrag,
                           const QVariant &wert) override;
    Q_INVOKABLE bool u_ifd(const QString &dnam, const QString &bereich,
                           const std::optional<QVariant> &eintrag = std::nullopt) override;
    Q_INVOKABLE QString u_sl(const QString &p) override;
    Q_INVOKABLE QString u_extrahiere(const QString &s, qint16 i, const QString &zei) override;
    Q_INVOKABLE void u_neudirzeigen(QWidget *X, const QString &s, qint16 f, QString &p) override;
    Q_INVOKABLE QString u_pfadex(const QString &s, quint8 f) override;
    Q_INVOKABLE QString u_RegRead(const QString &Path, const std::optional<QVariant> &standard = std::nullopt) override;
    Q_INVOKABLE bool u_RegWrite(const QString &Path, const QVariant &Value,
                                const QString &Typ = QStringLiteral("REG_SZ")) override;
    Q_INVOKABLE bool u_RegDelete(const QString &Path) override;
    Q_INVOKABLE qint32 u_msgbox(const QString &nachricht, qint32 schalter, const QString &titel,
                                QWidget *o = nullptr) override;

private:
    // Takes the close button (and Alt+F4) from a window.
    void schliessenentfernen(QWidget *fenster);
};

