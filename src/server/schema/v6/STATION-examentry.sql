-- What a laboratory request carries for its request form: its priority (Stat "Y" or "N"),
-- specimen, section, the patient's transplant and dialysis codes, the requesting doctor's
-- name, the charge slip (reference number) it was charged under, and the print group of the
-- form it was first printed on.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN Stat VARCHAR(10);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN SpecimenID VARCHAR(10);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN SectionID VARCHAR(10);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN TransplantID VARCHAR(1);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN DialysisID VARCHAR(1);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN RequestingDoctor VARCHAR(100);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN ChargeSlip VARCHAR(20);
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN PrintGroup VARCHAR(40);
CREATE INDEX ixCommunicationPrintGroup ON STATION.tbNurseCommunicationFile (IDNum, PrintGroup);
