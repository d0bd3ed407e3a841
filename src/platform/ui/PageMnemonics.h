#pragma once
#include <QChar>
#include <QString>

class QTabWidget;
class QWidget;

namespace ui {

// The underlined letter of a caption ("Vita&L Signs" gives 'L'), in capitals; a null QChar
// when the caption underlines none ("&&" is a plain ampersand).
QChar mnemonicOf(const QString &caption);

// The letters underlined by the buttons and tabs `within` shows, one a caption.
QString shownMnemonics(const QWidget &within);

// Keeps the underlined letters of `tabs`' form from clashing on the page shown: a button or
// an inner tab of the page keeps its letter; a button of the form beside the pages that
// underlines the same letter shows its caption without the underline while that page is
// shown; a tab caption gives way to both. So Alt and a letter do what the one caption
// underlining it says (Alt+S saves on a page with "&Save" instead of going to "&Send
// Requests"). The captions come back whole when another page is shown.
void keepPageMnemonics(QTabWidget &tabs);

} // namespace ui
