#pragma once
#include "platform/ui/Forms.h"

#include <optional>

class QLabel;
class QPushButton;

// "IMPORTANT MESSAGE": the chart asks what to do with requests not yet sent; the request
// windows turn it into a one-button notice (hide cmdOption_0, caption "OK" on cmdOption_1,
// their own text in lblMessage) before showing it.
//
// Each showing starts with no answer. YES (index 0) sets gMessageYes True, NO (index 1)
// False, and either closes with Accepted. Closed by its close box or Esc it answers
// neither: exec() gives Rejected, Answer() nothing, and gMessageYes is False.
class frmMessage : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);
    int exec() override;
    // The question names the baby the orders were picked for; "" leaves it unnamed.
    void namePatient(const QString &name, const QString &idNum);

    std::optional<bool> Answer() const { return m_answer; }

    QPushButton *cmdOption[2];
    QLabel *lblMessage;
    QLabel *Image1;

private:
    std::optional<bool> m_answer;
};
