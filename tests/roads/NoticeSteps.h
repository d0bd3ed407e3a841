#pragma once
#include "platform/agent/Agent.h"
#include "roads/Road.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"

#include <QTest>
#include <QToolButton>

namespace roads {

// The notice button `name` of the main toolbar clicked once its poll has shown it. False
// (test failed) when it never shows.
inline bool pressNotice(Road &road, const QString &name)
{
    auto *button = road.main().findChild<QToolButton *>(name);
    NoticePolls &polls = *road.main().polls;
    if (!button || !QTest::qWaitFor([&] { return polls.shown(button)->isVisible(); }, 60000)) {
        QTest::qFail(qPrintable(name + QStringLiteral(" never showed")), __FILE__, __LINE__);
        return false;
    }
    return road.notice(*button);
}

// The assistant's character `name` double-clicked once it shows. False (test failed) when it
// never shows.
inline bool pressAgent(Road &road, const QString &name)
{
    agent::Agent &agent = *road.main().Agent1;
    if (!QTest::qWaitFor([&] { return agent.character(name) && agent.character(name)->Visible(); }, 60000)) {
        QTest::qFail(qPrintable(name + QStringLiteral(" never showed")), __FILE__, __LINE__);
        return false;
    }
    QWidget *figure = agent.character(name)->widget();
    QTest::mouseDClick(figure, Qt::LeftButton, {}, figure->rect().center());
    return true;
}

} // namespace roads
