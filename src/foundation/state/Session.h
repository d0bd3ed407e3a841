#pragma once
// Run and log-in. Written by the main window's start-up and sign-in (shell/mdiOrMenu).
#include <QString>

extern bool gLoggedIn;
extern QString gStationCode;  // "NICU" for clients QAV and ZOR, else "NIC"
extern QString gStationName;  // "NEONATAL ICU"
extern bool gOfferIncomeExport;
extern bool gGenieLoaded;

void resetSession();
