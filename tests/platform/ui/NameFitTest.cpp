/*
 * Checks ui::fitName, which shortens a "SURNAME, FIRST MIDDLE" name to fit a width in pixels,
 * measured with the default widget font. The table gives each width as the width of a sample text,
 * so every row means the same cut whatever font the machine has. The sweep test tries each width
 * from just above the narrowest form to just past the whole name, and checks that twin A and twin
 * B never fit to the same text and never come out wider than allowed.
 */
#include "platform/ui/NameFit.h"
#include "support/TestRegistry.h"

#include <QFontMetrics>
#include <QTest>
#include <QWidget>

namespace {

// The twins differ only in the letter after TWIN, so every cut has to keep that letter.
const QString kTwinA = QStringLiteral("DELOS SANTOS, TWIN A APAGAL-ARROYO");
const QString kTwinB = QStringLiteral("DELOS SANTOS, TWIN B APAGAL-ARROYO");
// U+2026, the single-character ellipsis that marks each cut.
const QChar kEllipsis(0x2026);

} // namespace

// A name box too narrow for the whole name: what tells twins apart is kept longest.
class NameFitTest : public QObject {
    Q_OBJECT

    QFontMetrics metrics() const { return QFontMetrics(QWidget().font()); }
    // The width is measured with the same default font that fitName is given, so a room text gives
    // the exact width that fits it.
    int widthOf(const QString &text) const { return metrics().horizontalAdvance(text); }

private slots:
    // Each width given as the text that just fills it.
    void cutsTheMiddleNameFirstThenTheSurname_data()
    {
        // "first" is the first name as stored; when it is empty the name is treated as one text.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits whole") << kTwinA << "TWIN A" << kTwinA << kTwinA;
        QTest::newRow("middle name cut at its end")
            << kTwinA << "TWIN A" << QStringLiteral("DELOS SANTOS, TWIN A APAG") + kEllipsis
            << QStringLiteral("DELOS SANTOS, TWIN A APAG") + kEllipsis;
        QTest::newRow("middle name gone") << kTwinA << "TWIN A" << QStringLiteral("DELOS SANTOS, TWIN A") + kEllipsis
                                          << QStringLiteral("DELOS SANTOS, TWIN A") + kEllipsis;
        // Once the middle name is gone, the surname is cut at its end, and ", TWIN A" stays whole.
        QTest::newRow("then the surname") << kTwinA << "TWIN A" << QStringLiteral("DELOS S") + kEllipsis + QStringLiteral(", TWIN A")
                                          << QStringLiteral("DELOS S") + kEllipsis + QStringLiteral(", TWIN A");
        QTest::newRow("a two-word middle name") << QStringLiteral("NAVARRO, BABY BOY DELA CRUZ") << "BABY BOY"
                                                << QStringLiteral("NAVARRO, BABY BOY DE") + kEllipsis
                                                << QStringLiteral("NAVARRO, BABY BOY DE") + kEllipsis;
        // With no first name known, the surname shrinks first, and the rest is cut from its end
        // only after that.
        QTest::newRow("first name unknown: the surname gives way")
            << kTwinA << "" << QStringLiteral("DELO") + kEllipsis + QStringLiteral(", TWIN A APAGAL-ARROYO")
            << QStringLiteral("DELO") + kEllipsis + QStringLiteral(", TWIN A APAGAL-ARROYO");
        QTest::newRow("first name unknown, then the rest from its end")
            << kTwinA << "" << kEllipsis + QStringLiteral(", TWIN A AP") + kEllipsis << kEllipsis + QStringLiteral(", TWIN A AP") + kEllipsis;
        // The trailing blanks in the first name are ignored, so the cut falls just as it would for
        // "TWIN A".
        QTest::newRow("first name read with trailing blanks") << kTwinA << "TWIN A   " << QStringLiteral("DELOS SANTOS, TWIN A AP") + kEllipsis
                                                              << QStringLiteral("DELOS SANTOS, TWIN A AP") + kEllipsis;
        // When even the first name does not fit, its end is kept, so "A" still tells the twins
        // apart.
        QTest::newRow("too narrow for the first name: the twin mark kept")
            << kTwinA << "TWIN A" << kEllipsis + QStringLiteral("IN A") << kEllipsis + QStringLiteral("IN A");
    }
    void cutsTheMiddleNameFirstThenTheSurname()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, room);
        QFETCH(QString, shown);
        QCOMPARE(ui::fitName(name, first, metrics(), widthOf(room)), shown);
    }

    // However narrow the box, twin A never reads as twin B, and nothing is drawn past the box;
    // a list that holds the name as one text tells them apart while ", TWIN A" fits.
    void twinsStayToldApartAtEveryWidth_data()
    {
        QTest::addColumn<bool>("firstKnown");
        QTest::addColumn<QString>("narrowest");
        // The narrowest width at which a row must still tell the twins apart: "…A" when the first
        // name is known, "…, TWIN A…" when the name is one text.
        QTest::newRow("first name known") << true << kEllipsis + QStringLiteral("A");
        QTest::newRow("one text") << false << kEllipsis + QStringLiteral(", TWIN A") + kEllipsis;
    }
    void twinsStayToldApartAtEveryWidth()
    {
        QFETCH(bool, firstKnown);
        QFETCH(QString, narrowest);
        // The sweep starts 2 pixels above the narrowest form, so that form fits, and runs 4 pixels
        // past the whole name, so uncut names are checked too. For example, if "…A" measures 10
        // px, the first width tried is 12.
        for (int width = widthOf(narrowest) + 2; width <= widthOf(kTwinA) + 4; ++width) {
            const QString a = ui::fitName(kTwinA, firstKnown ? QStringLiteral("TWIN A") : QString(), metrics(), width);
            const QString b = ui::fitName(kTwinB, firstKnown ? QStringLiteral("TWIN B") : QString(), metrics(), width);
            QVERIFY2(a != b, qPrintable(QStringLiteral("%1 at %2").arg(a).arg(width)));
            // Checks that nothing is drawn past the box at this width.
            QVERIFY2(widthOf(a) <= width, qPrintable(QStringLiteral("%1 at %2").arg(a).arg(width)));
        }
    }
};

NURSERY_TEST(NameFitTest)
#include "NameFitTest.moc"
