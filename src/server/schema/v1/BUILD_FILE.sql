CREATE TABLE BUILD_FILE.tbCoStation (
    StationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Station VARCHAR(60) NOT NULL
);

-- Accommodation classes; the letter is also the rate class of prices.
CREATE TABLE BUILD_FILE.tbCoRoomClass (
    RoomClassID VARCHAR(1) NOT NULL PRIMARY KEY,
    Accomodation VARCHAR(60) NOT NULL
);

CREATE TABLE BUILD_FILE.tbCoRoom (
    RoomID VARCHAR(20) NOT NULL PRIMARY KEY,
    StationID VARCHAR(10) REFERENCES BUILD_FILE.tbCoStation (StationID),
    RoomClassID VARCHAR(1) REFERENCES BUILD_FILE.tbCoRoomClass (RoomClassID),
    RoomRate NUMERIC(12,2),
    Description VARCHAR(60),
    Status SMALLINT DEFAULT 1
);

CREATE TABLE BUILD_FILE.tbCoCompany (
    AccountNum VARCHAR(20) NOT NULL PRIMARY KEY,
    Company VARCHAR(100) NOT NULL,
    Class VARCHAR(1)
);

CREATE TABLE BUILD_FILE.tbCoDoctor (
    DoctorID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(60) NOT NULL,
    FirstName VARCHAR(60),
    MiddleName VARCHAR(60),
    Specialty VARCHAR(60)
);
