-- The hemodialysis unit's dialyzers, picked by the first letters of their description.
CREATE TABLE HEMODIALYSIS.tbHemoDialyzer (
    DialyzerID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NOT NULL
);
CREATE INDEX ixHemoDialyzerDescription ON HEMODIALYSIS.tbHemoDialyzer (Description {PREFIX_SEARCH});

-- Requests sent to the unit by the wards. RecordStatus: empty or Null while pending,
-- "P" processed by the unit, "R" revoked by the ward. Access type, dialysate and
-- transaction type are the indexes of the ward window's options (transaction 0 cash,
-- 1 charge).
CREATE TABLE HEMODIALYSIS.tbHemo_Communication (
    RequestNum INTEGER NOT NULL PRIMARY KEY,
    HospNum VARCHAR(20),
    IDNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    StationID VARCHAR(10),
    RoomID VARCHAR(20),
    PatientClass VARCHAR(1),
    HemoDate TIMESTAMP,
    Duration VARCHAR(50),
    AccessType SMALLINT NOT NULL,
    DialyzerID VARCHAR(10),
    ConsultantID VARCHAR(20),
    ResidentID VARCHAR(20),
    Diagnosis VARCHAR(4000),
    Dialysate SMALLINT NOT NULL,
    Heparin VARCHAR(100),
    Others VARCHAR(4000),
    ProtamineSulfate VARCHAR(100),
    TransactionType SMALLINT NOT NULL,
    RequestType VARCHAR(1),
    RecordStatus VARCHAR(1),
    ProcessDate TIMESTAMP,
    RevokeDate TIMESTAMP
);
CREATE INDEX ixHemoCommunicationIDNum ON HEMODIALYSIS.tbHemo_Communication (IDNum, RecordStatus);
CREATE INDEX ixHemoCommunicationStation ON HEMODIALYSIS.tbHemo_Communication (StationID, TransDate);

-- The request number counter: one row. Taking it also queues two sends for one admission.
CREATE TABLE HEMODIALYSIS.tbHemoCounter (
    RequestNum INTEGER NOT NULL DEFAULT 0
);
INSERT INTO HEMODIALYSIS.tbHemoCounter (RequestNum) VALUES (0);
