-- The counters of the "NU1" (out-patient) and "NU2" slip numbers, beside the "C" counter.
ALTER TABLE STATION.tbNURChargeSlip ADD COLUMN OChargeSlip INTEGER NOT NULL DEFAULT 1;
ALTER TABLE STATION.tbNURChargeSlip ADD COLUMN IChargeSlip INTEGER NOT NULL DEFAULT 1;

-- The printed lines of each charge slip, in the order they were posted. Every row carries its
-- slip, so two stations saving at once never print each other's lines.
CREATE TABLE STATION.tbNURChargePrint (
    RefNum VARCHAR(20) NOT NULL,
    LineNum INTEGER NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(200),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2)
);
CREATE INDEX ixChargePrintRef ON STATION.tbNURChargePrint (RefNum, LineNum);

-- PSI readings of the oxygen lines, one row per posted line.
CREATE TABLE STATION.tbOxygenMonitoring (
    IDNum VARCHAR(20) NOT NULL,
    RefNum VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20),
    InitialReading NUMERIC(12,2),
    LastReading NUMERIC(12,2),
    Quantity NUMERIC(12,2),
    Amount NUMERIC(12,2),
    TankNum INTEGER,
    UserID VARCHAR(20),
    StationID VARCHAR(10),
    TransDate TIMESTAMP
);
CREATE INDEX ixOxygenMonitoringID ON STATION.tbOxygenMonitoring (IDNum, RefNum);

-- Unit prices changed under a supervisor's approval.
CREATE TABLE STATION.tbSupervisorTransaction (
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    SupervisorID VARCHAR(20),
    RefNum VARCHAR(20),
    Remarks VARCHAR(200),
    OldPrice NUMERIC(12,2),
    NewPrice NUMERIC(12,2),
    UserID VARCHAR(20),
    TransDate TIMESTAMP
);
CREATE INDEX ixSupervisorTransactionID ON STATION.tbSupervisorTransaction (IDNum, RefNum);

-- A key for every opened tank, so the save fills the row its opening created.
ALTER TABLE STATION.tbOpenClosetank ADD COLUMN TankKey BIGINT;
CREATE TABLE STATION.tbOpenCloseTankCounter (
    TankKey BIGINT NOT NULL
);
INSERT INTO STATION.tbOpenCloseTankCounter (TankKey) VALUES (0);
CREATE INDEX ixOpenClosetankKey ON STATION.tbOpenClosetank (TankKey);
