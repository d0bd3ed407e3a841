#pragma once
// The demo hospital on the newer discharge sheet, and the sheet as its openers leave it.
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "records/SheetFixture.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "server/Rows.h"

#include <QTest>
#include <memory>

namespace testsupport {

// The newer form's settings written where the program reads them; "Save && Print" offered
// in chart mode when asked.
class NewerSheetDatabase : public SheetDatabase {
public:
    explicit NewerSheetDatabase(bool allowPrintDraft = false)
    {
        for (const auto &[field, value] : {std::pair{"NewDischargeMedication", "1"}, std::pair{"AllowPrintHCPDraft", allowPrintDraft ? "1" : "0"}}) {
            conn().Execute(QStringLiteral("DELETE FROM STATION.tbNurseSetup WHERE Field = ?"), {QLatin1String(field)});
            server::insertRow(conn(), "STATION.tbNurseSetup",
                              {{"Field", QString::fromLatin1(field)}, {"value", QString::fromLatin1(value)}, {"status", "1"}});
        }
        gParameters().LoadParameters(conn());
    }
};

// The form as its openers leave it, before it is shown.
inline std::unique_ptr<frmDCRInstructionMedicationSheetNew> openedSheet(bool fromChart, const QString &idNum = QString())
{
    gDcrFromChart = fromChart;
    auto f = std::make_unique<frmDCRInstructionMedicationSheetNew>();
    f->SetIDNo(idNum);
    f->Form_Load();
    return f;
}

// Types into a box as the nurse does: everything in it selected first, then the keys.
inline void retype(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace testsupport
