/*
 * Takes characters a book file cannot hold out of text: bereinigen does the cleaning and the
 * cursor shift, buchtexteingabe cleans a given string and reports at once, and buchtextfeld cleans
 * a line edit's user edits in place and reports afterwards.
 */
#include "widgets/buchtextfeld.h"

#include "core/buchtext.h"
#include "core/meldung.h"
#include "platform/ulmexbindung.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// text without the characters a book file cannot hold; cursor moves with it.
QString bereinigen(const QString &text, int &cursor)
{
    QString rein;
    rein.reserve(text.size());
    const int alt = cursor;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested and dropped as one character, so no lone half is left behind.
        const bool paar = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString teil = text.mid(i, paar ? 2 : 1);
        if (nichtspeicherbaresZeichen(teil).isEmpty())
            rein += teil;
        else if (i < alt)
            cursor -= int(qMin<qsizetype>(teil.size(), alt - i));
        i += teil.size();
    }
    return rein;
}

} // namespace

void buchtextablehnen(QWidget *fenster, const QString &zeichen)
{
    u_msgbox(zeichenmeldung(zeichen), meldung::Achtung, QStringLiteral(" "), fenster);
}

QString buchtexteingabe(QWidget *fenster, const QString &eingabe)
{
    const QString zeichen = nichtspeicherbaresZeichen(eingabe);
    if (zeichen.isEmpty())
        return eingabe;
    int cursor = 0;
    const QString rein = bereinigen(eingabe, cursor);
    buchtextablehnen(fenster, zeichen);
    return rein;
}

void buchtextfeld(QLineEdit *feld)
{
    // textEdited fires only for user edits, so the setText below does not run this handler again.
    QObject::connect(feld, &QLineEdit::textEdited, feld, [feld](const QString &text) {
        const QString zeichen = nichtspeicherbaresZeichen(text);
        if (zeichen.isEmpty())
            return;
        int cursor = feld->cursorPosition();
        feld->setText(bereinigen(text, cursor));
        feld->setCursorPosition(cursor);
        // The box is still inside its key or paste handling: the message waits until that is over.
        QPointer<QLineEdit> ziel(feld);
        QMetaObject::invokeMethod(
            feld,
            [ziel, zeichen] {
                if (ziel)
                    buchtextablehnen(ziel->window(), zeichen);
            },
            Qt::QueuedConnection);
    });
}
