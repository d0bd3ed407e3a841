-- Billing's program writes the status letter padded at times; the forms trim it.
ALTER TABLE STATION.tbNurseDischargeNotice ALTER COLUMN RecordStatus TYPE VARCHAR(3);
