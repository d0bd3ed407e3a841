#pragma once
// The small modal dialogs that ask for a report's values before it is opened. Each answers
// through module-level state (ReportState.h) that the caller reads after exec().
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// A date range. The caller sets the caption, then exec(); gReportDateFrom and gReportDateTo
// hold the range after "&View", and are null after "&Close" or the close box.
class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);
    // Opening: empties the results and sets both pickers to today's server date, the latest
    // date either accepts.
    int exec() override;

    QGroupBox *fraFrom;
    QDateEdit *dtpFrom;
    QDateEdit *dtpTo;
    QPushButton *cmdOption_0; // &View
    QPushButton *cmdOption_1; // &Close

private:
    void cmdOption_Click(int index);
};

// One date, shown as month, year or full date. OK puts the whole date in both results.
class frmReportDate : public QDialog {
    Q_OBJECT
public:
    explicit frmReportDate(QWidget *parent = nullptr);
    // 1 "MM/yyyy", 2 "yyyy", 3 "yyyy-MM", anything else "MM/dd/yyyy". Kept until set again.
    void setMode(qint16 mode) { m_mode = mode; }
    // Opening: empties the results, reads the server clock afresh (errors reach the caller).
    int exec() override;

    QDateEdit *dtpDate;
    QPushButton *cmdOption_0; // OK
    QPushButton *cmdOption_1; // Cancel

private:
    void cmdOption_Click(int index);
    qint16 m_mode = 0;
};

// An inventory location used by the active nursing revenue codes. "Select" sets
// gPickedLocationId and gPickedLocationName, "Cancel" empties them; the close box leaves them.
class frmLocation : public QDialog {
    Q_OBJECT
public:
    explicit frmLocation(QWidget *parent = nullptr);
    // Opening: reads the locations on the shared connection (errors reach the caller).
    int exec() override;

    QComboBox *cboLocation;
    QPushButton *cmdCommand_1; // Select
    QPushButton *cmdCommand_0; // Cancel

private:
    void LoadLocations();
    void cmdCommand_Click(int index);
    // Paired with the box by position: entry k is position k + 1; position 0 is empty.
    QStringList m_ids;
    QStringList m_names;
};
