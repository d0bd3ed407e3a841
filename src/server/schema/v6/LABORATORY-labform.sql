-- The print lines of the laboratory request form: one row per exam, written just before the
-- form prints, under the nurse who printed it and the workstation she printed it on. Type is
-- the priority as passed ("Y", "N", "STAT" or "ROUTINE").
CREATE TABLE LABORATORY.tbLabRequestForm (
    LineID {AUTOID},
    Source VARCHAR(10),
    ExamCode VARCHAR(20),
    SpecimenID VARCHAR(10),
    UserID VARCHAR(20),
    SectionID VARCHAR(10),
    ProcessBy VARCHAR(20),
    Type VARCHAR(10),
    AccountNum VARCHAR(20),
    RequestNum VARCHAR(20),
    DoctorCode VARCHAR(20),
    RequestDate TIMESTAMP,
    EncodedBy VARCHAR(20),
    Workstation VARCHAR(100)
);
CREATE INDEX ixLabRequestFormUser ON LABORATORY.tbLabRequestForm (UserID, Workstation);
