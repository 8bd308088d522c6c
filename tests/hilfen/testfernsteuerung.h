#pragma once
// Stands in for the X display: digits and "," can be typed; what was typed
// is kept with "|" for each Tab. The focus lies in window 1 (another
// program's, unless eigenes says it is this program's, or none with
// keinfokus) or, after fokuswegnachtabs Tabs, moves to window 2. After
// nichtbereitnachtabs Tabs no more keys can be sent. After eingriffnachtabs
// Tabs the user has pressed a key or clicked (eingriff), noted while the
// watch is on.
#include "platform/fernsteuerung.h"

#include <QStringList>

class Testfernsteuerung : public Fernsteuerung, public Tastenbelegung {
public:
    QString nichtbereit;
    bool browser = false;
    QString getippt;
    QStringList titelgesucht;
    int fokuswegnachtabs = -1;
    int nichtbereitnachtabs = -1;
    bool eigenes = false;
    bool keinfokus = false;
    int eingriffnachtabs = -1;
    Eingriff eingriff = Eingriff::Taste;
    bool beobachtet = false; // the watch is on

    QString bereit() override
    {
        if (nichtbereitnachtabs >= 0 && getippt.count(u'|') >= nichtbereitnachtabs)
            return QStringLiteral("Die X-Anzeige ist weg.");
        return nichtbereit;
    }
    const Tastenbelegung &belegung() override { return *this; }
    bool senden(const QList<Tastenereignis> &ereignisse) override
    {
        // Held back for a press noted before.
        if (eingegriffen() != Eingriff::Keiner)
            return false;
        for (const Tastenereignis &e : ereignisse)
            if (e.gedrueckt)
                getippt += e.taste == taste::Tab ? QChar(u'|') : QChar(e.taste);
        return true;
    }
    quint64 fokusfenster() override
    {
        if (keinfokus)
            return 0;
        return fokuswegnachtabs >= 0 && getippt.count(u'|') >= fokuswegnachtabs ? 2 : 1;
    }
    void eingriffebeobachten(bool an) override { beobachtet = an; }
    Eingriff eingegriffen() override
    {
        return beobachtet && eingriffnachtabs >= 0 && getippt.count(u'|') >= eingriffnachtabs ? eingriff
                                                                                                : Eingriff::Keiner;
    }
    // The press comes right after the Tab that it follows, never before a key.
    bool vordemletzten() override { return false; }
    bool eigenesfenster(quint64 fenster, const QList<quint64> &) override { return fenster == 1 && eigenes; }
    bool fenstermittitel(const QString &titelteil) override
    {
        titelgesucht << titelteil;
        return browser;
    }
    std::optional<Griff> zeichen(char32_t c) const override
    {
        if ((c >= U'0' && c <= U'9') || c == U',')
            return Griff{quint32(c), 0};
        return std::nullopt;
    }
    bool vorhanden(quint32) const override { return true; }
};
