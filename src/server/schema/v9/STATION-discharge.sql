-- Who closed a maintained room, and when.
ALTER TABLE STATION.tbNurseMaintainedRoom ADD COLUMN UpdatedBy VARCHAR(20);
ALTER TABLE STATION.tbNurseMaintainedRoom ADD COLUMN UpdateDate TIMESTAMP;
