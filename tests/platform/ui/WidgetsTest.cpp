/*
 * Types 40 letters into a ui::textBox and checks how many it keeps for a given maximum length.
 */
#include "platform/ui/Widgets.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    // A text box keeps what its column takes; 0 sets no limit, as for a memo.
    void textBoxKeepsAtMostItsLength_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("kept");
        QTest::newRow("limited") << 5 << 5;
        QTest::newRow("no limit") << 0 << 40;
    }
    void textBoxKeepsAtMostItsLength()
    {
        QFETCH(int, maxLength);
        QFETCH(int, kept);
        QWidget form;
        // With 5, only the first 5 of the 40 letters are kept; with 0, all 40 are.
        QLineEdit *box = ui::textBox(&form, "txtRemarks", maxLength);
        form.show();
        box->setFocus();
        QTest::keyClicks(box, QString(40, u'A'));
        QCOMPARE(box->text().size(), kept);
    }
};

NURSERY_TEST(WidgetsTest)
#include "WidgetsTest.moc"
