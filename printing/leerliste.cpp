/*
 * Draws an empty class list: a header, a heading row built from the layout's text boxes, and one
 * ruled row per pupil with number and name, the other columns left blank. Leerlistenlauf holds the
 * current page target and the running y; m_y of 0 means the page has no header yet. A full page is
 * closed by abschliessen before neueSeite supplies the next target, and every copy after the first
 * begins on a new page. x and y are offset by the printer margins L and O.
 */
#include "printing/leerliste.h"

#include "core/buchdaten.h"
#include "core/einstellungen.h"
#include "core/titeltexte.h"
#include "printing/druckziel.h"
#include "printing/leerlistenentwurf.h"
#include "printing/textimrechteck.h"

#include <algorithm>

namespace {

// Top of the heading row below the header, and the band kept free at the
// bottom of a page.
constexpr float kopfzeile = 2.3f;
constexpr float unterrand = 1.5f;
// One row is 1.4 times the height of "M". The same factor enlarges the title font.
constexpr float zeilenfaktor = 1.4f;

class Leerlistenlauf {
public:
    Leerlistenlauf(Druckziel &ziel, const std::function<Druckziel &()> &neueSeite, const Leerlistenentwurf &entwurf,
                   const Notenbuchdaten &nb, const Einstellungen &einst, const QDate &datum)
        : m_ziel(&ziel), m_neueSeite(neueSeite), m_entwurf(entwurf), m_nb(nb), m_einst(einst), m_datum(datum),
          L(einst.drucker.Links), O(einst.drucker.Oben)
    {
    }

    void drucken()
    {
        const int n = m_entwurf.kopien;
        for (int kopie = 1; kopie <= n; ++kopie) {
            m_y = 0;
            // The row height is measured again for each copy in the target's current font.
            m_h = m_ziel->TextHeight(QStringLiteral("M")) * zeilenfaktor;
            // Clamping keeps the loop inside schueler, whatever schuelerzahl holds.
            const int schueler = std::clamp(int(m_nb.schuelerzahl), 0, int(m_nb.schueler.size()));
            for (int i = 0; i < schueler; ++i) {
                // Example: on a 28 cm page with m_h 0.6, the break comes once m_y exceeds 28 - 1.5
                // - 0.6 = 25.9. The test runs before the row is added.
                if (m_y > m_ziel->ScaleHeight() - unterrand - m_h) {
                    abschliessen();
                    m_y = 0;
                    m_ziel = &m_neueSeite();
                }
                if (m_y == 0)
                    kopfdrucken();
                zeiledrucken(i);
            }
            // A book without pupils still gets its header above the empty table.
            if (m_y == 0)
                kopfdrucken();
            abschliessen();
            // No page follows the last copy.
            if (kopie < n)
                m_ziel = &m_neueSeite();
        }
        m_ziel->setFontSize(m_einst.drucker.Size);
    }

private:
    void text(const QString &t, float x, float breite, float y, float hoehe, int code)
    {
        textimrechteckausgeben(*m_ziel, t, x, breite, 0, y, hoehe, 0, code);
    }

    void linie(float x1, float y1, float x2, float y2)
    {
        m_ziel->LineSchritt(x1, y1, x2 - x1, y2 - y1, QColor(Qt::black));
    }

    QString klassenname() const
    {
        // A name containing "(" goes through buchtitel.
        return m_nb.bezeichnung.contains(u'(') ? buchtitel(m_nb.bezeichnung) : m_nb.bezeichnung;
    }

    void kopfdrucken()
    {
        // The size is enlarged and later divided by the same factor, so the list font returns for
        // the rest of the header.
        m_ziel->setFontSize(m_ziel->FontSize() * zeilenfaktor);
        m_ziel->setFontBold(true);
        text(QStringLiteral("Klassenliste für ") + m_nb.kursart + QStringLiteral(": ") + klassenname(), L + 0.5f, 0,
             O + 0.3f, 0, 0);
        m_ziel->setFontSize(m_ziel->FontSize() / zeilenfaktor);
        m_ziel->setFontBold(false);

        const QString klasse = m_nb.kurs ? QStringLiteral("Kursleiter: ") + m_einst.Name
                                               + QStringLiteral("   Ausb.-Abschnitt: ") + abschnittbenennen(m_nb.abschnitt)
                                         : QStringLiteral("Klassleiter: ") + m_nb.klassleiter;
        // The class line shares its line with the date: it ends before it,
        // set smaller where it is too long.
        const QString stand = QStringLiteral("Stand: ") + standdatum(m_datum);
        const float standx = m_ziel->ScaleWidth() - 0.5f - m_ziel->TextWidth(stand);
        // The class line gets the width up to textabstand before the date, but never less than
        // textabstand.
        text(klasse, L + 0.5f, std::max(standx - textabstand - (L + 0.5f), textabstand), O + 0.3f + m_h, 0, 0);
        text(stand, standx, 0, O + 0.3f + m_h, 0, 0);

        const float kopf = O + kopfzeile;
        text(QStringLiteral("Nr."), L + 0.4f, 0.9f, kopf, m_h, 4);
        text(QStringLiteral("Name:"), L + 1.3f, 4.7f, kopf, m_h, 4);
        for (int i = 0; i < m_entwurf.anzahl(); ++i) {
            const Kopfbox &oben = m_entwurf.text1.at(i);
            if (!oben.Visible)
                continue;
            // Each heading cell is inset 0.1 cm on both sides of its column.
            const float x = m_entwurf.position(i) + 0.1f;
            const float w = m_entwurf.breiteCm(oben.Width) - 0.2f;
            text(oben.Text, x, w, kopf, m_h, ausrichtungscodeholen(oben.Alignment));
            if (m_entwurf.zweiteZeile) {
                const Kopfbox &unten = m_entwurf.Text2.at(i);
                text(unten.Text, x, w, kopf - m_h, m_h, ausrichtungscodeholen(unten.Alignment));
            }
        }
        // Rows count on from the heading row, so the first pupil row begins at kopf + m_h.
        m_y = kopf;
    }

    void zeiledrucken(int i)
    {
        // Each row draws only the line on its top edge; the last row's bottom line comes from
        // abschliessen.
        m_y += m_h;
        text(QString::number(i + 1), L + 0.5f, 0.8f, m_y, m_h, 4);
        text(m_nb.schueler[size_t(i)].name, L + 1.5f, 4.5f, m_y, m_h, 1);
        linie(L + 0.5f, m_y, m_entwurf.strichende(), m_y);
    }

    // The bottom line, the line between the heading rows and the vertical
    // lines of the page.
    void abschliessen()
    {
        m_y += m_h;
        const float kopf = O + kopfzeile;
        // With a second heading line, the verticals begin at the top of the upper heading row.
        const float t = m_entwurf.zweiteZeile ? kopf - m_h : kopf;
        linie(L + 0.5f, m_y, m_entwurf.strichende(), m_y);
        if (m_entwurf.zweiteZeile)
            linie(L + 0.5f, kopf, m_entwurf.strichende(), kopf);
        linie(L + 1.3f, t, L + 1.3f, m_y);
        for (int i = 0; i < m_entwurf.anzahl(); ++i)
            linie(m_entwurf.position(i), t, m_entwurf.position(i), m_y);
    }

    Druckziel *m_ziel;
    // This holds a reference to the caller's function, so the run must not outlive the
    // leerlistezeichnen call.
    const std::function<Druckziel &()> &m_neueSeite;
    const Leerlistenentwurf &m_entwurf;
    const Notenbuchdaten &m_nb;
    const Einstellungen &m_einst;
    QDate m_datum;
    const float L;
    const float O;
    float m_y = 0;
    float m_h = 0;
};

} // namespace

void leerlistezeichnen(Druckziel &ziel, const std::function<Druckziel &()> &neueSeite,
                       const Leerlistenentwurf &entwurf, const Notenbuchdaten &nb, const Einstellungen &einst,
                       const QDate &datum)
{
    // The run object lives only for this one call.
    Leerlistenlauf(ziel, neueSeite, entwurf, nb, einst, datum).drucken();
}
