#pragma once
#include <QDateTime>

// Reads the database server's date and time into gServerDate. A failure reaches the
// caller and gServerDate keeps its previous value.
void GetServerDate();
// The database server's date and time, read on SharedConnection(); writes nothing.
QDateTime ReadServerDate();
