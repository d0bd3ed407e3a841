// The chart's set-up for ordering exams (frmFinal::Form_Initialize).
#include "chart/frmFinal.h"
#include "chart/ChartActions.h"
#include "chart/orders/ExamCatalogueData.h"
#include "chart/orders/ExamPickerLists.h"
#include "chart/orders/OrdersGrid.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/reports/StationReports.h"
#include "chart/requests/NurseActivityTab.h"
#include "foundation/ErrorNotice.h"
#include "foundation/SharedConnection.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/ExamOrders.h"
#include "platform/db/DbError.h"
#include "platform/ui/TickList.h"

#include <QStringList>
#include <exception>

namespace {

// Runs each step whatever became of the one before; what failed is told once at the end.
class SetUpSteps {
public:
    // Any std::exception thrown by a step is kept as text. Other exception types are not caught
    // here and end the whole set-up.
    template <class F>
    void run(F &&step)
    {
        try {
            step();
        } catch (const std::exception &e) {
            m_errors << QString::fromUtf8(e.what());
        }
    }
    // The collected errors are joined one per line into a single notice. With no errors, nothing
    // is shown.
    void tellOnce() const
    {
        if (!m_errors.isEmpty())
            ShowErrorNotice(m_errors.join(u'\n'));
    }

private:
    QStringList m_errors;
};

} // namespace

// Each step runs under its own guard, so one failing step still lets the remaining steps fill the
// chart.
void frmFinal::Form_Initialize()
{
    SetUpSteps steps;
    SendRequestsTab &tab = *sendRequests;
    steps.run([] { gSpecimenId = gTransplantId = gDialysisId = QStringLiteral("0"); });
    steps.run([&] {
        // The loader handed to the grid throws on a failed settings load, so that error joins the
        // collected messages. Without a shared connection the loader does nothing.
        SetUpOrdersGrid(*mshflexOrders, [] {
            QString error;
            if (hasSharedConnection() && !LoadHospitalSettings(SharedConnection(), &error))
                throw db::DbError(db::DbError::General, error);
        });
    });
    steps.run([&] { SetUpProfileGrid(*mshflexProfileList); });
    steps.run([&] {
        for (const char *name : {"lstListAudio", "lstListHS", "lstListNuclear", "lstListPT", "lstListRTS", "lstListCT",
                                 "lstListNeuro", "lstListLaboratory", "lstListXray", "lstListUltra"})
            if (ui::TickList *list = tab.examList(QLatin1String(name)))
                list->clear();
        tab.lstListOthers->clear();
    });
    steps.run([] {
        gDuplicateExamMsg1 = QStringLiteral("The same exam had been requested at...");
        gDuplicateExamMsg2 = QStringLiteral("   and it is pending.");
    });
    // Catalogues are read only when a shared connection exists. Each catalogue is its own step, so
    // one failing read leaves the others filled.
    if (hasSharedConnection()) {
        for (const ExamCatalogue &catalogue : examCatalogues()) {
            steps.run([&] {
                const QString name = QLatin1String(catalogue.list);
                // A catalogue naming the others list goes to that list. Any other name is looked
                // up on the tab and skipped when it is absent.
                ui::TickList *list = name == tab.lstListOthers->objectName() ? tab.lstListOthers : tab.examList(name);
                if (list)
                    list->addItems(ReadExamCatalogue(catalogue));
            });
        }
    }
    steps.run([&] { actions->ApplySetUp(); });
    steps.run([&] { nurseActivity->stationReports->Fill(); });
    // The collected errors are reported only after every step has run.
    steps.tellOnce();
}
