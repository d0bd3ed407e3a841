#pragma once
#include <QString>
#include <optional>

// The main window's reads. UI-free; database errors reach the caller.

// The next charge slip number the station's counter holds, trimmed; nothing when the
// counter has no row.
std::optional<QString> ReadNextChargeSlipNumber();
