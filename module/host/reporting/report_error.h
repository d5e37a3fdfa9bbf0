#pragma once

#include <initializer_list>

#include "platform/com/error.h"

// What was being done: the insert of a database failure's message.
inline constexpr TextView kReadFailedText = L"Błąd odczytu z bazy danych.";
inline constexpr TextView kWriteFailedText = L"Błąd zapisu do bazy danych.";
inline constexpr TextView kDeleteFailedText = L"Błąd usunięcia z bazy danych.";

// Sets the thread's error information, with the class's ProgID as its source, and answers `hr`.
HRESULT ReportErrorText(const CLSID& clsid, const IID& iid, HRESULT hr, CString description);

// The same with the code's text from the message table.
HRESULT ReportError(const CLSID& clsid, const IID& iid, HRESULT hr,
                    std::initializer_list<TextView> inserts = {});

// Whether the failure's own description is what the user must read, whatever was being done.
bool IsSelfDescribed(HRESULT hr);

// Turns a database failure into one of the framework's codes, reports it and answers it. A framework code
// is reported as it is. Successes and codes that bring their own description pass untouched.
HRESULT MapDbError(const CLSID& clsid, const IID& iid, HRESULT hr, TextView insert = {});

// For the answer of a hook of a save. An E_FAIL that has a description, such as who holds a lock, then
// reaches the caller as it is, instead of being mapped to a failure of the database.
HRESULT KeepDescription(HRESULT hr);

// Reports kErrScriptFailed, with the text of the failure just returned after its message, and answers it.
// `function` is the user component's, when it is known.
HRESULT ReportScriptFailure(HRESULT cause, TextView function = {});
