#pragma once

#include "platform/tessaran/interfaces/instance.h"

// What the host works out for the script objects of data objects.

// CLSID_AccountBalances. An account stands for its sub-accounts too. With a `currency` the postings in it
// count, in it; otherwise all count, in the home currency. Dates are whole days. A balance includes the
// opening balance and has one side zero; a turnover leaves the opening balance out.
// Other modules reach the component by the places of its methods. The component's other balance queries,
// which no account query calls, hold their places so that the rest stay where those modules look for them;
// here they answer E_NOTIMPL.
struct IAccountBalances : com::Interface<"{B4C654A5-2B2D-4097-9AD1-21DC0009CFE9}"> {
  virtual HRESULT OtherBalanceQuery1() = 0;
  virtual HRESULT GetBalanceAt(IFlgInstance* instance, LONG year_id, base::DateTime date, TextView number,
                               base::Money* debit, base::Money* credit) = 0;
  virtual HRESULT OtherBalanceQuery3() = 0;
  virtual HRESULT OtherBalanceQuery4() = 0;
  virtual HRESULT GetBalanceAtIn(IFlgInstance* instance, LONG year_id, base::DateTime date, TextView number,
                                 TextView currency, base::Money* debit, base::Money* credit) = 0;
  virtual HRESULT GetBalance(IFlgInstance* instance, LONG year_id, TextView number, base::Money* debit,
                             base::Money* credit) = 0;
  virtual HRESULT GetBalanceIn(IFlgInstance* instance, LONG year_id, TextView number, TextView currency,
                               base::Money* debit, base::Money* credit) = 0;
  // An empty `currency` counts all postings.
  virtual HRESULT GetTurnover(IFlgInstance* instance, LONG year_id, base::DateTime from, base::DateTime to,
                              TextView number, TextView currency, base::Money* debit,
                              base::Money* credit) = 0;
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
