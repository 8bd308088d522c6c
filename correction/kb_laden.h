#pragma once
// The correction-book chooser: lists the correction books of the grade book
// whose file name without ".dat" the main window's Tag holds; the user marks
// books by clicking them, and "Fertig" opens each marked one in a correction
// window or brings its open window forward. buchfensterindex then holds the
// position of the last marked book's window once the chooser has closed, or
// -1 without a choice.
#include "widgets/buchwahl.h"

#include <QString>

class QListWidget;
class QListWidgetItem;

class KB_Laden : public Buchwahl {
    Q_OBJECT
public:
    explicit KB_Laden(QWidget *parent = nullptr);

    // Loads the chooser for the grade book named in the main window's Tag and
    // shows it modally, unless that book has no correction book.
    static void zeigen();

    QListWidget *ListView1 = nullptr;

    // The mark of an item, its icon key: "KB_ZU" or "KB_OFFEN" (to be opened).
    static QString marke(const QListWidgetItem *eintrag);
    // The book file's full path.
    static QString eintragtag(const QListWidgetItem *eintrag);

public slots:
    void KB_Laden_ListView1_ItemClick(QListWidgetItem *eintrag);
    void KB_Laden_ListView1_DblClick();
    void KB_Laden_Ok_Click();
    void KB_Laden_Abbruch_Click();

protected:
    // The close box and Escape end without a choice, like Abbruch.
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void KB_Laden_Form_Load();
    void KB_Laden_Form_Activate();
    void KB_Laden_Form_Resize();
    void markesetzen(QListWidgetItem *eintrag, const QString &marke);

    bool m_erstesmal = true;
};
