/*
 * Exercises the component that lists what an admission was issued and lets the user pick one item,
 * plus the patient-info loader. addIssues seeds inventory items and stockcard lines, and
 * ScriptedPick replaces the pick dialog so each call can be checked without user input. The pick
 * records what it was offered and returns a preset row, and texts flattens that offer to
 * "slip/code/quantity" strings for comparison. One test drives the real dialog instead, answering
 * it from a whenShown callback once it becomes the active modal widget.
 */
#include "components/drugs/IssuedMedicines.h"
#include "components/search/PatientInfo.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using server::insertRow;
using testsupport::TestDatabase;

namespace {

// Medicines on two slips (one partly revoked, one wholly), a supply, another admission's issue.
void addIssues(db::Connection &c)
{
    // M1 and M2 carry item class 20 and S1 carries 21; the supplies listing (DrugsORCSR false) is
    // expected to offer only S1.
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "M1"}, {"ItemName", "AMPICILLIN"}, {"ItemClass", "20"}});
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "M2"}, {"ItemName", "GENTAMICIN"}, {"ItemClass", "20"}});
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "S1"}, {"ItemName", "SYRINGE"}, {"ItemClass", "21"}});
    struct Line {
        const char *id, *item, *slip;
        int quantity;
        const char *mark, *memo;
    };
    // Expected for 126001: S0500 offers M1 with 3, M2 nets to zero (2 issued, 2 returned with mark
    // D) and is left out, S0501 offers M1 with 5 despite the -1 credit line, and admission
    // 126002's row never appears.
    const Line lines[] = {{"126001", "M1", "S0500", 3, "", ""},  {"126001", "M2", "S0500", 2, "", ""},
                          {"126001", "M2", "S0500", -2, "D", ""}, {"126001", "M1", "S0501", 5, "", ""},
                          {"126001", "M1", "S0501", -1, "C", "CM0001"}, {"126001", "S1", "S0502", 4, "", ""},
                          {"126002", "M1", "S0503", 1, "", ""}};
    for (const Line &l : lines)
        insertRow(c, "INVENTORY.tbInvStockcard", {{"IdNum", l.id}, {"ItemID", l.item}, {"RefNum", l.slip}, {"Quantity", l.quantity},
                                                  {"ReturnMark", l.mark}, {"CreditMemoNum", l.memo}});
}

// Answers the pick with row `row` of what it was offered (-1: cancelled) and keeps the offer.
class ScriptedPick : public components::clsIssuedMedicines {
public:
    // Index into the offered list; a negative or out-of-range value returns nullopt, as a
    // cancelled dialog would.
    int row = 0;
    QList<components::IssuedItem> offered;
    QString caption;

protected:
    // Overwrites offered and caption on every call, so a test sees only the latest listing.
    std::optional<components::IssuedItem> pick(const QList<components::IssuedItem> &items, const QString &c) override
    {
        offered = items;
        caption = c;
        if (row < 0 || row >= items.size())
            return std::nullopt;
        return items[row];
    }
};

// For example, a 5-unit M1 issue on slip S0501 becomes "S0501/M1/5".
QStringList texts(const QList<components::IssuedItem> &items)
{
    QStringList out;
    for (const auto &i : items)
        out << i.chargeSlip + u'/' + i.code + u'/' + i.quantity.toString();
    return out;
}

} // namespace

class IssuedMedicinesTest : public QObject {
    Q_OBJECT
private slots:
    // The padded admission number is expected to be trimmed before lookup.
    void listsWhatTheAdmissionStillHolds()
    {
        TestDatabase t;
        addIssues(t.conn());
        ScriptedPick issued;
        issued.InitConnection(t.conn(), QString());
        // Picks the second offered line (S0501), so the slip and quantity fields must come from
        // the picked item, not the first.
        issued.row = 1;
        QCOMPARE(issued.ListIssuedbyDrugs(QStringLiteral(" 126001 "), QStringLiteral("List of Issued Medicines")), QStringLiteral("M1"));
        QCOMPARE(texts(issued.offered), (QStringList{"S0500/M1/3", "S0501/M1/5"}));
        QCOMPARE(issued.Chargeslip, QStringLiteral("S0501"));
        QCOMPARE(issued.IssuedQuantity.toString(), QStringLiteral("5"));

        // Switches the same object to supplies; the earlier pick's state must not leak into this
        // listing.
        issued.DrugsORCSR = false;
        issued.row = 0;
        QCOMPARE(issued.ListIssuedbyDrugs(QStringLiteral("126001"), QStringLiteral("List of Issued Supplies")), QStringLiteral("S1"));
        QCOMPARE(texts(issued.offered), QStringList{"S0502/S1/4"});
    }

    // ShowList limits the offer to one slip; both slip and patient name arrive padded and must
    // match once trimmed.
    void showListOffersOneSlipOnly()
    {
        TestDatabase t;
        addIssues(t.conn());
        ScriptedPick issued;
        issued.InitConnection(t.conn(), QString());
        QCOMPARE(issued.ShowList(QStringLiteral("126001"), QStringLiteral(" S0501 "), QStringLiteral(" DELA CRUZ, BABY BOY ")),
                 QStringLiteral("M1"));
        QCOMPARE(texts(issued.offered), QStringList{"S0501/M1/5"});
        QVERIFY(issued.caption.contains(QLatin1String("DELA CRUZ, BABY BOY")));
    }

    // Uses the real frmIssuedItems dialog, so the answer comes from the whenShown callback rather
    // than an override.
    void cancelledPickAnswersNothing()
    {
        TestDatabase t;
        addIssues(t.conn());
        components::clsIssuedMedicines issued;
        issued.InitConnection(t.conn(), QString());
        // A sentinel value that a cancelled pick must leave untouched.
        issued.Chargeslip = QStringLiteral("EARLIER");
        testsupport::whenShown([] {
            auto *list = qobject_cast<components::frmIssuedItems *>(QApplication::activeModalWidget());
            QVERIFY(list);
            // Cell (1, 1) is expected to hold the first offered slip, S0500.
            QCOMPARE(list->grdItems->TextMatrix(1, 1), QStringLiteral("S0500"));
            list->cmdCancel->click();
        });
        QCOMPARE(issued.ListIssuedbyDrugs(QStringLiteral("126001"), QStringLiteral("List of Issued Medicines")), QString());
        QCOMPARE(issued.Chargeslip, QStringLiteral("EARLIER"));

        testsupport::whenShown([] {
            auto *list = qobject_cast<components::frmIssuedItems *>(QApplication::activeModalWidget());
            QVERIFY(list);
            list->cmdOK->click(); // the blank row of an empty list picks nothing
            // If OK on the blank row left the dialog open, cancel closes it so the modal loop
            // returns instead of hanging the test.
            if (list->isVisible())
                list->cmdCancel->click();
        });
        // Admission 999999 has no stockcard lines, so the dialog opens empty and the call returns
        // an empty code.
        QCOMPARE(issued.ListIssuedbyDrugs(QStringLiteral("999999"), QStringLiteral("List of Issued Medicines")), QString());
    }

    // 126002 has stockcard lines but no admission row, so loading it must fail like an unknown
    // number.
    void patientInfoLoadsAKnownAdmissionOnly()
    {
        TestDatabase t;
        fixtures::addAdmission(t.conn());
        components::clsPatient info;
        info.InitConnection(t.conn(), QString());
        // A failed load leaves the fields as they were, here still empty.
        QVERIFY(!info.LoadInfo(QStringLiteral("999999")));
        QVERIFY(info.AdmissionNumber.isEmpty());
        QVERIFY(info.LoadInfo(QStringLiteral(" 126001 ")));
        QCOMPARE(info.AdmissionNumber, QStringLiteral("126001"));
        QCOMPARE(info.HospitalNumber, QStringLiteral("H1"));
        QCOMPARE(info.RoomNumber, QStringLiteral("NICU-01"));
        QCOMPARE(info.StationID, QStringLiteral("NIC"));
        // Only the comma separating the name parts is checked, not the exact wording.
        QVERIFY(info.Patientname.contains(u','));
        QVERIFY(!info.LoadInfo(QStringLiteral("126002")));
        QCOMPARE(info.AdmissionNumber, QStringLiteral("126001")); // kept
    }
};

NURSERY_TEST(IssuedMedicinesTest)
#include "IssuedMedicinesTest.moc"
