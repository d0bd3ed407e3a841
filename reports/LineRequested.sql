-- 1 when a posted laboratory, X-ray or ultrasound line B (IDNum, RevenueID, ItemID, RefNum) is
-- the charge of a request for its item, made on the line's slip; else 0. LineItemName.sql reads
-- it to tell an exam from a service of the same code. Reports take it with
-- {include LineRequested.sql}.
CASE WHEN B.RevenueID IN ('LB', 'XR', 'US') AND EXISTS (SELECT 1 FROM STATION.tbNurseCommunicationFile LF
    WHERE LF.IDNum = B.IDNum AND LF.ItemID = B.ItemID AND LF.RevenueID = B.RevenueID AND LF.ReferenceNum = B.RefNum)
  THEN 1 ELSE 0 END
