#pragma once
// The server clock, the system's "now". Written by GetServerDate (foundation/ServerClock).
#include <QDateTime>

extern QDateTime gServerDate;
