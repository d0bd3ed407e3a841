-- What a request carries beyond its item: the values the chart's exam orders, the pharmacy
-- and the central supply send with it.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN HospNum VARCHAR(20);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN PatientType VARCHAR(1);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Amount NUMERIC(12,2);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Frequency VARCHAR(100);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN SectionID VARCHAR(10);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN DoctorID VARCHAR(20);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN StatFlag VARCHAR(5);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN GenericFlag VARCHAR(5);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN SpecimenID VARCHAR(10);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN TransplantID VARCHAR(5);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN DialysisID VARCHAR(5);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN AMPickUp INTEGER;
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN DoctorName VARCHAR(100);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Portable INTEGER;
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Reason VARCHAR(200);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RemarksDoctor VARCHAR(100);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ScheduleDate TIMESTAMP;
-- The charge slip of a directly charged request.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ReferenceNum VARCHAR(20);

-- The station's own book of every request it sent, with what it was charged under.
CREATE TABLE STATION.tbNurseLogBook (
    RequestNum VARCHAR(20) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    PatientType VARCHAR(1),
    RevenueID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    ItemDescription VARCHAR(200),
    Amount NUMERIC(12,2),
    Quantity NUMERIC(12,2),
    Frequency VARCHAR(100),
    SectionID VARCHAR(10),
    RequestDate TIMESTAMP,
    DoctorID VARCHAR(20),
    RequestBy VARCHAR(20),
    Remarks VARCHAR(200),
    StationID VARCHAR(10),
    StatFlag VARCHAR(5),
    GenericFlag VARCHAR(5),
    SpecimenID VARCHAR(10),
    TransplantID VARCHAR(5),
    DialysisID VARCHAR(5),
    AMPickUp INTEGER,
    DoctorName VARCHAR(100),
    Portable INTEGER,
    Reason VARCHAR(200),
    RemarksDoctor VARCHAR(100),
    ScheduleDate TIMESTAMP,
    ReferenceNum VARCHAR(20),
    RecordStatus VARCHAR(1)
);
CREATE INDEX ixLogBookRequest ON STATION.tbNurseLogBook (RequestNum, IDNum);
-- A request is found by its number and admission; an admission holds thousands of requests.
CREATE INDEX ixCommunicationRequestID ON STATION.tbNurseCommunicationFile (RequestNum, IDNum);
CREATE INDEX ixLogBookItem ON STATION.tbNurseLogBook (IDNum, ItemID);

-- The last request number handed out.
CREATE TABLE STATION.tbNurseRequestCounter (
    RequestNum BIGINT NOT NULL
);
INSERT INTO STATION.tbNurseRequestCounter (RequestNum) VALUES (0);

-- The requests of the departments charged directly that one user's save on one workstation
-- sent; emptied at the start of that user's next save there.
CREATE TABLE STATION.tbNurse_DepartmentCharging (
    UserID VARCHAR(20) NOT NULL,
    HostName VARCHAR(100) NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    RequestNum VARCHAR(20) NOT NULL
);
CREATE INDEX ixDepartmentChargingUser ON STATION.tbNurse_DepartmentCharging (UserID, HostName);
CREATE INDEX ixDepartmentChargingAdmission ON STATION.tbNurse_DepartmentCharging (HostName, IDNum, RevenueID);

-- Why a request skipped the cash-basis condition: the supervisor who let it through.
CREATE TABLE STATION.tbBillAdjustInfo (
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Amount NUMERIC(12,2),
    SupervisorID VARCHAR(20),
    Quantity NUMERIC(12,2),
    RequestNum VARCHAR(20),
    Remarks VARCHAR(300),
    AdjustDate TIMESTAMP
);
CREATE INDEX ixBillAdjustInfoID ON STATION.tbBillAdjustInfo (IDNum);
