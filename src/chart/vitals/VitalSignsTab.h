#pragma once
#include "chart/vitals/VitalSignsData.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The chart's "Vita&L Signs" page: the entry panel (new entry, or editing a stored record)
// and the list of the admission's records with Save, Edit, Delete and Refresh.
class VitalSignsTab : public QWidget {
    Q_OBJECT
public:
    // `txtId` is the chart's admission box.
    explicit VitalSignsTab(QLineEdit *txtId, QWidget *parent = nullptr);

    // The monitoring protocols in code order: code n is entry n - 1.
    static const QStringList &MonitoringProtocol();
    static const ui::ColumnTable &ListColumns();

    // Empties the panel back to new entry, then reloads the list. A database error reaches
    // the caller; the list then holds what was loaded before it.
    void Get_VitalSigns();

    void cmdSaveVitalSign_Click();
    void cmdEditVitalSigns_Click();
    void cmdDeleteVitalSign_Click();
    void cmdCancelEditVitalSigns_Click();

    // A value typed in the entry panel and not saved.
    bool hasUnsavedEntry() const;
    // Saves it as Save does, for the chart's admission; false when it was not saved (the
    // nurse was told, the values stay).
    bool saveUnsavedEntry();
    // Empties the panel back to new entry.
    void dropUnsavedEntry();

    // The transaction number of the record being edited; "" while entering a new one.
    QString EditTransNum;

    QLineEdit *txtBloodPressure[2]; // systolic, diastolic
    QLineEdit *txtTemperature;
    QLineEdit *txtRespiratoryrate;
    QLineEdit *txtPulserate;
    QLineEdit *txtO2Sat;
    QDateEdit *dtpVitalSigns_0; // date taken
    QTimeEdit *dtpVitalSigns_1; // time taken
    QComboBox *cmbProfile;
    QPushButton *cmdSaveVitalSign;
    QPushButton *cmdEditVitalSigns;
    QPushButton *cmdDeleteVitalSign;
    QPushButton *cmdCancelEditVitalSigns;
    QPushButton *cmdPrintVitalSigns; // vital signs are not printed from the chart
    QPushButton *cmdVitalExit_1;     // "&Refresh"
    ui::FlexGrid *mshflexProcessed_3;

private:
    enum Box { Systolic, Diastolic, Temperature, RespiratoryRate, PulseRate, O2Sat, BoxCount }; // as rules::Measure
    QLineEdit *box(Box b) const;
    // The check of Enter in a box. True when the value may stand. At save a question that
    // the nurse already answered Yes for the same text is not asked again, and the focus
    // moves only to a refused box.
    bool enterCheck(Box b, bool atSave);
    bool confirm(Box b, const QString &question, bool atSave, Box focusOnNo);
    // The save's checks: false when one refused (its message shown).
    bool saveChecks();
    void resetEntry();
    void clearBoxes();
    void setServerTime();
    void showEditButtons(bool editing);
    // The list of the admission's records read again; the entry panel stays as it is.
    void reloadList();
    // A list row's record as the list shows it.
    VitalSignsEntry shownAt(int row) const;
    // After a refused change or delete: the list as stored now, the panel keeping the nurse's
    // values, the edit ended when her record is gone.
    void showStoredAfterRefusal();

    QLineEdit *m_txtId;
    QHash<int, QString> m_confirmed; // box -> the text the nurse confirmed with Yes
    QString m_editEncoder;           // the encoder of the record being edited
    VitalSignsEntry m_shown;         // the record being edited as the list showed it
};
