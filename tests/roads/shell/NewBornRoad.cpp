#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "shell/newborn/frmNewBornEntry.h"
#include "shell/newborn/frmNewBornRequests.h"
#include "shell/newborn/frmPatientIndex.h"
#include "shell/frmSearch.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace {

const QString kMother = QStringLiteral("SANTOS, MARIA");
const QString kLastName = QStringLiteral("SANTOS");

// Types `text` into the box named `name` and presses `leave` there (Enter runs its look-up).
void typeAndLeave(QDialog &d, const char *name, const QString &text, Qt::Key leave)
{
    QVERIFY(roads::Road::type(d, QLatin1String(name), text));
    QTest::keyClick(d.focusWidget(), leave);
}

// The list's item of the request `idNum`; 0 when it is not listed.
int itemOf(const ui::ListView &list, const QString &idNum)
{
    for (int i = 1; i <= list.Count(); ++i)
        if (list.subItem(i, frmNewBornRequests::IDNum) == idNum)
            return i;
    return 0;
}

// The rest of the entry as the nurse types it, the doctors looked up by their codes and the
// admission type picked from its search by code; then saved with the sign-in.
void enterTheBaby(roads::Road &road, frmNewBornEntry &f)
{
    typeAndLeave(f, "txtAttnDrID", QStringLiteral("D006"), Qt::Key_Return);
    QCOMPARE(f.txtAttnDr->text(), QStringLiteral("PANGANIBAN ,ROBERTO"));
    typeAndLeave(f, "txtAdmDRID", QStringLiteral("D002"), Qt::Key_Return);
    QCOMPARE(f.txtAdmDR->text(), QStringLiteral("BELTRAN ,RICARDO"));
    roads::Road::tick(*f.optMale);
    QCOMPARE(f.txtFName->text(), QStringLiteral("BABY BOY"));
    QVERIFY(roads::Road::type(f, QStringLiteral("txtGms"), QStringLiteral("3100")));
    for (const auto &[name, cm] : std::initializer_list<std::pair<const char *, const char *>>{
             {"txtLength", "50"}, {"txtHeadCircumference", "34"}, {"txtChestCircum", "33"}, {"txtAbdomenCircum", "31"}})
        QVERIFY(roads::Road::type(f, QLatin1String(name), QLatin1String(cm)));
    QVERIFY(roads::Road::type(f, QStringLiteral("txtRemarks"), QStringLiteral("TERM, LIVE BIRTH")));
    road.modals().expect("frmSearcher", [](QDialog &s) { QVERIFY(roads::Road::click(s, QStringLiteral("cmdSelect"))); });
    typeAndLeave(f, "txtAdmissionType_0", QStringLiteral("1"), Qt::Key_Return);
    QCOMPARE(f.txtAdmissionType[1]->text(), QStringLiteral("BORN IN HOSPITAL"));
    roads::Road::tick(*f.optHospPlan[0]);
    if (f.fraCondition->isVisible())
        roads::Road::tick(*f.optCondition[0]);
    road.modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
    road.boxes().ok(QStringLiteral("New born admission request successully saved."));
    QVERIFY(roads::Road::click(f, QStringLiteral("cmdSave")));
}

} // namespace

// The nursery's admissions desk: new-born admission requests entered from the toolbar and from a
// mother's line of the ward list, one revoked from the Reports menu, each read back from the
// database and seen in the request list.
class NewBornRoad : public roads::RoadTest {
    Q_OBJECT

    db::Recordset request()
    {
        return m_road->conn().Query(QStringLiteral("SELECT IDNum, LastName, FirstName, Gender, NameOfMother, AdmissionType, "
                                                   "Weight, WeightUnit, Status FROM STATION.tbNewBornRegistration "
                                                   "WHERE NameOfMother = ?"),
                                    {kMother});
    }

private slots:
    // An empty entry from the toolbar, every box typed.
    void entrySaved()
    {
        QVERIFY(request().IsEOF());
        roads::Road *road = m_road.get();
        road->modals().expect("frmNewBornEntry", [road](QDialog &d) {
            QVERIFY(roads::Road::type(d, QStringLiteral("txtMother"), kMother));
            QVERIFY(roads::Road::type(d, QStringLiteral("txtLName"), kLastName));
            enterTheBaby(*road, static_cast<frmNewBornEntry &>(d));
        });
        QVERIFY(m_road->toolbar(QStringLiteral("Entry")));
        QCOMPARE(m_road->modals().pending(), 0);

        const db::Recordset rs = request();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE((QStringList{rs["LastName"].text(), rs["FirstName"].text(), rs["Gender"].text(), rs["AdmissionType"].text(),
                              rs["WeightUnit"].text(), rs["Status"].text()}),
                 (QStringList{"SANTOS", "BABY BOY", "M", "1", "g", "N"}));
        QCOMPARE(rs["Weight"].toDouble(), 3100.0);
    }

    // "Add New Born" on a mother picked in the ward list: her name, her admission and the last
    // name come with the entry.
    void aMothersBabySaved()
    {
        QVERIFY(m_road->showWard(true));
        ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
        roads::Road::clickCell(ward, roads::Road::findRow(ward, QStringLiteral("126101")), 1);
        QString mother;
        roads::Road *road = m_road.get();
        road->modals().expect("frmNewBornEntry", [road, &mother](QDialog &d) {
            auto &f = static_cast<frmNewBornEntry &>(d);
            mother = f.txtMother->text();
            QCOMPARE(f.txtLName->text(), QStringLiteral("MENDOZA"));
            enterTheBaby(*road, f);
        });
        QVERIFY(m_road->menu("mnuNewBorn"));
        QCOMPARE(m_road->modals().pending(), 0);
        QVERIFY(mother.startsWith(QLatin1String("DELA CRUZ")));
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT MotherIDNum, LastName FROM STATION.tbNewBornRegistration WHERE NameOfMother = ?"), {mother});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["MotherIDNum"].text(), QStringLiteral("126101"));
        QCOMPARE(rs["LastName"].text(), QStringLiteral("MENDOZA"));
    }

    // Found by the baby's name, revoked with a reason and the sign-in; the list shows it revoked.
    void entryRevoked()
    {
        const QString idNum = request()["IDNum"].text();
        roads::Road *road = m_road.get();
        road->modals().expect("frmNewBornRequests", [road, idNum](QDialog &d) {
            auto &f = static_cast<frmNewBornRequests &>(d);
            typeAndLeave(d, "txtSearch", kLastName, Qt::Key_Return);
            ui::ListView &list = *f.lvwAdmRequests;
            const int item = itemOf(list, idNum);
            QVERIFY(item > 0);
            QCOMPARE(list.subItem(item, frmNewBornRequests::Status), QStringLiteral("N"));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(item - 1)).center());
            road->modals().expect("frmTransaction_UserValidation", [](QDialog &v) {
                QVERIFY(roads::Road::type(v, QStringLiteral("txtRemarks"), QStringLiteral("Mother transferred to another hospital")));
                roads::Road::signIn()(v);
            });
            road->boxes()
                .yes(QStringLiteral("Are you sure you want to revoke Admission request for SANTOS, BABY BOY (%1)?").arg(idNum))
                .ok(QStringLiteral("Admission request for SANTOS, BABY BOY (%1) revoked.").arg(idNum));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdRevoke")));
            QCOMPARE(list.subItem(itemOf(list, idNum), frmNewBornRequests::Status), QStringLiteral("R"));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdClose")));
        });
        QVERIFY(m_road->menu("mnuNewBornRequests"));
        QCOMPARE(m_road->modals().pending(), 0);

        QCOMPARE(request()["Status"].text(), QStringLiteral("R"));
        QCOMPARE(m_road->conn()
                     .Query(QStringLiteral("SELECT UserID FROM STATION.tbStationLogs WHERE Idnum = ? AND Remarks = ?"),
                            {idNum, QStringLiteral("REVOKED NEW BORN ADMISSION REQUEST: Mother transferred to another hospital")})["UserID"]
                     .text(),
                 QStringLiteral("N001"));
    }

    // The mother looked up by her last name with Enter in her box: a name no current patient
    // has finds no one and leaves the box empty, and the save then asks for her; the second
    // search is picked with a double-click and her admission goes with the request.
    void motherFromTheSearch()
    {
        roads::Road *road = m_road.get();
        QString lastName;
        road->modals().expect("frmNewBornEntry", [road, &lastName](QDialog &d) {
            auto &f = static_cast<frmNewBornEntry &>(d);
            road->modals().expect("frmSearchCurrentPatients", [](QDialog &s) {
                auto *box = s.findChild<QLineEdit *>(QStringLiteral("txtSearch_0"));
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("ZZZ"));
                QVERIFY(!s.findChild<ui::FlexGrid *>(QStringLiteral("MSHFlexList"))->TextMatrix(1, 2).size());
                // no button closes it: the window's close box does
                s.close();
                QVERIFY(!s.isVisible());
            });
            typeAndLeave(d, "txtMother", QStringLiteral("ZZZ"), Qt::Key_Return);
            QCOMPARE(road->modals().pending(), 0);
            QCOMPARE(f.txtMother->text(), QString());
            road->boxes().ok(QStringLiteral("Can't save incomplete data. Please enter mother's name."));
            QVERIFY(roads::Road::click(f, QStringLiteral("cmdSave")));
            QCOMPARE(road->boxes().pending(), 0);

            road->modals().expect("frmSearchCurrentPatients", [](QDialog &s) {
                auto *box = s.findChild<QLineEdit *>(QStringLiteral("txtSearch_0"));
                QCOMPARE(box->text(), QStringLiteral("BAUTISTA"));
                ui::FlexGrid &list = *s.findChild<ui::FlexGrid *>(QStringLiteral("MSHFlexList"));
                const int row = roads::Road::findRow(list, QStringLiteral("126102"));
                QVERIFY(row > 0);
                QCOMPARE(roads::Road::findRow(list, QStringLiteral("126101")), -1);
                roads::Road::doubleClick(list, row, 1);
                QVERIFY(!s.isVisible());
            });
            typeAndLeave(d, "txtMother", QStringLiteral("BAUTISTA"), Qt::Key_Return);
            QCOMPARE(road->modals().pending(), 0);
            QVERIFY2(f.txtMother->text().startsWith(QLatin1String("BAUTISTA")), qPrintable(f.txtMother->text()));
            lastName = f.txtLName->text();
            QVERIFY(!lastName.isEmpty());
            enterTheBaby(*road, f);
        });
        const int before = m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNewBornRegistration"))["n"].toInt32();
        QVERIFY(m_road->toolbar(QStringLiteral("Entry")));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(m_road->conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNewBornRegistration"))["n"].toInt32(), before + 1);
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT NameOfMother, LastName FROM STATION.tbNewBornRegistration WHERE MotherIDNum = '126102'"));
        QCOMPARE(rs.RecordCount(), 1);
        QVERIFY(rs["NameOfMother"].text().startsWith(QLatin1String("BAUTISTA")));
        QCOMPARE(rs["LastName"].text(), lastName);
    }
};

// The nursery log book, whose menu item the hospitals named TIB have: a baby found by its
// hospital number, with the operating procedures posted for it.
class LogBookRoad : public roads::RoadTest {
    Q_OBJECT

public:
    LogBookRoad()
        : RoadTest([](db::Connection &c) {
            c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TIB'"));
          })
    {
    }

private slots:
    void procedures()
    {
        QStringList posted; // request numbers, as the database has them
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT RequestNum FROM STATION.tbNurseCommunicationFile WHERE IDNum = '126001' AND RevenueID = 'DR' "
                           "AND RecordStatus <> 'R' ORDER BY RequestNum"));
        for (const QVariantList &r : rs.rows())
            posted << r[0].toString();
        QVERIFY(!posted.isEmpty());
        QStringList shown;
        QString patient;
        m_road->modals().expect("frmPatientIndex", [&shown, &patient](QDialog &d) {
            auto &f = static_cast<frmPatientIndex &>(d);
            typeAndLeave(d, "txtHospNum", QStringLiteral("H100001"), Qt::Key_Return);
            patient = f.txtPatientName->text();
            const ui::FlexGrid &g = *f.grdAdmissionList;
            for (int r = 1; r < g.Rows(); ++r)
                shown << frmPatientIndex::columns().text(g, r, "RequestNum");
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdClose")));
        });
        QVERIFY(m_road->menu("mnuLogbook"));
        QCOMPARE(m_road->modals().pending(), 0);
        QCOMPARE(patient, QStringLiteral("DELA CRUZ, BABY BOY, MENDOZA"));
        shown.sort();
        QCOMPARE(shown, posted);
    }
};

NURSERY_TEST(NewBornRoad)
NURSERY_TEST(LogBookRoad)
#include "NewBornRoad.moc"
