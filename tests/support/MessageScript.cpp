/*
 * The constructor installs message and input handlers that record each request, fail when a box is
 * shown inside a transaction, and consume the next queued Step. The builder methods append Steps,
 * and the destructor puts back the handlers that fail on any box. Steps are consumed strictly in
 * order: a message step at the front makes an input box unexpected, and an input step makes a
 * message box unexpected.
 */
#include "support/MessageScript.h"

#include <QTest>

namespace testsupport {

// Whatever the script expected: the box would hold the save's locks while the nurse reads it.
static void failInsideTransaction(bool inside, const QString &text)
{
    // qFail only records the failure, so the caller still goes on to answer the box from the
    // script.
    if (inside)
        QTest::qFail(qPrintable(QStringLiteral("Box \"%1\" shown while a transaction is open").arg(text)), __FILE__, __LINE__);
}

MessageScript::MessageScript()
{
    ui::setMessageHandler([this](const ui::MessageRequest &r) {
        m_boxes << r;
        failInsideTransaction(r.insideTransaction, r.text);
        // An unexpected box leaves the queue unchanged, so the step at the front still waits for
        // its own kind of box.
        if (m_steps.empty() || m_steps.front().input) {
            QTest::qFail(qPrintable(QStringLiteral("Unexpected message box \"%1\" (title \"%2\")").arg(r.text, r.title)),
                         __FILE__, __LINE__);
            // Unexpected boxes are declined: No for a Yes/No box, Cancel for any other.
            return r.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
        }
        const Step s = m_steps.front();
        m_steps.pop_front();
        // a question's listing is part of what it says
        const QString said = r.lines.isEmpty() ? r.text : r.text + u'\n' + r.lines.join(u'\n');
        if (!s.textPart.isEmpty() && !said.contains(s.textPart))
            QTest::qFail(qPrintable(QStringLiteral("Message box \"%1\" does not contain \"%2\"").arg(said, s.textPart)),
                         __FILE__, __LINE__);
        // An enter() step ignores its stored answer and takes the box's default from
        // ui::defaultAnswer.
        return s.byDefault ? ui::defaultAnswer(r) : s.answer;
    });
    ui::setInputHandler([this](const ui::InputRequest &r) -> std::optional<QString> {
        m_inputs << r;
        failInsideTransaction(r.insideTransaction, r.prompt);
        if (m_steps.empty() || !m_steps.front().input) {
            QTest::qFail(qPrintable(QStringLiteral("Unexpected input box \"%1\"").arg(r.prompt)), __FILE__, __LINE__);
            return std::nullopt;
        }
        const Step s = m_steps.front();
        m_steps.pop_front();
        // A cancelInput() step carries no text, so std::nullopt is returned for it.
        return s.typed;
    });
}

void installUnexpectedBoxHandler()
{
    ui::setMessageHandler([](const ui::MessageRequest &r) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected message box \"%1\" (title \"%2\")").arg(r.text, r.title)),
                     __FILE__, __LINE__);
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
    });
    ui::setInputHandler([](const ui::InputRequest &r) -> std::optional<QString> {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected input box \"%1\"").arg(r.prompt)), __FILE__, __LINE__);
        return std::nullopt;
    });
}

void failTestOnGridFault(const QString &fault)
{
    QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
}

MessageScript::~MessageScript()
{
    // These are the failing handlers, not whichever handlers were installed before this script.
    installUnexpectedBoxHandler();
}

MessageScript &MessageScript::answer(ui::Answer a, const QString &textPart)
{
    // Step fields in order: input, byDefault, answer, textPart, typed.
    m_steps.push_back({false, false, a, textPart, std::nullopt});
    return *this;
}

MessageScript &MessageScript::enter(const QString &textPart)
{
    m_steps.push_back({false, true, ui::Answer::OK, textPart, std::nullopt});
    return *this;
}

MessageScript &MessageScript::type(const QString &text)
{
    m_steps.push_back({true, false, ui::Answer::OK, QString(), text});
    return *this;
}

MessageScript &MessageScript::cancelInput()
{
    m_steps.push_back({true, false, ui::Answer::Cancel, QString(), std::nullopt});
    return *this;
}

void MessageScript::verifyDone() const
{
    // The count is of steps still queued, whatever their kind.
    if (!m_steps.empty())
        QTest::qFail(qPrintable(QStringLiteral("%1 expected box(es) never appeared").arg(m_steps.size())), __FILE__, __LINE__);
}

} // namespace testsupport
