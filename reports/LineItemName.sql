-- The name of a posted line's item, from the catalogue its revenue code names: the stock master
-- for the pharmacy, the supply room and any revenue with a stock location; the doctors for a
-- doctors' revenue (DRCR P); the department's own exam catalogue for the laboratory, X-ray and
-- ultrasound; the services otherwise. A laboratory, X-ray or ultrasound code that is both an exam
-- and a service of the department is the exam only for a requested line (Requested 1, see
-- LineRequested.sql: the exams reach the bill through their requests), else the service the
-- nurse posted. The code itself when the catalogue lacks it, never another catalogue's name.
-- An expression over a line B (RevenueID, ItemID, Requested); reports take it with
-- {include LineItemName.sql}, after grouping where they group.
COALESCE(CASE
  WHEN B.RevenueID IN ('PH', 'CS') OR EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueCode LV
      WHERE LV.RevenueID = B.RevenueID AND COALESCE(TRIM(LV.LocationID), '') <> '')
    THEN (SELECT LI.ItemName FROM INVENTORY.tbInvMaster LI WHERE LI.ItemID = B.ItemID)
  WHEN EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueCode LV WHERE LV.RevenueID = B.RevenueID AND UPPER(TRIM(LV.DRCR)) = 'P')
    THEN (SELECT TRIM(TRIM(LD.LastName) || ', ' || TRIM(COALESCE(LD.FirstName, '')) || ' ' || TRIM(COALESCE(LD.MiddleName, '')))
          FROM BUILD_FILE.tbCoDoctor LD WHERE LD.DoctorID = B.ItemID)
  WHEN B.RevenueID IN ('LB', 'XR', 'US') AND (B.Requested = 1
      OR NOT EXISTS (SELECT 1 FROM BUILD_FILE.tbCoOtherRevenue LO WHERE LO.OtherRevenueID = B.ItemID AND LO.OtherSectionID = B.RevenueID))
    THEN CASE B.RevenueID
      WHEN 'LB' THEN (SELECT LE.Description FROM BUILD_FILE.tbCoLabExam LE WHERE LE.LabExamID = B.ItemID)
      WHEN 'XR' THEN (SELECT LX.Description FROM BUILD_FILE.tbCoXrayExam LX WHERE LX.XrayExamID = B.ItemID)
      ELSE (SELECT LU.Description FROM BUILD_FILE.tbCoUltraExam LU WHERE LU.UltraExamID = B.ItemID) END
  ELSE (SELECT LO.OtherRevenue FROM BUILD_FILE.tbCoOtherRevenue LO WHERE LO.OtherRevenueID = B.ItemID)
END, B.ItemID)
