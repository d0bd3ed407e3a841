#pragma once
// Answers of the questions the order flows ask. Written by the unsent-requests message
// (chart/frmMessage).

extern bool gMessageYes; // answer of the unsent-requests message

void resetOrderAnswers();
