/*
 * Builds the highlighted edit panel from twips geometry: a title label, a heading line and a
 * comment box at the same place, a hidden default button and four command buttons, all hidden at
 * first. Kommentarfeld checks each typed printable character and each paste first with
 * buchtexteingabe, then against the comment limit for the text that would result. The calendar is
 * built on first request as a child of the window, and its day clicks come out as the panel's own
 * signal.
 */
#include "gradebook/bearbeitungsfeld.h"

#include "core/twips.h"
#include "gradebook/kommentartext.h"
#include "widgets/buchtextfeld.h"
#include "widgets/statusfeld.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A comment box that holds typing and pasting to the comment limit and to
// the characters a book file can hold; texts inserted by the clock and the
// calendar may go beyond the limit.
class Kommentarfeld : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Enter, Backspace, arrows and other keys whose text is empty or not printable go to the base
    // class unchecked.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString eingabe = event->text();
        const bool zeichen = !eingabe.isEmpty() && eingabe[0].isPrint();
        if (!zeichen) {
            QPlainTextEdit::keyPressEvent(event);
            return;
        }
        const QString speicherbar = buchtexteingabe(window(), eingabe);
        if (speicherbar.isEmpty())
            return; // refused with a message
        // A storable text that would pass the limit gives an empty piece; the key is then
        // swallowed with a beep.
        const QString passt = begrenzt(speicherbar);
        if (passt.isEmpty())
            QApplication::beep();
        else
            textCursor().insertText(passt);
    }
    // A paste is cut to what fits rather than refused: with 250 stored characters and no
    // selection, pasting "abcdefgh" inserts "abcde". It beeps only when storable text was offered
    // and none of it fits.
    void insertFromMimeData(const QMimeData *quelle) override
    {
        const QString speicherbar = buchtexteingabe(window(), quelle->text());
        const QString passt = begrenzt(speicherbar);
        if (!passt.isEmpty())
            textCursor().insertText(passt);
        else if (!speicherbar.isEmpty())
            QApplication::beep();
    }

private:
    // Measures against the current selection, so new text counts as replacing the selected
    // characters, not as adding to them.
    QString begrenzt(const QString &eingabe) const
    {
        const QTextCursor c = textCursor();
        return kommentareingabebegrenzen(toPlainText(), c.selectionStart(), c.selectionEnd(), eingabe);
    }
};

QRect twipsrechteck(int links, int oben, int breite, int hoehe)
{
    return QRect(twipsZuPixel(links), twipsZuPixel(oben), twipsZuPixel(breite), twipsZuPixel(hoehe));
}

} // namespace

Bearbeitungsfeld::Bearbeitungsfeld(QWidget *fenster) : QFrame(fenster)
{
    setObjectName(QStringLiteral("Frame1"));
    setProperty("HelpContextID", 2000);
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, farben.color(QPalette::Highlight));
    setPalette(farben);
    resize(twipsZuPixel(5175), twipsZuPixel(2415));
    hide();

    // A title longer than the panel is cut with "…" and shown whole as its tooltip.
    Label1 = new Statusfeld(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette schrift = Label1->palette();
    schrift.setColor(QPalette::WindowText, QColor(0xc0, 0xe0, 0xff));
    Label1->setPalette(schrift);
    Label1->setGeometry(twipsrechteck(240, 120, 4800, 330));

    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setToolTip(QStringLiteral("Hier Beschriftung eingeben"));
    text1->setGeometry(twipsrechteck(240, 480, 3255, 375));
    text1->hide();
    buchtextfeld(text1);

    Text2 = new Kommentarfeld(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("Hier Texte eingeben (Max 255 Zeichen)"));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setGeometry(twipsrechteck(240, 480, 3255, 1815));
    Text2->hide();
    // The casts give both pointers the one type QWidget*, which the braced initializer list needs.
    for (QWidget *w : {static_cast<QWidget *>(text1), static_cast<QWidget *>(Text2)})
        w->setProperty("HelpContextID", 2000);

    Def = new QPushButton(this);
    Def->setObjectName(QStringLiteral("Def"));
    Def->hide();
    Def->setEnabled(false);

    // Each entry writes its new button back through ziel into the member, so the four buttons'
    // names, captions, tooltips and twips geometry sit in one table.
    struct Knopf {
        QPushButton **ziel;
        const char *name;
        const char *text;
        const char *tipp;
        int links, oben, breite, hoehe;
    };
    const Knopf knoepfe[] = {
        {&Ok, "Ok", "Fertig", "Eingaben übernehmen", 3600, 480, 1455, 495},
        {&Abbruch, "Abbruch", "Abbruch", "Vorgang abbrechen", 3600, 1080, 1455, 495},
        {&Uhr, "Uhr", "", "aktuelle Uhrzeit eintragen", 3600, 1680, 615, 615},
        {&Datum, "Datum", "", "Kalender zeigen", 4440, 1680, 615, 615},
    };
    for (const Knopf &k : knoepfe) {
        auto *b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromUtf8(k.name));
        b->setToolTip(QString::fromUtf8(k.tipp));
        b->setProperty("HelpContextID", 2000);
        b->setGeometry(twipsrechteck(k.links, k.oben, k.breite, k.hoehe));
        *k.ziel = b;
    }
}

// Built on the first call only, as a child of the panel's parent window, so it is not clipped to
// the small panel; each click on a day is re-emitted as Kalender_DateClick.
QCalendarWidget *Bearbeitungsfeld::Kalender()
{
    if (!m_kalender) {
        m_kalender = new QCalendarWidget(parentWidget());
        m_kalender->setObjectName(QStringLiteral("Kalender"));
        m_kalender->setFirstDayOfWeek(Qt::Monday);
        m_kalender->setLocale(QLocale(QLocale::German, QLocale::Germany));
        m_kalender->hide();
        connect(m_kalender, &QCalendarWidget::clicked, this, &Bearbeitungsfeld::Kalender_DateClick);
    }
    return m_kalender;
}

// False before the first call of Kalender, so asking never builds the calendar.
bool Bearbeitungsfeld::kalenderoffen() const { return m_kalender && !m_kalender->isHidden(); }
