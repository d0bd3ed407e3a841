#include "billing/engine/EntryGridColumns.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

const char *const kPatientMenus[] = {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"};

// What the ward list set for its current patient, which the receivable window leaves alone.
struct WardPatient {
    QString name, address, account, roomId, roomClass, type;
    QDateTime admitted, discharged;
    int selectedRow, listRow;
    static WardPatient now()
    {
        return {gPatientName, gPatientAddress, gAccountNumber, gRoomId, gRoomClass, gPatientType,
                gAdmissionDate, gDischargeDate, gSelectedRow, gListRow};
    }
    bool operator==(const WardPatient &) const = default;
};

} // namespace

// "&Receivable Update" of the main menu: the window, its own patient search, the header of
// the picked admission and its posted charges, and the ward's patient left as it was.
class ReceivableRoad : public roads::RoadTest {
    Q_OBJECT

    bool menuOn(const char *item) const { return m_road->main().menuItem(QLatin1String(item))->isEnabled(); }

    frmRecievable *open()
    {
        if (!m_road->menu("mnuRecvbles") || !frmRecievable::isLoaded())
            return nullptr;
        return &frmRecievable::instance();
    }

    // "Search Patient", with the search window answered by `act`.
    void search(frmRecievable &f, testsupport::ModalScript::Action act)
    {
        m_road->modals().expect("frmSearchRecievable", std::move(act));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_3")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    static void find(frmSearchRecievable &s, int box, const QString &text)
    {
        QVERIFY(roads::Road::type(s, QStringLiteral("txtSearch_%1").arg(box), text));
        QTest::keyClick(s.txtSearch[box], Qt::Key_Return);
    }

    // Searches the admission number and picks its row with a double-click.
    void pick(frmRecievable &f, const QString &idNum)
    {
        search(f, [&](QDialog &d) {
            auto &s = static_cast<frmSearchRecievable &>(d);
            s.txtSearch[2]->clear();
            find(s, 2, idNum);
            const int row = roads::Road::findRow(*s.MSHFlexList, idNum);
            QVERIFY(row > 0);
            roads::Road::doubleClick(*s.MSHFlexList, row, 2);
            QVERIFY(!s.isVisible());
        });
    }

    void closeWindow()
    {
        if (!frmRecievable::isLoaded())
            return;
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Receivable Entry?"));
        QVERIFY(roads::Road::click(frmRecievable::instance(), QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmRecievable::isLoaded());
    }

private slots:
    void cleanup()
    {
        closeWindow();
        if (m_road->modals().pending() || m_road->boxes().pending())
            m_road->freshScripts();
    }

    // A work-area child, the patient menus off; the menu a second time brings the same one
    // forward. The doctors' fees department is listed beside the debit ones.
    void opensAsAWorkAreaChild()
    {
        frmRecievable *f = open();
        QVERIFY(f);
        QMdiArea &area = *m_road->main().mdiArea;
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == f);
        for (const char *item : kPatientMenus)
            QVERIFY(!menuOn(item));
        QVERIFY(!f->Command1[0]->isEnabled());
        QVERIFY(!f->cmdOption[0]->isEnabled() && !f->cmdOption[1]->isEnabled());
        QVERIFY(!f->MSHFlexList->isEnabled());
        QCOMPARE(f->lblMessage->text(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
        QStringList codes;
        for (int i = 1; i <= f->lvwDepartments->Count(); ++i)
            codes << f->lvwDepartments->itemText(i);
        const QString doctors = m_road->conn()
                                    .Query(QStringLiteral("SELECT RevenueID FROM BUILD_FILE.tbCoRevenueCode WHERE DRCR = 'P' "
                                                          "AND RecordStatus = 'A' ORDER BY RevenueID"))["RevenueID"]
                                    .text();
        QVERIFY(!doctors.isEmpty());
        QVERIFY(codes.contains(doctors));

        area.setActiveSubWindow(nullptr);
        QVERIFY(open() == f);
        const QList<QMdiSubWindow *> children = area.subWindowList();
        QCOMPARE(std::count_if(children.begin(), children.end(), [f](QMdiSubWindow *s) { return s->widget() == f; }), 1);
        QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == f);
    }

    // The three boxes' key rules, typed and pasted, and Enter searching.
    void searchBoxesTakeTheirKeys()
    {
        frmRecievable *f = open();
        QVERIFY(f);
        search(*f, [&](QDialog &d) {
            auto &s = static_cast<frmSearchRecievable &>(d);
            s.activateWindow(); // the focus rules need the window active
            QTRY_VERIFY(QApplication::activeWindow() == &s);
            QVERIFY(!s.Command1->isEnabled());
            QVERIFY(roads::Road::type(s, QStringLiteral("txtSearch_0"), QStringLiteral("o'b9rien")));
            QCOMPARE(s.txtSearch[0]->text(), QStringLiteral("O'BRIEN"));
            QVERIFY(s.Command1->isEnabled());
            QApplication::clipboard()->setText(QStringLiteral("H100003"));
            QTest::mouseClick(s.txtSearch[1], Qt::LeftButton);
            QCOMPARE(s.txtSearch[0]->text(), QString()); // focus empties the others
            QVERIFY(!s.Command1->isEnabled());           // "&Search" follows the box just changed
            QTest::keyClick(s.txtSearch[1], Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(s.txtSearch[1]->text(), QStringLiteral("H100003"));
            QVERIFY(s.Command1->isEnabled());
            QApplication::clipboard()->setText(QStringLiteral("126003"));
            QTest::mouseClick(s.txtSearch[2], Qt::LeftButton);
            QTest::keyClick(s.txtSearch[2], Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(s.txtSearch[2]->text(), QStringLiteral("126003"));
            QCOMPARE(s.txtSearch[1]->text(), QString());
            QTest::keyClick(s.txtSearch[2], Qt::Key_Return);
            QCOMPARE(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126003")), 1);
            QCOMPARE(s.MSHFlexList->Rows(), 2);
            // Enter in an empty box: told what to type; the list found before stays
            m_road->boxes().ok(QStringLiteral("Please enter a last name, a hospital number or an admission number to search for."));
            QTest::mouseClick(s.txtSearch[0], Qt::LeftButton);
            QTest::keyClick(s.txtSearch[0], Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(m_road->boxes().last().title, QStringLiteral("Notification"));
            QCOMPARE(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126003")), 1);
            QVERIFY(s.ProgressBar1->isHidden() && s.lblMessage->isHidden());
            QVERIFY(roads::Road::click(s, QStringLiteral("Command2")));
        });
        QVERIFY(f->txtId->text().trimmed().isEmpty());
        QVERIFY(!f->Command1[0]->isEnabled());
    }

    // Billed blue, cash basis red, the rest the text colour; an invoiced account is not listed.
    void theListMarksBilledAndCashBasis()
    {
        frmRecievable *f = open();
        QVERIFY(f);
        search(*f, [&](QDialog &d) {
            auto &s = static_cast<frmSearchRecievable &>(d);
            struct Mark {
                const char *last, *idNum;
                ui::OleColor colour;
            };
            for (const Mark &m : {Mark{"AQUINO", "126004", ui::RGB(0, 0, 255)}, Mark{"MERCADO", "126006", ui::RGB(255, 0, 0)},
                                  Mark{"MARQUEZ", "126015", ui::SysColor::WindowText}}) {
                s.txtSearch[0]->clear();
                find(s, 0, QLatin1String(m.last));
                const int row = roads::Road::findRow(*s.MSHFlexList, QLatin1String(m.idNum));
                QVERIFY2(row > 0, m.idNum);
                for (int c = 1; c < s.MSHFlexList->Cols(); ++c)
                    QCOMPARE(s.MSHFlexList->CellForeColor(row, c), m.colour);
            }
            s.txtSearch[0]->clear();
            // 126014, invoiced: nobody listed, and the search says so
            m_road->boxes().ok(QStringLiteral("No patient open for receivable update was found for SALAZAR."));
            find(s, 0, QStringLiteral("SALAZAR"));
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126014")), -1);
            // the last name is a prefix: the baby and the "B" visit of H100001 both come
            s.txtSearch[0]->clear();
            find(s, 0, QStringLiteral("DELA"));
            QVERIFY(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126001")) > 0);
            QVERIFY(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126201B")) > 0);
            QVERIFY(roads::Road::click(s, QStringLiteral("Command2")));
        });
    }

    // A pick loads the header and the posted list, enables "&Save" and three patient menus,
    // and leaves the ward's patient as the ward list set it.
    void aPickLoadsTheHeaderNotTheWardsPatient()
    {
        QVERIFY(m_road->showWard(false));
        ui::FlexGrid &ward = *frmSearch::instance().MSHFlexList;
        const int wardRow = roads::Road::findRow(ward, QStringLiteral("126002"));
        QVERIFY(wardRow > 0);
        roads::Road::clickCell(ward, wardRow, 1);
        QCOMPARE(gCurrentIdNum, QStringLiteral("126002"));
        const WardPatient before = WardPatient::now();

        frmRecievable *f = open();
        QVERIFY(f);
        pick(*f, QStringLiteral("126006"));
        QCOMPARE(f->txtId->text(), QStringLiteral("126006"));
        QCOMPARE(f->txtPno->text(), QStringLiteral("H100006"));
        QCOMPARE(f->txtPatient->text(), QStringLiteral("MERCADO, SOFIA GO"));
        QCOMPARE(f->txtRoom->text(), QStringLiteral("NICU-06"));
        QVERIFY(!f->txtAdiet->text().isEmpty());
        QCOMPARE(f->patient().roomClass, QStringLiteral("A"));
        QCOMPARE(f->patient().patientType, QStringLiteral("I"));
        QCOMPARE(gReceivableCompany, QStringLiteral("PERSONAL"));
        QCOMPARE(gReceivableMembership, QStringLiteral("DEPENDENT"));
        QVERIFY(f->Command1[0]->isEnabled());
        QCOMPARE(f->listedAdmission(), std::pair(QStringLiteral("H100006"), QStringLiteral("126006")));
        QCOMPARE(f->MSHFlexList->isEnabled(), f->txtMessage->isHidden());
        QVERIFY(!menuOn("mnuInfo"));
        for (const char *item : {"mnuLedger", "mnuRS", "mnuCrib"})
            QVERIFY(menuOn(item));
        QVERIFY(WardPatient::now() == before);

        // a "B" visit: its own room and doctor, no diet; the list follows the new pick, and
        // the left-out items of packages picked for the last patient are dropped
        const ui::ColumnTable &packageItems = ExcludedPackageItemColumns();
        f->mshflexPackageItems->setRows(3);
        packageItems.setText(*f->mshflexPackageItems, 1, "Item", QStringLiteral("10001"));
        pick(*f, QStringLiteral("126201B"));
        QCOMPARE(f->mshflexPackageItems->Rows(), 2);
        QVERIFY(packageItems.text(*f->mshflexPackageItems, 1, "Item").isEmpty());
        QCOMPARE(f->txtId->text(), QStringLiteral("126201B"));
        QCOMPARE(f->txtRoom->text(), QStringLiteral("ER/OPD"));
        QVERIFY(f->txtAdiet->text().isEmpty());
        QVERIFY(f->txtDiagnosis->text().isEmpty());
        QVERIFY(!f->txtDoctor2->text().isEmpty());
        QCOMPARE(f->txtDoctor2->text(), f->txtDoctor1->text());
        QCOMPARE(f->patient().roomClass, QStringLiteral("A"));
        QCOMPARE(f->patient().patientType, QStringLiteral("O"));
        QCOMPARE(f->listedAdmission().second, QStringLiteral("126201B"));
        QVERIFY(gReceivableMembership.isEmpty()); // the visit has none: not the last patient's
        QVERIFY(WardPatient::now() == before);

        // closing points the patient component back at the ward's baby, menus off
        closeWindow();
        QCOMPARE(gPatientSearch->Admission.IDNumber, QStringLiteral("126002"));
        for (const char *item : kPatientMenus)
            QVERIFY(!menuOn(item));
    }

    // An account billing invoiced while the list was shown is refused; the window stays open
    // and no patient comes back to the receivable window.
    void anInvoicedAccountIsRefused()
    {
        frmRecievable *f = open();
        QVERIFY(f);
        search(*f, [&](QDialog &d) {
            auto &s = static_cast<frmSearchRecievable &>(d);
            find(s, 2, QStringLiteral("126005"));
            QCOMPARE(roads::Road::findRow(*s.MSHFlexList, QStringLiteral("126005")), 1);
            m_road->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = CURRENT_TIMESTAMP WHERE IDNum = '126005'"));
            m_road->boxes().ok(QStringLiteral("Record indicates that the Patient's Account was already been invoiced !"));
            roads::Road::doubleClick(*s.MSHFlexList, 1, 2);
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(s.isVisible());
            QVERIFY(gReceivableHospNum.isEmpty() && gReceivableIdNum.isEmpty());
            QVERIFY(roads::Road::click(s, QStringLiteral("Command2")));
        });
        QVERIFY(f->txtId->text().trimmed().isEmpty());
        QVERIFY(!f->Command1[0]->isEnabled());
        m_road->conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = NULL WHERE IDNum = '126005'"));
    }
};

NURSERY_TEST(ReceivableRoad)
#include "ReceivableRoad.moc"
