// The exam remarks dialog opening for a laboratory exam with four specimens: loading (the
// specimen read, the specimen list, the STAT default), activation, the modal show and its
// first events, until the dialog is closed again. Goal: under 50 ms.
#include "BenchHospital.h"
#include "foundation/exams/frmRemarks.h"
#include "server/Rows.h"

#include <QTimer>
#include <benchmark/benchmark.h>
#include "WidgetBench.h"

namespace {

void seed(db::Connection &c)
{
    // Four specimens for LB005, whichever of them the demo hospital already gives it.
    for (const char *specimen : {"SER", "CAP", "BLD", "ART"})
        if (c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoLabExamSpecimen WHERE LabExamID = 'LB005' AND SpecimenID = ?"),
                    {QLatin1String(specimen)}).IsEOF())
            server::insertRow(c, "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", "LB005"}, {"SpecimenID", specimen}});
}

void BM_RemarksOpen(benchmark::State &state)
{
    benchHospital(seed);
    for (auto _ : state) {
        frmRemarks::setDeptID(QStringLiteral("LB"));
        frmRemarks::setExamID(QStringLiteral("LB005"));
        frmRemarks &d = frmRemarks::instance();
        QTimer::singleShot(0, &d, [&d] { d.reject(); });
        d.exec();
    }
}
BENCHMARK(BM_RemarksOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
