#pragma once

// Prints the laboratory request form of the exam-order save just committed: the user's
// laboratory work rows and gReferenceNum. Errors reach the caller; the requests stay saved.
void PrintLabRequestForm();
