#pragma once
#include <QString>

namespace db { class Recordset; }

// The look-ups behind the search dialogs. UI-free; every function uses the shared connection
// and lets database errors (db::DbError) reach the caller.

// A search template names one server procedure, "DB..name '##'", or is a query in which
// '##' stands for the search text and "column like '##' + '%'" for the rows whose column
// starts with it (letter case ignored). The text is always a bound value: whatever it holds
// ("##", an apostrophe, SQL) is only searched for. A template of another form is a
// programming error (std::logic_error).
db::Recordset RunSearchTemplate(const QString &queryTemplate, const QString &searchText);

// The dialog templates of the three code look-ups.
extern const QString kAdmissionTypeSearch; // by the admission-type procedure
extern const QString kVesselSearch;        // every vessel by code, whatever is typed
extern const QString kHospitalSearch;      // hospitals whose name starts with the text, by name

// The direct look-ups: the rows whose name starts with the text (the admission types:
// whatever the procedure answers), each with the fields Code and Description.
db::Recordset FindAdmissionTypes(const QString &text);
db::Recordset FindVessels(const QString &text);
db::Recordset FindHospitals(const QString &text);

// The active home care plans of the station whose description starts with the text:
// Code, Description, Status ("ACTIVE"), ActivityLevel, DietInstruction, Treatment,
// WhatToObserve, Consideration.
db::Recordset FindHomeCarePlans(const QString &stationCode, const QString &text);
