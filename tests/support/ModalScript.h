#pragma once
#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>

class QDialog;

namespace testsupport {

// Answers the modal forms the code under test opens, in order, as the message script answers
// its boxes: each step names the form's class and acts in it (fill boxes, press a button,
// Esc). A form still open after its action is closed (rejected). A modal form the script did
// not expect is closed and fails the running test. Installed for its lifetime.
class ModalScript : public QObject {
public:
    using Action = std::function<void(QDialog &)>;
    ModalScript();
    ~ModalScript() override;

    ModalScript &expect(const char *className, Action act);
    // The last step means to leave its form open: the script closes it, and a strict script
    // does not count that against the test.
    ModalScript &leavesOpen();
    // Strict (the roads): a form its step leaves open unannounced fails the running test,
    // named, and is closed all the same; an Esc the form ignores is caught so.
    void setStrict(bool on) { m_strict = on; }
    // Esc in the form (its own reaction to the key, as the nurse's).
    ModalScript &esc(const char *className);

    // The class names of the forms shown, in order.
    const QStringList &shown() const { return m_shown; }
    int pending() const { return int(m_steps.size()); }
    void verifyDone() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void answer(QDialog *d);
    struct Step {
        QString className;
        Action act;
        bool leaves = false;
    };
    std::deque<Step> m_steps;
    QStringList m_shown;
    bool m_strict = false;
};

} // namespace testsupport
