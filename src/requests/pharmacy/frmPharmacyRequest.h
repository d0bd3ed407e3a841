#pragma once
#include "platform/ui/Forms.h"

class QLabel;
class QPushButton;

// The nurse's menu of medicine ("PH") or supply ("CS") requests for the chart's admission:
// the entry window behind the pharmacy gate (central supply hands it to the chart's own
// gate through chartHooks().centralSupplyRequest), the reprint of request forms, and
// buttons for the returns and transcription windows.
// Each activation reloads the settings; the entry window is chosen from them at every press.
//
// The menu catches nothing of its own: an error of a check or of opening a window ends the
// press with the error notice, nothing opened, and the menu as it was.
class frmPharmacyRequest : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(QWidget *parent = nullptr);

    // "PH" or "CS"; set before the menu is shown. Every value but "PH" is central supply.
    void SetRevenue(const QString &revenue);

    // The entry windows the settings may choose.
    enum class EntryWindow { Base, Dosage, Route };
    // NurseShowDosage wins over NurseShowRoute.
    static EntryWindow ChosenEntryWindow();

    QLabel *lblPharmacy;
    QPushButton *cmdRequest[5]; // 0 transcription, 1 entry, 2 close, 3 returns, 4 reprint

    void cmdRequest_Click(int index);

protected:
    bool event(QEvent *e) override;

private:
    void Form_Load();
    void Form_Activate();
    void PharmacyGate(EntryWindow window);
    bool pharmacy() const { return m_revenue == QLatin1String("PH"); }

    QString m_revenue = QStringLiteral("PH");
};
