#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>

using testsupport::CaseRateWard;
using testsupport::MessageScript;
using testsupport::runCaseRate;

namespace {

const QString kBaby = QStringLiteral("126012"); // D001 under case rate 1

void clickCell(ui::FlexGrid &g, int row, const char *key)
{
    QWidget *viewport = g.view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&g, g.cellRect(row, doctorFeeColumns().col(key)).center()));
}

QString text(const ui::FlexGrid &g, int row, const char *key)
{
    return doctorFeeColumns().text(g, row, key);
}

void enter(QLineEdit *e)
{
    QTest::keyClick(e, Qt::Key_Return);
}

} // namespace

class CaseRateFeeEditingTest : public QObject {
    Q_OBJECT
private slots:
    // A doctor without a code: "0", his name typed in capitals, the amount shown "#,###" (a
    // letter in it refused at Enter, the text kept selected); Enter on the last amount adds a
    // row and goes to its ID.
    void doctorWithoutCode()
    {
        CaseRateWard ward(kBaby);
        MessageScript none;
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxPF;
            clickCell(g, 1, "ID");
            QVERIFY(f.txtEntry->isVisible());
            QTest::keyClicks(f.txtEntry, QStringLiteral("0"));
            enter(f.txtEntry);
            QCOMPARE(g.Col(), doctorFeeColumns().col("Name"));
            QTest::keyClicks(f.txtEntry, QStringLiteral("dr. cruz"));
            QCOMPARE(text(g, 1, "Name"), QStringLiteral("DR. CRUZ"));
            enter(f.txtEntry);
            QCOMPARE(g.Col(), doctorFeeColumns().col("Amount"));
            QTest::keyClicks(f.txtEntry, QStringLiteral("15a00"));
            QCOMPARE(f.txtEntry->text(), QStringLiteral("15A00"));
            {
                MessageScript refused;
                refused.ok(QStringLiteral("15A00 is not an amount."));
                enter(f.txtEntry);
                refused.verifyDone();
            }
            QCOMPARE(g.Rows(), 2);
            QCOMPARE(f.txtEntry->selectedText(), QStringLiteral("15A00"));
            QTest::keyClicks(f.txtEntry, QStringLiteral("1500"));
            QCOMPARE(f.txtEntry->text(), QStringLiteral("1,500"));
            QCOMPARE(text(g, 1, "Amount"), QStringLiteral("1,500"));
            enter(f.txtEntry);
            QCOMPARE(g.Rows(), 3);
            QCOMPARE(g.Row(), 2);
            QCOMPARE(g.Col(), doctorFeeColumns().col("ID"));
            QCOMPARE(f.txtEntry->text(), QString());
            QCOMPARE(text(g, 1, "ID") + u'/' + text(g, 1, "Amount"), QStringLiteral("0/1,500"));
        });
        none.verifyDone();
    }

    // Codes are looked up in the doctors' master; a doctor listed under a case rate is
    // refused among the others; an unknown code empties the row.
    void codes()
    {
        CaseRateWard ward(kBaby);
        MessageScript boxes;
        boxes.ok(QStringLiteral("Name of doctor already exists. Please double-check the list."));
        boxes.ok(QStringLiteral("You have entered an invalid doctor code."));
        runCaseRate([&](frmHBPSCaseRate &f) {
            ui::FlexGrid &g = *f.mshflxPF;
            clickCell(g, 1, "ID");
            QTest::keyClicks(f.txtEntry, QStringLiteral("d003"));
            enter(f.txtEntry);
            QCOMPARE(text(g, 1, "ID") + u'/' + text(g, 1, "Name"), QStringLiteral("D003/ESPINOSA, CLARISSA ONG"));
            QCOMPARE(g.Col(), doctorFeeColumns().col("Amount"));
            QTest::keyClicks(f.txtEntry, QStringLiteral("0"));
            QCOMPARE(f.txtEntry->text(), QStringLiteral("0"));
            // retyping the code drops the doctor at the first key
            clickCell(g, 1, "ID");
            QTest::keyClick(f.txtEntry, Qt::Key_Backspace);
            QCOMPARE(text(g, 1, "ID") + text(g, 1, "Name") + text(g, 1, "Amount"), QString());
            f.txtEntry->clear();
            QTest::keyClicks(f.txtEntry, QStringLiteral("D001"));
            enter(f.txtEntry);
            QCOMPARE(text(g, 1, "ID"), QString());
            QVERIFY(f.txtEntry->isVisible());
            f.txtEntry->clear();
            QTest::keyClicks(f.txtEntry, QStringLiteral("ZZZ"));
            enter(f.txtEntry);
            QCOMPARE(f.txtEntry->text(), QStringLiteral("ZZZ"));
            QCOMPARE(text(g, 1, "ID"), QString());
        });
        boxes.verifyDone();
    }

    // A coded doctor's name and a nameless row's amount take no editor; a click on one grid
    // hides the others' editors, a scroll its own.
    void clicks()
    {
        CaseRateWard ward(kBaby);
        runCaseRate([&](frmHBPSCaseRate &f) {
            clickCell(*f.flxCaseRate1Dr, 1, "Amount");
            QVERIFY(f.txtCase1Dr->isVisible());
            clickCell(*f.flxCaseRate1Dr, 1, "Name");
            QVERIFY(!f.txtCase1Dr->isVisible());
            clickCell(*f.flxCaseRate1Dr, 1, "ID");
            QVERIFY(f.txtCase1Dr->isVisible());
            clickCell(*f.mshflxPF, 1, "Amount");
            QVERIFY(!f.txtEntry->isVisible());
            QVERIFY(!f.txtCase1Dr->isVisible());
            clickCell(*f.mshflxPF, 1, "ID");
            QVERIFY(f.txtEntry->isVisible());
            emit f.mshflxPF->Scroll();
            QVERIFY(!f.txtEntry->isVisible());
        });
    }

    // The case-rate 1 doctors must reach the tagged row's professional fee, unless several
    // doctors share a case rate (checked at the send).
    void minimum_data()
    {
        QTest::addColumn<int>("multiple");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("below") << 0 << "3000" << "" << true;
        QTest::newRow("reached") << 0 << "3500" << "3,500" << false;
        QTest::newRow("below, several doctors") << 1 << "3000" << "3,000" << false;
    }
    void minimum()
    {
        QFETCH(int, multiple);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        CaseRateWard ward(kBaby);
        ward.set(QStringLiteral("MultipleDxNurseCaseRate"), multiple);
        MessageScript boxes;
        if (refused)
            boxes.ok(QStringLiteral("The total amount for 'Case Rate 1 Doctor' must not be less than 3,500."));
        runCaseRate([&](frmHBPSCaseRate &f) {
            f.FirstCaseRatePF = 3500;
            clickCell(*f.flxCaseRate1Dr, 1, "Amount");
            QTest::keyClicks(f.txtCase1Dr, amount);
            enter(f.txtCase1Dr);
            QCOMPARE(text(*f.flxCaseRate1Dr, 1, "Amount"), stored);
            // one doctor per case rate: the editor goes; several: on to the next row
            QCOMPARE(f.txtCase1Dr->isVisible(), refused || multiple);
            QCOMPARE(f.flxCaseRate1Dr->Rows(), multiple ? 3 : 2);
        });
        boxes.verifyDone();
    }
};

NURSERY_TEST(CaseRateFeeEditingTest)
#include "CaseRateFeeEditingTest.moc"
