#pragma once

#include <array>

#include "platform/com/variant.h"

// The records that linking passes around. Levels count from 0.

inline constexpr int kMaxLinkedRegistries = 5;

// Walks the registries of a link:
//   LONG id;
//   for (int position = registries.Get(); registries.Next(position, id);) ...
struct IKartotekiPowiazaneIterator {
  // Whether there is any registry.
  virtual bool IsValid() const = 0;
  // The starting position.
  virtual int Get() const = 0;
  // Gives the registry at the position and moves on; false after the last.
  virtual bool Next(int& position, LONG& registry_id) const = 0;
  // Whether no registry follows the one at the position.
  virtual bool IsLastItem(int position) const = 0;

 protected:
  ~IKartotekiPowiazaneIterator() = default;
};

struct IKartotekiInfo {
  virtual ~IKartotekiInfo() = default;

  // False for a level without a registry.
  virtual bool Odczytaj(int level, LONG& registry_id) const = 0;
  virtual const IKartotekiPowiazaneIterator* GetIterator() const = 0;
};

struct IUstawDaneKartotekiPowiazanej {
  virtual ~IUstawDaneKartotekiPowiazanej() = default;

  virtual void Init() = 0;
  // False when the level is refused.
  virtual bool Ustaw(int level, const Variant& registry_id) = 0;
};

// The registries linked under one account.
class CDaneKartotekiPowiazanej : public IKartotekiInfo,
                                 public IKartotekiPowiazaneIterator,
                                 public IUstawDaneKartotekiPowiazanej {
 public:
  bool Odczytaj(int level, LONG& registry_id) const override;
  const IKartotekiPowiazaneIterator* GetIterator() const override { return this; }

  bool IsValid() const override { return HasLevel(0); }
  int Get() const override { return 0; }
  bool Next(int& position, LONG& registry_id) const override;
  bool IsLastItem(int position) const override { return !IsValid() || !HasLevel(position + 1); }

  void Init() override { registries_ = {}; }
  // Refuses a level after an empty one. Anything but a VT_I4 empties the level.
  bool Ustaw(int level, const Variant& registry_id) override;

 private:
  bool HasLevel(int level) const;

  std::array<LONG, kMaxLinkedRegistries> registries_{};
};

// Whether a link is to generate settlement accounts.
struct IRozrachunkowosc {
  virtual ~IRozrachunkowosc() = default;

  virtual bool CzyRozrachunkowe() const = 0;
  virtual void UstawRozrachunkowe(bool settlement) = 0;
};

class CDaneRozrachunkowosciImpl : public IRozrachunkowosc {
 public:
  bool CzyRozrachunkowe() const override { return settlement_; }
  void UstawRozrachunkowe(bool settlement) override { settlement_ = settlement; }

 private:
  bool settlement_ = false;
};

// With whom an account's settlements are kept: an element of a source kind.
struct IObiektRozrachukowy {
  virtual ~IObiektRozrachukowy() = default;

  // Whether it names an element.
  virtual bool IsInit() const = 0;
  virtual LONG IdObiektu() const = 0;
  virtual LONG TypKartoteki() const = 0;
  // Also forgets the element.
  virtual void UstawTypKartoteki(LONG source_kind) = 0;
  virtual void UstawIdObiektu(LONG element_id) = 0;
  // Forgets the element and keeps the source kind.
  virtual void ZerujObiekt() = 0;
};

class CObiektRozrachunkowy : public IObiektRozrachukowy {
 public:
  bool IsInit() const override { return element_id_ != 0; }
  LONG IdObiektu() const override { return element_id_; }
  LONG TypKartoteki() const override { return source_kind_; }
  void UstawTypKartoteki(LONG source_kind) override;
  void UstawIdObiektu(LONG element_id) override { element_id_ = element_id; }
  void ZerujObiekt() override { element_id_ = 0; }

 private:
  LONG source_kind_ = 0;
  LONG element_id_ = 0;
};

class CKartRozrachInfo {
 public:
  // Whether settlements are kept with the elements of the source kind. `known` is false for a key whose
  // answer depends on the registry's source.
  static bool KartotekaRozrachunkowa(LONG source_kind, bool& known);
};
