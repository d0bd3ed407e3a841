-- PhilHealth membership of the admission ("MEMBER", "DEPENDENT", ...); Null: not a member.
ALTER TABLE PATIENT_DATA.tbPatient2 ADD COLUMN PHICMembership VARCHAR(30);

-- The ward list's last-name search is a prefix search over every patient.
CREATE INDEX ixMasterLastNamePrefix ON PATIENT_DATA.tbMaster (LastName {PREFIX_SEARCH});
