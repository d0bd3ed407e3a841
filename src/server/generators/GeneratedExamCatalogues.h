#pragma once
#include <QtGlobal>

namespace db { class Connection; }

namespace server {

struct ExamCatalogueSizes {
    int laboratory = 1500;      // of which one in five common
    int xray = 400;
    int ultrasound = 150;
    int perPickerDepartment = 300; // 100 to this many for each of the seven picker departments
    quint32 seed = 20261212;
};

// Adds exam catalogues of a real hospital's size to a demo hospital: the laboratory, X-ray
// and ultrasound masters and the seven picker departments' exams, a few inactive, every one
// priced. Codes start with "G" so they never meet the demo's.
void generateExamCatalogues(db::Connection &c, const ExamCatalogueSizes &sizes = {});

} // namespace server
