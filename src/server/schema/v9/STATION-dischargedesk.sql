-- The nurse who gave the discharge notice, and who cleared the patient for the ward with
-- which remarks.
ALTER TABLE STATION.tbNurseDischargeNotice ADD COLUMN DischargeNurse VARCHAR(100);
ALTER TABLE STATION.tbNurseClearance ADD COLUMN UserID VARCHAR(20);
ALTER TABLE STATION.tbNurseClearance ADD COLUMN ClearRemarks VARCHAR(30);
-- One clearance per department: two workstations clearing at once must not leave two.
CREATE UNIQUE INDEX ixClearanceDepartment ON STATION.tbNurseClearance (IDNum, DepartmentCode);
-- The discharge desk offers the result and disposition as lists of their tables when set.
ALTER TABLE STATION.tbNursing_Settings ADD COLUMN isAllowShowNewResult SMALLINT;
