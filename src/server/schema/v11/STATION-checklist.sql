-- The items of the billing checklist a station's discharge order carries, in their number order.
CREATE TABLE STATION.tbNurse_BillingCheckListItem (
    ItemNo INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(200) NOT NULL,
    Status SMALLINT NOT NULL DEFAULT 1
);

-- The checklist marks of an admission: 1 pending, 2 done.
CREATE TABLE STATION.tbNurse_BillingCheckList (
    IDNum VARCHAR(20) NOT NULL,
    ItemNo INTEGER NOT NULL,
    Status SMALLINT NOT NULL,
    UserID VARCHAR(20),
    TransDate TIMESTAMP
);
CREATE INDEX ixNurseBillingCheckListID ON STATION.tbNurse_BillingCheckList (IDNum, ItemNo);
