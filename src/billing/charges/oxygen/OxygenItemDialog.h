#pragma once
// The interface the oxygen dialogs share, so that every charge grid opens either the same
// way: the caller's grid and row, and the item's code and description, set before each
// opening (members in this order).
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"

#include <QPointer>
#include <initializer_list>

class QGridLayout;
class QLabel;
class LabelButtons;

class OxygenItemDialog : public ui::Dialog {
    Q_OBJECT
public:
    OxygenItemDialog();

    ui::FlexGrid *Grid() const { return m_grid; }
    void setGrid(ui::FlexGrid *g) { m_grid = g; }
    int SelectedRow() const { return m_selectedRow; }
    void setSelectedRow(int r) { m_selectedRow = r; }
    QString Code() const { return m_code; }
    void setCode(const QString &s) { m_code = s; }
    QString Description() const { return m_description; }
    void setDescription(const QString &s) { m_description = s; }

    LabelButtons *labelButtons;
    QLabel *imgLegend; // the exit image: closes at once, writing nothing

protected:
    // A sunken label that shows a value.
    QLabel *shownBox(const char *name);
    // The exit image above `fields`, the label buttons below them at the right.
    void arrange(QGridLayout *fields, std::initializer_list<QLabel *> buttons);

    QPointer<ui::FlexGrid> m_grid;
    int m_selectedRow = 0;
    QString m_code, m_description;
};
