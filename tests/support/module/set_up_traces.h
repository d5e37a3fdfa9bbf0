#pragma once

#include <utility>

#include "platform/base/types.h"

namespace test {

// The name by which other programs of the family know a company.
inline constexpr TextView kCompanyNameProperty =
    L"SELECT COALESCE(CONVERT(sysname, value), '') FROM ::fn_listextendedproperty('nazwa', NULL, NULL, NULL, "
    L"NULL, NULL, NULL)";

// What the first start's set-up of a company writes, each as a query and the rows that it answers in a
// company that has not been set up: no year, no chart, no report definition, no form of its books, no name
// among its properties, no card payments and no lock.
inline constexpr std::pair<TextView, const char*> kWhatASetUpWrites[] = {
    {L"SELECT COUNT(*) FROM pd_RokObrotowy", "0"},
    {L"SELECT COUNT(*) FROM pk_Borvalin", "0"},
    {L"SELECT COUNT(*) FROM spr_Definicja", "0"},
    {L"SELECT COALESCE(pd_TypKsiegowosci, 0) FROM pd__Podmiot", "0"},
    {kCompanyNameProperty, ""},
    {L"SELECT COUNT(*) FROM sl_FormaPlatnosci WHERE fp_Typ = 1", "0"},
    {L"SELECT COUNT(*) FROM drv_blokada", "0"},
};

}  // namespace test
