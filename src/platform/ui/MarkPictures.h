#pragma once
#include <QPixmap>

namespace ui {

// The 20 x 18 pictures of a list whose rows are marked: 1 an empty box, 2 a green check mark
// in a box, 3 a red cross in a box. Any other number: the empty box.
QPixmap markPicture(int index);

} // namespace ui
