-- Work rows the report preparations write just before their report opens, kept per
-- workstation (HOST_NAME()) so that two stations printing at once do not mix.

-- The station's patients discharged on one day.
CREATE TABLE STATION.tbNurseDischargeListWork (
    Workstation VARCHAR(128) NOT NULL,
    StationID VARCHAR(10) NOT NULL,
    ListDate TIMESTAMP NOT NULL,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    PatientName VARCHAR(150),
    RoomID VARCHAR(20),
    AdmDate TIMESTAMP,
    DcrDate TIMESTAMP,
    Doctor VARCHAR(150)
);
CREATE INDEX ixDischargeListWorkStation ON STATION.tbNurseDischargeListWork (Workstation);

-- Patient days of each room in one month.
CREATE TABLE STATION.tbNurseOccupancyWork (
    Workstation VARCHAR(128) NOT NULL,
    OccupancyMonth TIMESTAMP NOT NULL,
    StationID VARCHAR(10) NOT NULL,
    RoomClass VARCHAR(50),
    RoomID VARCHAR(20) NOT NULL,
    DaysInMonth INTEGER NOT NULL,
    PatientDays INTEGER NOT NULL,
    Admissions INTEGER NOT NULL
);
CREATE INDEX ixOccupancyWorkStation ON STATION.tbNurseOccupancyWork (Workstation);

-- What the station requested and administered of each item of one location over a range.
CREATE TABLE STATION.tbNurseInventoryWork (
    Workstation VARCHAR(128) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    ItemName VARCHAR(150),
    Requested NUMERIC(12,2) NOT NULL,
    Administered NUMERIC(12,2) NOT NULL
);
CREATE INDEX ixInventoryWorkStation ON STATION.tbNurseInventoryWork (Workstation);
