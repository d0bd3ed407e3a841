-- Who approved a revoked charge and the room it was revoked in, on the log book's credit line.
ALTER TABLE STATION.tbNurseLogBook ADD COLUMN SupervisorID VARCHAR(20);
ALTER TABLE STATION.tbNurseLogBook ADD COLUMN RoomID VARCHAR(20);
