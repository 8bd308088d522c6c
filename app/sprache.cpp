/*
 * Makes Qt's own texts and time formats German: one function installs a translator once, the other
 * sets LC_TIME.
 */
#include "app/sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool deutscheuebersetzungladen()
{
    static QTranslator *uebersetzung = nullptr;
    // Once installed, later calls return true without loading again.
    if (uebersetzung)
        return true;
    auto *neu = new QTranslator(QCoreApplication::instance());
    // qtbase_de holds the texts of the widgets and standard dialogs.
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves the pointer empty, so a later call tries again.
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzung = neu;
    return true;
}

void deutschezeitformate()
{
    if (!qEnvironmentVariableIsEmpty("LC_ALL") || qgetenv("LC_TIME").startsWith("de_"))
        return;
    qputenv("LC_TIME", "de_DE.UTF-8");
}
