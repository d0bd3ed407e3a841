/*
 * Records the bare class name of every shown widget whose class name starts with "frm", using an
 * application-wide event filter. The names are written, sorted, to a per-road text file when the
 * object is destroyed.
 */
#include "roads/OpenedForms.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <algorithm>

namespace roads {

OpenedForms::OpenedForms(QString road) : m_road(std::move(road))
{
    qApp->installEventFilter(this);
}

OpenedForms::~OpenedForms()
{
    qApp->removeEventFilter(this);
    const QString dir = QStringLiteral(NURSERY_ROADS_OPENED_DIR);
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(m_road + QStringLiteral(".txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    // Sorting makes the file's order the same from run to run, whatever the set's hash order.
    QStringList forms(m_forms.begin(), m_forms.end());
    std::sort(forms.begin(), forms.end());
    for (const QString &form : forms)
        f.write(form.toUtf8() + '\n');
}

bool OpenedForms::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Show && o->isWidgetType()) {
        // a form of a component or subsystem namespace counts by its bare name
        const QString name = QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (name.startsWith(QLatin1String("frm")))
            m_forms.insert(name);
    }
    // Returning false lets every event pass on unchanged.
    return false;
}

} // namespace roads
