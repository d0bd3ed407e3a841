#include "ExamEntryFixture.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/procedures/requests/ExamProcedures.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

using namespace examentrytest;
using server::insertRow;
using testsupport::MessageScript;

namespace {

const QString kRestricted = QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ");

} // namespace

class ExamRequestEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Each department's listing, name field, price letter and section: the laboratory, X-ray,
    // ultrasound and other-revenue departments price by the room's class (C here), the heart
    // station and CT by the patient's rate class (the room in the chart, class A).
    void departmentTable_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QStringList>("cells"); // CODE, DESCRIPTION, QTY, AMOUNT, SECTION
        QTest::newRow("laboratory") << "LB" << "lb100" << " C " << QStringList{"LB100", "COMPLETE BLOOD COUNT", "1", "180", "HEM"};
        QTest::newRow("x-ray") << "XR" << "BABY" << " C " << QStringList{"XR100", "BABYGRAM", "1", "", ""}; // no C price: amount refused
        QTest::newRow("heart station") << "HS" << "HS100" << " C " << QStringList{"HS100", "ELECTROCARDIOGRAM", "1", "300", ""};
        QTest::newRow("ct") << "CT" << "CT100" << " C " << QStringList{"CT100", "CT SCAN OF THE HEAD", "1", "5000", ""};
        QTest::newRow("other revenue") << "MR" << "MRI" << " C " << QStringList{"MR100", "MRI OF THE BRAIN", "1", "9900", ""};
        QTest::newRow("no letter A to H") << "LB" << "LB100" << "S" << QStringList{"LB100", "COMPLETE BLOOD COUNT", "1", "", "HEM"};
    }
    void departmentTable()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QString, roomClass);
        QFETCH(QStringList, cells);
        ExamEntryDatabase db;
        gCurrentChart.rateClass = roomClass;
        Window w(dept);
        MessageScript script;
        if (cells[3].isEmpty()) {
            script.ok(QStringLiteral("Cannot charge examination with Zero(0) amount."));
            w.enter(typed);
            QCOMPARE(w.row(1), QStringList(16, QString())); // the row number too
            QCOMPARE(w.editor().text(), QString());
            return;
        }
        w.lookUp(typed);
        QCOMPARE(w.row(1, 1, 5), cells);
        QCOMPARE(w.cell(1, 6), QStringLiteral("N"));
        script.verifyDone();
    }

    // HMO patients: RateH whatever the room class, or with HMORateByRoomClass the HMO rate of
    // the room's class, which is missing here: refused as a zero amount.
    void hmoPrice()
    {
        ExamEntryDatabase db;
        fixtures::addCompany(db.conn(), QStringLiteral("HMO1"), QStringLiteral("MEDICARD"), QStringLiteral("P"));
        db.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'HMO1' WHERE IDNum = ?"), {kId});
        db.parameter("EnableNICUHMORate");
        gCurrentChart.admission = *ReadAdmission(kId); // the chart opened on her HMO account
        {
            Window w;
            w.lookUp(QStringLiteral("LB100"));
            QCOMPARE(w.cell(1, 4), QStringLiteral("300"));
        }
        db.parameter("NICUHMORateByRoomClass");
        gCurrentChart.admission = *ReadAdmission(kId); // her rate class follows the setting
        Window w;
        MessageScript script;
        script.ok(QStringLiteral("Cannot charge examination with Zero(0) amount."));
        w.enter(QStringLiteral("LB100"));
        QCOMPARE(w.cell(1, 1), QString());
        script.verifyDone();
    }

    // Client ZOR only: the admission's flag of the laboratory, the database's MRI then
    // mammography flags elsewhere, each running the master's Unrestricted test when false.
    void cashBasisRestriction_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flags"); // OkeyLab, OkeyMRI, OkeyMammo
        QTest::addColumn<int>("unrestricted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("lab, flag off, restricted") << "ZOR" << "LB" << "LB200" << "000" << 0 << true;
        QTest::newRow("lab, flag off, unrestricted") << "ZOR" << "LB" << "LB200" << "000" << 1 << false;
        QTest::newRow("lab, flag on") << "ZOR" << "LB" << "LB200" << "100" << 0 << false;
        QTest::newRow("another client") << "DEMO" << "LB" << "LB200" << "000" << 0 << false;
        QTest::newRow("mri flag off") << "ZOR" << "MR" << "MR100" << "001" << 0 << true;
        QTest::newRow("mammography flag off") << "ZOR" << "MR" << "MR100" << "010" << 0 << true;
        QTest::newRow("both flags on") << "ZOR" << "MR" << "MR100" << "011" << 0 << false;
        QTest::newRow("heart station: none") << "ZOR" << "HS" << "HS100" << "000" << 0 << false;
    }
    void cashBasisRestriction()
    {
        QFETCH(QString, client);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, flags);
        QFETCH(int, unrestricted);
        QFETCH(bool, refused);
        ExamEntryDatabase db;
        db::Connection &c = db.conn();
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = ?, OkeyMRI = ?, OkeyMammo = ? WHERE IDNum = ?"),
                  {flags.mid(0, 1).toInt(), flags.mid(1, 1).toInt(), flags.mid(2, 1).toInt(), kId});
        c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoLabExam SET Unrestricted = ?"), {unrestricted});
        c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoOtherRevenue SET Unrestricted = ?"), {unrestricted});
        QVERIFY(gPatientSearch->Admission.Load(kId));
        gClientName = client;
        Window w(dept);
        MessageScript script;
        if (refused) {
            script.ok(kRestricted);
            w.enter(code);
            QCOMPARE(script.last().title, QStringLiteral("Restricted"));
            QCOMPARE(script.last().icon, ui::Icon::Warning);
            QCOMPARE(w.row(1, 1, 2), QStringList({"", ""}));
            QCOMPARE(w.editor().text(), code); // the nurse types another code
            QCOMPARE(w.col(), 1);
        } else {
            w.lookUp(code);
            QCOMPARE(w.cell(1, 1), code);
        }
        script.verifyDone();
    }

    // An exam its master does not hold cannot be shown to be open to cash-basis patients.
    void restrictionWithoutMasterRow()
    {
        ExamEntryDatabase db;
        Window w;
        MessageScript script;
        script.ok(kRestricted);
        QVERIFY(w->IsRestrictedForCashBasis(QStringLiteral("LB"), QStringLiteral("LB999")));
        QCOMPARE(w->RestrictionValue, QString());
        QVERIFY(!w->IsRestrictedForCashBasis(QStringLiteral("LB"), QStringLiteral("LB100")));
        QCOMPARE(w->RestrictionValue, QStringLiteral("1"));
    }

    // The refusals after the price, in order, with the row and the editor after each: the
    // same exam in any other row (the last one too), in the chart's orders, a zero price, a
    // pending request.
    void refusals()
    {
        ExamEntryDatabase db;
        db.chart.order("LB", "LB200");
        insertRow(db.conn(), "STATION.tbNurseCommunicationFile",
                  {{"RequestNum", "RQ1"}, {"IDNum", kId}, {"RevenueID", "LB"}, {"ItemID", "LB301"},
                   {"RequestDate", QDateTime(QDate(2026, 12, 9), QTime(8, 0))}});
        Window w;
        w.lookUp(QStringLiteral("LB100"));
        w.key(ui::KeyCode::Down); // the quantity cell of row 2 is not open: the code cell
        QCOMPARE(w.grid().Rows(), 3);

        MessageScript script;
        // in the chart's orders too, but the entry grid is tested first
        script.ok(QStringLiteral("Can't request the same examination."));
        w.go(2, 1);
        w.enter(QStringLiteral("LB100"));
        QCOMPARE(w.row(2), QStringList(16, QString()));
        QCOMPARE(w.editor().text(), QString());

        script.ok(QStringLiteral("Examination is already in the Orders List."));
        w.enter(QStringLiteral("LB200"));
        QCOMPARE(w.row(2), QStringList(16, QString()));

        script.ok(QStringLiteral("Cannot charge examination with Zero(0) amount."));
        w.enter(QStringLiteral("LB400"));
        QCOMPARE(w.row(2), QStringList(16, QString()));

        script.ok(QStringLiteral("12/09/2026 08:00:00 AM")); // the pending request's notice
        w.enter(QStringLiteral("LB301"));
        QCOMPARE(w.row(2), QStringList(16, QString()));
        QCOMPARE(w.editor().text(), QStringLiteral("LB301")); // the editor keeps its text

        // the last row is compared as well: row 1 may not take row 2's exam
        w.lookUp(QStringLiteral("LB302"));
        QCOMPARE(w.cell(2, 1), QStringLiteral("LB302"));
        script.ok(QStringLiteral("Can't request the same examination."));
        w.go(1, 1);
        w.enter(QStringLiteral("LB302"));
        QCOMPARE(w.cell(1, 1), QString());
        QCOMPARE(w.cell(2, 1), QStringLiteral("LB302"));
        for (const ui::MessageRequest &box : script.boxes().mid(0, 3))
            QCOMPARE(box.icon, ui::Icon::Warning);
        script.verifyDone();
    }

    // The quantity of a laboratory exam is checked against its maximum, and the amount is
    // always quantity times the unit price. A maximum of 1 skips the quantity cell.
    void quantity()
    {
        ExamEntryDatabase db;
        Window w;
        w.lookUp(QStringLiteral("LB100"));
        QCOMPARE(w.col(), 3); // maximum 3: the quantity cell is open
        QCOMPARE(w->lblMessage->text().trimmed(), QString()); // the code's prompt is gone
        MessageScript script;
        for (const char *refused : {"0", "4"}) {
            script.ok(QStringLiteral("Quantity should be > 0 and <=  3."));
            w.enter(QLatin1String(refused));
            QCOMPARE(w.col(), 3);
            QCOMPARE(w.editor().text(), QStringLiteral("1")); // the cell's quantity again
            QCOMPARE(w.editor().selectedText(), QStringLiteral("1"));
        }
        w.enter(QStringLiteral("2"));
        QCOMPARE(w.row(1, 3, 4), QStringList({"2", "300"}));
        w.go(1, 3);
        w.enter(QStringLiteral("2"));
        QCOMPARE(w.row(1, 3, 4), QStringList({"2", "300"})); // not 600

        // maximum 1: from the code straight to STAT
        w.go(2, 1);
        w.lookUp(QStringLiteral("LB200"));
        QCOMPARE(w.col(), 6);
        QCOMPARE(w->SkipColumns[1], 3);
        // opened again by a later exam, the quantity cell of the earlier one takes only 1
        w.go(3, 1);
        w.lookUp(QStringLiteral("LB302"));
        w.go(1, 1);
        w.lookUp(QStringLiteral("LB100")); // the same exam again on its own row
        QCOMPARE(w->SkipColumns[1], 4);
        w.go(2, 3);
        script.ok(QStringLiteral("You may only enter one(1) as quantity for this procedure."));
        w.enter(QStringLiteral("2"));
        QCOMPARE(w.cell(2, 3), QStringLiteral("1"));
        script.verifyDone();
    }

    // A CT quantity is checked (above 0, whole) and stored like the others.
    void ctQuantity()
    {
        ExamEntryDatabase db;
        MessageScript script;
        Window w(QStringLiteral("CT"));
        w.lookUp(QStringLiteral("CT100"));
        QCOMPARE(w.col(), 3);
        script.ok(QStringLiteral("whole number"));
        w.enter(QStringLiteral("1.5"));
        QCOMPARE(w.cell(1, 3), QStringLiteral("1"));
        w.enter(QStringLiteral("3"));
        QCOMPARE(w.row(1, 3, 4), QStringList({"3", "15000"}));
        script.verifyDone();
    }

    // The X-ray's wording of a maximum of 1.
    void xrayMaximumOneWording()
    {
        ExamEntryDatabase db;
        Window w(QStringLiteral("XR"));
        w.lookUp(QStringLiteral("XR100"));
        w.go(2, 1);
        w.lookUp(QStringLiteral("XR200")); // maximum 2: the quantity cells open again
        w.enter(QStringLiteral("2"));
        MessageScript script;
        script.ok(QStringLiteral("You can only enter one(1) as quantity for this procedure."));
        w.go(1, 3);
        w.enter(QStringLiteral("2"));
        QCOMPARE(w.cell(1, 3), QStringLiteral("1"));
        script.verifyDone();
    }

    // A profile whose member is already in the entry grid takes that row off and keeps its
    // own row without remarks; one whose member is in the chart's orders takes that order
    // off; a member of a profile already entered here, or in the chart, is refused.
    void profiles()
    {
        ExamEntryDatabase db;
        Window w;
        w.lookUp(QStringLiteral("LB301"));
        w.go(2, 1);
        MessageScript script;
        script.ok(QStringLiteral("The Exam CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)"));
        w.enter(QStringLiteral("LB300")); // no remarks dialog
        QCOMPARE(w.grid().Rows(), 2);
        QCOMPARE(w.row(1, 1, 7), QStringList({"LB300", "LIPID PROFILE", "1", "500", "CHE", "N", ""}));
        QCOMPARE(w.row(1, 8, 13), QStringList(6, QString()));
        QCOMPARE(w->EntryRowCounter(), 1);
        QCOMPARE(w->mshflexProfileList->Rows(), 3);

        script.ok(QStringLiteral("This Exam TRIGLYCERIDES is included in this Profile(LIPID PROFILE)"));
        w->AddRow(1);
        w.go(2, 1);
        w.enter(QStringLiteral("LB302"));
        QCOMPARE(w.row(2), QStringList(16, QString()));
        script.verifyDone();
    }

    void profileAgainstTheChart()
    {
        ExamEntryDatabase db;
        db.chart.order("XR", "XR100");
        db.chart.order("LB", "LB302");
        Window w;
        MessageScript script;
        script.ok(QStringLiteral("The Exam TRIGLYCERIDES in the ORDER LIST is included in this Profile(LIPID PROFILE)"));
        w.enter(QStringLiteral("LB300"));
        QCOMPARE(db.chart.orderCodes(), QStringList{"XR XR100"});
        QCOMPARE(w.cell(1, 1), QStringLiteral("LB300"));

        // a member of a profile the chart holds
        server::insertRow(db.conn(), "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB100"}, {"ExamID", "LB200"}, {"SortOrder", 1}});
        LoadProfileExams(QStringLiteral("LB100"), db.chart.profiles);
        w->AddRow(1);
        w.go(2, 1);
        script.ok(QStringLiteral("This Exam BLOOD GLUCOSE is included in this Profile(COMPLETE BLOOD COUNT)"));
        w.enter(QStringLiteral("LB200"));
        QCOMPARE(w.cell(2, 1), QString());
        script.verifyDone();
    }

    // A row's profile members leave the window's list with the row (Delete or F3) and when
    // another exam replaces its code; confirming the profile again does not list them twice.
    void profileMembersFollowTheirRow()
    {
        ExamEntryDatabase db;
        Window w;
        auto members = [&w] {
            QStringList codes;
            for (int r = 1; r < w->mshflexProfileList->Rows(); ++r)
                codes << w->mshflexProfileList->TextMatrix(r, 1);
            return codes;
        };
        w.lookUp(QStringLiteral("LB300"));
        w.go(1, 1);
        w.lookUp(QStringLiteral("LB300"));
        QCOMPARE(members(), QStringList({"LB301", "LB302"}));
        w.go(1, 1);
        w.lookUp(QStringLiteral("LB100"));
        QCOMPARE(members(), QStringList{QString()});

        w.go(2, 1);
        w.lookUp(QStringLiteral("LB300"));
        QCOMPARE(members(), QStringList({"LB301", "LB302"}));
        w.go(2, 1);
        QTest::keyClick(&w.editor(), Qt::Key_F3);
        QCOMPARE(members(), QStringList{QString()});
        QCOMPARE(w.cell(2, 1), QString());
    }

    // Accept copies every row with a code as the chart's orders (department first, the
    // remarks dialog's answers in columns 12 to 17), row 1 of an empty grid first, and the
    // profile members to the chart's list; Exit copies nothing.
    void accept()
    {
        ExamEntryDatabase db;
        {
            Window w;
            w.lookUp(QStringLiteral("LB100"), [](frmRemarks &r) {
                r.chkAMPickUp->setChecked(true); // a morning pick-up is routine
                r.txtRemarks->setPlainText(QStringLiteral("BEFORE\r\nFEEDING"));
                r.txtReason->setPlainText(QStringLiteral("JAUNDICE"));
            });
            w.enter(QStringLiteral("2"));
            w.go(2, 1);
            w.lookUp(QStringLiteral("LB300"));
            QCOMPARE(w.grid().Rows(), 4); // and an empty row 3
            w->cmdOption[1]->click();
            QCOMPARE(db.chart.orderCodes(), QStringList{QStringLiteral(" ")});
        }
        Window w;
        w.lookUp(QStringLiteral("LB100"), [](frmRemarks &r) {
            r.chkAMPickUp->setChecked(true); // a morning pick-up is routine
            r.txtRemarks->setPlainText(QStringLiteral("BEFORE\nFEEDING"));
            r.txtReason->setPlainText(QStringLiteral("JAUNDICE"));
        });
        w.enter(QStringLiteral("2"));
        QCOMPARE(w.cell(1, 7), QStringLiteral("BEFORE FEEDING"));
        w.go(2, 1);
        w.lookUp(QStringLiteral("LB300"));
        w->cmdOption[0]->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(db.chart.orderCodes(), QStringList({"LB LB100", "LB LB300"}));
        QStringList first;
        for (int c = 1; c <= 18; ++c)
            first << db.chart.orders.TextMatrix(1, c);
        // transplant and dialysis as the admission stores them, read again by the remarks: none
        QCOMPARE(first, QStringList({"LB", "LB100", "COMPLETE BLOOD COUNT", "2", "300", "HEM", "N", "BEFORE FEEDING", "", "", "",
                                     "0", "0", "0", "1", "0", "JAUNDICE", ""}));
        QCOMPARE(db.chart.profiles.TextMatrix(2, 1), QStringLiteral("LB302"));

        // a filled grid gets the next rows at its end
        Window again(QStringLiteral("XR"));
        again.lookUp(QStringLiteral("XR100"));
        again->cmdOption[0]->click();
        QCOMPARE(db.chart.orderCodes(), QStringList({"LB LB100", "LB LB300", "XR XR100"}));
    }

    // Delete asks first and takes the row (the only one is emptied); F3 asks nothing and
    // keeps REASON and the columns after it on the first row.
    void deleteAndF3()
    {
        ExamEntryDatabase db;
        Window w;
        MessageScript script;
        script.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        w->cmdOption[2]->click();
        w.lookUp(QStringLiteral("LB100"), [](frmRemarks &r) { r.txtReason->setPlainText(QStringLiteral("SEPSIS")); });
        w.go(2, 1);
        w.lookUp(QStringLiteral("LB200"));
        w.go(3, 1);
        w.lookUp(QStringLiteral("LB301"));
        QCOMPARE(w->EntryRowCounter(), 4);
        w.go(2, 2);
        script.no(QStringLiteral("Are you sure to delete the request?"));
        w->cmdOption[2]->click();
        QCOMPARE(w.grid().Rows(), 5);
        script.yes(QStringLiteral("Are you sure to delete the request?"));
        w->cmdOption[2]->click();
        QCOMPARE(w.grid().Rows(), 4);
        QCOMPARE(w->EntryRowCounter(), 3);
        QCOMPARE((QStringList{w.cell(1, 0), w.cell(2, 0), w.cell(3, 0)}), QStringList({"1", "2", "3"}));
        QCOMPARE(w.cell(2, 1), QStringLiteral("LB301"));

        w.go(1, 1);
        w->DeleteEntryRow(1);
        QCOMPARE(w.row(1, 1, 12), QStringList(12, QString()));
        QCOMPARE(w.cell(1, 13), QStringLiteral("SEPSIS"));
        QCOMPARE(w.cell(1, 15), QStringLiteral("150")); // the unit price stays with REASON
        w->DeleteEntryRow(2);
        QCOMPARE(w.grid().Rows(), 3);
        QCOMPARE(w->EntryRowCounter(), 2);
        script.verifyDone();
    }

    // STAT takes Y or N in either case; anything else is refused and the editor moves on.
    // Left with Esc, the remarks dialog hands back its fresh defaults, never the previous
    // exam's; under the STAT bypass the STAT cell stays shut.
    void statAndRemarks()
    {
        ExamEntryDatabase db;
        {
            Window w(QStringLiteral("HS"));
            w.lookUp(QStringLiteral("HS100"), [](frmRemarks &r) {
                r.optType[1]->setChecked(true);
                r.txtReason->setPlainText(QStringLiteral("MURMUR"));
            });
            QCOMPARE(w.col(), 6);
            w.enter(QStringLiteral("n"));
            QCOMPARE(w.cell(1, 6), QStringLiteral("N"));
            QCOMPARE(w.col(), 7);
            w.go(1, 6);
            MessageScript script;
            script.ok(QStringLiteral("Please enter Y (STAT) or N (Routine)."));
            w.enter(QStringLiteral("x"));
            QCOMPARE(w.cell(1, 6), QStringLiteral("N"));
            QCOMPARE(w.col(), 7);
            w.enter(QStringLiteral("CALL DR"));
            QCOMPARE(w.cell(1, 7), QStringLiteral("CALL DR"));
            QCOMPARE(w.grid().Row(), 2);
            QCOMPARE(w.col(), 1);
            script.verifyDone();
        }
        Window w;
        w.lookUp(QStringLiteral("LB200"), [](frmRemarks &r) {
            r.optType[1]->setChecked(true);
            r.txtReason->setPlainText(QStringLiteral("FIRST"));
        });
        w.go(2, 1);
        answerRemarks([](frmRemarks &r) { r.optType[1]->setChecked(true); }, false);
        w.enter(QStringLiteral("LB301"));
        QCOMPARE(w.cell(2, 1), QStringLiteral("LB301"));
        QCOMPARE(w.cell(2, 6), QStringLiteral("N"));
        QCOMPARE(w.cell(2, 13), QString());

        gStatBypass = true;
        Window bypassed;
        QCOMPARE(bypassed->SkipColumns[4], 6);
        bypassed.lookUp(QStringLiteral("LB200"));
        QCOMPARE(bypassed.cell(1, 6), QStringLiteral("Y"));
        QCOMPARE(bypassed.col(), 7); // the quantity and STAT skipped
    }

    // The editor's moving keys: Home and End stop at the code and the remarks (End on the
    // remarks stays), Up and Down at the first and last rows, Left and Right only bring the
    // cell's text back; the quantity of a department that takes none is never opened.
    void movingKeys()
    {
        ExamEntryDatabase db;
        Window w(QStringLiteral("HS"));
        w.lookUp(QStringLiteral("HS100"));
        QCOMPARE(w.col(), 6); // QTY, AMOUNT and SECTION skipped
        const std::tuple<int, int, int, int, int> moves[] = {
            // key, from row, from column, to row, to column
            {ui::KeyCode::End, 1, 6, 1, 7},  {ui::KeyCode::End, 1, 7, 1, 7},  {ui::KeyCode::Home, 1, 7, 1, 6},
            {ui::KeyCode::Home, 1, 6, 1, 1}, {ui::KeyCode::Home, 1, 1, 1, 1}, {ui::KeyCode::Up, 1, 1, 1, 1},
            {ui::KeyCode::Down, 1, 1, 2, 1}, {ui::KeyCode::Down, 2, 1, 2, 1}, {ui::KeyCode::Right, 1, 6, 1, 6},
        };
        for (const auto &[key, fromRow, fromCol, toRow, toCol] : moves) {
            w.go(fromRow, fromCol);
            w.editor().setText(QStringLiteral("TYPED"));
            w.key(key);
            QCOMPARE(w.grid().Row(), toRow);
            QCOMPARE(w.col(), toCol);
            QCOMPARE(w.editor().text(), w.cell(toRow, toCol));
            QCOMPARE(w.editor().selectedText(), w.cell(toRow, toCol));
        }
        w.go(1, 3);
        QVERIFY(w.editor().isHidden());
    }

    // A failing read during a key press shows the error notice naming the step; every row
    // and the profile list stay as they were.
    void failureKeepsTheRows()
    {
        ExamEntryDatabase db;
        Window w;
        w.lookUp(QStringLiteral("LB300"));
        w.go(2, 1);
        db::Procedures::add(QStringLiteral("STATION.Nurse_CheckExamStatus"), 3, [](db::Connection &, const QVariantList &) -> db::Recordset {
            throw db::DbError(db::DbError::General, QStringLiteral("The request file is locked."));
        });
        MessageScript script;
        script.ok(QStringLiteral("The request file is locked. (FrmRequest_txtEntry)"));
        w.enter(QStringLiteral("LB100"));
        server::registerExamProcedures();
        QCOMPARE(w.cell(1, 1), QStringLiteral("LB300"));
        QCOMPARE(w.row(2), (QStringList{"2"} + QStringList(15, QString())));
        QCOMPARE(w->mshflexProfileList->Rows(), 3);
        script.verifyDone();
    }
};

NURSERY_TEST(ExamRequestEntryTest)
#include "ExamRequestEntryTest.moc"
