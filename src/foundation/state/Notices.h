#pragma once
// The error notice's own memory. Written by ShowErrorNotice (ErrorNotice.cpp).

// Set while the action that met a lost server runs on, so that it is told once; cleared when
// the action hands back to the event loop.
extern bool gServerLossTold;

void resetNotices();
