-- The departments outside the chart's own lists for which Billing placed an admission under
-- cash basis (CashBasis 1) or lifted it (0); an admission without a row is not on cash basis.
CREATE TABLE STATION.tbNurseOtherDeptCashBasis (
    IDNum VARCHAR(20) NOT NULL,
    RevenueID VARCHAR(10) NOT NULL,
    CashBasis SMALLINT,
    PRIMARY KEY (IDNum, RevenueID)
);
