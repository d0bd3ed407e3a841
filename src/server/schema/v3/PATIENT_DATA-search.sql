-- The ward list's last-name search ignores letter case on every backend; the earlier
-- prefix index served only a case-sensitive search on PostgreSQL.
DROP INDEX PATIENT_DATA.ixMasterLastNamePrefix;
CREATE INDEX ixMasterLastNameSearch ON PATIENT_DATA.tbMaster ({CASELESS_PREFIX:LastName});
