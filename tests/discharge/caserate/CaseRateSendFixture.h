/*
 * orderRows takes a snapshot of every table an order writes, so a test can compare the rows before
 * and after a click. addEarlierOrderRows seeds what a previous order of the same admission left.
 * The grid helpers fill frmHBPSCaseRate's diagnosis and fee grids, tag rows by colour and click
 * the checklist, the way a nurse's entries would leave them, without typing through the form.
 */
#pragma once
// The case-rate order's save and send: the tables they write, read back as lines, and the
// grid rows a nurse's entries leave.
#include "discharge/caserate/CaseRateFixture.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <QStringList>
#include <QTableView>
#include <QTest>

namespace testsupport {

inline const QString kSendQuestion = QStringLiteral("Are you sure you want to Send Final Discharge Order of ");
inline const QString kSaveFailed = QStringLiteral("Error While Saving Discharged Notice  ");

// The admission's rows of what an order writes, one line each, "|" between the values.
inline QStringList orderRows(db::Connection &c, const QString &idNum)
{
    // PF is multiplied by 100 and cast, so amounts compare as whole numbers: a PF of 2000 reads
    // 200000. Each ORDER BY fixes the line order, so two snapshots are equal only when the rows
    // are.
    const QString queries[] = {
        QStringLiteral("SELECT 'fee', DOCTORID, DOCTORNAME, CAST(PF * 100 AS INTEGER), ORDERNUMBER, COALESCE(CASETYPE, '') FROM STATION.TBNURSEPROFFEES "
                       "WHERE IDNUM = ? ORDER BY CASETYPE, ORDERNUMBER"),
        QStringLiteral("SELECT 'dx', DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS FROM PATIENT_DATA.TBPATIENTDIAGNOSIS WHERE IDNUM = ? "
                       "ORDER BY ORDERNUMBER"),
        QStringLiteral("SELECT 'code', CASETYPE, RVS, ICD, ICDDescription, RVSDescription FROM STATION.tbPxICDRVS WHERE IDNUM = ? "
                       "ORDER BY ICD, RVS"),
        QStringLiteral("SELECT 'check', ItemNo, Status, UserID FROM STATION.tbNurse_BillingCheckList WHERE IDNum = ? ORDER BY ItemNo"),
        QStringLiteral("SELECT 'notice', RecordStatus, FinalDiagnosis, Procedures, MedicalFees, Remarks, PatientName FROM "
                       "STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
    };
    QStringList lines;
    for (const QString &q : queries)
        for (db::Recordset rs = c.Query(q, {idNum}); !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << (rs[i].isNull() ? QStringLiteral("<null>") : rs[i].text());
            lines << values.join(u'|');
        }
    return lines;
}

// Rows an earlier order of the admission left: a fee of case rate 2, a diagnosis, an ICD row
// and a done checklist item.
inline void addEarlierOrderRows(db::Connection &c, const QString &idNum)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.TBNURSEPROFFEES (IDNUM, DOCTORID, DOCTORNAME, PF, ORDERNUMBER, CASETYPE) "
                             "VALUES (?, 'D009', 'EARLIER', 700, 1, '2')"), {idNum});
    c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.TBPATIENTDIAGNOSIS (IDNUM, DIAGNOSISID, ORDERNUMBER, PRIMARYDIAGNOSIS) "
                             "VALUES (?, 'Z38.0', 1, 'Y')"), {idNum});
    c.Execute(QStringLiteral("INSERT INTO STATION.tbPxICDRVS (IDNUM, CASETYPE, RVS, ICD, ICDDescription, RVSDescription) "
                             "VALUES (?, '', '', 'Z38.0', 'SINGLETON', '')"), {idNum});
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurse_BillingCheckList (IDNum, ItemNo, Status, UserID) VALUES (?, 8, 2, 'N002')"),
              {idNum});
}

// A click on the checklist row's description, as the nurse clicks.
inline void clickCheckListItem(frmHBPSCaseRate &f, int row)
{
    ui::FlexGrid &g = *f.mshFlexCheckList;
    // cellRect is in the grid's own coordinates. Its centre is mapped into the view's viewport,
    // because that widget receives the mouse click.
    const QPoint p = g.view()->viewport()->mapFrom(&g, g.cellRect(row, caseRateCheckListColumns().col("Description")).center());
    QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, {}, p);
}

inline void tagRow(frmHBPSCaseRate &f, int row, ui::OleColor c)
{
    // A tag is the row's back colour, so every column of that row in the diagnosis grid gets
    // colour c.
    for (int col = 0; col < f.mshflxICD->Cols(); ++col)
        f.mshflxICD->setCellBackColor(row, col, c);
}

// A diagnosis grid row as the entry and the tagging leave it.
inline void diagnosisRow(frmHBPSCaseRate &f, int row, const QString &code, const QString &rvs, const QString &description,
                         const QString &diagnosis = {}, ui::OleColor tag = 0xFFFFFF)
{
    const ui::ColumnTable &icd = caseRateDiagnosisColumns();
    icd.setText(*f.mshflxICD, row, "ICD", code);
    icd.setText(*f.mshflxICD, row, "RVS", rvs);
    icd.setText(*f.mshflxICD, row, "Description", description);
    icd.setText(*f.mshflxICD, row, "Copy", diagnosis);
    // The CaseRate column is looked up only for a coded row, so a blank row keeps what that cell
    // held. The default tag is white, which means untagged.
    if (!code.isEmpty())
        icd.setText(*f.mshflxICD, row, "CaseRate", GetCaseRatePackageName(GetICDCaseRatePackage(code)));
    tagRow(f, row, tag);
}

inline void feeRow(ui::FlexGrid &g, int row, const QString &id, const QString &name, const QString &amount)
{
    // Grows the grid when the row is past its end: with Rows() at 2, row 2 makes three rows.
    if (g.Rows() <= row)
        g.setRows(row + 1);
    const ui::ColumnTable &fees = doctorFeeColumns();
    fees.setText(g, row, "ID", id);
    fees.setText(g, row, "Name", name);
    fees.setText(g, row, "Amount", amount);
}

inline void clearFees(frmHBPSCaseRate &f)
{
    // Blanks ID, name and amount in every row from 1 onward of the three fee grids. No rows are
    // removed, so Rows() stays as it was.
    for (ui::FlexGrid *g : {f.flxCaseRate1Dr, f.flxCaseRate2Dr, f.mshflxPF})
        for (int row = 1; row < g->Rows(); ++row)
            feeRow(*g, row, {}, {}, {});
}

} // namespace testsupport
