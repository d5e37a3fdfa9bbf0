#pragma once

#include <boost/shared_ptr.hpp>

#include "module/api/accounts/ko_info.h"
#include "module/api/registries/linked_registries.h"
#include "platform/ado/ado.h"
#include "platform/tessaran/interfaces/item.h"

// One account without its data object. Failures are raised.

// The account as it was when it was read. NULL reads as false or as an empty text, except in a Variant.
struct IKontoInfo {
  virtual ~IKontoInfo() = default;

  virtual LONG Id() const = 0;
  virtual bool Powiazane() const = 0;
  virtual bool Kartotekowe() const = 0;
  virtual bool Pozabilansowe() const = 0;
  virtual bool Bilansowe() const = 0;
  virtual bool Wynikowe() const = 0;
  virtual bool Rozrachunkwe() const = 0;
  // `currency` is written only for a currency account.
  virtual bool Walutowe(CString* currency = nullptr) const = 0;
  virtual CString Nazwa() const = 0;
  virtual CString Nr() const = 0;
  virtual Variant IdKartoteki() const = 0;
  virtual Variant IdBiezacejKartoteki() const = 0;
  virtual Variant IdElementuKartoteki() const = 0;
  virtual Variant IdKategorii() const = 0;
  virtual Variant KategoriaWymagana() const = 0;
};
// Empty when there is no such account.
using IKontoInfoPtr = boost::shared_ptr<IKontoInfo>;

class CKontoInfoImpl : public IKontoInfo {
 public:
  explicit CKontoInfoImpl(KO_INFO record);

  LONG Id() const override;
  bool Powiazane() const override;
  bool Kartotekowe() const override;
  bool Pozabilansowe() const override;
  bool Bilansowe() const override;
  bool Wynikowe() const override;
  bool Rozrachunkwe() const override;
  bool Walutowe(CString* currency = nullptr) const override;
  CString Nazwa() const override;
  CString Nr() const override;
  Variant IdKartoteki() const override;
  Variant IdBiezacejKartoteki() const override;
  Variant IdElementuKartoteki() const override;
  Variant IdKategorii() const override;
  Variant KategoriaWymagana() const override;

 private:
  KO_INFO record_;
};

// Writes the columns of an account that IPKFactory has opened. Nothing is checked or stored until the factory
// saves it.
struct IUstawKontoInfo {
  virtual ~IUstawKontoInfo() = default;

  // The account's data object.
  virtual com::Ptr<IUnknown> GetSaveCtx() const = 0;
  // Temporary until a new account is saved; -1 when it cannot be read.
  virtual LONG GetId() const = 0;

  virtual void UstawNumer(TextView number) = 0;
  virtual void UstawNazwe(TextView name) = 0;
  virtual void UstawBilansowe(bool balance) = 0;
  virtual void UstawPozaBilansowe(bool off_balance) = 0;
  virtual void UstawWynikowe(bool result) = 0;
  virtual void UstawRozrachunkowe(bool settlement) = 0;
  virtual void UstawPowiazane(bool linked) = 0;
  virtual void UstawKartotekowe(bool generated) = 0;
  // ko_IdKartoteki
  virtual void UstawTypKarototeki(LONG registry_id) = 0;
  virtual void UstawElementKarototeki(const Variant& element_id) = 0;
  virtual void UstawLisc(bool leaf) = 0;
  // An account that loses its currency is no longer valued either.
  virtual void UstawWalutowosc(bool in_currency, TextView currency) = 0;
  virtual void UstawBiezacaKartoetke(LONG registry_id) = 0;
  // Levels beyond those of the iterator stay as they are.
  virtual void UstawKartotekiPowiazane(const IKartotekiPowiazaneIterator* registries) = 0;
  virtual void UstawObiektRozrachukowy(const IObiektRozrachukowy* object) = 0;
  virtual void UstawKategorie(const Variant& category_id) = 0;
  virtual void UstawKategoriaWymagana(const Variant& required) = 0;
};
using IUstawKontoInfoPtr = boost::shared_ptr<IUstawKontoInfo>;

class CUstawKontoInfo : public IUstawKontoInfo {
 public:
  // `row` is the main part of `item`.
  CUstawKontoInfo(IFlgItem* item, _Recordset* row);

  com::Ptr<IUnknown> GetSaveCtx() const override;
  LONG GetId() const override;

  void UstawNumer(TextView number) override;
  void UstawNazwe(TextView name) override;
  void UstawBilansowe(bool balance) override;
  void UstawPozaBilansowe(bool off_balance) override;
  void UstawWynikowe(bool result) override;
  void UstawRozrachunkowe(bool settlement) override;
  void UstawPowiazane(bool linked) override;
  void UstawKartotekowe(bool generated) override;
  void UstawTypKarototeki(LONG registry_id) override;
  void UstawElementKarototeki(const Variant& element_id) override;
  void UstawLisc(bool leaf) override;
  void UstawWalutowosc(bool in_currency, TextView currency) override;
  void UstawBiezacaKartoetke(LONG registry_id) override;
  void UstawKartotekiPowiazane(const IKartotekiPowiazaneIterator* registries) override;
  void UstawObiektRozrachukowy(const IObiektRozrachukowy* object) override;
  void UstawKategorie(const Variant& category_id) override;
  void UstawKategoriaWymagana(const Variant& required) override;

 private:
  _RecordsetPtr row_;
  com::Ptr<IFlgItem> item_;
};

// The columns that hold a link's registries, level by level.
inline constexpr std::array<TextView, kMaxLinkedRegistries> kLinkedRegistryColumns = {
    L"ko_IdKartoteki01", L"ko_IdKartoteki02", L"ko_IdKartoteki03", L"ko_IdKartoteki04", L"ko_IdKartoteki05"};
