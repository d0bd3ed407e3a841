-- What a released radiology result carries beyond its reader: up to three more readers (by
-- name, as printed), the film's control number, the section's telephone number, remarks and
-- the radiology code printed under the signature.
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN Radiologist2 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN Radiologist3 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN Radiologist4 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN ControlNum VARCHAR(20);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN TelNum VARCHAR(30);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN Remarks VARCHAR(255);
ALTER TABLE RADIOLOGY.tbXRResult ADD COLUMN RadCode VARCHAR(20);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN Radiologist2 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN Radiologist3 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN Radiologist4 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN ControlNum VARCHAR(20);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN TelNum VARCHAR(30);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN Remarks VARCHAR(255);
ALTER TABLE RADIOLOGY.tbUlResult ADD COLUMN RadCode VARCHAR(20);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN Radiologist2 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN Radiologist3 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN Radiologist4 VARCHAR(100);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN ControlNum VARCHAR(20);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN TelNum VARCHAR(30);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN Remarks VARCHAR(255);
ALTER TABLE RADIOLOGY.tbCTResult ADD COLUMN RadCode VARCHAR(20);

-- The print buffer of one radiology result: the rows of one nurse, one admission and one
-- workstation, written just before the report reads them. The columns follow the print
-- procedure's arguments; the values are as the printing window shows them.
CREATE TABLE RADIOLOGY.tbRadioResult (
    PatientName VARCHAR(200),
    HospNum VARCHAR(20),
    AttendingDoctor VARCHAR(200),
    ExamName VARCHAR(200),
    CivilStatus VARCHAR(60),
    Age VARCHAR(60),
    Sex VARCHAR(20),
    AdmNum VARCHAR(20) NOT NULL,
    XrayNum VARCHAR(20),
    RoomID VARCHAR(20),
    TransDate VARCHAR(40),
    Interpretation TEXT,
    ResultDoctor VARCHAR(200),
    Address VARCHAR(400),
    TelNum VARCHAR(30),
    FilmNum VARCHAR(20),
    ControlNum VARCHAR(20),
    UserID VARCHAR(20) NOT NULL,
    Radiologist2 VARCHAR(100),
    Remarks VARCHAR(255),
    Spare VARCHAR(100),
    RadCode VARCHAR(20),
    Radiologist3 VARCHAR(100),
    Radiologist4 VARCHAR(100),
    Workstation VARCHAR(100) NOT NULL
);
CREATE INDEX ixRadioResultUser ON RADIOLOGY.tbRadioResult (UserID, AdmNum, Workstation);
