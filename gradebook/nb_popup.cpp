/*
 * Builds the grade-book context menu from one table of labels and separators, keeping each action
 * in popeintrag under its position and reporting clicks by that index.
 */
#include "gradebook/nb_popup.h"

namespace {

constexpr int hilfekontext = 2000;

} // namespace

NB_popup::NB_popup(QWidget *parent) : QMenu(QStringLiteral("popup"), parent)
{
    setObjectName(QStringLiteral("NB_popup"));
    menuAction()->setObjectName(QStringLiteral("NB_popup"));
    menuAction()->setProperty("HelpContextID", hilfekontext);
    // A null entry is a separator; indices count separators too, so "Notenbuch speichern" is index
    // 8.
    const char16_t *const texte[] = {
        u"Spaltenüberschrift",
        u"Spaltenkommentar",
        nullptr,
        u"Notenkommentar",
        nullptr,
        u"Infoportalmarkierung umschalten",
        u"Infoportalmarkierung für ganze Spalte",
        nullptr,
        u"Notenbuch speichern",
    };
    for (int i = 0; i < int(popeintrag.size()); ++i) {
        QAction *a = texte[i] ? addAction(QString::fromUtf16(texte[i])) : addSeparator();
        a->setObjectName(QStringLiteral("popeintrag"));
        a->setProperty("Index", i);
        a->setProperty("HelpContextID", hilfekontext);
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { emit popeintrag_Click(i); });
        popeintrag[size_t(i)] = a;
    }
    setDefaultAction(popeintrag[8]);
}
