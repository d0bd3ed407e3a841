/*
 * Maps a heart station form-type letter to its report files, captions and argument list, and
 * previews each report. PrintHeartForm scans a fixed table for the letter, and valuesFor builds
 * the arguments from the request number and chart header. PrintPackageExamResults reads a
 * package's exams and passes each one through PrintHeartForm.
 */
#include "results/heart/HeartPrint.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/Recordset.h"
#include "results/ResultPreview.h"
#include "results/heart/HeartData.h"

namespace results {

namespace {

// How a form's report arguments are built: the request number alone, four values for hemodynamic,
// or the echo's longer list.
enum class Values { Request, Echo, Hemodynamic };

struct FormType {
    char letter;
    const char *files[2];
    const char *captions[2];
    Values values;
};

// A one-file entry leaves files[1] null, which ends the loop in PrintHeartForm after one report. C
// and F share their files, as do H and M.
const FormType kFormTypes[] = {
    {'A', {"Exam_2DEcho_Adult.rpt"}, {"Echocardiographic Report"}, Values::Echo},
    {'B', {"AbdominalAorta2.rpt"}, {"Abdominal Aorta Examination"}, Values::Request},
    {'C', {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}, Values::Request},
    {'D', {"ArterialLower.rpt", "ArterialLower2.rpt"}, {"Arterial Lower Evaluation", "Arterial Duplex Scan"}, Values::Request},
    {'E', {"ArterialUpper.rpt", "ArterialUpper2.rpt"}, {"Arterial Evaluation", "Arterial Duplex Scan"}, Values::Request},
    {'F', {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}, Values::Request},
    {'G', {"RenalArtery.rpt"}, {"Renal Artery Duplex Scan"}, Values::Request},
    {'H', {"Transcranial.rpt"}, {"Transcranial Ultrasonography"}, Values::Request},
    {'I', {"ResultECG.rpt"}, {"ECG Examination"}, Values::Request},
    {'J', {"Exam_Hemodynamic.rpt"}, {"Hemodynamic Cardiovascular Laboratory"}, Values::Hemodynamic},
    {'K', {"VenousUpper.rpt"}, {"Venous Upper Examination"}, Values::Request},
    {'L', {"VenousLower.rpt"}, {"VenousLower"}, Values::Request},
    {'M', {"Transcranial.rpt"}, {"Transcranial Ultrasonography"}, Values::Request},
};

QVariantList valuesFor(Values kind, const QString &request, HeartPrintPath path, const HeartPrintHeader &h)
{
    switch (kind) {
    case Values::Request:
        return {request};
    case Values::Hemodynamic:
        return {request, h.patient, h.attending, h.cardiologist};
    case Values::Echo:
        break;
    }
    // Only echo reaches this point. View sends fifteen values starting with the hospital address,
    // with the request number second and last. Package sends eleven starting with the request
    // number and includes the cardiologist.
    if (path == HeartPrintPath::View)
        return {h.address, request, h.patient, h.patientAddress, h.age, h.sex, h.attending, QString(), QString(),
                QString(), QString(), h.room, QString(), QString(), request};
    return {request, h.patient, h.patientAddress, h.age, h.sex, h.room, h.attending, QString(), QString(), h.cardiologist, request};
}

} // namespace

void PrintHeartForm(const QString &formType, const QString &requestNum, HeartPrintPath path,
                    const HeartPrintHeader &header, bool renalForKorb)
{
    // An empty or multi-character form type can match no letter, so it returns before the scan.
    if (formType.size() != 1)
        return;
    for (const FormType &f : kFormTypes) {
        if (formType.at(0) != QLatin1Char(f.letter))
            continue;
        const QVariantList values = valuesFor(f.values, requestNum, path, header);
        for (int i = 0; i < 2 && f.files[i]; ++i) {
            // Holds only for the single-file G entry, so exactly one report is swapped; on the
            // package path G keeps RenalArtery.rpt.
            const bool renal1 = f.letter == 'G' && path == HeartPrintPath::View && renalForKorb;
            PreviewResult(renal1 ? QStringLiteral("RenalArtery1.rpt") : QLatin1String(f.files[i]), values,
                          QLatin1String(f.captions[i]));
        }
        return;
    }
}

void PrintPackageExamResults(const QString &idNum, const QString &requestNum, const HeartPrintHeader &header)
{
    try {
        db::Recordset rs = ReadHeartPackageExams(idNum.trimmed(), requestNum.trimmed());
        for (; !rs.IsEOF(); rs.MoveNext())
            PrintHeartForm(rs["FormType"].text().trimmed(), rs["RequestNum"].text().trimmed(), HeartPrintPath::Package, header);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

} // namespace results
