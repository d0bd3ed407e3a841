-- The fluid balance sheet: one row per patient key, date and shift ("0"-"2" the three shifts,
-- "3" the 24-hour column); the figures are kept exactly as the nurse typed them.
CREATE TABLE STATION.tbNurseFluid (
    FluidID {AUTOID},
    IDNum VARCHAR(20) NOT NULL,
    DateEntered DATE NOT NULL,
    Shift VARCHAR(2) NOT NULL,
    Oral TEXT,
    Parenteral TEXT,
    InputTotal TEXT,
    Urine TEXT,
    Drainage TEXT,
    Others TEXT,
    OutputTotal TEXT,
    NurseID VARCHAR(20),
    Transdate TIMESTAMP,
    Hostname VARCHAR(50)
);
CREATE INDEX ixNurseFluidDay ON STATION.tbNurseFluid (IDNum, DateEntered);

-- The diet changes posted from the chart, one row per change.
CREATE TABLE STATION.tbNurseDietChange (
    ChangeID {AUTOID},
    IDNum VARCHAR(20) NOT NULL,
    HospNum VARCHAR(20),
    DietID VARCHAR(10),
    ChangeDate TIMESTAMP,
    Remarks VARCHAR(255),
    PostedBy VARCHAR(100),
    ExtraMeal VARCHAR(1),
    Counseling VARCHAR(1),
    Transdate TIMESTAMP,
    Hostname VARCHAR(50)
);
CREATE INDEX ixNurseDietChange ON STATION.tbNurseDietChange (IDNum);
