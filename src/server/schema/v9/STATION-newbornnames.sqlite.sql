-- The request list finds the typed text anywhere in a name ("UPPER(LastName) LIKE '%TEXT%'"):
-- a trigram text index of the three names, kept by the table's own triggers, narrows that
-- search to the requests holding the text before the names are compared as always.
-- PostgreSQL has trigram indexes of its own for it.
CREATE VIRTUAL TABLE STATION.tbNewBornNames USING fts5(LastName, FirstName, MiddleName, tokenize = 'trigram', content = 'tbNewBornRegistration');
INSERT INTO STATION.tbNewBornNames (tbNewBornNames) VALUES ('rebuild');
CREATE TRIGGER STATION.trNewBornNamesAdded AFTER INSERT ON tbNewBornRegistration BEGIN INSERT INTO tbNewBornNames (rowid, LastName, FirstName, MiddleName) VALUES (new.rowid, new.LastName, new.FirstName, new.MiddleName); END;
CREATE TRIGGER STATION.trNewBornNamesRemoved AFTER DELETE ON tbNewBornRegistration BEGIN INSERT INTO tbNewBornNames (tbNewBornNames, rowid, LastName, FirstName, MiddleName) VALUES ('delete', old.rowid, old.LastName, old.FirstName, old.MiddleName); END;
CREATE TRIGGER STATION.trNewBornNamesChanged AFTER UPDATE OF LastName, FirstName, MiddleName ON tbNewBornRegistration BEGIN INSERT INTO tbNewBornNames (tbNewBornNames, rowid, LastName, FirstName, MiddleName) VALUES ('delete', old.rowid, old.LastName, old.FirstName, old.MiddleName); INSERT INTO tbNewBornNames (rowid, LastName, FirstName, MiddleName) VALUES (new.rowid, new.LastName, new.FirstName, new.MiddleName); END;
