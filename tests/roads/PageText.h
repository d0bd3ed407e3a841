#pragma once
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"

#include <QDialog>
#include <QString>
#include <QTest>

namespace roads {

// The text of every page the modal report viewer `viewer` shows, as the report engine renders
// it; "" when it holds no report. The nurse then closes the viewer with Escape.
inline QString viewerText(QDialog &viewer)
{
    struct Close {
        QDialog &v;
        ~Close() { QTest::keyClick(&v, Qt::Key_Escape); }
    } close{viewer};
    auto *pages = viewer.findChild<report::ReportViewer *>();
    if (!pages || !pages->isLoaded())
        return {};
    const auto doc = pages->reportSource()->render();
    QStringList texts;
    for (int p = 0; p < doc->pageCount(); ++p)
        texts += doc->pageTexts(p);
    return texts.join(u'\n');
}

} // namespace roads
