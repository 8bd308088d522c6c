#pragma once
// The codes that travel through the main window's Tag between windows: the
// mode a caller sets before it shows a dialog, and the answer the dialog
// leaves there when it closes. Codes followed by an argument are written as
// code + argument (a folder, a name).
#include <QString>

namespace tagcode {

// Answers.
inline const QString Abgebrochen = QStringLiteral("C");
inline const QString Erledigt = QStringLiteral("E");
inline const QString Drucken = QStringLiteral("P"); // the preview: print the job on the printer
inline const QString UpdateGeladen = QStringLiteral("O"); // the update window: the setup was downloaded

// Answers of the pupil-list format choice: the file is a report list or a
// sports-day export.
inline const QString Berichtsliste = QStringLiteral("O");
inline const QString BjsExport = QStringLiteral("B");

// Modes of the grade-book dialog.
inline const QString NeuesBuch = QStringLiteral("NK"); // also the correction-book dialog's new book
inline const QString VonDatentraeger = QStringLiteral("ND");
inline const QString BuchAendern = QStringLiteral("NA");
inline const QString AnderesFach = QStringLiteral("NF");
inline const QString NaechsterAbschnitt = QStringLiteral("NS");

// Modes of the correction-book creation dialog (a new book: NeuesBuch).
inline const QString KorrekturbuchAendern = QStringLiteral("AK");

// Modes of the grade-book chooser.
inline const QString Oeffnen = QStringLiteral("L");
inline const QString Loeschen = QStringLiteral("D");
inline const QString Importieren = QStringLiteral("I");
inline const QString AusFremdemOrdner = QStringLiteral("F"); // + folder
inline const QString AusOrdnerHolen = QStringLiteral("G");   // + folder
inline const QString InOrdnerSenden = QStringLiteral("S");   // + folder
inline const QString ZumHandheld = QStringLiteral("Ü");

// Modes of the handheld exchange dialog.
inline const QString VomHandheldHolen = QStringLiteral("Ü");
inline const QString AufHandheldLoeschen = QStringLiteral("L");

// Modes of the Android exchange dialog.
inline const QString AndroidSenden = QStringLiteral("AO");
inline const QString AndroidHolen = QStringLiteral("AI");
inline const QString AndroidLoeschen = QStringLiteral("AD");

// Modes of the pupil-name dialog.
inline const QString NeuerName = QStringLiteral("E");
inline const QString Umbenennen = QStringLiteral("A"); // + the current name

} // namespace tagcode
