-- Vital signs taken by the nurses, one row a set. TransNum comes from the counter below;
-- NInitial is the nurse who saved the row or last changed it.
CREATE TABLE STATION.tbNurseVitalSigns (
    TransNum VARCHAR(20) NOT NULL PRIMARY KEY,
    IDNum VARCHAR(20) NOT NULL,
    TRANSDATE TIMESTAMP,
    BP VARCHAR(10),
    TEMPERATURE VARCHAR(10),
    PULSERATE VARCHAR(10),
    RESPRATE VARCHAR(10),
    O2Sat VARCHAR(10),
    NInitial VARCHAR(20),
    Protocol VARCHAR(50),
    ProcItemID VARCHAR(5),
    Status VARCHAR(10),
    Remarks VARCHAR(200),
    Remarks2 VARCHAR(200),
    EncodeDate TIMESTAMP
);
CREATE INDEX ixNurseVitalSignsID ON STATION.tbNurseVitalSigns (IDNum, TRANSDATE);
ALTER TABLE STATION.tbNURChargeSlip ADD COLUMN VitalSignsNum INTEGER NOT NULL DEFAULT 0;

-- The latest vital signs of each admission and when the next set is due, for the ward's
-- monitoring board.
CREATE TABLE STATION.tbNurseMonitorMarker (
    IDNum VARCHAR(20) NOT NULL PRIMARY KEY,
    BP VARCHAR(10),
    TEMPERATURE VARCHAR(10),
    PULSERATE VARCHAR(10),
    RESPRATE VARCHAR(10),
    UserID VARCHAR(20),
    Protocol VARCHAR(50),
    ProcItemID VARCHAR(5),
    Status VARCHAR(10),
    MarkDate TIMESTAMP
);
