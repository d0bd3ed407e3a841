CREATE TABLE STATION.tbSchemaVersion (
    Version INTEGER NOT NULL
);

-- Key/value program settings; only rows with status '1' count.
CREATE TABLE STATION.tbNurseSetup (
    SetupID {AUTOID},
    Field VARCHAR(100),
    value VARCHAR(255),
    status VARCHAR(1)
);

-- The ward's switches: one row (the first row is the one read).
CREATE TABLE STATION.tbNursing_Settings (
    SettingsID {AUTOID},
    NICUNoPreprinted SMALLINT,
    ValidateUnusedMedClearance SMALLINT,
    isAllowNewBornEntry SMALLINT,
    ShowPrecautions SMALLINT,
    DOrderCaseRate SMALLINT,
    AdmMedsAdvQty SMALLINT,
    NoRoomTransfer SMALLINT,
    NoRequestingAfterFinalNotice SMALLINT,
    PrintPHCSRequest SMALLINT,
    AppendDrugDescCharge SMALLINT,
    AssessmentMaxItems INTEGER,
    NurseResultDispositionOnly SMALLINT,
    PHICOneDay SMALLINT,
    AutoBillingDate SMALLINT,
    EditVSByAuthor SMALLINT,
    VSAllowINC SMALLINT,
    AllowEditDeleteVitalSigns SMALLINT,
    isBdayServerDateTime SMALLINT
);

CREATE TABLE STATION.tbStationLogs (
    LogID {AUTOID},
    Idnum VARCHAR(50),
    Transdate TIMESTAMP,
    Remarks VARCHAR(4000),
    UserID VARCHAR(50),
    Hostname VARCHAR(128),
    StationID VARCHAR(20)
);
CREATE INDEX ixStationLogsDate ON STATION.tbStationLogs (Transdate);

-- Nurses who may sign in, with a salted slow hash of the scrambled password.
CREATE TABLE STATION.tbNurseUsers (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50) NOT NULL,
    FirstName VARCHAR(50) NOT NULL,
    MiddleName VARCHAR(50),
    Initial VARCHAR(10),
    Position VARCHAR(50),
    StationCode VARCHAR(10),
    PasswordHash VARCHAR(255) NOT NULL,
    Active SMALLINT NOT NULL DEFAULT 1
);

-- Departments (station codes) a nurse may sign in to.
CREATE TABLE STATION.tbNurseDepartmentAccess (
    EmployeeID VARCHAR(20) NOT NULL REFERENCES STATION.tbNurseUsers (EmployeeID),
    DepartmentCode VARCHAR(10) NOT NULL,
    PRIMARY KEY (EmployeeID, DepartmentCode)
);

CREATE TABLE STATION.tbNurseUserRights (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    EmployeeRights VARCHAR(1000)
);

-- The catalogue of rights the rights editor offers.
CREATE TABLE STATION.tbNurseUserSettings (
    ItemID VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NOT NULL,
    Status VARCHAR(1) NOT NULL DEFAULT 'A'
);

-- Slip counters: one row.
CREATE TABLE STATION.tbNURChargeSlip (
    ChargeSlip INTEGER NOT NULL DEFAULT 1,
    AssessmentNum INTEGER NOT NULL DEFAULT 1
);
