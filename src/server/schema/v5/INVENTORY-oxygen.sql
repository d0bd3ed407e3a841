-- The pressure readings of each oxygen tank, newest by TransDate; filled by central supply.
CREATE TABLE INVENTORY.tbCSROxygen (
    ItemID VARCHAR(20) NOT NULL,
    TankNum VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    InitialR NUMERIC(12,2),
    LastR NUMERIC(12,2)
);
CREATE INDEX ixCSROxygenItemTank ON INVENTORY.tbCSROxygen (ItemID, TankNum, TransDate);
CREATE INDEX ixCSROxygenTank ON INVENTORY.tbCSROxygen (TankNum, TransDate);
