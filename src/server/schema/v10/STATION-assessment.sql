-- The printed lines of one assessment slip, by its number.
CREATE TABLE STATION.tbNURAssessPrint (
    RefNum VARCHAR(20) NOT NULL,
    LineNum INTEGER NOT NULL,
    RevenueID VARCHAR(10),
    ItemID VARCHAR(20),
    Description VARCHAR(150),
    Quantity NUMERIC(12,2),
    Price NUMERIC(12,2),
    Amount NUMERIC(12,2),
    PRIMARY KEY (RefNum, LineNum)
);
