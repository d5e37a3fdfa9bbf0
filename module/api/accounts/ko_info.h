#pragma once

#include "platform/com/variant.h"

// The columns of one account, as the database gave them.
struct KO_INFO {
  Variant ko_Id;
  Variant ko_Nazwa;
  Variant ko_JestLisciem;
  Variant ko_Bilansowe;
  Variant ko_Rozrachunkowe;
  Variant ko_IdKartoteki;
  Variant ko_IdElementuKartoteki;
  Variant ko_Walutowe;
  Variant ko_Waluta;
  Variant ko_PodlegaWycenie;
  Variant ko_Powiazane;
  Variant ko_Kartotekowe;
  Variant ko_Pozabilansowe;
  Variant ko_Wynikowe;
  Variant ko_Nr;
  Variant ko_IdBiezacejKartoteki;
  Variant ko_IdKategorii;
  Variant ko_KategoriaWymagana;
};
