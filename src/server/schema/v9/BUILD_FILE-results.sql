-- The result form an ultrasound exam is written on (empty: the plain form).
ALTER TABLE BUILD_FILE.tbCoUltraExam ADD COLUMN FormType VARCHAR(20);
