-- Dosage frequencies (OD, BID, ...) with the whole number of doses a day.
CREATE TABLE BUILD_FILE.tbCoDosage (
    DosageID VARCHAR(10) NOT NULL PRIMARY KEY,
    Dosage VARCHAR(60) NOT NULL,
    DosesPerDay INTEGER NOT NULL DEFAULT 1
);
