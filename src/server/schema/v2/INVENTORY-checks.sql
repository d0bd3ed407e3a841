-- Stock locations; InventoryType 'C' is central supply.
CREATE TABLE INVENTORY.tbInvLocation (
    LocationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Location VARCHAR(100),
    InventoryType VARCHAR(1)
);

CREATE TABLE INVENTORY.tbInvSwitch (
    IDKey VARCHAR(10) NOT NULL PRIMARY KEY,
    KeyValue SMALLINT
);
