-- The admission's medicines to administer: one row per pharmacy issue (stock-card line),
-- numbered by RequestNum, with the quantity received back from the patient and the doctor's
-- order date the nurses record on it. The refresh only adds issues not yet here.
DROP TABLE STATION.tbNursePatientMedicines;
CREATE TABLE STATION.tbNursePatientMedicines (
    RequestNum {AUTOID},
    IDNum VARCHAR(20) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Frequency VARCHAR(100),
    Requested NUMERIC(12,2) NOT NULL,
    QtyFromPatient NUMERIC(12,2) NOT NULL DEFAULT 0,
    OrderDate TIMESTAMP,
    UpdatedBy VARCHAR(20),
    SequenceNumber BIGINT NOT NULL,
    RefNum VARCHAR(20),
    IssueDate TIMESTAMP
);
CREATE UNIQUE INDEX ixPatientMedicinesSequence ON STATION.tbNursePatientMedicines (SequenceNumber);
CREATE INDEX ixPatientMedicinesItem ON STATION.tbNursePatientMedicines (IDNum, ItemID);

-- An administration names the medicine row (RequestNum), the issue it was given from, the
-- nurse who gave it and who entered it.
ALTER TABLE STATION.tbNurse_AdministeredMedicines ADD COLUMN TransRequestNum VARCHAR(20);
ALTER TABLE STATION.tbNurse_AdministeredMedicines ADD COLUMN NurseID VARCHAR(20);
ALTER TABLE STATION.tbNurse_AdministeredMedicines ADD COLUMN EncodedBy VARCHAR(20);
ALTER TABLE STATION.tbNurse_AdministeredMedicines ADD COLUMN Remarks TEXT;
ALTER TABLE STATION.tbNurse_AdministeredMedicines ADD COLUMN EntryDate TIMESTAMP;
CREATE INDEX ixAdministeredRequest ON STATION.tbNurse_AdministeredMedicines (IDNum, RequestNum);

-- A medicine given in part amounts of its own unit: the running amount left, one row per
-- administration (TransNo its TransNum); the newest row of an admission's item counts.
CREATE TABLE STATION.tbAdvMedicineQty (
    AdvID {AUTOID},
    IDNum VARCHAR(20) NOT NULL,
    DrugID VARCHAR(20) NOT NULL,
    DrugName VARCHAR(200),
    Unit VARCHAR(50),
    PostedAmount DOUBLE PRECISION,
    CurrentAmount DOUBLE PRECISION,
    AmountAdministered DOUBLE PRECISION,
    NurseID VARCHAR(20),
    Transdate TIMESTAMP,
    Hostname VARCHAR(100),
    TransNo BIGINT
);
CREATE INDEX ixAdvMedicineItem ON STATION.tbAdvMedicineQty (IDNum, DrugID);
