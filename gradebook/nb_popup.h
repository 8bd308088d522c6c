#pragma once
// The context menu of a grade book's grid: heading and comments, the portal
// marks of a grade or a whole column, and saving. Item 8 is the default.
// The grade-book window connects popeintrag_Click.
#include <QMenu>

#include <array>

class NB_popup : public QMenu {
    Q_OBJECT
public:
    explicit NB_popup(QWidget *parent = nullptr);

    // The items 0 to 8; 2, 4 and 7 are separators.
    std::array<QAction *, 9> popeintrag{};

signals:
    void popeintrag_Click(int index);
};
