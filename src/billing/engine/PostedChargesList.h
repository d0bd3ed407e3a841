#pragma once
// The list of charges posted to the post-charges window's admission (PostedChargeRow, one
// line per line the station's procedure gives), its red and tank colours, the button states
// a click sets and "Close Tank".
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct PostedLine;

class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
} // namespace ui

class PostedChargesList : public QObject {
    Q_OBJECT
public:
    // The admission the window holds: hospital number and admission number, as its boxes
    // stand.
    using Admission = std::function<std::pair<QString, QString>()>;

    PostedChargesList(QObject *parent, ui::FlexGrid *list, QLineEdit *message, QPushButton *closeTank,
                      QPushButton *reprint, QPushButton *revoke, Admission admission);

    // Dept, Item, Description, Quantity, Amount, ChargeSlip, TransDate, UserID, LocationID,
    // UserName, PackageID, DosageID after the row selector.
    static const ui::ColumnTable &columns();
    static constexpr int kListTwips = 11715;

    // Lays the list out, fills it, marks the returned lines red and, with tank tracking on,
    // paints the tank lines. The current line stays current when the list still holds it,
    // else the last line is. A failure shows the error notice; the list keeps what it had
    // reached.
    void Load();
    // After a save or revoke of slip `slipNo` on the listed admission: that slip's lines read
    // again and put in their places by date, marked and painted as Load does; the other lines
    // stay as read. Another admission, or a list without other lines, is loaded whole.
    void LoadSlip(const QString &slipNo);
    void MarkNegativeLines();
    // Open tanks light green, closed ones red; an AUTO line, one of quantity 0 or below and
    // one without a tank row keep their colours. DbError reaches the caller.
    void PaintTankLines();
    // The button states for the current line.
    void Click();
    // Closes the tank of the current line after the nurse confirms and signs in; reloads the
    // list. A failure shows the error notice and writes nothing.
    void CloseTank();

    bool IsTankLine(int row) const;
    // The current line; nothing while the list holds no line.
    std::optional<PostedLine> CurrentLine() const;
    // The line the nurse picked, read for a command: nothing when none is, or when a reload no
    // longer found it (the nurse is told so, once).
    std::optional<PostedLine> PickedLine();
    // Whether the line the nurse picked is still listed (after a reload).
    bool HasPick() const;

private:
    QString cell(int row, const char *key) const;
    // Rows `from` up to (not including) `to`.
    void MarkNegativeLines(int from, int to);
    void PaintTankLines(int from, int to);
    // The row before which a line posted at `postedAt` on `slip` lies in the list's order.
    int rowFor(const QDateTime &postedAt, const QString &slip) const;

    ui::FlexGrid *m_list;
    QLineEdit *m_message;
    QPushButton *m_closeTank, *m_reprint, *m_revoke;
    Admission m_admission;
    ui::KeptSelection *m_picked = nullptr;
    std::pair<QString, QString> m_loadedFor;
    bool m_hasLines = false; // the last load listed lines of m_loadedFor
};
