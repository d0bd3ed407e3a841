#include "discharge/caserate/CaseRateSendFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MarkPictures.h"
#include "server/Rows.h"
#include "support/TestRegistry.h"

#include <QGroupBox>
#include <QTableView>
#include <QTextEdit>

using testsupport::CaseRateWard;
using testsupport::clickCheckListItem;
using testsupport::runCaseRate;

namespace {

const ui::ColumnTable &checks() { return caseRateCheckListColumns(); }

// The rows' marks as pictures show them: "-" empty box, "x" cross, "v" check mark.
QString marks(const frmHBPSCaseRate &f)
{
    QString s;
    const ui::FlexGrid &g = *f.mshFlexCheckList;
    for (int row = 1; row < g.Rows(); ++row) {
        const QImage p = g.CellPicture(row, checks().col("Picture")).toImage();
        s += p == ui::markPicture(1).toImage() ? u'-' : p == ui::markPicture(3).toImage() ? u'x' : p == ui::markPicture(2).toImage() ? u'v' : u'?';
    }
    return s;
}

} // namespace

// The billing checklist of the order: its items as the admission's marks left them, and the
// clicks that mark them, with the pending descriptions in the remarks.
class CaseRateCheckListTest : public QObject {
    Q_OBJECT
private slots:
    // Loading, by the setting and the marks stored: the pictures and the remarks. Baby
    // RAMIREZ (126012) has the birth certificate and her mother's ID pending.
    void loading_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("setting off") << "126012" << false << "" << "" << "MOTHER TO SETTLE BILL";
        QTest::newRow("remarks with text") << "126012" << true << "" << "---xx---" << "MOTHER TO SETTLE BILL";
        QTest::newRow("empty remarks: the first only") << "126012" << true << "no remarks" << "---xx---" << "BIRTH CERTIFICATE";
        QTest::newRow("item 2 pending, a done one") << "126016" << true << "item 2" << "-x---v--" << "";
        QTest::newRow("no items") << "126012" << true << "no items" << "" << "MOTHER TO SETTLE BILL";
    }
    void loading()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, allowed);
        QFETCH(QString, arrange);
        QFETCH(QString, marks);
        QFETCH(QString, remarks);
        CaseRateWard ward(idNum);
        ward.set(QStringLiteral("IsAllowBillingCheckListEntry"), allowed ? 1 : 0);
        if (arrange == u"no remarks")
            ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET Remarks = NULL WHERE IDNum = '126012'"));
        if (arrange == u"item 2")
            for (int status : {1, 2})
                server::insertRow(ward.conn(), "STATION.tbNurse_BillingCheckList",
                                  {{"IDNum", "126016"}, {"ItemNo", status == 1 ? 2 : 6}, {"Status", status}});
        if (arrange == u"no items")
            ward.conn().Execute(QStringLiteral("UPDATE STATION.tbNurse_BillingCheckListItem SET Status = 0"));
        runCaseRate([&](frmHBPSCaseRate &f) {
            QVERIFY(f.fraCheckList->isEnabled());
            QCOMPARE(f.mshFlexCheckList->isEnabled(), allowed);
            QCOMPARE(::marks(f).remove(u'?'), marks);
            QCOMPARE(f.txtRemarks->toPlainText(), remarks);
            if (!marks.isEmpty()) {
                const ui::FlexGrid &g = *f.mshFlexCheckList;
                QCOMPARE(checks().text(g, 4, "Description"), QStringLiteral("BIRTH CERTIFICATE"));
                QCOMPARE(g.ColWidth(checks().col("Description")), 3400);
                QCOMPARE(g.ColWidth(checks().col("Status")), 0);
                QCOMPARE(g.RowHeight(1), 280);
            }
        });
    }

    // Clicks on item rows of 126016 (none marked), the remarks before each click, and the
    // remarks after it: pending writes the description of items 1 to 5, done takes it out.
    void clicks()
    {
        struct Click {
            int row;
            QString before; // "=" keeps what the last click left
            QString after;
        };
        const QString form2 = QStringLiteral("PHILHEALTH CLAIM FORM 2");
        const struct {
            const char *name;
            std::vector<Click> clicks;
            QString marks;
        } cases[] = {
            {"pending, then done", {{3, "URGENT", "URGENT " + form2}, {3, "=", "URGENT"}}, "--v-----"},
            {"between two words", {{3, "", form2}, {3, "A " + form2 + " B", "A  B"}}, "--v-----"},
            {"twice", {{3, "", form2}, {3, form2 + " Y " + form2 + " Z", "Y  Z"}}, "--v-----"},
            {"done appends again", {{3, "", form2}, {3, form2, ""}, {3, form2, form2 + ' ' + form2}}, "--x-----"},
            {"item 6", {{6, "X", "X"}, {6, "=", "X"}}, "-----v--"},
        };
        for (const auto &c : cases) {
            CaseRateWard ward;
            ward.set(QStringLiteral("IsAllowBillingCheckListEntry"), 1);
            runCaseRate([&](frmHBPSCaseRate &f) {
                for (const Click &k : c.clicks) {
                    if (k.before != u"=")
                        f.txtRemarks->setPlainText(k.before);
                    clickCheckListItem(f, k.row);
                    QVERIFY2(f.txtRemarks->toPlainText() == k.after, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + f.txtRemarks->toPlainText()));
                }
                QVERIFY2(marks(f) == c.marks, c.name);
                QCOMPARE(checks().text(*f.mshFlexCheckList, c.clicks.front().row, "Status"), c.marks.contains(u'v') ? "2" : "1");
            });
        }
    }

    // A row whose number is not a number marks only its picture and status.
    void notANumber()
    {
        CaseRateWard ward;
        ward.set(QStringLiteral("IsAllowBillingCheckListEntry"), 1);
        runCaseRate([&](frmHBPSCaseRate &f) {
            checks().setText(*f.mshFlexCheckList, 1, "ItemNo", QStringLiteral("X1"));
            clickCheckListItem(f, 1);
            QCOMPARE(f.txtRemarks->toPlainText(), QString());
            QCOMPARE(marks(f), QStringLiteral("x-------"));
        });
    }
};

NURSERY_TEST(CaseRateCheckListTest)
#include "CaseRateCheckListTest.moc"
