#pragma once

// The nurse signs in again before a discharge sheet is saved. A refused or cancelled sign-in
// asks whether to try again; false once she answers No (nothing is to be saved), true with
// gValidatedUserId set.
bool SignInToSaveSheet();
