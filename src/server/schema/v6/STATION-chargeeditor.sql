-- The markup percentage added to list-cost items for patients of an admission type.
CREATE TABLE STATION.tbCoMarkUp (
    AdmissionTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    Markup NUMERIC(9,2)
);
