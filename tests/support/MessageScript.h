#pragma once
#include "platform/ui/MessageBox.h"

#include <QList>
#include <deque>

namespace testsupport {

// Between scripts, any message or input box fails the running test instead of waiting for
// a click that never comes. The test main installs it; a script puts it back when it ends.
void installUnexpectedBoxHandler();

// A list filled from records that lack a field its column table names fails the running test
// (the grid's fault report); the test main installs it.
void failTestOnGridFault(const QString &fault);

// Answers the message and input boxes of the code under test, in order, and records each.
// A box the script did not expect, or one shown while a transaction of the shared
// connection is open, fails the running test with the box's text. Installed
// for its lifetime; call verifyDone() to fail on expected boxes that never appeared.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript &) = delete;
    MessageScript &operator=(const MessageScript &) = delete;

    // The next box is expected to contain `textPart` (empty: any text) and is answered so.
    MessageScript &answer(ui::Answer a, const QString &textPart = QString());
    MessageScript &ok(const QString &textPart = QString()) { return answer(ui::Answer::OK, textPart); }
    MessageScript &yes(const QString &textPart = QString()) { return answer(ui::Answer::Yes, textPart); }
    MessageScript &no(const QString &textPart = QString()) { return answer(ui::Answer::No, textPart); }
    // Answered as Enter answers it: with the box's default button.
    MessageScript &enter(const QString &textPart = QString());
    // The next input box gets `text`, or is cancelled.
    MessageScript &type(const QString &text);
    MessageScript &cancelInput();

    const QList<ui::MessageRequest> &boxes() const { return m_boxes; }
    const QList<ui::InputRequest> &inputs() const { return m_inputs; }
    const ui::MessageRequest &last() const { return m_boxes.last(); }
    int pending() const { return int(m_steps.size()); }
    void verifyDone() const;

private:
    struct Step {
        bool input = false;
        bool byDefault = false; // Enter: the box's default answer
        ui::Answer answer = ui::Answer::OK;
        QString textPart;
        std::optional<QString> typed;
    };
    std::deque<Step> m_steps;
    QList<ui::MessageRequest> m_boxes;
    QList<ui::InputRequest> m_inputs;
};

} // namespace testsupport
