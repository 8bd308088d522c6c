#pragma once
// Values of the cover sheets, without drawing: the grade counts of a graded
// book, and the course, phase and cohort of an upper-school exam.
#include <QDate>
#include <QString>

#include <array>

// How many pupils of kbuebergabe have the grades 1 to 6 as their result
// (element 0 for grade 1); only the digits count ("+2", "2-" give 2), a
// result without digits counts for no grade.
std::array<int, 6> notenanzahlen();

// The course of a grade book's designation: the part before its first "("
// ("Q11m1 (Q11-1)" gives "Q11m1"), the whole name when it has none.
QString kursbezeichnung(const QString &bezeichnung);

// The number of the upper-school phase of a term: "11" for the terms 4 and 5,
// "12" for 6 and 7, "" for the others.
QString qualifikationsphase(int abschnitt);

// "2018 / 20": the calendar year in which the course's phase began, as the
// term and the day of the exam tell, and the year two on. Empty for a term
// code other than 0 to 7 or a day that is not set.
QString jahrgangtext(int abschnitt, const QDate &datum);
