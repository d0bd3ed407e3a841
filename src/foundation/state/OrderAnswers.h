#pragma once
// Answers of the questions the order flows ask. Written by the unsent-requests message
// (chart/frmMessage) and the exam remarks dialog; the chart's load empties the schedule.
#include <QString>

extern bool gMessageYes; // answer of the unsent-requests message
// Scheduled date and time of the exam being ordered, "MM/DD/YYYY HH:MM:SS AM/PM"; "" when none.
extern QString gOrderSchedule;

void resetOrderAnswers();
