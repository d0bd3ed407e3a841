-- The print group of the laboratory request form a request was first printed on; the
-- request's priority, specimen, section, codes, doctor and charge slip come with the log book.
ALTER TABLE STATION.tbNurseCommunicationFile ADD COLUMN PrintGroup VARCHAR(40);
CREATE INDEX ixCommunicationPrintGroup ON STATION.tbNurseCommunicationFile (IDNum, PrintGroup);
