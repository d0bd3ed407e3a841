/*
 * Shows or prints the laboratory results of one request or charge slip of an admission.
 * Show_Results picks a connection and trims the keys once, then either prints at once when
 * ViewMode is 1, or builds a frmLabResultViewer, fills its header from labResultPatient and its
 * grid from labResults, and runs it modally. Both paths print through one lambda, so the report
 * always gets the same parameters. The constructor and the fill loop share ResultColumns: the
 * constructor applies it to the grid, and the loop writes each cell by column key.
 */
#include "components/requests/LabResultViewer.h"
#include "components/requests/LabResultData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

namespace {

QString reportPath()
{
    // The report is looked up beside the executable, so where it is found depends on the install
    // layout and not on the working directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports/LabResultViewer.rpt"));
}

} // namespace

const ui::ColumnTable &clsLabResultViewer::ResultColumns()
{
    // Built once and shared by every window. The leading entry has an empty key and width 0, so
    // the data columns start at grid column 1.
    static const ui::ColumnTable table{
        {"", QStringLiteral(" "), 0, {}},
        {"RequestNum", QStringLiteral("Request No."), 1200, Qt::AlignLeft},
        {"Exam", QStringLiteral("Examination"), 3000, Qt::AlignLeft},
        {"Result", QStringLiteral("Result"), 2000, Qt::AlignLeft},
        {"NormalValue", QStringLiteral("Normal Value"), 2000, Qt::AlignLeft},
        {"ResultDate", QStringLiteral("Result Date/Time"), 2200, Qt::AlignLeft},
    };
    return table;
}

// Only builds the widgets; Show_Results fills the labels and the grid after construction.
frmLabResultViewer::frmLabResultViewer(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmLabResultViewer"));
    setWindowTitle(QStringLiteral("Laboratory Result"));
    auto makeLabel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblPatient = makeLabel("lblPatient");
    lblHospNum = makeLabel("lblHospNum");
    lblIdNum = makeLabel("lblIdNum");
    lblRoom = makeLabel("lblRoom");
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Patient"), this), 0, 0);
    header->addWidget(lblPatient, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Hospital#"), this), 0, 2);
    header->addWidget(lblHospNum, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Admission#"), this), 1, 0);
    header->addWidget(lblIdNum, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Room"), this), 1, 2);
    header->addWidget(lblRoom, 1, 3);
    grdResults = new ui::FlexGrid(this);
    grdResults->setObjectName(QStringLiteral("grdResults"));
    grdResults->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    clsLabResultViewer::ResultColumns().apply(*grdResults);
    cmdPrint = ui::button(this, "cmdPrint", QStringLiteral("&Print"));
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grdResults, 1);
    layout->addLayout(buttons);
    resize(900, 420);
    setCancelButton(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool clsLabResultViewer::Show_Results()
{
    // A connection set by the caller wins over the one the component was started with.
    db::Connection *c = sqlconnection ? sqlconnection : m_connection;
    if (!c)
        throw db::DbError(db::DbError::General, QStringLiteral("The laboratory result viewer (Sorbeth.Labresultviewer) is not connected."));
    // Trimmed once here so the header, the results query and the report parameters all use
    // identical keys.
    const QString idNum = IDNumber.trimmed(), request = RequestNum.trimmed(), slip = CSNumber.trimmed();
    // The report is opened afresh on each print. The parameter order (admission, request, slip,
    // user) must match the report's own parameter order.
    auto print = [&] {
        std::shared_ptr<report::Report> r = report::Report::open(reportPath());
        r->logOn(*c);
        r->setParameterValues({idNum, request, slip, UserID.trimmed()});
        return r->printToDefaultPrinter();
    };
    // printed only with the spooler's job or the file in hand: a refusal is thrown
    std::optional<report::PrintOutcome> printed;
    // This path reads nothing for display. With PrintAllowed false it does nothing and answers
    // false.
    if (ViewMode == 1) {
        if (PrintAllowed)
            printed = print();
        return printed.has_value();
    }

    frmLabResultViewer window;
    const db::Recordset patient = labResultPatient(*c, idNum);
    // With no patient row the name, hospital number and room stay blank, but the admission number
    // is still shown. A name is written as "LAST, FIRST MIDDLE".
    if (!patient.IsEOF()) {
        window.lblPatient->setText(patient["LastName"].text().trimmed() + QStringLiteral(", ") + patient["FirstName"].text().trimmed()
                                   + u' ' + patient["MiddleName"].text().trimmed());
        window.lblHospNum->setText(patient["HospNum"].text());
        window.lblRoom->setText(patient["RoomID"].text());
    }
    window.lblIdNum->setText(idNum);
    const db::Recordset rs = labResults(*c, idNum, request, slip);
    const ui::ColumnTable &columns = ResultColumns();
    // The first result goes into grid row 1 without AddItem, and each later result appends a row
    // first. With three results, AddItem runs twice and fills rows 1 to 3.
    int row = 0;
    for (const db::NamedRow r : rs.named()) {
        if (++row > 1)
            window.grdResults->AddItem(QString());
        for (const char *key : {"RequestNum", "Exam", "Result", "NormalValue"}) {
            const QVariant &value = r[QLatin1String(key)];
            columns.setText(*window.grdResults, row, key, value.isNull() ? QString() : value.toString());
        }
        const QVariant &at = r["ResultDate"];
        columns.setText(*window.grdResults, row, "ResultDate",
                        at.isNull() ? QString() : ui::formatDate(db::parseStoredDateTime(at), QStringLiteral("mm/dd/yyyy hh:mm AM/PM")));
    }
    // When there are no rows, Print is disabled. When PrintAllowed is false it is hidden whatever
    // the rows.
    window.cmdPrint->setEnabled(row > 0);
    window.cmdPrint->setVisible(PrintAllowed);
    std::exception_ptr failure; // a failed print closes the window and reaches the caller
    // An exception must not unwind through Qt's event loop. The slot therefore stores it, and it
    // is rethrown once exec returns.
    QObject::connect(window.cmdPrint, &QPushButton::clicked, &window, [&] {
        try {
            printed = print();
        } catch (...) {
            failure = std::current_exception();
        }
        // The window closes after one print attempt, whether it succeeded or failed.
        window.accept();
    });
    window.exec();
    if (failure)
        std::rethrow_exception(failure);
    // Closing with Close or Esc leaves printed empty, so the answer is false.
    return printed.has_value();
}

} // namespace components
