-- The request list finds the typed text anywhere in a name ("UPPER(LastName) LIKE '%TEXT%'"):
-- trigram indexes of the upper-cased names serve that search instead of a walk through every
-- request. SQLite keeps the walk.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX ixNewBornLastNameText ON STATION.tbNewBornRegistration USING gin (UPPER(LastName) gin_trgm_ops);
CREATE INDEX ixNewBornFirstNameText ON STATION.tbNewBornRegistration USING gin (UPPER(FirstName) gin_trgm_ops);
CREATE INDEX ixNewBornMiddleNameText ON STATION.tbNewBornRegistration USING gin (UPPER(MiddleName) gin_trgm_ops);
CREATE INDEX ixNewBornMotherText ON STATION.tbNewBornRegistration USING gin (UPPER(NameOfMother) gin_trgm_ops);
