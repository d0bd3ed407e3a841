#pragma once
// The day-by-day table of an admission's laboratory results: a title row per section, a row
// per exam, a column per day holding that exam's results of the day.
#include <QString>

namespace ui { class FlexGrid; }

class clsLaboratoryTabularFormat {
public:
    // Kept as given; the load does not use it.
    QString LabExamID() const { return m_labExamID; }
    void setLabExamID(const QString &id) { m_labExamID = id; }
    // The admission whose results load (trimmed when used).
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString &idNum) { m_admissionNumber = idNum; }

    // Fills `grid` afresh: column 0 the section titles and exam names, 1 the normal values
    // (both fixed), one column per day from the first result day to the last ("mm/dd/yy"),
    // a day without results at width 0, and a hidden last column with each exam row's code.
    // Several results of an exam on one day share their cell, joined by ", ". Without results
    // the grid has three rows, no headings and no shown day. A failing read reaches the
    // caller with the grid as far as it was filled.
    void Load_Results(ui::FlexGrid &grid);

private:
    QString m_labExamID;
    QString m_admissionNumber;
};
