/*
 * Shows the help pages compiled into the resources below ":/hilfe" in one shared window. Topics of
 * the form "::/folder/page.htm#anchor" become qrc URLs through hilfeadresse, and anything not
 * matching a stored page falls back to the start page. Context numbers map to topics through a
 * fixed table. The index and search pages are generated on demand under the "hilfe:" scheme by
 * Hilfebrowser, from a page list built once from the resources. fensteroeffnen creates or reuses
 * the window held in offenesfenster and, through Hilfebesitz, hands it to any active modal dialog
 * so that it stays usable there.
 */
#include "platform/hilfe.h"

#include "platform/fensterplatz.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

// Outside any namespace: the resource's init function is a global symbol.
static void ressourcenladen()
{
    // The initialiser runs Q_INIT_RESOURCE only on the first call; function-local static
    // initialisation makes every later call cheap.
    static const bool geladen = [] {
        Q_INIT_RESOURCE(hilfe);
        return true;
    }();
    // The flag exists only for its initialiser.
    Q_UNUSED(geladen);
}

namespace {

// Topics name a page after "::"; hilfeadresse drops everything before it.
const QString startthema = QStringLiteral("::/main/willkommenseite.htm");
const QString wurzel = QStringLiteral(":/hilfe");

// Help context numbers of the dialogs, pages and menus and the topics they open.
const QHash<int, QString> &kontexte()
{
    // A number missing from the table gets the start page through the default passed to value().
    static const QHash<int, QString> tabelle = {
        {1101, QStringLiteral("::/optionen/benutzer.htm")},
        {1102, QStringLiteral("::/optionen/datenpfad.htm")},
        {1103, QStringLiteral("::/optionen/sicherheit.htm")},
        {1104, QStringLiteral("::/optionen/druck.htm")},
        {1105, QStringLiteral("::/optionen/notenbuch.htm")},
        {1106, QStringLiteral("::/optionen/korrekturbuch.htm")},
        {1107, QStringLiteral("::/optionen/allgemeines.htm")},
        {1108, QStringLiteral("::/optionen/schluessel.htm")},
        {1109, QStringLiteral("::/optionen/pda.htm")},
        {1110, QStringLiteral("::/optionen/pda.htm#installation")},
        {1201, QStringLiteral("::/main/datei.htm")},
        {1202, QStringLiteral("::/main/neuesnotenbuch.htm")},
        {1203, QStringLiteral("::/main/importexport.htm")},
        {1204, QStringLiteral("::/main/notenbuchoeffnen.htm")},
        {1205, QStringLiteral("::/main/notenbuchloeschen.htm")},
        {1207, QStringLiteral("::/main/importieren.htm")},
        {1208, QStringLiteral("::/main/exportieren.htm")},
        {1209, QStringLiteral("::/main/webimport.htm")},
        {1301, QStringLiteral("::/pda/pdamenue.htm")},
        {1302, QStringLiteral("::/pda/pdasenden.htm")},
        {1303, QStringLiteral("::/pda/pdaholen.htm")},
        {1304, QStringLiteral("::/pda/pdaloeschen.htm")},
        {1401, QStringLiteral("::/main/jahresabschluss.htm")},
        {1501, QStringLiteral("::/main/hilfe.htm")},
        {2000, QStringLiteral("::/notenbuch/texte.htm")},
        {2001, QStringLiteral("::/notenbuch/datei.htm")},
        {2002, QStringLiteral("::/main/neuesnotenbuch.htm")},
        {2004, QStringLiteral("::/notenbuch/notenimport.htm")},
        {2006, QStringLiteral("::/notenbuch/schuelerliste.htm")},
        {2007, QStringLiteral("::/notenbuch/listenformat.htm")},
        {2008, QStringLiteral("::/notenbuch/mischen.htm")},
        {2009, QStringLiteral("::/notenbuch/fremdanwendung.htm")},
        {2100, QStringLiteral("::/notenbuch/fenster.htm")},
        {2106, QStringLiteral("::/notenbuch/optionen.htm")},
        {2107, QStringLiteral("::/notenbuch/schueler.htm")},
        {2108, QStringLiteral("::/notenbuch/eingaberichtung.htm")},
        {2110, QStringLiteral("::/notenbuch/listen.htm")},
        {2112, QStringLiteral("::/notenbuch/namenexport.htm")},
        {2115, QStringLiteral("::/notenbuch/korrekturen.htm")},
        {2120, QStringLiteral("::/notenbuch/statistik.htm#zahlen")},
        {2121, QStringLiteral("::/notenbuch/statistik.htm#grafik")},
        {2130, QStringLiteral("::/main/hilfe.htm")},
        {3110, QStringLiteral("::/korrekturbuch/statistik.htm#tab0")},
        {3111, QStringLiteral("::/korrekturbuch/statistik.htm#tab1")},
        {3112, QStringLiteral("::/korrekturbuch/statistik.htm#tab2")},
        {3113, QStringLiteral("::/korrekturbuch/statistik.htm#tab3")},
        {3114, QStringLiteral("::/korrekturbuch/statistik.htm#tab4")},
        {3115, QStringLiteral("::/korrekturbuch/statistik.htm#tab5")},
        {3120, QStringLiteral("::/korrekturbuch/kboeffnen.htm")},
        {3125, QStringLiteral("::/korrekturbuch/kbanlegen.htm#punkte")},
        {3126, QStringLiteral("::/korrekturbuch/kbanlegen.htm#noten")},
        {3127, QStringLiteral("::/korrekturbuch/kbanlegen.htm#be")},
        {3128, QStringLiteral("::/korrekturbuch/kbanlegen.htm#fehler")},
    };
    return tabelle;
}

// Set as the default style sheet, so it applies to every page the browser loads, generated ones
// included.
const QString stil = QStringLiteral(
    "body { font-size: 11pt; }"
    "h1 { color: #1f3f8f; font-size: 16pt; }"
    "h2 { color: #1f3f8f; font-size: 13pt; }"
    "b { color: #202020; }");

// An unreadable file yields "": its page is still listed, with an empty title and text.
QString dateitext(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString seitentitel(const QString &html)
{
    // Non-greedy with DotMatchesEverything, so only the first title is taken, even when it spans
    // lines. The match is case-sensitive, so "<TITLE>" gives an empty title.
    static const QRegularExpression titel(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = titel.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

struct Seite {
    QUrl adresse;
    QString titel;
    QString text; // plain text, for the search
};

const QList<Seite> &seiten()
{
    ressourcenladen();
    // Built on the first call only; the resources do not change while the program runs.
    static const QList<Seite> liste = [] {
        QList<Seite> l;
        QDirIterator it(wurzel, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            const QString html = dateitext(pfad);
            // it.next() gives ":/hilfe/main/x.htm", and prefixing "qrc" gives
            // "qrc:/hilfe/main/x.htm", the same form hilfeadresse builds.
            l.append({QUrl(QStringLiteral("qrc") + pfad), seitentitel(html),
                      QTextDocumentFragment::fromHtml(html).toPlainText()});
        }
        // This order, by title and locale-aware, is the order of the index page and of the search
        // hits.
        std::sort(l.begin(), l.end(), [](const Seite &a, const Seite &b) {
            return QString::localeAwareCompare(a.titel, b.titel) < 0;
        });
        return l;
    }();
    return liste;
}

QString seitengeruest(const QString &titel, const QString &inhalt)
{
    // %1 fills both the head title and the heading. Only the title is escaped; inhalt is inserted
    // as HTML.
    return QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
        .arg(titel.toHtmlEscaped(), inhalt);
}

QString verweisliste(const QList<const Seite *> &auswahl)
{
    QString html = QStringLiteral("<ul>");
    for (const Seite *s : auswahl)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>").arg(s->adresse.toString(), s->titel.toHtmlEscaped());
    return html + QStringLiteral("</ul>");
}

QString indexseite()
{
    QList<const Seite *> alle;
    for (const Seite &s : seiten())
        alle.append(&s);
    return seitengeruest(QStringLiteral("Index"), verweisliste(alle));
}

QString suchseite(const QString &suchtext)
{
    // "  Note  Schnitt " gives two words. A page is a hit only if every word occurs in its text or
    // its title, with letter case ignored.
    const QStringList woerter = suchtext.split(u' ', Qt::SkipEmptyParts);
    if (woerter.isEmpty())
        return seitengeruest(QStringLiteral("Suchen"),
                             QStringLiteral("<p>Geben Sie oben einen Suchbegriff ein und drücken Sie die "
                                            "Eingabetaste.</p>"));
    QList<const Seite *> treffer;
    for (const Seite &s : seiten()) {
        const bool alle = std::all_of(woerter.begin(), woerter.end(), [&s](const QString &w) {
            return s.text.contains(w, Qt::CaseInsensitive) || s.titel.contains(w, Qt::CaseInsensitive);
        });
        if (alle)
            treffer.append(&s);
    }
    // The query is echoed trimmed and HTML-escaped.
    const QString frage = suchtext.trimmed().toHtmlEscaped();
    if (treffer.isEmpty())
        return seitengeruest(QStringLiteral("Suchen"),
                             QStringLiteral("<p>Keine Seite enthält „%1“.</p>").arg(frage));
    return seitengeruest(QStringLiteral("Suchen"),
                         QStringLiteral("<p>Seiten mit „%1“:</p>").arg(frage) + verweisliste(treffer));
}

QUrl suchadresse(const QString &suchtext)
{
    // Scheme "hilfe", path "suche"; the text travels encoded in the query and is read back fully
    // decoded in loadResource.
    QUrl u(QStringLiteral("hilfe:suche"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("text"), suchtext);
    u.setQuery(q);
    return u;
}

// Index and search pages are made when asked for, so that they take part in
// the browser's history like the stored pages.
class Hilfebrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Called for every source the browser loads. Only the two generated paths are answered here;
    // all else, the qrc pages included, goes to the base class.
    QVariant loadResource(int typ, const QUrl &name) override
    {
        if (name.scheme() == QLatin1String("hilfe")) {
            if (name.path() == QLatin1String("index"))
                return indexseite();
            if (name.path() == QLatin1String("suche"))
                return suchseite(QUrlQuery(name).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded));
        }
        return QTextBrowser::loadResource(typ, name);
    }
};

class Hilfefenster : public QWidget {
public:
    Hilfefenster()
    {
        setObjectName(QStringLiteral("Hilfefenster"));
        // Closing destroys the window, which turns offenesfenster's pointer null, so the next
        // opening builds a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Kestro-Hilfe"));
        resize(760, 620);

        browser = new Hilfebrowser(this);
        browser->setObjectName(QStringLiteral("browser"));
        browser->document()->setDefaultStyleSheet(stil);
        browser->document()->setDocumentMargin(12);
        browser->setOpenExternalLinks(true);

        auto *leiste = new QToolBar(this);
        leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QAction *zurueck = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Zurück"));
        QAction *vor = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Vorwärts"));
        leiste->addSeparator();
        QAction *inhalt = leiste->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Inhalt"));
        QAction *index = leiste->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Index"));
        leiste->addSeparator();
        suchfeld = new QLineEdit(leiste);
        suchfeld->setObjectName(QStringLiteral("suchfeld"));
        suchfeld->setPlaceholderText(QStringLiteral("Suchbegriff"));
        suchfeld->setClearButtonEnabled(true);
        suchfeld->setMaximumWidth(220);
        leiste->addWidget(suchfeld);
        QAction *suchen = leiste->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            QStringLiteral("Suchen"));

        // Disabled until the browser reports history in either direction.
        zurueck->setEnabled(false);
        vor->setEnabled(false);
        connect(browser, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
        connect(browser, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
        connect(zurueck, &QAction::triggered, browser, &QTextBrowser::backward);
        connect(vor, &QAction::triggered, browser, &QTextBrowser::forward);
        // Goes through hilfeadresse like any other topic.
        connect(inhalt, &QAction::triggered, this, [this] { zeigen(hilfeadresse(startthema)); });
        connect(index, &QAction::triggered, this, [this] { zeigen(QUrl(QStringLiteral("hilfe:index"))); });
        // One search action serves both the button and the Return key.
        const auto suche = [this] { zeigen(suchadresse(suchfeld->text())); };
        connect(suchen, &QAction::triggered, this, suche);
        connect(suchfeld, &QLineEdit::returnPressed, this, suche);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(leiste);
        layout->addWidget(browser);
    }

    // HtmlResource makes even the generated "hilfe:" sources be read as HTML.
    void zeigen(const QUrl &adresse) { browser->setSource(adresse, QTextDocument::HtmlResource); }

    QTextBrowser *browser = nullptr;
    QLineEdit *suchfeld = nullptr;
    // Set when the window is placed: once the window manager has framed it,
    // the frame is kept inside the work area too.
    bool einpassen = false;

protected:
    bool event(QEvent *e) override
    {
        // Read before the event: some events end with the window deleted.
        const bool lage = e->type() == QEvent::Move || e->type() == QEvent::Resize;
        const bool ergebnis = QWidget::event(e);
        // Frame and geometry differ only once a frame has been added. The flag is cleared first,
        // so the window is refitted just once, and later moves by the user stay as they are.
        if (lage && einpassen && frameGeometry() != geometry()) {
            einpassen = false;
            fensterinarbeitsflaeche(this);
        }
        return ergebnis;
    }
};

// A modal dialog blocks every window but its own: the help window goes to
// the dialog while it is open and comes back when it ends.
class Hilfebesitz : public QObject {
public:
    using QObject::QObject;

    // Changing the parent hides a widget, so its position and visibility are saved and restored
    // around it. Qt::Window keeps it a top-level window, and a null owner makes it parentless
    // again.
    void uebergeben(QWidget *hilfe, QWidget *besitzer)
    {
        if (!hilfe || hilfe->parentWidget() == besitzer)
            return;
        const QPoint ort = hilfe->pos();
        const bool sichtbar = hilfe->isVisible();
        hilfe->setParent(besitzer, Qt::Window);
        hilfe->move(ort);
        // The owner's Hide event is what eventFilter waits for to take the window back.
        if (besitzer)
            besitzer->installEventFilter(this);
        if (sichtbar)
            hilfe->show();
    }
    // The window being handed over; a QPointer, so it reads null once the window is deleted.
    QPointer<QWidget> hilfe;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // Reacts only while the hiding object is still the help window's parent.
        if (event->type() == QEvent::Hide && hilfe && hilfe->parentWidget() == objekt) {
            objekt->removeEventFilter(this);
            // At once: a dialog ended is often deleted before the event loop runs again.
            uebergeben(hilfe, nullptr);
            // Queued until the dialog has ended. Then the next modal dialog, if one is still open,
            // takes the window; with none, uebergeben returns early because the parent is already
            // null.
            QMetaObject::invokeMethod(this, [this] { uebergeben(hilfe, QApplication::activeModalWidget()); },
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(objekt, event);
    }
};

Hilfebesitz &besitz()
{
    // Parented to the application object, so it lives until the application is deleted.
    static auto *b = new Hilfebesitz(qApp);
    return *b;
}

QString &dateiname()
{
    static QString name;
    return name;
}

QPointer<Hilfefenster> &offenesfenster()
{
    static QPointer<Hilfefenster> f;
    return f;
}

Hilfefenster *fensteroeffnen()
{
    QPointer<Hilfefenster> &f = offenesfenster();
    // Read before the window is created, so the dialog that was active is the one that receives
    // it.
    QWidget *modal = QApplication::activeModalWidget();
    const bool neu = !f;
    if (neu)
        f = new Hilfefenster;
    // Set before the hand-over, so eventFilter recognises the window later.
    besitz().hilfe = f.data();
    besitz().uebergeben(f, modal);
    // Only a new window is placed; a reused one keeps the place the user gave it.
    if (neu) {
        fensterzentrieren(modal ? modal : QApplication::activeWindow(), f);
        fensterinarbeitsflaeche(f);
        // Armed after the first fitting, so that the frame added afterwards is fitted by event().
        f->einpassen = true;
    }
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

} // namespace

void hilfedateisetzen(const QString &datei) { dateiname() = datei; }

QString hilfedatei() { return dateiname(); }

// " ::/main/datei.htm#x " becomes "/main/datei.htm" with the anchor "x", and then
// "qrc:/hilfe/main/datei.htm#x". A topic without "::" leaves an empty path and gets the start
// page.
QUrl hilfeadresse(const QString &thema)
{
    ressourcenladen();
    QString t = thema.trimmed();
    const qsizetype trenner = t.indexOf(QLatin1String("::"));
    t = trenner < 0 ? QString() : t.mid(trenner + 2);
    QString anker;
    if (const qsizetype raute = t.indexOf(u'#'); raute >= 0) {
        anker = t.mid(raute + 1);
        t.truncate(raute);
    }
    // Only stored pages: no "..", no empty parts, nothing outside the help folder.
    static const QRegularExpression erlaubt(QStringLiteral("^(/[a-z0-9_]+)+\\.htm$"));
    // Checks that the page exists at its resource path ":/hilfe/…".
    if (!erlaubt.match(t).hasMatch() || !QFile::exists(wurzel + t))
        return hilfeadresse(startthema);
    QUrl u(QStringLiteral("qrc:/hilfe") + t);
    if (!anker.isEmpty())
        u.setFragment(anker);
    return u;
}

QString hilfekontextthema(int kontextnummer) { return kontexte().value(kontextnummer, startthema); }

QList<QUrl> hilfeseiten()
{
    QList<QUrl> l;
    for (const Seite &s : seiten())
        l.append(s.adresse);
    return l;
}

// Opening the window first means a closed window is created again before the page loads.
void hilfethemazeigen(const QString &thema) { fensteroeffnen()->zeigen(hilfeadresse(thema)); }

void hilfeindexzeigen() { fensteroeffnen()->zeigen(QUrl(QStringLiteral("hilfe:index"))); }

void hilfesuchezeigen(const QString &suchtext)
{
    Hilfefenster *f = fensteroeffnen();
    // The field shows the query, so the user can change it and search again.
    f->suchfeld->setText(suchtext);
    f->zeigen(suchadresse(suchtext));
}

void hilfekontextzeigen(int kontextnummer) { hilfethemazeigen(hilfekontextthema(kontextnummer)); }

void hilfefensterschliessen()
{
    // Closing deletes the window only later, so the pointer is reset at once, and hilfefenster()
    // answers null straight after.
    if (QPointer<Hilfefenster> &f = offenesfenster(); f) {
        f->close();
        f = nullptr;
    }
}

QWidget *hilfefenster() { return offenesfenster(); }

// An empty URL while no help window is open.
QUrl hilfeaktuelleseite() { return offenesfenster() ? offenesfenster()->browser->source() : QUrl(); }
