-- Requests sent from the wards to the departments, one row per item of a request number.
-- RecordStatus: empty while pending, 'X' processed by the department, 'R' revoked.
CREATE TABLE STATION.tbNurseCommunicationFile (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(12,2),
    StationID VARCHAR(10),
    RequestDate TIMESTAMP,
    RecordStatus VARCHAR(1),
    RevokeBy VARCHAR(20),
    RevokeDate TIMESTAMP,
    ProcessBy VARCHAR(20),
    ProcessDate TIMESTAMP
);
CREATE INDEX ixCommunicationRequest ON STATION.tbNurseCommunicationFile (RequestNum);
CREATE INDEX ixCommunicationItem ON STATION.tbNurseCommunicationFile (IDNum, ItemID);

-- Medicines given to the patient, against the requests that brought them.
CREATE TABLE STATION.tbNurse_AdministeredMedicines (
    TransNum {AUTOID},
    IDNum VARCHAR(20) NOT NULL,
    DrugID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(12,2) NOT NULL,
    RequestNum VARCHAR(20),
    AdministeredDate TIMESTAMP
);
CREATE INDEX ixAdministeredItem ON STATION.tbNurse_AdministeredMedicines (IDNum, DrugID);

-- The discharge order of an admission; RecordStatus S, F, P, Y or R.
CREATE TABLE STATION.tbNurseDischargeNotice (
    IDNum VARCHAR(20) NOT NULL,
    RecordStatus VARCHAR(1),
    NoticeDate TIMESTAMP
);
CREATE INDEX ixDischargeNoticeID ON STATION.tbNurseDischargeNotice (IDNum);

-- Room-transfer requests to the admitting department; 'P' while pending.
CREATE TABLE STATION.tbRoomTransferRequest (
    IDNum VARCHAR(20) NOT NULL,
    RoomID VARCHAR(20),
    RoomRate NUMERIC(12,2),
    TransferDate TIMESTAMP,
    RequestBy VARCHAR(20),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ixRoomTransferID ON STATION.tbRoomTransferRequest (IDNum);

-- A room held for the admission; held while RecordStatus is empty
-- ('R' transferred back, 'D' discharged, 'C' revoked).
CREATE TABLE STATION.tbNurseMaintainedRoom (
    IDNum VARCHAR(20) NOT NULL,
    OldRoomID VARCHAR(20) NOT NULL,
    RoomRate NUMERIC(12,2),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ixMaintainedRoomID ON STATION.tbNurseMaintainedRoom (IDNum);

-- Departments' clearance of a patient for discharge (PH, CS, DT, NC, OR ...).
CREATE TABLE STATION.tbNurseClearance (
    IDNum VARCHAR(20) NOT NULL,
    DepartmentCode VARCHAR(10) NOT NULL,
    ClearDate TIMESTAMP
);
CREATE INDEX ixClearanceID ON STATION.tbNurseClearance (IDNum, DepartmentCode);

-- Items on the national formulary.
CREATE TABLE STATION.tbPNFList (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY
);
