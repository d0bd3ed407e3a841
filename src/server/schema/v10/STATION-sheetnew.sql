-- The take-home medicines of an admission's newer discharge sheet, one row per drug in the
-- order entered; a save replaces the admission's rows. Remarks only for the clients that keep them.
CREATE TABLE STATION.tbNurseDischargeMedications (
    MedID {AUTOID},
    Drug TEXT,
    Dose TEXT,
    Frequency TEXT,
    Duration TEXT,
    TimeA TEXT,
    TimeB TEXT,
    TimeC TEXT,
    Transdate TIMESTAMP,
    UserID VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    Remarks TEXT
);
CREATE INDEX ixNurseDischargeMedicationsIDNum ON STATION.tbNurseDischargeMedications (IDNum);
