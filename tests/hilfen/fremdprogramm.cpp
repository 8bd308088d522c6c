// A window of another program, as the web portal's grade page in a browser:
// one input field per line, Tab moves to the next. Arguments: the title and
// the number of fields. It writes "fenster <X window>" once it shows; on
// the line "felder" from its input it answers "felder <field with the focus
// or -1>" and then each field's text after a tab. It ends when its input ends.
#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    QWidget fenster;
    fenster.setWindowTitle(argumente.value(1, QStringLiteral("Fremdes Programm")));
    auto *l = new QVBoxLayout(&fenster);
    QList<QLineEdit *> felder;
    for (int i = 0; i < argumente.value(2, QStringLiteral("1")).toInt(); ++i) {
        felder.append(new QLineEdit(&fenster));
        l->addWidget(felder.last());
    }
    fenster.move(500, 300);
    fenster.show();
    std::printf("fenster %llu\n", static_cast<unsigned long long>(fenster.winId()));
    std::fflush(stdout);

    QSocketNotifier eingabe(0, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &app, [&] {
        std::string zeile;
        if (!std::getline(std::cin, zeile)) {
            eingabe.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        if (zeile != "felder")
            return;
        const qsizetype feld =
            fenster.isActiveWindow() ? felder.indexOf(qobject_cast<QLineEdit *>(fenster.focusWidget())) : -1;
        QString antwort = QStringLiteral("felder %1").arg(feld);
        for (const QLineEdit *f : felder)
            antwort += u'\t' + f->text();
        std::printf("%s\n", antwort.toUtf8().constData());
        std::fflush(stdout);
    });
    return QApplication::exec();
}
