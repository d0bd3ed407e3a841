/*
 * Drives the frmReturn window through its editor, grid and buttons against the demo hospital, with
 * the issued-items picker replaced by ScriptedIssued so each test chooses which issued line a pick
 * returns. ReturnsWindowDatabase publishes the drug, patient and issued-medicine components
 * through globals for its lifetime and adds nurse N009, whom validate() signs in for a post.
 * MessageScript states the message boxes a step must raise and the answer given to each, and
 * verifyDone checks they all came. Tests cover captions by mode, picking and pricing lines,
 * quantity rules, editor movement, closing questions, supervisor sign-in and the printed CMSlip
 * report with the rows the post commits.
 */
#include "components/drugs/Drug.h"
#include "components/drugs/IssuedMedicines.h"
#include "components/search/PatientInfo.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/users/frmSupervisorAccessCode.h"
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
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using testsupport::MessageScript;

namespace {

// The issued-items list answers with the line of `code` (on `slip` when set; nothing when
// empty) and notes what it offered.
class ScriptedIssued : public components::clsIssuedMedicines {
public:
    // code chooses the item to return; slip, when set, narrows the match to that charge slip.
    QString code, slip;
    // Every item offered on the last pick as slip/code, rebuilt on each call.
    QStringList offered;

protected:
    // Records all offered items before matching, so offered holds the whole list even when nothing
    // matches; the first item with the code, and the slip when set, is returned, otherwise
    // nullopt, as if the list were closed with no choice.
    std::optional<components::IssuedItem> pick(const QList<components::IssuedItem> &items, const QString &) override
    {
        offered.clear();
        for (const auto &i : items)
            offered << i.chargeSlip + u'/' + i.code;
        for (const auto &i : items)
            if (i.code == code && (slip.isEmpty() || i.chargeSlip == slip))
                return i;
        return std::nullopt;
    }
};

// The demo hospital with the components the window calls.
class ReturnsWindowDatabase : public testsupport::SheetDatabase {
public:
    // request adds the NoDirectReturnSupplies setting; with it the window sends requests, as the
    // &Send caption in requestModeRefusesAPendingRequest shows.
    explicit ReturnsWindowDatabase(bool request = false)
    {
        if (request)
            server::insertRow(conn(), "STATION.tbNurseSetup", {{"Field", "NoDirectReturnSupplies"}, {"value", "1"}, {"status", "1"}});
        // Tests start without the supervisor code; supervisorSignIn sets the flag for its own post
        // and resets it.
        gIsAllowSupervisorCodeForCancellationOfCharges = false;
        m_drug.InitConnection(conn(), QString());
        m_info.InitConnection(conn(), QString());
        issued.InitConnection(conn(), QString());
        gDrug = &m_drug;
        gPatientInfo = &m_info;
        gIssuedMedicines = &issued;
        // N009 with access code nurse is the user validate() and supervisorSignIn sign in as.
        fixtures::addNurse(conn(), QStringLiteral("N009"), QStringLiteral("nurse"), QStringLiteral("|1"));
    }
    // Clears the globals so none points at a destroyed component after the test.
    ~ReturnsWindowDatabase()
    {
        gDrug = nullptr;
        gPatientInfo = nullptr;
        gIssuedMedicines = nullptr;
    }
    // Public so tests can set the code and slip the next pick returns and read what was offered.
    ScriptedIssued issued;

private:
    components::clsDrug m_drug;
    components::clsPatient m_info;
};

// Opens the window in return mode (1) for admission 126001; supplies chooses supplies over
// medicines, as the caption shows.
std::unique_ptr<frmReturn> openReturns(bool supplies = true)
{
    auto f = std::make_unique<frmReturn>();
    f->setisCSRMode(supplies);
    f->setPatientID(QStringLiteral("126001"));
    f->setReturnOrAdjustment(1);
    f->show();
    return f;
}

// Clears the editor, types text key by key and confirms with Enter; an empty text just presses
// Enter on an empty editor, which opens the list.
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
    // Only prepares the answer; the validation runs when a post button is clicked afterwards, so a
    // call is needed before each click.
    testsupport::validateWithReason(QStringLiteral("N009"), QStringLiteral("nurse"), reason);
}

QString cell(const frmReturn &f, int line, const char *key)
{
    // Reads a cell by column key through the layout of mode 0, the same one col() uses, so keys
    // and column numbers agree.
    return frmReturn::columns(0).text(*f.flexMSEntry, line, key);
}

int col(const char *key)
{
    return frmReturn::columns(0).col(key);
}

// The editor lies over the current cell, and the cell is in view.
void verifyEditorOnCurrentCell(const frmReturn &f)
{
    QVERIFY(f.txtEntry->isVisible());
    // The cell's centre must lie inside the grid's viewport, so the grid has scrolled it into
    // view, and the editor's centre must fall inside the cell mapped to form coordinates.
    const QRect r = f.flexMSEntry->cellRect(f.flexMSEntry->Row(), f.flexMSEntry->Col());
    QVERIFY(f.flexMSEntry->view()->viewport()->rect().contains(f.flexMSEntry->view()->viewport()->mapFrom(f.flexMSEntry, r.center())));
    const QRect cellOnForm(f.flexMSEntry->mapTo(&f, r.topLeft()), r.size());
    QVERIFY(cellOnForm.contains(f.txtEntry->geometry().center()));
}

void upDown(const frmReturn &f, const char *arrow)
{
    // Finds the up-down button by object name, UpDown_Up or UpDown_Down, and clicks it.
    f.UpDown->findChild<QToolButton *>(QLatin1String(arrow))->click();
}

} // namespace

class ReturnsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Unloads every window after each test so no form carries over into the next.
    void cleanup() { ui::unloadAll(); }

    // One line from pick to post: the list fills slip and issued, too much is refused, 1.5 at
    // 28.00 prices at 42.00, and the post prints CMSlip under CM0003 and clears the grid for
    // CM0004.
    void pickPriceAndPostASupply()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        QCOMPARE(f->windowTitle(), QStringLiteral("Post Returned Supplies"));
        QCOMPARE(f->cmdPosted->text(), QStringLiteral("List of Posted Supplies"));
        // The next memo number shows in label 5 before anything is posted.
        QCOMPARE(f->lblPatInfo[5]->text(), QStringLiteral(" CM0003"));
        QCOMPARE(f->cmdPrintSave->text(), QStringLiteral("&Post"));
        QVERIFY(!f->cmdRevoke->isVisible());
        QVERIFY(!f->cmdPrintSave->isEnabled());

        t.issued.code = QStringLiteral("20015");
        enter(*f, QString()); // an empty code cell: the list at once, no message
        // The list offers all four lines issued to the admission, in this order.
        QCOMPARE(t.issued.offered, (QStringList{"S0510/20024", "S0510/20007", "S0511/20030", "S0511/20015"}));
        QCOMPARE(cell(*f, 1, "ChargeSlip"), QStringLiteral("S0511"));
        QCOMPARE(cell(*f, 1, "Issued"), QStringLiteral("2"));
        // A picked line shows "." as its amount until it has a quantity.
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("."));
        QCOMPARE(f->flexMSEntry->Col(), frmReturn::columns(0).col("Returned"));
        MessageScript script;
        script.ok(QStringLiteral("Quantity returned is greater than quantity issued."));
        // 3 of the 2 issued is refused with a message, and the editor stays on the quantity.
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
        // The code the admission never had is not kept on the line.
        QCOMPARE(cell(*f, 2, "Code"), QString());

        // The reason given here is not checked by this test.
        validate(QStringLiteral("unused"));
        f->cmdPrintSave->click();
        QCOMPARE(t.reports.opened, QStringList{QStringLiteral("CMSlip.rpt")});
        // Value 7 of the report carries the memo number.
        QCOMPARE(t.reports.values[0].value(7).toString(), QStringLiteral("CM0003"));
        // The stock card row holds the negatives of quantity and amount: -1.5 and -42.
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

    // In medicines mode a pick that returns nothing leaves the line empty with the cursor still on
    // Code.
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
        // On a filled line the question comes, and Yes empties both code and slip.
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
        // The row number and wording must match the message word for word, spaces included, for
        // MessageScript to accept it.
        const QString question = QStringLiteral("Row  2 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?");
        MessageScript script;
        // Each click on the post button needs its own validation answer, prepared before the
        // click.
        validate(QStringLiteral("WRONG ITEM"));
        script.yes(question);
        f->cmdPrintSave->click();
        QVERIFY(t.reports.opened.isEmpty());
        QCOMPARE(f->flexMSEntry->Row(), 2); // on to the quantity asked for
        QCOMPARE(f->flexMSEntry->Col(), col("Returned"));
        QVERIFY(f->txtEntry->isVisible());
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

    // Each moving key of the editor hands the grid the focus, which moves the editor on.
    void editorKeysMoveTheEditor()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get())); // the moves wait for the grid's focus
        const int code = col("Code"), returned = col("Returned");
        struct Step {
            Qt::Key key;
            int row, col;
        };
        const Step steps[] = {{Qt::Key_End, 1, returned}, {Qt::Key_End, 2, code},   {Qt::Key_Home, 2, code},
                              {Qt::Key_Down, 3, code},    {Qt::Key_Up, 2, code},    {Qt::Key_End, 2, returned},
                              {Qt::Key_Home, 2, code},    {Qt::Key_Up, 1, code},    {Qt::Key_Up, 1, code}};
        for (const Step &s : steps) {
            QTest::keyClick(f->txtEntry, s.key);
            QCOMPARE(QPoint(f->flexMSEntry->Row(), f->flexMSEntry->Col()), QPoint(s.row, s.col));
            verifyEditorOnCurrentCell(*f);
        }
        // Away from Returned the "..." button shows and the up-down is hidden; on Returned they
        // swap, as checked below.
        QVERIFY(!f->cmdEntry->isHidden());
        QVERIFY(f->UpDown->isHidden());
        QTest::keyClick(f->txtEntry, Qt::Key_PageDown);
        const int below = f->flexMSEntry->Row();
        QVERIFY2(below > 5, qPrintable(QString::number(below)));
        verifyEditorOnCurrentCell(*f);
        QTest::keyClick(f->txtEntry, Qt::Key_PageUp);
        QCOMPARE(f->flexMSEntry->Row(), 1);
        // down to the last line, where a quantity keeps the editor
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(f->txtEntry, Qt::Key_Down);
        // Forty Downs stop at the last line, kLines.
        QCOMPARE(f->flexMSEntry->Row(), frmReturn::kLines);
        QTest::keyClick(f->txtEntry, Qt::Key_End);
        QVERIFY(f->cmdEntry->isHidden());
        QVERIFY(!f->UpDown->isHidden());
        // 0 on the last line's quantity goes back to that line's Code instead of moving past the
        // grid, and the line takes no slip.
        enter(*f, QStringLiteral("0"));
        QCOMPARE(QPoint(f->flexMSEntry->Row(), f->flexMSEntry->Col()), QPoint(frmReturn::kLines, code));
        verifyEditorOnCurrentCell(*f);
        QCOMPARE(cell(*f, frmReturn::kLines, "ChargeSlip"), QString());
    }

    // Quantities typed by keys: one point, the issued quantity at most, the up-down, the amount
    // and total; a line without an item takes nothing above 0.
    void typedQuantities()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        QTest::keyClick(f->txtEntry, Qt::Key_End);
        MessageScript over;
        over.ok(QStringLiteral("Quantity returned is greater than quantity issued."));
        enter(*f, QStringLiteral("1"));
        over.verifyDone();
        QCOMPARE(cell(*f, 1, "Returned"), QString());
        enter(*f, QStringLiteral("0"));
        QCOMPARE(f->flexMSEntry->Row(), 2);
        QTest::keyClick(f->txtEntry, Qt::Key_Up);

        t.issued.code = QStringLiteral("20015"); // 2 issued at 28.00
        enter(*f, QString());
        QCOMPARE(f->flexMSEntry->Col(), col("Returned"));
        // A second point is dropped: 1.2.3 becomes 1.23.
        QTest::keyClicks(f->txtEntry, QStringLiteral("1.2.3"));
        QCOMPARE(f->txtEntry->text(), QStringLiteral("1.23"));
        f->txtEntry->selectAll();
        // Typing over a selection replaces it, so .5 stands alone.
        QTest::keyClicks(f->txtEntry, QStringLiteral(".5"));
        QCOMPARE(f->txtEntry->text(), QStringLiteral(".5"));
        upDown(*f, "UpDown_Up"); // 2
        upDown(*f, "UpDown_Down");
        QCOMPARE(f->txtEntry->text(), QStringLiteral("1"));
        upDown(*f, "UpDown_Up");
        QCOMPARE(f->txtEntry->text(), QStringLiteral("2"));
        QTest::keyClick(f->txtEntry, Qt::Key_Return); // all that was issued
        QCOMPARE(cell(*f, 1, "Returned"), QStringLiteral("2"));
        // 2 × 28.00 = 56.00.
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("56.00"));

        t.issued.code = QStringLiteral("20030"); // 1 issued at 12.00
        enter(*f, QString());
        // .25 of 20030 at 12.00 is 3.00, and the total becomes 56.00 + 3.00 = 59.00.
        enter(*f, QStringLiteral(".25"));
        QCOMPARE(cell(*f, 2, "Amount"), QStringLiteral("3.00"));
        QCOMPARE(f->lblPatInfo[6]->text(), QStringLiteral(" 59.00"));
        QCOMPARE(cell(*f, 1, "ChargeSlip"), QStringLiteral("S0511")); // the engine leaves the slips alone
    }

    // The "..." button and a double-click do what Enter does; Enter again on a picked code keeps
    // its line; Esc leaves the editor for "&Close", and Esc there asks to leave.
    void buttonDoubleClickAndEsc()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        t.issued.code = QStringLiteral("20015");
        // The "..." button picks like Enter on an empty code.
        f->cmdEntry->click();
        QCOMPARE(cell(*f, 1, "Code"), QStringLiteral("20015"));
        QTest::keyClicks(f->txtEntry, QStringLiteral("1"));
        QTest::mouseDClick(f->txtEntry, Qt::LeftButton);
        QCOMPARE(cell(*f, 1, "Amount"), QStringLiteral("28.00"));
        QCOMPARE(f->flexMSEntry->Row(), 2);
        QTest::keyClick(f->txtEntry, Qt::Key_Up);
        t.issued.code = QStringLiteral("20030");
        // Enter on a code already picked keeps its line even though the picker would now return
        // 20030.
        QTest::keyClick(f->txtEntry, Qt::Key_Return);
        QCOMPARE(cell(*f, 1, "Code") + u'|' + cell(*f, 1, "Issued") + u'|' + cell(*f, 1, "Amount"), QStringLiteral("20015|2|28.00"));
        QCOMPARE(f->flexMSEntry->Col(), col("Returned"));

        QTest::keyClick(f->txtEntry, Qt::Key_Escape);
        QVERIFY(f->cmdClose->hasFocus());
        MessageScript script;
        script.no(QStringLiteral("Are you sure to leave this window?"));
        QTest::keyClick(f->cmdClose, Qt::Key_Escape);
        script.verifyDone();
        QVERIFY(f->isVisible());
    }

    // The same item on another charge slip is a line of its own; a line's slip limits its list.
    void sameItemOnAnotherSlip()
    {
        ReturnsWindowDatabase t;
        // Adds slip S0512 with one 20015, so the same item stands on two slips.
        server::insertRow(t.conn(), "INVENTORY.tbInvStockcard",
                          {{"HospNum", "H100001"}, {"IdNum", "126001"}, {"LocationID", "CS01"}, {"ItemID", "20015"}, {"RefNum", "S0512"},
                           {"Quantity", 1}, {"Amount", 28.00}, {"RevenueID", "CS"}, {"UserID", "N001"}});
        auto f = openReturns();
        t.issued.code = QStringLiteral("20015");
        t.issued.slip = QStringLiteral("S0511");
        enter(*f, QString());
        enter(*f, QStringLiteral("1"));
        t.issued.slip = QStringLiteral("S0512");
        enter(*f, QString());
        QCOMPARE(cell(*f, 2, "ChargeSlip"), QStringLiteral("S0512"));
        QCOMPARE(cell(*f, 2, "Issued"), QStringLiteral("1"));
        QCOMPARE(f->flexMSEntry->Col(), col("Returned"));
        // a fresh code on a line that has a slip is picked from that slip's items only
        f->flexMSEntry->setTextMatrix(3, col("ChargeSlip"), QStringLiteral("S0510"));
        QTest::keyClick(f->txtEntry, Qt::Key_End);
        t.issued.slip.clear();
        t.issued.code = QStringLiteral("20024");
        enter(*f, QString());
        QCOMPARE(t.issued.offered, (QStringList{"S0510/20024", "S0510/20007"}));
        QCOMPARE(cell(*f, 3, "Code"), QStringLiteral("20024"));
    }

    // An issued item the drug component cannot find stays on its line, which never completes.
    void itemUnknownToTheDrugComponent()
    {
        ReturnsWindowDatabase t;
        server::insertRow(t.conn(), "INVENTORY.tbInvStockcard",
                          {{"HospNum", "H100001"}, {"IdNum", "126001"}, {"LocationID", "PH01"}, {"ItemID", "19999"}, {"RefNum", "S0513"},
                           {"Quantity", 1}, {"Amount", 9.00}, {"RevenueID", "PH"}, {"UserID", "N001"}});
        auto f = openReturns(false);
        t.issued.code = QStringLiteral("19999");
        MessageScript none;
        // No message is raised: the code stays but description, issued and slip stay blank, the
        // cursor stays on Code and posting stays off.
        enter(*f, QString());
        none.verifyDone();
        QCOMPARE(cell(*f, 1, "Code"), QStringLiteral("19999"));
        QCOMPARE(cell(*f, 1, "Description") + cell(*f, 1, "Issued") + cell(*f, 1, "ChargeSlip"), QString());
        QCOMPARE(f->flexMSEntry->Col(), col("Code"));
        QVERIFY(!f->cmdPrintSave->isEnabled());
    }

    // The slip opens once the post is committed: another workstation already sees its rows.
    void slipOpensOnCommittedRows()
    {
        ReturnsWindowDatabase t;
        auto f = openReturns();
        t.issued.code = QStringLiteral("20015");
        enter(*f, QString());
        enter(*f, QStringLiteral("1"));
        const std::unique_ptr<db::Connection> other = t.openAnother();
        int seen = -1;
        // Wraps the report opener to count the memo's rows from a second connection when the slip
        // opens, then puts the original opener back.
        const auto record = reportOutput().open;
        reportOutput().open = [&](const QString &path, const QVariantList &values) {
            seen = other->Query(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = 'CM0003'"))[0].toInt32();
            record(path, values);
        };
        validate(QStringLiteral("WRONG ITEM"));
        f->cmdPrintSave->click();
        reportOutput().open = record;
        QCOMPARE(t.reports.opened, QStringList{QStringLiteral("CMSlip.rpt")});
        // seen stays -1 if the slip never opened; 1 means the row was visible outside the posting
        // connection.
        QCOMPARE(seen, 1);
    }

    // The opener's mode and patient kind name the window, the number and the admission caption.
    void captionsByMode_data()
    {
        // kind goes to setReturnOrAdjustment and inOrOut to setInorOut; kind 2 shows an AJ number
        // instead of a CM one.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("inOrOut");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("number");
        QTest::newRow("return") << 1 << 0 << "Post Returned Supplies" << "&Admission No." << " CM0003";
        QTest::newRow("adjustment, in-patient") << 2 << 1 << "Adjust Posted Supplies" << "Admission No." << " AJ0001";
        QTest::newRow("design caption, out-patient") << 0 << 2 << "Post Returned Medicines" << "OPD No." << " CM0003";
    }
    void captionsByMode()
    {
        QFETCH(int, kind);
        QFETCH(int, inOrOut);
        ReturnsWindowDatabase t;
        // Built here instead of by openReturns so kind and inOrOut can come from the data row.
        frmReturn f;
        f.setisCSRMode(true);
        f.setPatientID(QStringLiteral("126001"));
        f.setReturnOrAdjustment(kind);
        f.setInorOut(inOrOut);
        f.show();
        QTEST(f.windowTitle(), "caption");
        QTEST(f.Label1_0->text(), "admission");
        QTEST(f.lblPatInfo[5]->text(), "number");
    }

    // With the supervisor's code required, the note and the slip carry the supervisor's sign-in.
    void supervisorSignIn_data()
    {
        // note is SupervisorID|Remarks of the adjustment row; slip is value 10 of the report.
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("slip");
        QTest::newRow("not required") << false << "|WRONG ITEM" << "WRONG ITEM";
        QTest::newRow("required") << true << "S001|Allowed" << "Allowed";
    }
    void supervisorSignIn()
    {
        QFETCH(bool, required);
        ReturnsWindowDatabase t;
        auto f = openReturns();
        t.issued.code = QStringLiteral("20015");
        enter(*f, QString());
        enter(*f, QStringLiteral("1"));
        // Set only after the line is entered and reset after the click, so the flag holds for this
        // post alone.
        gIsAllowSupervisorCodeForCancellationOfCharges = required;
        auto &v = frmTransaction_UserValidation::instance();
        // Answers the user validation when it shows; when the code is required it first arms a
        // second answer that signs S001 in once the supervisor dialog shows.
        testsupport::whenShown(v, [&v, required] {
            auto &s = frmSupervisorAccessCode::instance();
            if (required) // once the validation has closed
                testsupport::whenShown(s, [&s] {
                    s.txtUserID->setText(QStringLiteral("S001"));
                    s.txtAccessCode->setText(QStringLiteral("super"));
                    s.cmdOption_0->click();
                });
            v.txtUserID->setText(QStringLiteral("N009"));
            v.txtRemarks->setPlainText(QStringLiteral("WRONG ITEM"));
            v.txtAccessCode->setText(QStringLiteral("nurse"));
            QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
        });
        f->cmdPrintSave->click();
        gIsAllowSupervisorCodeForCancellationOfCharges = false;
        const db::Recordset rs = t.conn().Query(QStringLiteral("SELECT SupervisorID, Remarks FROM STATION.tbBillAdjustInfo WHERE RequestNum = 'CM0003'"));
        QCOMPARE(rs.RecordCount(), 1);
        // When required, the adjustment row carries S001 and the remark the supervisor dialog
        // gives, not the nurse's reason.
        QTEST(rs["SupervisorID"].text() + u'|' + rs["Remarks"].text(), "note");
        QCOMPARE(t.reports.values.size(), size_t(1));
        QTEST(t.reports.values[0].value(10).toString(), "slip");
        // Value 5 of the report names the signer: the supervisor when the code is required,
        // otherwise the nurse.
        QCOMPARE(t.reports.values[0].value(5).toString(), required ? QStringLiteral("GARCIA, ELENA DIAZ") : QStringLiteral("SANTOS, MARIA CRUZ"));
    }

    // Closing with an unsaved line asks to leave, then asks again about the unsaved entry; No to
    // the second keeps the window open.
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
