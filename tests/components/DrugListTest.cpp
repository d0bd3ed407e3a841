/*
 * Tests the drug pick lists: the functions that read active items or generic rows for a search
 * text and an optional class or location scope, the modal list whose picked code clsListDrugs and
 * clsListGeneric return from ShowList, and clsKeyPress::AllUppers. Each test seeds a fresh
 * TestDatabase, either through addItems or with rows of its own. The dialog tests queue a callback
 * with whenListShown before calling ShowList, because the list is modal. That callback types into
 * the frmDrugList, clicks it or presses keys, and records what the grid shows. It then closes the
 * list if it is still open, so ShowList can answer.
 */
#include "components/drugs/DrugList.h"
#include "components/KeyPress.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "server/Rows.h"
#include "support/Modal.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using components::clsListDrugs;
using components::frmDrugList;
using testsupport::TestDatabase;

namespace {

// Inserts the rows out of code order, so any ordering in the results comes from the names:
// AMIKACIN (D1), AMPHOTERICIN (D3, inactive), AMPICILLIN (D2), GENTAMICIN (D4).
void addItems(db::Connection &c)
{
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D2"}, {"ItemName", "AMPICILLIN 500MG"}});
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D1"}, {"ItemName", "AMIKACIN 100MG"}});
    // D3 sorts between D1 and D2 by name, so a result of D1 directly followed by D2 shows that the
    // inactive item was left out.
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D3"}, {"ItemName", "AMPHOTERICIN"}, {"Inactive", 1}});
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D4"}, {"ItemName", "GENTAMICIN"}});
}

// Runs `act` on the pick list once it is up.
void whenListShown(std::function<void(frmDrugList &)> act)
{
    testsupport::whenShown([act] {
        // The callback reaches the list only as the active modal widget; if some other widget is
        // modal, the cast yields null and the check fails.
        auto *list = qobject_cast<frmDrugList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        act(*list);
        // Rejecting a list that act left open lets ShowList return; a list that act already closed
        // with OK or Cancel is not touched again.
        if (list->isVisible())
            list->reject();
    });
}

} // namespace

class DrugListTest : public QObject {
    Q_OBJECT
private slots:
    void activeItemsByNamePrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // An empty prefix matches every name, so this row checks only the inactive filter and the
        // ordering by name.
        QTest::newRow("empty: every active item, by name") << "" << QStringList{"D1", "D2", "D4"};
        QTest::newRow("letter case ignored, inactive left out") << "am" << QStringList{"D1", "D2"};
        // The % is matched as a literal character rather than as a pattern, and no name begins
        // with "A%".
        QTest::newRow("a wildcard is a letter") << "A%" << QStringList{};
    }
    void activeItemsByNamePrefix()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        TestDatabase t;
        addItems(t.conn());
        QStringList got;
        // Only the codes are compared, in the order they are read, so the expected lists also
        // check the sort by name.
        for (const auto &i : components::ReadDrugListItems(t.conn(), text))
            got << i.code;
        QCOMPARE(got, codes);
    }

    void showListAnswersThePickedCodeOrNothing_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("code");
        QTest::newRow("picked") << true << "D4";
        QTest::newRow("closed without a pick") << false << "";
    }
    void showListAnswersThePickedCodeOrNothing()
    {
        QFETCH(bool, pick);
        QFETCH(QString, code);
        TestDatabase t;
        addItems(t.conn());
        clsListDrugs list;
        list.InitConnection(t.conn(), QString());
        int shownRows = 0;
        whenListShown([&](frmDrugList &f) {
            f.txtSearch->setText(QStringLiteral("gen"));
            // Return in the search box runs the search for "gen"; among the seeded items only
            // GENTAMICIN matches.
            QTest::keyClick(f.txtSearch, Qt::Key_Return);
            // Every grid loop in this file starts at row 1, so row 0 is not an item row, and one
            // match gives Rows() of 2.
            shownRows = f.grdItems->Rows() - 1;
            if (pick)
                f.cmdOK->click();
            else
                f.cmdCancel->click();
        });
        // Picking answers D4 and Cancel answers an empty string; the callback ran before ShowList
        // returned, so shownRows is already set.
        QCOMPARE(list.ShowList(QString(), false), code);
        QCOMPARE(shownRows, 1);
    }

    void scopeApostropheAndGenerics()
    {
        TestDatabase t;
        db::Connection &c = t.conn();
        server::insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "G1"}, {"GenericName", "AMPICILLIN"}});
        server::insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "G2"}, {"GenericName", "LACTATED RINGER'S"}});
        // Class 20 holds the medicines and 21 the supplies, as the scoped reads below treat them.
        // M3 is inactive, the supplies have no generic, and the apostrophe in RINGER'S exercises
        // quoting.
        const std::tuple<const char *, const char *, const char *, const char *, int> items[] = {
            {"M2", "PENBRITIN 1G", "20", "G1", 0},  {"M1", "AMPICILLIN 500MG", "20", "G1", 0},
            {"M3", "AMPICILLIN OLD", "20", "G1", 1}, {"M4", "RINGER'S LACTATE 1L", "20", "G2", 0},
            {"S1", "AMBU BAG", "21", nullptr, 0},   {"S2", "RING CUTTER", "21", nullptr, 0}};
        for (const auto &[id, name, cls, generic, inactive] : items)
            server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", id}, {"ItemName", name}, {"ItemClass", cls},
                                                            {"GenericID", generic ? QVariant(generic) : QVariant()}, {"Inactive", inactive}});
        // Only S2 and M1 have rows at W01; S2 counts as stocked there even with nothing on hand.
        server::insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "W01"}, {"ItemID", "S2"}, {"OnHand", 0}});
        server::insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "W01"}, {"ItemID", "M1"}, {"OnHand", 4}});
        auto codes = [](const QList<components::DrugListItem> &list) {
            QStringList out;
            for (const auto &i : list)
                out << i.code;
            return out;
        };
        // A class scope keeps only that class. "am" in class 20 gives M1, because M3 is inactive
        // and AMBU BAG is class 21; in class 21 it gives S1.
        QCOMPARE(codes(components::ReadDrugListItems(c, QStringLiteral("am"), QStringLiteral("20"))), QStringList{"M1"});
        QCOMPARE(codes(components::ReadDrugListItems(c, QStringLiteral("am"), QStringLiteral("21"))), QStringList{"S1"});
        // A location scope keeps the items that have an on-hand row there, zero included, ordered
        // by name: AMPICILLIN 500MG, then RING CUTTER.
        QCOMPARE(codes(components::ReadDrugListItems(c, QString(), QStringLiteral("W01"))), (QStringList{"M1", "S2"}));
        // The typed apostrophe is matched as text.
        QCOMPARE(codes(components::ReadDrugListItems(c, QStringLiteral("ringer's"))), QStringList{"M4"});
        // Generic names with their active items, by generic then item.
        QCOMPARE(codes(components::ReadGenericListItems(c, QString(), QStringLiteral("20"))), (QStringList{"M1", "M2", "M4"}));
        // an item without a generic is listed under its own name
        QCOMPARE(codes(components::ReadGenericListItems(c, QStringLiteral("ambu"))), QStringList{"S1"});
        // "r" matches RING CUTTER by its own name but not RINGER'S LACTATE, which is listed under
        // its generic LACTATED RINGER'S; scoped to class 20, nothing is left.
        QCOMPARE(codes(components::ReadGenericListItems(c, QStringLiteral("r"))), (QStringList{"S2"}));
        QCOMPARE(codes(components::ReadGenericListItems(c, QStringLiteral("r"), QStringLiteral("20"))), QStringList{});
        // The row's generic field carries the generic name, not the item name.
        const auto ringers = components::ReadGenericListItems(c, QStringLiteral("lactated r"));
        QCOMPARE(ringers.size(), 1);
        QCOMPARE(ringers[0].generic, QStringLiteral("LACTATED RINGER'S"));

        // The generic list picks an item; the text box's letters start it.
        components::clsListGeneric generic;
        generic.InitConnection(c, QString());
        // The box's text "amp" starts the list's search, so only the two items of the AMPICILLIN
        // generic are shown, ordered by item name.
        QLineEdit box(QStringLiteral("amp"));
        QStringList shown;
        whenListShown([&](frmDrugList &f) {
            for (int r = 1; r < f.grdItems->Rows(); ++r)
                shown << components::GenericListColumns().text(*f.grdItems, r, "GenericName") + u'/'
                             + components::GenericListColumns().text(*f.grdItems, r, "ItemName");
            // Row 2 is the second item row, PENBRITIN 1G, so Return on the grid picks M2.
            f.grdItems->setRow(2);
            QTest::keyClick(f.grdItems, Qt::Key_Return);
        });
        QCOMPARE(generic.ShowList(&box, false), QStringLiteral("M2"));
        QCOMPARE(shown, (QStringList{"AMPICILLIN/AMPICILLIN 500MG", "AMPICILLIN/PENBRITIN 1G"}));

        // The supply list of a location, from a text box.
        clsListDrugs supplies;
        supplies.InitConnection(c, QString());
        QLineEdit typed(QStringLiteral("r"));
        // A double-click picks; with "r" at W01 the only row is RING CUTTER, so S2 comes back.
        whenListShown([](frmDrugList &f) { emit f.grdItems->DblClick(); });
        QCOMPARE(supplies.ShowList(&typed, false, QStringLiteral("W01")), QStringLiteral("S2"));
    }

    void allUppers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        // Only a to z and the n with tilde are raised; digits, punctuation, control keys and
        // capitals pass through unchanged.
        QTest::newRow("a") << int('a') << int('A');
        QTest::newRow("z") << int('z') << int('Z');
        QTest::newRow("capital stays") << int('Q') << int('Q');
        QTest::newRow("digit") << int('7') << int('7');
        QTest::newRow("apostrophe") << int('\'') << int('\'');
        // A backtick sits just below a and a brace just above z, so these two rows check both ends
        // of the range.
        QTest::newRow("backtick before a") << int('`') << int('`');
        QTest::newRow("brace after z") << int('{') << int('{');
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("n with tilde becomes capital") << 0xF1 << 0xD1;
    }
    void allUppers()
    {
        QFETCH(int, key);
        QFETCH(int, answer);
        QCOMPARE(components::clsKeyPress::AllUppers(key), answer);
    }

    // A second search that finds nothing leaves no row of the first behind: OK then picks
    // nothing and the list stays open, in the item, supply and generic lists alike.
    void emptySecondSearchPicksNothing_data()
    {
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("scope");
        QTest::newRow("items") << false << "";
        QTest::newRow("supplies") << false << "21";
        QTest::newRow("generics") << true << "";
    }
    void emptySecondSearchPicksNothing()
    {
        QFETCH(bool, byGeneric);
        QFETCH(QString, scope);
        TestDatabase t;
        db::Connection &c = t.conn();
        server::insertRow(c, "INVENTORY.tbInvGeneric", {{"GenericID", "G1"}, {"GenericName", "AMIKACIN"}});
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "M1"}, {"ItemName", "AMIKACIN 100MG"}, {"ItemClass", "20"}, {"GenericID", "G1"}});
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "S1"}, {"ItemName", "AMBU BAG"}, {"ItemClass", "21"}});
        // clsListGeneric converts to clsListDrugs, so one pointer serves every row; the scope
        // column makes the supply case.
        std::unique_ptr<clsListDrugs> list = byGeneric ? std::make_unique<components::clsListGeneric>() : std::make_unique<clsListDrugs>();
        list->InitConnection(c, QString());
        QStringList firstRows;
        QString afterSecond;
        bool openAfterOk = false;
        whenListShown([&](frmDrugList &f) {
            // The last column of each row from the first search is kept to show that the first
            // search, for "AM", had results.
            for (int r = 1; r < f.grdItems->Rows(); ++r)
                firstRows << f.grdItems->TextMatrix(r, f.grdItems->Cols() - 1);
            // Selecting all makes the typed MORP replace AM rather than add to it.
            f.txtSearch->selectAll();
            QTest::keyClicks(f.txtSearch, QStringLiteral("MORP"));
            QTest::keyClick(f.txtSearch, Qt::Key_Return);
            // Every cell of every item row is joined, so any text left over from the first search
            // makes this non-empty.
            for (int r = 1; r < f.grdItems->Rows(); ++r)
                for (int col = 0; col < f.grdItems->Cols(); ++col)
                    afterSecond += f.grdItems->TextMatrix(r, col);
            // With no row to pick, OK must leave the list open; whenListShown then rejects it, so
            // ShowList answers an empty string.
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
            openAfterOk = f.isVisible();
        });
        QCOMPARE(list->ShowList(QStringLiteral("AM"), false, scope), QString());
        QVERIFY(!firstRows.isEmpty() && !firstRows.first().isEmpty()); // the first search found something
        QCOMPARE(afterSecond, QString());
        QVERIFY(openAfterOk);
    }

    void blankRowPicksNothing()
    {
        TestDatabase t;
        // Built directly, without ShowList, with a search text that matches nothing in the empty
        // database.
        frmDrugList f(t.conn(), QStringLiteral("none such"));
        f.Search();
        f.cmdOK->click(); // the one blank row
        QVERIFY(f.pickedCode().isEmpty());
        // result() of 0 means the dialog was not accepted.
        QCOMPARE(f.result(), 0);
    }
};

NURSERY_TEST(DrugListTest)
#include "DrugListTest.moc"
