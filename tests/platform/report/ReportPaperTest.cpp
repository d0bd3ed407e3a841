/*
 * Tests how reports go to the printer and how their pages are laid out. open() writes a report's
 * text to a file in a temporary folder, opens it and logs it on to the test database that init()
 * makes fresh before each test, so open() only works inside a test. The print tests steer lp
 * through FakeLp, NURSERY_PRINT_DIR and PATH, then check the PrintOutcome or the ReportError
 * message. The layout tests render a document and read its pages' lines. They also paint each page
 * onto TextRecorder, which records where every text was drawn, to find text standing over the
 * footer.
 */
#include "platform/report/PrintSpooler.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "support/FakeLp.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using testsupport::FakeLp;
using testsupport::TestDatabase;

namespace {

// Writes the text as UTF-8, replacing any file at the path, and returns the path so the call can
// sit inside another call.
QString writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

// The texts a page draws with where they stand: the footer's place shows what runs over it.
class TextRecorder : public QPaintDevice {
public:
    // One drawn text and its y in device pixels, after the painter's transform.
    struct Drawn {
        double y;
        QString text;
    };
    // Filled in paint order, one entry per text item the painter hands to the engine.
    QList<Drawn> drawn;
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // A page of 100000 by 100000 pixels at 1200 dpi, so no report page runs off it; 2117 mm is the
    // same size, since 100000 / 1200 × 25.4 ≈ 2117.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: case PdmHeight: return 100000;
        case PdmWidthMM: case PdmHeightMM: return 2117;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1200;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claims every feature, so QPainter has nothing to emulate and hands text to drawTextItem.
        explicit Engine(TextRecorder &r) : QPaintEngine(AllFeatures), m_r(r) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &s) override
        {
            // Keeps the latest transform, because drawTextItem gets its point in the painter's own
            // coordinates; mapping it gives the y on the device even where a page section was
            // drawn translated.
            if (s.state() & DirtyTransform)
                m_transform = s.transform();
        }
        // Pictures, shapes and rules are dropped; only text is recorded.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            m_r.drawn << Drawn{m_transform.map(p).y(), item.text()};
        }
        Type type() const override { return User; }

    private:
        TextRecorder &m_r;
        QTransform m_transform;
    };
    // Mutable so the const paintEngine() can hand QPainter a pointer it may change.
    mutable Engine m_engine{*this};
};

// A nurse's note as long as the chart keeps: numbered words, so a word lost or doubled shows.
QString longNote(int characters)
{
    QString note;
    // Appends "w1 ", "w2 " and so on until the note is long enough, then cuts it to the exact
    // length. For 10 characters the loop stops at "w1 w2 w3 w4 " (12) and the result is "w1 w2 w3
    // w", so the last word may be cut short.
    for (int i = 1; note.size() < characters; ++i)
        note += QStringLiteral("w%1 ").arg(i);
    return note.left(characters).trimmed();
}

} // namespace

// Each test opens its own report; m_dir holds the report file for the whole run and m_db is remade
// for each test.
class ReportPaperTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_db;

    // Every call overwrites the same Paper.rpt, so a test only ever sees the report it just
    // opened.
    std::shared_ptr<report::Report> open(const QString &text)
    {
        auto r = report::Report::open(writeFile(m_dir.filePath(QStringLiteral("Paper.rpt")), text));
        r->logOn(m_db->conn());
        return r;
    }
    // Every line of every page as drawn, without the page header.
    static QStringList bodyLines(const report::ReportDocument &doc)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            out += doc.pageLines(p);
        return out;
    }

    // What a page draws over its footer: empty when every text stands above the footer's rule.
    static QString overTheFooter(const report::ReportDocument &doc, int p)
    {
        // Paints the page the way a printer would, onto a recorder large enough for any page.
        TextRecorder page;
        QPainter painter(&page);
        doc.paintPage(painter, p);
        painter.end();
        // The footer is the text starting "Printed ", and "Page " texts are left out of the lowest
        // line. If no footer is drawn, footer stays -1 and the page is reported.
        double footer = -1, lowest = 0;
        for (const TextRecorder::Drawn &d : page.drawn) {
            if (d.text.startsWith(QLatin1String("Printed ")))
                footer = d.y;
            else if (!d.text.startsWith(QLatin1String("Page ")))
                lowest = std::max(lowest, d.y);
        }
        // The lowest line must stand more than 100 device pixels above the footer. For example, a
        // line at 5000 with the footer at 5050 is reported, since 5000 is not below 4950.
        if (footer > 0 && lowest < footer - 100)
            return {};
        return QStringLiteral("page %1: a line at %2, the footer at %3").arg(p + 1).arg(lowest).arg(footer);
    }

private slots:
    // Runs before every test function and every data row, so no test sees another's database.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // A print is done only when CUPS took the job: its request id, or its refusal in its own
    // words, nothing counted as printed then.
    void theSpoolersAnswerIsTheOutcome_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // lp's exit status; the rows with 1 are the refusals.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("job");     // empty: refused
        QTest::addColumn<QString>("refusal"); // what the nurse is told
        QTest::newRow("taken") << "request id is Ward_A-42 (1 file(s))\\n" << "" << 0 << "Ward_A-42" << "";
        QTest::newRow("printer removed") << "" << "lp: The printer or class does not exist.\\n" << 1 << ""
                                         << "The default printer answered: The printer or class does not exist.";
        QTest::newRow("queue rejects jobs") << "" << "lp: Destination \"Ward_A\" is not accepting jobs.\\n" << 1 << ""
                                            << "answered: Destination \"Ward_A\" is not accepting jobs.";
        QTest::newRow("CUPS down") << "" << "lp: Error - Scheduler Not Responding.\\n" << 1 << ""
                                   << "answered: Error - Scheduler Not Responding.";
        QTest::newRow("no default printer") << "" << "lp: Error - no default destination available.\\n" << 1 << ""
                                            << "answered: Error - no default destination available.";
        // An exit of 0 with nothing on standard output still counts as a failure, since there is
        // no job to name.
        QTest::newRow("no job number") << "" << "" << 0 << "" << "may not have been printed: the default printer gave no job number";
    }
    void theSpoolersAnswerIsTheOutcome()
    {
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, code);
        QFETCH(QString, job);
        QFETCH(QString, refusal);
        // Cleared so the print goes to lp and not to a folder.
        qunsetenv("NURSERY_PRINT_DIR");
        FakeLp lp(out, err, code);
        auto r = open(QStringLiteral("[report]\ntitle = Claim Slip\npage = 210 x 140 mm\n"
                                     "[query]\nSELECT '126001' AS IDNum\n[columns]\nIDNum | Admission No.\n"));
        // Either branch runs, by the row. A printed job must be expected and match the job id with
        // no file; a thrown error must be one the row expects, naming the report and carrying lp's
        // own words.
        try {
            const report::PrintOutcome done = r->printToDefaultPrinter();
            QVERIFY2(!job.isEmpty(), "a refused job passed for printed");
            QCOMPARE(done.jobId, job);
            QVERIFY(done.file.isEmpty());
        } catch (const report::ReportError &e) {
            QVERIFY2(job.isEmpty(), qPrintable(e.description()));
            QVERIFY2(e.description().startsWith(QStringLiteral("The report Claim Slip ")) && e.description().contains(refusal),
                     qPrintable(e.description()));
        }
        // the report's pages went as a PDF of the report's paper, to the default printer
        const QStringList args = lp.args();
        // Without -d, lp sends the job to its default printer.
        QVERIFY(!args.contains(QStringLiteral("-d")));
        QVERIFY(args.contains(QStringLiteral("Claim Slip")));
        QVERIFY2(args.contains(QStringLiteral("media=Custom.140x210mm")), qPrintable(args.join(u' ')));
        QVERIFY(lp.printed().startsWith("%PDF"));
    }

    // The print dialog's queue and copies reach lp; a queue name is passed as given.
    void aChosenPrinterGetsTheJob()
    {
        FakeLp lp(QStringLiteral("request id is Ward_B-7 (1 file(s))\\n"), QString(), 0);
        QTemporaryDir dir;
        const QString pdf = writeFile(dir.filePath(QStringLiteral("slip.pdf")), QStringLiteral("%PDF-1.4\n"));
        // Calls the spooler step directly with a PDF already on disk, the queue, the title, two
        // copies, one option and the text that any error message starts with.
        const report::PrintOutcome done =
            report::submitToSpooler(pdf, QStringLiteral("Ward_B"), {QStringLiteral("Slip"), 2, {QStringLiteral("sides=one-sided")}},
                                    QStringLiteral("The report Slip"));
        QCOMPARE(done.printer, QStringLiteral("Ward_B"));
        QCOMPARE(done.jobId, QStringLiteral("Ward_B-7"));
        // Options come in this order, one -o per option, and "--" ends them so the file path is
        // never read as an option.
        QCOMPARE(lp.args(), (QStringList{"-d", "Ward_B", "-t", "Slip", "-n", "2", "-o", "sides=one-sided", "--", pdf}));
    }

    // No lp on the workstation: nothing is printed, and the nurse is told so.
    void withoutLpNothingPasses()
    {
        qunsetenv("NURSERY_PRINT_DIR");
        // PATH is saved and put back by the guard even when a check fails and leaves the test
        // early, so later tests still find lp.
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        QTemporaryDir empty;
        // A PATH holding only an empty folder leaves no lp to start.
        qputenv("PATH", empty.path().toLocal8Bit());
        auto r = open(QStringLiteral("[query]\nSELECT 1 AS N\n[columns]\nN\n"));
        try {
            r->printToDefaultPrinter();
            QFAIL("printed without lp");
        } catch (const report::ReportError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("lp could not be started")), qPrintable(e.description()));
        }
    }

    // With NURSERY_PRINT_DIR the print is a file there, and the spooler is not asked.
    void aPrintFolderTakesTheFile()
    {
        // lp is set to refuse with an error, so a print that reached it would fail as well as show
        // in asked().
        FakeLp lp(QString(), QStringLiteral("lp: must not be asked"), 1);
        QTemporaryDir prints;
        qputenv("NURSERY_PRINT_DIR", prints.path().toLocal8Bit());
        // Cleared again at the end so the later print tests go to lp.
        const auto restore = qScopeGuard([] { qunsetenv("NURSERY_PRINT_DIR"); });
        const report::PrintOutcome done = open(QStringLiteral("[query]\nSELECT 1 AS N\n[columns]\nN\n"))->printToDefaultPrinter();
        QVERIFY(QFile::exists(done.file));
        QVERIFY(done.file.startsWith(prints.path()));
        // A print written to a file carries no job id.
        QVERIFY(done.jobId.isEmpty());
        QVERIFY(!lp.asked());
    }

    // A row taller than a page continues on the next pages, under the headings again: every
    // word once, in order, the first on the first page, and nothing over the footer.
    void aRowTallerThanAPageContinues_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("rowsBefore"); // short rows above it on the first page
        QTest::newRow("8,000-character note") << 8000 << 0;
        QTest::newRow("below other rows") << 8000 << 5;
        // About 5000 characters is just more than one page at the report's paper, margins and
        // font.
        QTest::newRow("just over a page") << 5000 << 0;
    }
    void aRowTallerThanAPageContinues()
    {
        QFETCH(int, characters);
        QFETCH(int, rowsBefore);
        const QString note = longNote(characters);
        // The long row has N = 99 and the short rows N = 1 to 5, so ORDER BY 1 puts it after them
        // on the first page.
        QStringList rows{QStringLiteral("SELECT 99 AS N, '12/15/2026' AS Taken, :Note AS Notes")};
        for (int i = 1; i <= rowsBefore; ++i)
            rows << QStringLiteral("SELECT %1, '12/14/2026', 'short note %1'").arg(i);
        // Letter paper, 15 margins and a 10 font; the third field of each column gives its width,
        // 18 for the date and 52 for the notes.
        auto r = open(QStringLiteral("[report]\ntitle = Nurses Notes\npage = Letter\nmargins = 15\nfont = 10\n"
                                     "[parameters]\nNote = text\n[query]\n%1\nORDER BY 1\n"
                                     "[columns]\nTaken | Date | 18\nNotes | Notes | 52\n").arg(rows.join(QStringLiteral(" UNION ALL "))));
        // Binds the note to :Note, so the text goes into the cell whole and not through the SQL
        // text.
        r->setParameterValues({note});
        const auto doc = r->render();
        const int pages = doc->pageCount();
        QVERIFY(pages >= 2);

        QStringList words;
        for (int p = 0; p < pages; ++p) {
            const QStringList lines = doc->pageLines(p);
            QVERIFY2(lines.contains(QStringLiteral("Notes")), qPrintable(QStringLiteral("no headings on page %1").arg(p + 1)));
            for (const QString &line : lines)
                if (line.startsWith(u'w'))
                    words += line.split(u' ');
            if (p == 0)
                QVERIFY2(words.value(0) == QStringLiteral("w1"), "the note does not start on the first page");

            const QString over = overTheFooter(*doc, p);
            QVERIFY2(over.isEmpty(), qPrintable(over));
        }
        QCOMPARE(words.join(u' '), note);
        // note.section(u' ', -1) is the note's last word, which must be on the last page.
        QVERIFY(doc->pageTexts(pages - 1).join(u' ').contains(note.section(u' ', -1)));
    }

    // A typed text longer than a page in a footer continues on the next pages, cut between its
    // lines: each typed line once, in order, none over the footer.
    void aLongTypedFooterContinues()
    {
        QStringList typed;
        // 120 long lines, well over a page of footer.
        for (int i = 1; i <= 120; ++i)
            typed << QStringLiteral("Instruction %1: give the drops after the morning feed and watch her breathing").arg(i);
        // The [query sheet] gives one row whose Instructions value the footer takes through
        // {sheet.Instructions}, apart from the rows of the main query.
        auto r = open(QStringLiteral("[report]\npage = Letter\n[parameters]\nTyped = text\n[query sheet]\nSELECT :Typed AS Instructions\n"
                                     "[query]\nSELECT 'Ampicillin' AS Drug\n[columns]\nDrug | Drugs\n"
                                     "[footer]\n<p><b>Special Instructions</b><br/>{sheet.Instructions}</p><p>Received by (parent): ________</p>\n"));
        // Joined with line feeds, so each instruction is one typed line of the footer.
        r->setParameterValues({typed.join(u'\n')});
        const auto doc = r->render();
        QVERIFY(doc->pageCount() >= 2);
        QStringList printed;
        for (int p = 0; p < doc->pageCount(); ++p) {
            printed += doc->pageLines(p).filter(QRegularExpression(QStringLiteral("^Instruction \\d+:")));
            const QString over = overTheFooter(*doc, p);
            QVERIFY2(over.isEmpty(), qPrintable(over));
        }
        QCOMPARE(printed, typed);
        // The text after the instructions comes last, on the last page, so the footer ends only
        // after all its typed lines.
        QVERIFY(doc->pageLines(doc->pageCount() - 1).contains(QStringLiteral("Received by (parent): ________")));
    }

    // Numbers, amounts and dates print whole beside a long word; the long word breaks inside
    // its own column.
    void numbersAndDatesNeverWrap_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("whole"); // lines printed whole
        const QString name = QStringLiteral("Dela-Cruz-Villanueva-Santos-Macapagal-Aquino-Reyes-Bautista-Ocampo");
        // A 216-character word with no spaces or hyphens to break at: 24 characters nine times.
        const QString remark = QString(QStringLiteral("NoVomitingNoFeverFedWell")).repeated(9);
        // Each department's row carries the amount, so the sum column shows it twice over:
        // 47,635.38 each and 95,270.76 in all.
        QTest::newRow("grand total beside a long name") << name << "#,##0.00" << "47635.38"
                                                        << QStringList{"47,635.38", "95,270.76", "12/15/2026"};
        // With no format the amount prints as typed, 241.50, and its sum as 483.
        QTest::newRow("quantity beside a long remark") << remark << "" << "241.50" << QStringList{"241.50", "483", "12/15/2026"};
    }
    void numbersAndDatesNeverWrap()
    {
        QFETCH(QString, word);
        QFETCH(QString, format);
        QFETCH(QString, amount);
        QFETCH(QStringList, whole);
        // The arguments fill in order: the item, the amount, the long word into Remark and the
        // format, so the long word sits in the 10-wide Remarks column beside the 3-wide Amount
        // column.
        auto r = open(QStringLiteral(
            "[report]\npage = A5\n[query]\n"
            "SELECT 'A' AS Dept, '%1' AS Item, '12/15/2026' AS Taken, '%2' AS Amount, '%3' AS Remark\n"
            "UNION ALL SELECT 'B', 'X', '12/15/2026', '%2', 'ok'\n"
            "[group]\nfield = Dept\n"
            "[columns]\nItem | Item | 10\nTaken | Date | 4\nRemark | Remarks | 10\nAmount | Amount | 3 | right | %4 | sum\n")
                          .arg(QStringLiteral("Ampicillin"), amount, word, format));
        const QStringList lines = bodyLines(*r->render());
        for (const QString &w : whole)
            QVERIFY2(lines.contains(w), qPrintable(w + QStringLiteral(" not whole in:\n") + lines.join(u'\n')));
        // the long word is all there, cut only where its column ends
        qsizetype i = 0;
        // Finds the first piece of the long word: a line of more than 3 characters that starts the
        // word.
        while (i < lines.size() && !(lines[i].size() > 3 && word.startsWith(lines[i])))
            ++i;
        // The first piece must be shorter than the word, or the word was never broken inside its
        // column.
        QVERIFY2(i < lines.size() && lines[i].size() < word.size(), qPrintable(lines.join(u'\n')));
        QString rejoined;
        // Adds the pieces that follow while they still start the word, so a lost, doubled or moved
        // piece stops the join short.
        for (; i < lines.size() && word.startsWith(rejoined + lines[i]); ++i)
            rejoined += lines[i];
        QCOMPARE(rejoined, word);
    }

    // Typed line breaks stay on the page, in a cell and in a header or footer's typed text.
    void typedLineBreaksAreKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("line feeds") << "Breastfeed every 3 hours\nKeep the cord dry\nReturn on 12/22/2026";
        // Windows line ends must break the same way as line feeds.
        QTest::newRow("CR LF") << "Breastfeed every 3 hours\r\nKeep the cord dry\r\nReturn on 12/22/2026";
    }
    void typedLineBreaksAreKept()
    {
        QFETCH(QString, typed);
        // The same typed text fills a cell of the main query and, through the sheet query, the
        // footer.
        auto r = open(QStringLiteral("[parameters]\nTyped = text\n[query sheet]\nSELECT :Typed AS Instructions\n"
                                     "[query]\nSELECT :Typed AS Entry\n[columns]\nEntry | Instructions\n"
                                     "[footer]\n<p><b>Special Instructions</b><br/>{sheet.Instructions}</p>\n"));
        r->setParameterValues({typed});
        const QStringList lines = bodyLines(*r->render());
        // Each line must match exactly, so a CR left from CR LF at its end would stop it being
        // counted.
        for (const QString &line : QStringList{"Breastfeed every 3 hours", "Keep the cord dry", "Return on 12/22/2026"})
            QCOMPARE(lines.count(line), 2); // the cell's and the footer's
    }
};

NURSERY_TEST(ReportPaperTest)
#include "ReportPaperTest.moc"
