#pragma once
#include <QLabel>

// A label that works as a link: a click while enabled emits clicked(); the pointer
// entering it emits hovered() (the window underlines the one touched last).
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);
    void setUnderlined(bool on);

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
};
