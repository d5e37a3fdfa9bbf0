#pragma once

#include "module/accounts/info/account_factory.h"
#include "module/accounts/linking/gen_kart_powiazane.h"

// A generator together with what it works through.
struct ChartUpdate {
  explicit ChartUpdate(IFlgDataFactory* factory) : chart(factory), names(factory), accounts(factory) {}

  CPKInfoImpl_Typed chart;
  CObiektyKartotekoweImpl_Typed names;
  CPKFactoryImpl_DataFactoryTyped accounts;
  CGenKartPowiazane generator{&chart, &names, &accounts};
};
