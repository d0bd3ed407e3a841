-- Every line posted to an admission, as the money reports read it: the bill's lines (in-patient
-- and visit tables) and the stock card's pharmacy and supply lines, returns and revokes
-- negative as the card holds them. Reports take it with {include PostedLines.sql}.
--
-- Side is CHARGES or CREDITS by the revenue classification of the CDF bill summary
-- (payments, discounts, adjustments on the deduction side are credits). A credit's Amount
-- is negative, so a column's sum is the charges net of the credits: a credit and its
-- reversal (same code, item and slip) cancel, and credits of other slips each lower the
-- bill by their size, whatever sign billing stored them with. Senior-discount lines of
-- another item count on neither side and are left out, as the bill summary leaves them.
-- What billing stored for a credit's slip is summed table by table: each sum reads the slip's
-- rows by their index, where one sum over both tables read every bill line for each credit.
SELECT L.Side, L.IDNum, L.RevenueID, L.ItemID, L.RefNum, L.TransDate, L.Quantity,
  CASE WHEN L.Side = 'CREDITS' AND
      COALESCE((SELECT SUM(X.Amount) FROM BILLING.tbBillDailyBill X
        WHERE X.RefNum = L.RefNum AND X.IDNum = L.IDNum AND X.RevenueID = L.RevenueID
          AND COALESCE(X.ItemID, '') = COALESCE(L.ItemID, '')), 0)
      + COALESCE((SELECT SUM(X.Amount) FROM BILLING.tbBillOPDailyOut X
        WHERE X.RefNum = L.RefNum AND X.IDNum = L.IDNum AND X.RevenueID = L.RevenueID
          AND COALESCE(X.ItemID, '') = COALESCE(L.ItemID, '')), 0) > 0
    THEN -L.Amount ELSE L.Amount END AS Amount
FROM (
  SELECT CASE
      WHEN UPPER(TRIM(B.RevenueID)) = 'CP' THEN 'CREDITS'
      WHEN UPPER(TRIM(B.RevenueID)) IN ('X1', 'RA', 'X2', 'PH', 'PC', 'X3', 'CS', 'CC', 'NS', 'X4', 'OR', 'OS', 'RM', 'X5',
        'X6', 'X7', 'DI', 'KS', 'X8', 'XR', 'US', 'CT', 'X9', 'NU', 'Y1', 'LB', 'Y2', 'PT', 'Y3', 'NE', 'Y4', 'EL', 'HS', 'Y5',
        'PA', 'Y6', 'PN', 'MD') THEN 'CHARGES'
      WHEN UPPER(TRIM(B.RevenueID)) = 'SS' THEN
        CASE WHEN UPPER(TRIM(B.ItemID)) IN ('SS1', 'SS2', 'SS3', 'SS4') THEN 'CREDITS' END
      WHEN UPPER(TRIM(B.RevenueID)) IN ('Z1', 'Z2', 'Z3', 'Z4', 'Z5', 'PY', 'Z6', 'CD', 'Z7', 'PP', 'Z8', 'QF') THEN 'CREDITS'
      WHEN UPPER(TRIM(B.ItemID)) IN ('SS1', 'SS2', 'SS3', 'SS4') THEN 'CREDITS'
      WHEN UPPER(TRIM(B.DrCr)) = 'P' THEN 'CHARGES'
      WHEN UPPER(TRIM(B.LGRP)) = 'D' THEN 'CREDITS'
      ELSE 'CHARGES' END AS Side,
    B.IDNum, B.RevenueID, B.ItemID, B.RefNum, B.TransDate, B.Quantity, B.Amount
  FROM (SELECT IDNum, RevenueID, ItemID, RefNum, TransDate, Quantity, Amount, DrCr, LGRP FROM BILLING.tbBillDailyBill
        UNION ALL
        SELECT IDNum, RevenueID, ItemID, RefNum, TransDate, Quantity, Amount, DrCr, LGRP FROM BILLING.tbBillOPDailyOut) B
  UNION ALL
  SELECT 'CHARGES', S.IdNum, S.RevenueID, S.ItemID, S.RefNum, S.TransDate, S.Quantity, S.Amount
  FROM INVENTORY.tbInvStockcard S
  WHERE S.RevenueID IN ('PH', 'CS') AND S.Amount IS NOT NULL AND S.IdNum IS NOT NULL
) L
WHERE L.Side IS NOT NULL
