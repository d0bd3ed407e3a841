-- The operating room's settings for its day view (one row): when the day begins, how long
-- it is and the step of the view, both in minutes.
CREATE TABLE SCHEDULE.tbORApplication (
    StartTime TIMESTAMP,
    DayLength INTEGER,
    ScheduleIncrement INTEGER
);

-- The operating rooms, listed by SortOrder; RecordStatus 0 takes a room out of the list.
CREATE TABLE SCHEDULE.tbORRooms (
    RoomID VARCHAR(10) NOT NULL PRIMARY KEY,
    RoomName VARCHAR(50) NOT NULL,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    RecordStatus SMALLINT NOT NULL DEFAULT 1
);

-- One row per operation request of a station. A request is Pending until the operating
-- room confirms it (giving it a room, a length in minutes and a category) or a station
-- revokes it. RequestNum comes from the counter below.
CREATE TABLE SCHEDULE.tbORSchedule (
    RequestNum INTEGER NOT NULL PRIMARY KEY,
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20) NOT NULL,
    StationCode VARCHAR(10) NOT NULL,
    StartTime TIMESTAMP NOT NULL,
    RequestedStart TIMESTAMP,
    Description VARCHAR(1000),
    ProcedureCode VARCHAR(20),
    SurgeonCode VARCHAR(20),
    AnesthesiologistCode VARCHAR(20),
    Remarks VARCHAR(1000),
    RequestedBy VARCHAR(20),
    RequestDate TIMESTAMP NOT NULL,
    RoomName VARCHAR(50),
    Length INTEGER,
    CategoryName VARCHAR(50),
    Status VARCHAR(20) NOT NULL DEFAULT 'Pending',
    StatusBy VARCHAR(20),
    StatusDate TIMESTAMP
);
CREATE INDEX ixORScheduleStart ON SCHEDULE.tbORSchedule (StartTime);
CREATE INDEX ixORScheduleStation ON SCHEDULE.tbORSchedule (StationCode, StartTime);

CREATE TABLE SCHEDULE.tbORCounter (
    RequestNum INTEGER NOT NULL DEFAULT 0
);
INSERT INTO SCHEDULE.tbORCounter (RequestNum) VALUES (0);
