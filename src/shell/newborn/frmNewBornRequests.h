#pragma once
#include "platform/ui/Forms.h"
#include "shell/ListInParts.h"

#include <QDate>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace db { class Recordset; }
namespace ui { class ListView; }
enum class RequestSearch;

// "New Born Admission Requests": the saved requests by name, mother, day or date, coloured
// by status, sortable by any shown column, and the revoke of a pending one. A failing load
// or revoke shows the error notice; the revoke then has written nothing.
class frmNewBornRequests : public ui::Dialog, public ui::SingleInstance<frmNewBornRequests> {
    Q_OBJECT
public:
    frmNewBornRequests();

    // List columns (0-based), as the list shows them.
    enum Column { NewBorn, Birth, Mother, Father, Sex, Weight, Status, IDNum };

    QLineEdit *txtSearch;
    QRadioButton *Option1, *Option2; // "New Born Name", "Mother Name"
    QPushButton *cmdSearch, *Command1, *Command2, *cmdSearchBydate, *cmdRevoke, *cmdClose, *cmdPrint;
    QDateEdit *dtDate;
    ui::ListView *lvwAdmRequests;

    // The header picture of a column: "up", "down" or "".
    QString headerPicture(int column) const;

private:
    // What the list shows: the last search, run again after a revoke.
    struct Shown {
        RequestSearch mode;
        QString text;
        QDate date;
    };
    void search();
    void load(RequestSearch mode);
    void list(const Shown &shown);
    // The list read again by the last search, the picked request selected again by its IDNum
    // wherever it now lies; nothing selected when it is no longer listed.
    void reload();
    // Selects the picked request where it now stands; false (nothing selected) when it is not listed.
    bool selectPicked();
    void pick();
    // Adds the requests of `rs` to the list; false after a request without a birth date, told.
    bool addRequests(db::Recordset &rs);
    ListInParts m_list;
    void sortBy(int column);
    void revoke();
    std::optional<Shown> m_shown;
    QString m_picked; // the IDNum the nurse selected
    bool m_pickGone = false;
    bool m_filling = false;
};
