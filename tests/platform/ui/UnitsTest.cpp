/*
 * Checks the date pictures, the parsing of shown and stored dates, the list's fast reformatting,
 * the OLE colour and twip conversions, and the cached text widths. The fast path, reformatDate, is
 * held to whatever parseDate followed by formatDate gives for the same text, including invalid
 * texts. Widths are asked for twice per font, so a cached value is compared as well as a fresh
 * one.
 */
#include "platform/ui/TextWidths.h"
#include "platform/ui/Units.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QWidget>

class UnitsTest : public QObject {
    Q_OBJECT
private slots:
    void datePictures_data()
    {
        QTest::addColumn<QDateTime>("dt");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        // This date and time, 15:04:09, shows as 03:04:09 PM in the 12-hour pictures below.
        const QDateTime pm(QDate(2026, 3, 7), QTime(15, 4, 9));
        const QDateTime noon(QDate(2026, 12, 31), QTime(12, 0, 0));
        const QDateTime midnight(QDate(2026, 1, 2), QTime(0, 30, 0));
        QTest::newRow("date") << pm << "mm/dd/yyyy" << "03/07/2026";
        QTest::newRow("date time 12h") << pm << "mm/dd/yyyy hh:mm:ss AM/PM" << "03/07/2026 03:04:09 PM";
        QTest::newRow("noon is PM 12") << noon << "hh:mm:ss AM/PM" << "12:00:00 PM";
        QTest::newRow("midnight is AM 12") << midnight << "hh:mm AM/PM" << "12:30 AM";
        QTest::newRow("year first") << pm << "yyyy/mm/dd" << "2026/03/07";
        QTest::newRow("year-month") << pm << "yyyy-mm" << "2026-03";
        // Without AM/PM the hour stays 15; upper-case year, month and day letters give the same
        // digits.
        QTest::newRow("sort key, 24h") << pm << "YYYY MM DD hh:mm:ss" << "2026 03 07 15:04:09";
        QTest::newRow("leading blank kept") << pm << " hh:mm:ss AM/PM" << " 03:04:09 PM";
        // An invalid date gives an empty text, not a default date.
        QTest::newRow("invalid is empty") << QDateTime() << "mm/dd/yyyy" << "";
    }
    void datePictures()
    {
        QFETCH(QDateTime, dt);
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        QCOMPARE(ui::formatDate(dt, picture), expected);
    }

    void parsesTheShownForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("month first") << "03/07/2026" << QDateTime(QDate(2026, 3, 7), QTime(0, 0));
        QTest::newRow("short, PM") << "3/7/2026 3:04:09 PM" << QDateTime(QDate(2026, 3, 7), QTime(15, 4, 9));
        QTest::newRow("12 AM") << "01/02/2026 12:30 AM" << QDateTime(QDate(2026, 1, 2), QTime(0, 30));
        QTest::newRow("stored ISO") << "2026-03-07 15:04:09" << QDateTime(QDate(2026, 3, 7), QTime(15, 4, 9));
        // 13 is read as the month, so the text is refused rather than swapped to day-first.
        QTest::newRow("no 13th month") << "13/01/2026" << QDateTime();
        // An hour above 12 with PM is refused outright.
        QTest::newRow("no hour 13 PM") << "01/01/2026 13:00 PM" << QDateTime();
        QTest::newRow("junk") << "soon" << QDateTime();
    }
    void parsesTheShownForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QCOMPARE(ui::parseDate(text), expected);
    }

    // The list's fast path shows exactly what reading and formatting the date shows.
    void listDatesMatchParseAndFormat_data()
    {
        QTest::addColumn<QString>("text");
        // The texts include invalid ones (February 30, 24:00), blank-padded ones, a single-digit
        // month, the shown US form, a bare time, an empty text and junk. The fast path must agree
        // with parse-then-format on every one of them.
        for (const char *t : {"2026-03-07 15:04:09", "2026-03-07 00:30:00.250", "2026-03-07T12:00:00", "2026-03-07 15:04",
                              "2026-03-07", " 2026-12-31 23:59:59 ", "2026-02-30", "2026-03-07 24:00:00", "2026-03-07T15:04",
                              "2026-3-7", "03/07/2026 3:04 PM", "15:04:09", "", "soon"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void listDatesMatchParseAndFormat()
    {
        QFETCH(QString, text);
        for (const QString picture : {QStringLiteral("mm/dd/yyyy hh:mm AM/PM"), QStringLiteral("mm/dd/yyyy")})
            QCOMPARE(ui::reformatDate(text, picture), ui::formatDate(ui::parseDate(text), picture));
    }

    void coloursAndTwips()
    {
        // The low byte holds red: 197 + 226·256 + 254·65536 = 16704197.
        QCOMPARE(ui::toQColor(16704197), QColor(197, 226, 254));
        QCOMPARE(ui::RGB(197, 226, 254), ui::OleColor(16704197));
        QCOMPARE(ui::fromQColor(QColor(255, 0, 0)), ui::OleColor(255));
        QCOMPARE(ui::toQColor(ui::SysColor::WindowText), QApplication::palette().color(QPalette::WindowText));
        QWidget w;
        // 1440 twips make an inch, so they convert to the widget's logical DPI in pixels.
        QCOMPARE(ui::twipsToPixelsX(1440, &w), w.logicalDpiX());
        QCOMPARE(ui::pixelsToTwipsY(w.logicalDpiY(), &w), 1440);
    }

    // Widths are kept between askings: each must still be the one its own font gives.
    void textWidthsByFont()
    {
        QWidget w;
        QFont bold = w.font();
        bold.setBold(true);
        QFont large = w.font();
        large.setPointSize(large.pointSize() + 6);
        const QString text = QStringLiteral("Total PhilHealth Benefit");
        // The second round reads back widths kept from the first. The default font asked for again
        // after large catches a width kept under the wrong font.
        for (int round = 0; round < 2; ++round)
            for (const QFont &f : {w.font(), bold, large, w.font()})
                QCOMPARE(ui::textWidth(&w, f, text), QFontMetrics(f).horizontalAdvance(text));
        QVERIFY(ui::textWidth(&w, large, text) > ui::textWidth(&w, text));
        // An empty text measures 0.
        QCOMPARE(ui::textWidth(&w, QString()), 0);
    }
};

NURSERY_TEST(UnitsTest)
#include "UnitsTest.moc"
