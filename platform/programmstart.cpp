/*
 * Splits the setting's command line with Qt's shell-like quoting and starts the first part
 * detached, with the rest as arguments. For example, "\"/opt/my calc\" -x" gives /opt/my calc with
 * -x.
 */
#include "platform/programmstart.h"

#include <QProcess>
#include <QStringList>

bool programmstarten(const QString &befehl, QString *fehler)
{
    QStringList teile = QProcess::splitCommand(befehl);
    if (teile.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Es ist kein Programm eingestellt.");
        return false;
    }
    const QString programm = teile.takeFirst();
    if (!QProcess::startDetached(programm, teile)) {
        if (fehler)
            *fehler = QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.").arg(programm);
        return false;
    }
    return true;
}
