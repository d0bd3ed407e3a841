#pragma once
#include <QFont>
#include <QString>
#include <QWidget>

namespace ui {

// The width in pixels `font` gives `text` on `widget`'s screen (the font as the widget holds
// it). Windows measure the same captions each time they open, and shaping a text is dear:
// each text is measured once per font and resolution.
int textWidth(const QWidget *widget, const QFont &font, const QString &text);
inline int textWidth(const QWidget *widget, const QString &text) { return textWidth(widget, widget->font(), text); }

} // namespace ui
