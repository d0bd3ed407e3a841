#pragma once
#include "chart/notes/NurseNotesData.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimeEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The chart's "&Nurses Notes" page: a new note per shift after a user validation, the
// admission's previous notes, one of them shown, edited by its author only, and printed.
class NurseNotesTab : public QWidget {
    Q_OBJECT
public:
    // `txtId` and `txtDateAdmitted` are the chart's header boxes.
    NurseNotesTab(QLineEdit *txtId, QLineEdit *txtDateAdmitted, QWidget *parent = nullptr);

    static const ui::ColumnTable &ListColumns();

    // Sets up the entry page from the server clock (date bounds, time, shift) and reloads
    // the list. Leaves Save, Update, Print, the note being typed and the shown note alone.
    // A database error reaches the caller, with the list emptied.
    void LoadNurseNotes();
    // 0 saves a new note, 1 starts editing the shown note, 2 writes it. Failures show the
    // error notice; the note stays in its box and a failed save writes nothing.
    void cmdSaveNotes_Click(int index);
    // Shows the note of the list's current row; a failed read shows the error notice.
    void mshflexPrevNotes_Click();
    // Previews the shown note's report; failures show the error notice.
    void cmdNotesPrint_Click();

    // A note typed, or a shown note being edited, and not saved.
    bool hasUnsavedNote() const;
    // Saves them as Save and Update do, for the chart's admission; false when one was not
    // saved (the nurse was told, the text stays).
    bool saveUnsavedNote();
    // Empties the entry and ends the editing of the shown note.
    void dropUnsavedNote();

    QTabWidget *SSNotebookNotes;
    QDateEdit *dtpNotes_0;   // entry date
    QTimeEdit *dtpNotes_1;   // entry time
    QDateEdit *dtpNotes_2;   // shown note's date
    QTimeEdit *dtpNotes_3;   // shown note's time
    QComboBox *cboShift[2];  // entry shift, shown note's shift
    QTextEdit *txtNotesEntry;
    QTextEdit *txtPrevNotes;
    QPushButton *cmdSaveNotes[3]; // Save, Edit, Update
    QPushButton *cmdNotesPrint;
    QLabel *lblInfo_13;      // the shown note's author
    ui::FlexGrid *mshflexPrevNotes;

private:
    // The validation loop; false when the nurse answered No.
    bool validate(const QString &question);
    // The author test for the current row; shows the refusal and disables Edit when it fails.
    bool authorTest(const QString &userId);
    void refuseAuthor();
    // After a refused update: the list as stored now; her text stays readable, and stays to
    // be updated only while the note is still there.
    void showStoredAfterRefusal();
    void setShownNoteEditable(bool on);
    qint64 currentNote() const;
    QString currentAuthor() const;

    QLineEdit *m_txtId;
    QLineEdit *m_txtDateAdmitted;
    QString m_editUser; // the nurse validated at Edit, for the Update
    std::optional<NurseNote> m_shownNote; // the picked note as read: what an Update changes
    qint64 m_shownTransNum = 0;           // its number, whatever row the list shows later
};
