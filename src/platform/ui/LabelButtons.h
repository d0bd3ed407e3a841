#pragma once
// Labels that act as buttons on a picture of the dialog's image list: the fifth picture
// behind the label under the mouse pointer or holding the focus, the fourth behind the others,
// and the fourth behind all of them once the pointer leaves the labels. Tab reaches each;
// Enter or Space presses the one holding the focus, as a click does; Alt and the letter its
// tip names (a letter no other label of the form has) presses it from anywhere in the form.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QPixmap;
class QWidget;

class LabelButtons : public QObject {
    Q_OBJECT
public:
    static constexpr int kRestingPicture = 4, kLitPicture = 5;

    explicit LabelButtons(QWidget *form);
    // A new label button on `parent` that runs `clicked` on a left click.
    QLabel *add(QWidget *parent, const char *name, const QString &caption, std::function<void()> clicked);
    // The picture now behind `label` (4 or 5).
    static int picture(const QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void light(QLabel *lit);
    void press(QLabel *label);
    QString m_letters;
    QWidget *m_form;
    std::vector<QPointer<QLabel>> m_labels; // a label goes before the form when its page does
    std::vector<std::function<void()>> m_actions;
};

// A picture on which a left click runs `clicked`.
QLabel *clickImage(QWidget *parent, const char *name, const QPixmap &picture, std::function<void()> clicked);
// The exit image with its tool tip "Exit"; a left click runs `clicked`.
QLabel *exitImage(QWidget *parent, const char *name, std::function<void()> clicked);
