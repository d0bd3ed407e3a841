#pragma once
// A person's name too wide for its box, shortened so that two babies stay told apart.
#include <QString>

class QFontMetrics;

namespace ui {

// `name` ("LAST, FIRST MIDDLE") within `width` pixels of `metrics`. The first name with any
// twin mark ("TWIN A", "BABY GIRL B") is what tells a baby from her twin, so it stays whole
// longest: the middle name is cut first (from its end, then dropped), then the surname; only a
// box too narrow for the first name alone cuts that, from its front, the twin mark kept.
// `firstName` says where the first name ends; empty (a list holding the name as one text),
// all after the comma is kept while the surname gives way, then cut from its end, the first
// name being first. A whole name that fits comes back unchanged.
QString fitName(const QString &name, const QString &firstName, const QFontMetrics &metrics, int width);

} // namespace ui
