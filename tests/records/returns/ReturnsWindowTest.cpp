#include "components/Drug.h"
#include "components/IssuedMedicines.h"
#include "components/PatientInfo.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/Components.h"
#include "foundation/state/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "records/SheetFixture.h"
#include "records/returns/frmReturn.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using testsupport::MessageScript;

namespace {

// The issued-items list answers with the line of `code` (nothing when empty) and notes what
// it offered.
class ScriptedIssued : public components::clsIssuedMedicines {
public:
    QString code;
    QStringList offered;

protected:
    std::optional<components::IssuedItem> pick(const QList<components::IssuedItem> &items, const QString &) override
    {
        offered.clear();
        for (const auto &i : items)
            offered << i.chargeSlip + u'/' + i.code;
        for (const auto &i : items)
            if (i.code == code)
                return i;
        return std::nullopt;
    }
};

// The demo hospital with the components the window calls.
class ReturnsWindowDatabase : public testsupport::SheetDatabase {
public:
    explicit ReturnsWindowDatabase(bool request = false)
    {
        if (request)
            server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "NoDirectReturnSupplies"}, {"value", "1"}, {"status", "1"}});
        gIsAllowSupervisorCodeForCancellationOfCharges = false;
        m_drug.InitConnection(conn(), QString());
        m_info.InitConnection(conn(), QString());
        issued.InitConnection(conn(), QString());
        gDrug = &m_drug;
        gPatientInfo = &m_info;
        gIssuedMedicines = &issued;
        fixtures::addNurse(conn(), QStringLiteral("N009"), QStringLiteral("nurse"), QStringLiteral("|1"));
    }
    ~ReturnsWindowDatabase()
    {
        gDrug = nullptr;
        gPatientInfo = nullptr;
        gIssuedMedicines = nullptr;
    }
    ScriptedIssued issued;

private:
    components::clsDrug m_drug;
    components::clsPatient m_info;
};

std::unique_ptr<frmReturn> openReturns(bool supplies = true)
{
    auto f = std::make_unique<frmReturn>();
    f->setisCSRMode(supplies);
    f->setPatientID(QStringLiteral("126001"));
    f->setReturnOrAdjustment(1);
    f->show();
    return f;
}

void enter(frmReturn &f, const QString &text)
{
    f.txtEntry->selectAll();
    f.txtEntry->del();
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// The next validation accepted as N009 with `reason`.
void validate(const QString &reason)
{
    testsupport::validateWithReason(QStringLiteral("N009"), QStringLiteral("nurse"), reason);
}

QString cell(const frmReturn &f, int line, const char *key)
{
    return frmReturn::columns(0).text(*f.flexMSEntry, line, key);
}

} // namespace

class ReturnsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    void pickPriceAndPostASupply()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        QCOMPARE(f->windowTitle(), QStringLiteral("Post Returned Supplies"));
        QCOMPARE(f->cmdPosted->text(), QStringLiteral("List of Posted Supplies"));
        QCOMPARE(f->lblPatInfo[5]->text(), QStringLiteral(" CM0003"));
        QCOMPARE(f->cmdPrintSave->text(), QStringLiteral("&Post"));
        QVERIFY(!f->cmdRevoke->isVisible());
        QVERIFY(!f->cmdPrintSave->isEnabled());

        t.issued.code = QStringLiteral("20015");
        enter(*f, QString()); // an empty code cell: the list at once, no message
        QCOMPARE(t.issued.offered, (QStringList{"S0510/20024", "S0510/20007", "S0511/20030", "S0511/20015"}));
        QCOMPARE(cell(*f, 1, "ChargeSlip"), QStringLiteral("S0511"));
        QCOMPARE(cell(*f, 1, "Issued"), QStringLiteral("2"));
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("."));
        QCOMPARE(f->flexMSEntry->Col(), frmReturn::columns(0).col("Returned"));
        MessageScript script;
        script.ok(QStringLiteral("Quantity returned is greater than quantity issued."));
        enter(*f, QStringLiteral("3"));
        script.verifyDone();
        enter(*f, QStringLiteral("1.5"));
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("42.00"));
        QCOMPARE(f->lblPatInfo[6]->text(), QStringLiteral(" 42.00"));
        QCOMPARE(f->flexMSEntry->Row(), 2);
        QVERIFY(f->cmdPrintSave->isEnabled());

        // the same item on the same slip, on the next line
        MessageScript twice;
        twice.ok(QStringLiteral("Drug code is already in line  1."));
        enter(*f, QString());
        twice.verifyDone();
        QCOMPARE(cell(*f, 2, "Code"), QStringLiteral("20015"));
        QCOMPARE(cell(*f, 2, "Description"), QString());
        f->txtEntry->clear();
        f->flexMSEntry->setTextMatrix(2, frmReturn::columns(0).col("Code"), QString());
        // a code the admission was never issued: told, then the list
        t.issued.code.clear();
        f->txtEntry->setText(QStringLiteral("99999"));
        MessageScript never;
        never.ok(QStringLiteral("That medicine was not posted to the patient."));
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
        never.verifyDone();
        QCOMPARE(cell(*f, 2, "Code"), QString());

        validate(QStringLiteral("unused"));
        f->cmdPrintSave->click();
        QCOMPARE(t.reports.opened, QStringList{QStringLiteral("CMSlip.rpt")});
        QCOMPARE(t.reports.values[0].value(7).toString(), QStringLiteral("CM0003"));
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003' "
                                               "AND Quantity = -1.5 AND Amount = -42"))[0].toInt32(),
                 1);
        QCOMPARE(f->lblPatInfo[5]->text(), QStringLiteral(" CM0004"));
        QCOMPARE(cell(*f, 1, "Code"), QString());
    }

    void requestModeRefusesAPendingRequest()
    {
        ReturnsWindowDatabase t(true);
        auto f = openReturns();
        QCOMPARE(f->cmdPrintSave->text(), QStringLiteral("&Send"));
        QVERIFY(f->cmdRevoke->isVisible());
        t.issued.code = QStringLiteral("20007");
        MessageScript script;
        script.ok(QStringLiteral("Pending return request was detected for this item with the same chargeslip."));
        enter(*f, QString());
        script.verifyDone();
        QCOMPARE(f->txtEntry->text(), QString());
        QCOMPARE(cell(*f, 1, "Code"), QString());
    }

    void cancelledPickAndDeleteRow()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns(false);
        QCOMPARE(f->windowTitle(), QStringLiteral("Post Returned Medicines"));
        enter(*f, QString()); // nothing picked
        QCOMPARE(cell(*f, 1, "Code"), QString());
        QCOMPARE(f->flexMSEntry->Col(), frmReturn::columns(0).col("Code"));
        MessageScript script;
        f->cmdClearRow->click(); // an empty line is not asked about
        t.issued.code = QStringLiteral("10003");
        enter(*f, QString());
        QCOMPARE(cell(*f, 1, "Code"), QStringLiteral("10003"));
        script.yes(QStringLiteral("Are you sure to delete the item?"));
        f->cmdClearRow->click();
        script.verifyDone();
        QCOMPARE(cell(*f, 1, "Code"), QString());
        QCOMPARE(cell(*f, 1, "ChargeSlip"), QString());
    }

    // A started line without a quantity is asked about: Yes goes back to it with nothing
    // written, No leaves it out of the post.
    void rowQuestion()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        t.issued.code = QStringLiteral("20015");
        enter(*f, QString());
        enter(*f, QStringLiteral("1"));
        t.issued.code = QStringLiteral("20030");
        enter(*f, QString());
        QCOMPARE(cell(*f, 2, "Code"), QStringLiteral("20030"));
        const QString question = QStringLiteral("Row  2 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?");
        MessageScript script;
        validate(QStringLiteral("WRONG ITEM"));
        script.yes(question);
        f->cmdPrintSave->click();
        QVERIFY(t.reports.opened.isEmpty());
        validate(QStringLiteral("WRONG ITEM"));
        script.no(question);
        f->cmdPrintSave->click();
        script.verifyDone();
        QCOMPARE(t.reports.opened, QStringList{QStringLiteral("CMSlip.rpt")});
        QCOMPARE(t.reports.values[0].value(10).toString(), QStringLiteral("WRONG ITEM"));
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) FROM STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0003' "
                                               "AND COALESCE(SupervisorID, '') = '' AND Remarks = 'WRONG ITEM'"))[0].toInt32(),
                 1);
        QCOMPARE(t.conn().Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003'"))[0].toInt32(), 1);
    }

    void unsavedLinesAreAskedAboutOnClosing()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        t.issued.code = QStringLiteral("20015");
        enter(*f, QString());
        enter(*f, QStringLiteral("1"));
        MessageScript script;
        script.yes(QStringLiteral("Are you sure to leave this window?")).no(QStringLiteral("You have unsaved entry.  Do you wish to exit?"));
        f->cmdClose->click();
        script.verifyDone();
        QVERIFY(f->isVisible());
    }
};

NURSERY_TEST(ReturnsWindowTest)
#include "ReturnsWindowTest.moc"
