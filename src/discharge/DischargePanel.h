#pragma once
// The discharge entry shared by the chart's dialog and the main window's discharge desk:
// result and disposition options, the reason frame with the transferred-to hospital, the
// discharge date and the admission's date and time, with the rules both forms check
// before they save. Checks tell the nurse themselves and answer False; readers of stored
// reasons throw db::DbError to the calling form.
#include <QDateTime>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class clssearcher;

class DischargePanel : public QWidget {
    Q_OBJECT
public:
    // Died and Autopsied go together differently: from the chart Died follows Autopsied;
    // on the main window any other result clears Autopsied.
    enum class Variant { Chart, MainWindow };
    enum Result { Recovered, Improved, Unimproved, Died, DiagnosisOnly };
    enum Disposition { Discharged, Transferred, Absconded, Autopsied, DamaHama, Hpr };

    explicit DischargePanel(Variant variant, QWidget *parent = nullptr);
    ~DischargePanel() override;

    // The admission whose stored reasons the disposition options show.
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    // The hospital number of the baby being discharged, which the hospital search shows.
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    // Every option unselected, the reason frame hidden and emptied.
    void clearEntries();
    // While filling from the admission's stored data: the next disposition chosen keeps the
    // reason boxes and leaves the reason frame hidden. takeFilling() answers and ends it.
    void setFilling(bool on) { m_filling = on; }
    bool takeFilling() { return std::exchange(m_filling, false); }
    // The admission's date and time shown, and the discharge picker set to `now` within
    // [admitted, now] at whole seconds.
    void setDates(const QDateTime &admitted, const QDateTime &now);

    // "1".."5" / "1".."6" of the selected option; "" when none.
    QString resultCode() const;
    QString dispositionCode() const;
    QDateTime dischargeDate() const;

    // The panel's rules. IsValidDischargeDate: admission <= d <= the last
    // server time, compared at whole seconds; `admitted` is the admission's date and time.
    static bool IsValidDischargeDate(const QDateTime &d, const QDateTime &admitted, const QDateTime &serverNow);
    // The reason typed, trimmed, has at least 8 characters; otherwise tells so and shows the
    // frame. `label`: "reason for transfer" or "reason for DAMA/HAMA".
    bool IsReasonGiven(const QString &label);
    // PhilHealth's 24-hour rule concerns this discharge: neither Died nor a Transferred,
    // Absconded or DAMA/HAMA disposition.
    bool oneDayRuleApplies() const;
    // A result and a disposition chosen, else tells which is missing.
    bool checkCodes();
    // The reasons the settings require for the chosen disposition (or `disposition`, the code
    // a list gave).
    bool checkReasons() { return checkReasons(dispositionCode()); }
    bool checkReasons(const QString &disposition);

    // The handlers (also run when an option is set in code).
    void optResults_Click(int index);
    void optDisposition_Click(int index);
    void cmdSearchHosp_Click();

    std::array<QRadioButton *, 5> optResults{};
    std::array<QRadioButton *, 6> optDisposition{};
    QToolButton *pctHama;
    QToolButton *pctTransferred;
    QGroupBox *frReason;
    // Around the admission and discharge dates; a form that needs a caption sets it.
    QGroupBox *Frame2;
    QLabel *Label3;
    QTextEdit *txtReason;
    QLabel *lblTransferTo;
    QLineEdit *txtTransferTo;
    QPushButton *cmdSearchHosp;
    QPushButton *cmdCloseHama;
    std::array<QDateTimeEdit *, 2> dtpDCR{};
    QLineEdit *txtADMDate;
    QLineEdit *txtADMTime;
    std::array<QLabel *, 4> txtLastName{}; // 10..13: Admission Date, Admission Time, Discharge Date, Discharge Time

    // Colours the reason frame for disposition "2" or "5" (red when the setting requires the
    // reason) and captions it; `popUp` also shows it. Other codes change nothing.
    void colourReasonFrame(const QString &disposition, bool popUp);

private:
    void layOut();
    void showReasonFrame(bool askedBySetting, bool popUp);
    void setChecked(QRadioButton *option, bool on);

    Variant m_variant;
    QString m_idNum;
    QString m_hospNum;
    bool m_linking = false;
    bool m_filling = false;
    std::unique_ptr<clssearcher> m_searcher;
};
