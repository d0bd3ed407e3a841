#pragma once
#include "platform/ui/Forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class FlexGrid; class ColumnTable; }

// The pick-list dialog of the code look-ups. Set SearchCaption, Criteria and Query (a search
// template, see RunSearchTemplate), exec(), then read Valid and, when True, Code and
// Description. Every showing starts with Valid False; the members keep their values after
// it closes. A search that fails shows the error notice and leaves the dialog open with an
// empty list.
class frmSearcher : public ui::Dialog, public ui::SingleInstance<frmSearcher> {
    Q_OBJECT
public:
    frmSearcher();
    int exec() override;

    void setSearchCaption(const QString &s) { m_caption = s; }
    void setCriteria(const QString &s) { m_criteria = s; }
    void setQuery(const QString &s) { m_query = s; }
    // The hospital number shown beside the caption: the patient of the window asking.
    void setHospNum(const QString &s) { m_hospNum = s; }
    bool Valid() const { return m_valid; }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }
    QString FunctionType() const { return {}; } // nothing sets it

    // The grid's columns: selector, the description (first result column), the code.
    static const ui::ColumnTable &columns();

    QLabel *lblSTitle;
    QLabel *lblTitle;
    QLabel *lblHospital;
    QLineEdit *txtSearchStr;
    QGroupBox *fraRecords;
    ui::FlexGrid *grdDispWindow;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void RunSearch(const QString &text);
    void pick();

    QString m_caption, m_criteria, m_query, m_code, m_description, m_hospNum;
    bool m_valid = false;
};
