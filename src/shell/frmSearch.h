#pragma once
#include "platform/ui/Forms.h"
#include "shell/ListInParts.h"
#include "shell/WardListData.h"

#include <QWidget>

class LinkLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The ward patient list: the first working window. It lists the ward's (or the whole
// hospital's) admissions, keeps the current-patient state of the row picked, and opens
// the chart.
class frmSearch : public QWidget, public ui::SingleInstance<frmSearch> {
    Q_OBJECT
public:
    frmSearch();
    ~frmSearch() override;

    ui::FlexGrid *MSHFlexList;
    QLineEdit *txtSearch[3];        // last name, hospital number, admission number
    QRadioButton *optSearchType[2]; // "NICU Patients", "All Patients"
    QPushButton *Command1;          // "&Search"
    QPushButton *Command2;          // "&Refresh"
    LinkLabel *lblProcedures[3];    // chart pages 0, 2 and 6
    QLabel *lblLegend[2];
    QLabel *lblRecNum;

    // "&Search" / "&Refresh" / Enter in a search box.
    void Search();
    // No current patient until the nurse picks a row again; the patient menus go off.
    void forgetCurrentPatient();
    // A row picked by click (the Enter key too): the whole current-patient state and the
    // main window's patient menus.
    void RowClick();
    // Opens the chart for `row` on `page`; false when refused or when the row is blank.
    bool OpenChart(int page, int row);
    // The rows read again after a write that changed them, on the same baby (by admission
    // number) while she is listed, her menus decided afresh; gone, the first row's. A failing
    // read shows the error notice, as any list load.
    void Reload();

private slots:
    void chartClosed();

protected:
    // The window given the focus (shown, brought forward) hands it to the list: its arrows
    // and Enter at once in the nurse's hands.
    void focusInEvent(QFocusEvent *e) override;

private:
    QGroupBox *buildTitle();
    QGroupBox *buildSearchTypes();
    QGroupBox *buildSearchPanel(); // the search boxes, the legend and the links
    void layOut(QGroupBox *title, QGroupBox *types, QGroupBox *panel);
    void connectSearch();
    void connectList();
    void connectLinks();
    // What opening the form and switching between the two lists run: links off, note
    // hidden, a search.
    void Load();
    // Shows the first rows of the list at once; a longer list's rest is read and added
    // once the event loop runs again.
    void LoadPatientList();
    void ColorPatientRows();
    void showRecordNumber(); // "x out of y" for the current row
    void RowEnter(bool byClick);
    // The one owner of the current patient. Takes `row`'s numbers and, when the patient
    // component finds its admission, the whole current-patient state and the patient menus
    // (true). Otherwise (a blank or missing row, an unknown admission) no patient: name,
    // address, room, account and dates cleared, patient menus and links disabled (false).
    // A database error leaves no patient too and reaches the caller.
    bool takeRowPatient(int row);
    bool findRowPatient();
    void takeAdmissionAndMenus();
    void dropPatient();
    bool refusedForRoomTransfer(int row, bool tell);
    bool rowHasPatient(int row) const;

    ListInParts m_list;
    int m_chartOpenings = 0; // charts opened from the list, so a late step of a closed one yields
};

// The ward list's columns, keyed by the list procedure's fields.
const ui::ColumnTable &PatientListColumns();
