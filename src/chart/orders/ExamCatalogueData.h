#pragma once
// The exam catalogues the chart's set-up loads into the eleven exam lists.
#include <QString>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

struct ExamCatalogue {
    enum Kind {
        Laboratory,  // active and common, with the section
        Common,      // active and common (X-ray, ultrasound)
        Picker,      // every active exam (the department pickers)
        Departments, // one line per other department
    };
    const char *source;     // the server procedure
    const char *list;       // the list it fills, by name
    const char *department; // the fixed department code of its items ("" for Departments)
    Kind kind;
};

// The eleven catalogues in loading order.
const std::array<ExamCatalogue, 11> &examCatalogues();

// The items of one catalogue, text and ExamItemKey data (department lines: the department
// code as key's department), in the order the server returns them. Rows that are not
// active ("A" exactly), not common ("Y" exactly, where that counts) or lack a code or
// description (department rows: a name or code) are left out. Throws db::DbError when the
// source cannot be read.
std::vector<std::pair<QString, QVariant>> ReadExamCatalogue(const ExamCatalogue &catalogue);
