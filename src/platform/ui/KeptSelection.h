#pragma once
// A list that is filled again keeps the record the nurse picked by its key, never by its row
// number: a reload after a write, a dialog or a refresh leaves her on the same record.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace ui {

class FlexGrid;

class KeptSelection : public QObject {
    Q_OBJECT
public:
    // `keyOf` answers the key of a data row ("" for a row that holds no record). A mouse
    // click or a key that moves the current row picks that row's record.
    KeptSelection(FlexGrid &grid, std::function<QString(int row)> keyOf);

    // Fills the grid with `fill`, then makes the picked record current again wherever it now
    // lies, scrolled into view. When it is no longer listed no row is current (row 0) and
    // the next command is refused by key(). Before any pick the row `fill` chose stays.
    void reload(const std::function<void()> &fill);
    // The picked record's key, read when the command is given; nothing when no record is
    // picked. When the last reload lost it, `goneText` is told (an OK box) first, once.
    std::optional<QString> key(const QString &goneText);
    // The row holding the picked record, 0 when none.
    int row() const;
    // Forgets the pick (another admission listed).
    void forget();
    // The first data row of `grid` whose key is `key`, 0 when none is (or `key` is empty).
    static int rowOf(const FlexGrid &grid, const std::function<QString(int row)> &keyOf, const QString &key);

private:
    void pick();
    FlexGrid &m_grid;
    std::function<QString(int)> m_keyOf;
    QString m_key;
    bool m_gone = false;
};

} // namespace ui
