#include "components/DrugList.h"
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

void addItems(db::Connection &c)
{
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D2"}, {"ItemName", "AMPICILLIN 500MG"}});
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D1"}, {"ItemName", "AMIKACIN 100MG"}});
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D3"}, {"ItemName", "AMPHOTERICIN"}, {"Inactive", 1}});
    server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D4"}, {"ItemName", "GENTAMICIN"}});
}

// Runs `act` on the pick list once it is up.
void whenListShown(std::function<void(frmDrugList &)> act)
{
    testsupport::whenShown([act] {
        auto *list = qobject_cast<frmDrugList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        act(*list);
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
        QTest::newRow("empty: every active item, by name") << "" << QStringList{"D1", "D2", "D4"};
        QTest::newRow("letter case ignored, inactive left out") << "am" << QStringList{"D1", "D2"};
        QTest::newRow("a wildcard is a letter") << "A%" << QStringList{};
    }
    void activeItemsByNamePrefix()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        TestDatabase t;
        addItems(t.conn());
        QStringList got;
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
            QTest::keyClick(f.txtSearch, Qt::Key_Return);
            shownRows = f.grdItems->Rows() - 1;
            if (pick)
                f.cmdOK->click();
            else
                f.cmdCancel->click();
        });
        QCOMPARE(list.ShowList(QString(), false), code);
        QCOMPARE(shownRows, 1);
    }

    void blankRowPicksNothing()
    {
        TestDatabase t;
        frmDrugList f(t.conn(), QStringLiteral("none such"));
        f.Search();
        f.cmdOK->click(); // the one blank row
        QVERIFY(f.pickedCode().isEmpty());
        QCOMPARE(f.result(), 0);
    }
};

NURSERY_TEST(DrugListTest)
#include "DrugListTest.moc"
