#pragma once

#include "platform/tessaran/interfaces/instance.h"

// What the host works out for the script objects of data objects.

struct AccountAmounts {
  base::Money debit;
  base::Money credit;
};

// CLSID_AccountBalances. An account stands for its sub-accounts too. With an empty `currency` all postings
// count, in the home currency; otherwise those in that currency count, in it. Dates are whole days.
struct IAccountBalances : com::Interface<"{B4C654A5-2B2D-4097-9AD1-21DC0009CFE9}"> {
  // Of a balance one side is zero. The opening balance is a part of it.
  virtual HRESULT GetBalance(IFlgInstance* instance, LONG year_id, TextView number, TextView currency,
                             AccountAmounts* amounts) = 0;
  virtual HRESULT GetBalanceAt(IFlgInstance* instance, LONG year_id, base::DateTime date, TextView number,
                               TextView currency, AccountAmounts* amounts) = 0;
  // Without the opening balance.
  virtual HRESULT GetTurnover(IFlgInstance* instance, LONG year_id, base::DateTime from, base::DateTime to,
                              TextView number, TextView currency, AccountAmounts* amounts) = 0;
};

// CLSID_ConnectionDescription: the text by which another program finds a database. It never holds a password.
struct IConnectionDescription : com::Interface<"{4AB74018-05C7-4E77-B5A4-C7C8FEC68985}"> {
  virtual HRESULT Describe(TextView data_source, TextView catalog, CString* description) = 0;
  // Adds the token that names a database session.
  virtual HRESULT AddBindToken(TextView description, TextView token, CString* with_token) = 0;
};

// CLSID_RelatedObject: what a sibling module keeps under an object's id.
struct IRelatedObject : com::Interface<"{83BBF73F-DF17-494F-8177-E799F8541E82}", IDispatch> {
  virtual HRESULT SetConnection(_Connection* connection) = 0;
  virtual HRESULT Open(LONG id) = 0;
};
