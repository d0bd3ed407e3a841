#pragma once
#include "platform/ui/NumberText.h"

#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace ui {

// Makes `box` a number box. It takes whatever is typed or pasted, so that nothing the nurse
// typed is dropped unseen; its form checks it with numberTyped / numbersTyped before it asks
// or writes anything. `refusal` names the box ("Please enter WEIGHT of new born in grams ..."),
// and the box's kind adds what is allowed; `title` is the box's caption (kNotification when
// empty). Calling it again changes the refusal.
void setNumberBox(QLineEdit *box, NumberKind kind, const QString &refusal, const QString &title = {});

// True when number box `box` holds a number of its kind or nothing (a box that is not a number
// box: always). Otherwise the nurse is told the box's refusal and what it allows, the box takes
// the focus with its text selected (the text stays as typed), and false.
bool numberTyped(QLineEdit *box);
// The one-line boxes inside `form` that `which` picks and the nurse can type in (shown, enabled,
// editable), in tab order; those outside the chain last.
QList<QLineEdit *> typableBoxes(QWidget *form, const std::function<bool(const QLineEdit *)> &which);
// numberTyped for each number box inside `form` that is shown, enabled and editable, in tab
// order; false at the first refused one.
bool numbersTyped(QWidget *form);

} // namespace ui
