-- Standard remarks offered as reasons of a cancellation; Category 6 is the nursing station's list.
CREATE TABLE STATION.tbNurseCMRemarks (
    RemarkID {AUTOID},
    Category INTEGER NOT NULL,
    Remarks VARCHAR(255) NOT NULL,
    Status VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- Every save of a nurse's rights: the line saved, by whom and when.
CREATE TABLE STATION.tbNurseUserRightsHistory (
    HistoryID {AUTOID},
    EmployeeID VARCHAR(20) NOT NULL,
    EmployeeRights VARCHAR(1000),
    ChangedBy VARCHAR(20),
    ChangedOn TIMESTAMP NOT NULL
);

-- The nurses' logged transactions. TransType: A cancel request, B change diet, C change height
-- and weight, D edit patient profile, E revoke discharge order, F send request, G newborn entry,
-- H revoke newborn admission request.
CREATE TABLE STATION.tbNurseUserLogs (
    LogID {AUTOID},
    TransType VARCHAR(1) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    UserID VARCHAR(20) NOT NULL,
    Idnum VARCHAR(50),
    Remarks VARCHAR(4000),
    StationID VARCHAR(20),
    Hostname VARCHAR(128)
);
CREATE INDEX ixNurseUserLogsDate ON STATION.tbNurseUserLogs (TransDate);
CREATE INDEX ixNurseUserLogsUser ON STATION.tbNurseUserLogs (UserID, TransDate);
