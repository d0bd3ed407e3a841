#pragma once
#include <QObject>
#include <QSet>
#include <QString>

namespace roads {

// The frm* windows a road class showed, by class name, written when it ends to
// `<build>/tests/roads/opened/<road>.txt`: the reach check reads these files to name the
// windows no road opens. Listens while it lives; a file it cannot write is left missing,
// which the check reports as a road that left no record.
class OpenedForms : public QObject {
public:
    explicit OpenedForms(QString road);
    ~OpenedForms() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_road;
    QSet<QString> m_forms;
};

} // namespace roads
