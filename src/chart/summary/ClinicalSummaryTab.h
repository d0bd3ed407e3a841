#pragma once
#include <QString>
#include <QTextCursor>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui
struct RunStyle;

// The chart's "&Clinical Summary" page: the patient's personal information, the list of
// the patient's confinements, and the summary of one confinement written into a rich-text
// box, with its printable report. The page only reads.
class ClinicalSummaryTab : public QWidget {
    Q_OBJECT
public:
    // `txtId` and `txtPno` are the chart's admission and hospital number boxes; `meter` is
    // the chart's progress bar (may be null).
    ClinicalSummaryTab(QLineEdit *txtId, QLineEdit *txtPno, QProgressBar *meter, QWidget *parent = nullptr);

    static const ui::ColumnTable &ListColumns();
    // Blanks before a title-block line of `text` (trimmed) so that it stands about centred:
    // 40 less half its length, the half rounded to even; never below 0.
    static int TitleIndent(const QString &text);
    // The report's values: the trimmed admission number, the hospital address.
    static QVariantList ReportValues(const QString &idNum);

    // Empties the summary, fills the personal information and the confinement list. A
    // database or component error reaches the caller, with what was filled so far.
    void LoadClinicalSummary();
    // "&View": writes the summary of the confinement in the list's current row. An error is
    // shown with the error notice and what was written stays. Either way the patient
    // component is set back on the chart's admission afterwards.
    void cmdClinical_Click(int index);
    // 0 "Refresh" (a failing load is shown with the error notice), 1 "Print" (previews the
    // report of the clicked confinement; a failure is shown and leaves "Print" enabled).
    // "Print" is disabled after either.
    void cmdClinicalOption_Click(int index);
    // Keeps the clicked confinement for "Print" and enables it.
    void mshflexClin_Click();
    // "View Clinical Summary": previews the report of the chart's admission; a failure is
    // shown with the error notice.
    void cmdViewSummary_Click();

    // The admission number of the list row last clicked; "" until a click.
    QString SelectedSummaryIdNum;

    QLabel *lblClinHEad[19] = {}; // 0-8 captions, 9 and 12-18 values, 10 the summary heading
    ui::FlexGrid *mshflexClin;
    QPlainTextEdit *rtbClinical;
    QPushButton *cmdClinicalOption[2]; // 0 "Refresh", 1 "Print"
    QPushButton *cmdClinical_0;        // "&View"
    // Placed on the Patient Profile page by the chart.
    QPushButton *cmdViewSummary;

private:
    void write(const QString &text, const RunStyle &style);
    void flushRun();
    void writeTitle();
    bool writePatient(const QString &chosen, int row);
    void writeMedications(const QString &chosen);
    void writeExaminations(const QString &chosen, const QString &kind, const QString &heading, bool gapAfter);
    void setMeter(int position, int count);
    void restoreChartAdmission(const QString &chosen);
    void preview(const QString &idNum);

    QLineEdit *m_txtId;
    QLineEdit *m_txtPno;
    // Where the summary being built is written: a document of its own, given to the box whole.
    QTextCursor m_writer;
    QString m_run; // written, not yet inserted, all in m_runStyle
    const RunStyle *m_runStyle = nullptr;
    QProgressBar *m_meter;
};
