#pragma once
// The result label of one pupil of the book in kbuebergabe: a framed table of
// the task headings, maxima and the pupil's entries, cut into blocks that fit
// across the page. Labels follow each other down the page, each with a dashed
// cut line below it.
class Seitenfolge;

// Where the next label begins on the current page (cm); kept by the dialog
// between labels.
struct Etikettenlage {
    float y = 0;
};

// erstes: the first label of a job, which starts again at the top margin.
// Begins a new page when the label does not fit below the last one.
void etikettdrucken(Seitenfolge &seiten, int schueler, bool erstes, Etikettenlage &lage);
