-- The item master: medicines and supplies by code. Inactive 1: no longer requested.
CREATE TABLE INVENTORY.tbInvMaster (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(150) NOT NULL,
    Inactive SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ixInvMasterName ON INVENTORY.tbInvMaster (ItemName);
