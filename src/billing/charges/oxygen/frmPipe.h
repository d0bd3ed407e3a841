#pragma once
#include "billing/charges/oxygen/OxygenItemDialog.h"
#include "foundation/admission/Admission.h"
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

// "PIPE IN": piped oxygen charged by the hour. Shows the item's hourly rate, when the pipe
// was turned on and, while it runs, the time now and the amount run up (the rate times the
// hour boundaries passed); "Save" turns the pipe ON or OFF through the station's tank
// procedure. It has the members of the PSI reading dialog so that a caller opens it the same
// way, and works on the admission the caller gives it (IdNum, HospNum): it reads that
// admission's open tank and writes into no window. A failing load or save shows the error
// notice; a failing load answers Rejected without showing, a failing save leaves it open.
class frmPipe : public OxygenItemDialog, public ui::SingleInstance<frmPipe> {
    Q_OBJECT
public:
    frmPipe();
    int exec() override;

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &s) { m_idNum = s; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &s) { m_hospNum = s; }

    // Reads the rate and the admission's open tank into the boxes. DbError reaches the caller.
    void LoadPipe();
    void Save(); // the "Save" label

    // Hour boundaries between two times, as a calendar hour difference counts them.
    static qint64 HourBoundaries(const QDateTime &from, const QDateTime &to);
    static QString TimeText(const QDateTime &t);

    QLabel *lblCode, *lblDescription, *lblConsumed;
    QLineEdit *txtTank, *txtStart, *txtEnd;
    QRadioButton *Option1[2]{}; // ON, OFF
    QLabel *lblSave, *lblExit;

private:
    QString m_idNum, m_hospNum;
    std::optional<Admission> m_admission; // as read when the window loaded; what Save writes for
    db::Money m_rate;
    QDateTime m_start;
};
