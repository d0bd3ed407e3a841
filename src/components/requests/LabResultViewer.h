#pragma once
#include "components/Component.h"
#include "platform/ui/Forms.h"

#include <QString>

class QLabel;
class QPushButton;
namespace ui { class ColumnTable; class FlexGrid; }

namespace components {

// Sorbeth.Labresultviewer: the laboratory results of one request, or of one charge slip, of
// an admission; shown in a window that prints them, or printed at once.
class clsLabResultViewer : public Component {
public:
    // What the caller sets before Show_Results. The patient's header is read afresh by
    // IDNumber; the other patient properties are kept as given.
    QString CSNumber, RequestNum, HospitalNumber, IDNumber, RoomNumber, Patientname, Age, Sex, Status, UserID, StationID;
    bool AutoPrint = false;
    qint16 ViewMode = 0; // 1: printed at once, no window
    bool PrintAllowed = true; // false: nothing printed, the window without "Print"
    db::Connection *sqlconnection = nullptr; // the caller's; the started one when not given

    // The results of RequestNum of the admission IDNumber, or, with RequestNum empty, of its
    // charge slip CSNumber; a request or slip of another admission gives none. ViewMode 1
    // prints them on "LabResultViewer.rpt"; otherwise a modal window shows them and prints
    // on "Print" (without PrintAllowed neither prints). True when they were printed. DbError (naming the component when it has no
    // connection) or report::ReportError when reading or printing fails.
    virtual bool Show_Results();

    static const ui::ColumnTable &ResultColumns();
};

// The viewer's window.
class frmLabResultViewer : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmLabResultViewer(QWidget *parent = nullptr);
    QLabel *lblPatient, *lblHospNum, *lblIdNum, *lblRoom;
    ui::FlexGrid *grdResults;
    QPushButton *cmdPrint, *cmdClose;
};

} // namespace components
