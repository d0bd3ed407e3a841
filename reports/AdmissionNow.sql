-- The admission as it stands when the page is printed: the room she lies in, its rate, and the
-- account she is charged to ("PERSONAL" under her hospital number for her own). A page never
-- names these from a window's boxes or the ward list's selection: she may have moved since.
SELECT P.RoomID, P.RoomRate,
  CASE WHEN TRIM(COALESCE(P.AccountNum, '')) IN ('', TRIM(P.HospNum)) THEN TRIM(P.HospNum) ELSE TRIM(P.AccountNum) END AS AccountNum,
  CASE WHEN TRIM(COALESCE(P.AccountNum, '')) IN ('', TRIM(P.HospNum)) THEN 'PERSONAL' ELSE COALESCE(C.Company, '') END AS AccountName
FROM PATIENT_DATA.tbPatient P
LEFT JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE P.IDNum = TRIM(:IDNum)
