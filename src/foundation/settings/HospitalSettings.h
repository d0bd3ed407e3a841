#pragma once
#include <QString>

namespace db { class Connection; }

// Reads the first row of PATIENT_DATA.tbHospitalInfo and of STATION.tbNursing_Settings
// into the module-level settings, then the program settings (gParameters). A missing
// column, a Null or a value that does not convert costs only its own setting. When a
// query fails, the settings loaded before stay in force (no gate flag falls back to
// False) and the answer is false with the reason in `error`; start-up refuses to run
// then, every other caller goes on with what it had.
bool LoadHospitalSettings(db::Connection &c, QString *error = nullptr);
