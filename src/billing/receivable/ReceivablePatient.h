#pragma once
// The patient the receivable update window works on, kept by the window beside the five
// gReceivable* values: its patient search and header load write here, never into the ward
// list's current patient.
#include <QDateTime>
#include <QString>
#include <functional>

struct ReceivablePatient {
    QString name; // "LAST, FIRST MIDDLE"
    QString address;
    QString accountNumber; // the hospital number for the patient's own account
    QString roomId;
    QString roomClass; // rate class letter
    QDateTime admissionDate;
    QDateTime dischargeDate; // invalid while not discharged
    QString patientType;     // "I" in-patient, "O" a "B" visit
    int listRow = 0;         // the search list's row it was picked from

    void clear() { *this = ReceivablePatient(); }
};

// What a pick in the patient search found, every check passed: the window takes all of it
// or, refused, none of it.
struct ReceivablePick {
    QString hospNum; // as listed
    QString idNum;
    QString company; // "PERSONAL" for the patient's own account
    ReceivablePatient patient;
};

// Switches a patient menu item of the main window ("mnuInfo", "mnuLedger", "mnuRS",
// "mnuCrib"); the menu that opens the window hands it over.
using MenuSwitch = std::function<void(const char *item, bool on)>;
