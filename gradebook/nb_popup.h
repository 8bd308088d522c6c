#pragma once
// The context menu of a grade book's grid: heading and comments, the portal
// marks of a grade or a whole column, and saving. Item 8 is the default.
// Each item reports its index through popeintrag_Click; the grade-book
// window connects the items themselves, each as a command of its gate.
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
