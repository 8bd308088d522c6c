/*
 * Builds the message box's parts and answers its input. The constructor makes the text label, four
 * hidden icon labels and the first button; knopfHinzufuegen adds more buttons of the same size,
 * and knoepfeanpassen evens them out once the captions are set. A button click turns its caption
 * into a number through meldungsantwort, stores it in Tag and hides the window. Escape is
 * swallowed, and closing is refused while the close-button flag is off.
 */
#include "library/f_msgbox.h"

#include "core/twips.h"
#include "library/meldungsstil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

int px(double twips) { return twipsZuPixel(twips); }

} // namespace

f_msgbox::f_msgbox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("f_msgbox"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(false);
    Label1->move(0, px(300));

    // This order sets Image1's indices: 0 critical, 1 question, 2 warning and 3 information.
    // event() relies on index 0 being the critical icon.
    const QStyle::StandardPixmap bilder[4] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                              QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    for (int i = 0; i < 4; ++i) {
        QLabel *bild = new QLabel(this);
        bild->setObjectName(QStringLiteral("Image1_%1").arg(i));
        bild->setGeometry(px(300), px(200), px(480), px(480));
        bild->setPixmap(style()->standardIcon(bilder[i], nullptr, this).pixmap(bild->size()));
        bild->setAlignment(Qt::AlignCenter);
        bild->hide();
        Image1[i] = bild;
    }

    QPushButton *erster = new QPushButton(this);
    erster->setObjectName(QStringLiteral("Command1_0"));
    erster->setFixedSize(px(1215), px(375));
    Command1.append(erster);
    connect(erster, &QPushButton::clicked, this, [this] { Command1_Click(0); });
}

QPushButton *f_msgbox::knopfHinzufuegen()
{
    // The new index equals the current count, so object names and click indices follow on from 0
    // without gaps. Element 0 must exist for the size copy.
    const int index = int(Command1.size());
    QPushButton *knopf = new QPushButton(this);
    knopf->setObjectName(QStringLiteral("Command1_%1").arg(index));
    knopf->setFixedSize(Command1.front()->size());
    Command1.append(knopf);
    connect(knopf, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    return knopf;
}

void f_msgbox::knoepfeanpassen()
{
    // expandedTo takes the larger width and the larger height separately. If the designed size is
    // 81 x 25 pixels and a caption needs 95 x 23, every button gets 95 x 25.
    QSize groesse(px(1215), px(375));
    for (const QPushButton *knopf : std::as_const(Command1))
        groesse = groesse.expandedTo(knopf->sizeHint());
    for (QPushButton *knopf : std::as_const(Command1))
        knopf->setFixedSize(groesse);
}

void f_msgbox::Command1_Click(int Index)
{
    const qint32 antwort = meldungsantwort(Command1[Index]->text());
    // An answer of 0 leaves Tag unchanged and the box open.
    if (antwort == 0)
        return;
    Tag = QString::number(antwort);
    hide();
}

bool f_msgbox::event(QEvent *e)
{
    // The sound plays on each activation while the critical icon is visible. signalton takes the
    // place of QApplication::beep when it is set.
    if (e->type() == QEvent::WindowActivate && !Image1[0]->isHidden())
        (signalton ? signalton : &QApplication::beep)();
    return QDialog::event(e);
}

void f_msgbox::keyPressEvent(QKeyEvent *e)
{
    // No button of the box is a cancel button.
    if (e->key() == Qt::Key_Escape || e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void f_msgbox::closeEvent(QCloseEvent *e)
{
    // Without a close button the box cannot be closed through the window
    // manager either (Alt+F4).
    if (!windowFlags().testFlag(Qt::WindowCloseButtonHint)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
