#pragma once

#include "module/host/object/window_events.h"
#include "module/host/scripts/components.h"

// The events of a data object.
inline constexpr ScriptEvent kPoZainicjowaniuObiektu{L"PoZainicjowaniuObiektu"};
inline constexpr ScriptEvent kPrzedWczytaniemObiektu{L"PrzedWczytaniemObiektu"};  // the key
inline constexpr ScriptEvent kPoWczytaniuObiektu{L"PoWczytaniuObiektu"};
inline constexpr ScriptEvent kPrzedOtwarciemTransakcjiZapisu{L"PrzedOtwarciemTransakcjiZapisu"};
inline constexpr ScriptEvent kPoZapisieObiektu{L"PoZapisieObiektu"};
inline constexpr ScriptEvent kPoWycofaniuTransakcjiZapisu{L"PoWycofaniuTransakcjiZapisu"};
inline constexpr ScriptEvent kPoWykonaniuTransakcjiZapisu{L"PoWykonaniuTransakcjiZapisu"};
inline constexpr ScriptEvent kPrzedOtwarciemTransakcjiUsuniecia{L"PrzedOtwarciemTransakcjiUsuniecia"};
inline constexpr ScriptEvent kPoUsunieciuObiektu{L"PoUsunieciuObiektu"};
inline constexpr ScriptEvent kPoWycofaniuTransakcjiUsuniecia{L"PoWycofaniuTransakcjiUsuniecia"};
inline constexpr ScriptEvent kPoWykonaniuTransakcjiUsuniecia{L"PoWykonaniuTransakcjiUsuniecia"};
inline constexpr ScriptEvent kPrzedWydrukowaniemObiektu{L"PrzedWydrukowaniemObiektu"};
inline constexpr ScriptEvent kPrzedWyswietleniemOknaWydruku{L"PrzedWyswietleniemOknaWydruku"};

// Those of its dialog.
inline constexpr ScriptEvent kPrzedOtwarciemInterfejsu{L"PrzedOtwarciemInterfejsu"};
inline constexpr ScriptEvent kNaTylkoDoOdczytu{L"NaTylkoDoOdczytu"};  // whether it is read-only
inline constexpr ScriptEvent kPoZaladowaniuInterfejsu{L"PoZaladowaniuInterfejsu"};
inline constexpr ScriptEvent kPoPokazaniuInterfejsu{L"PoPokazaniuInterfejsu"};
inline constexpr ScriptEvent kPoKliknieciuPrzycisku{L"PoKliknieciuPrzycisku"};  // the button's number
inline constexpr ScriptEvent kPoUkryciuInterfejsu{L"PoUkryciuInterfejsu"};
inline constexpr ScriptEvent kPoZamknieciuInterfejsu{L"PoZamknieciuInterfejsu"};

// Those of its list window; their arguments are IFlgTv2Events'.
constexpr ScriptEvent ListWindowEvent(TextView name) { return {name, QXA::OknoListyZdarzenia::kIid}; }
inline constexpr auto kPrzedOtwarciemInterfejsuOknaListy =
    ListWindowEvent(L"PrzedOtwarciemInterfejsuOknaListy");
inline constexpr auto kPoZaladowaniuInterfejsuOknaListy =
    ListWindowEvent(L"PoZaladowaniuInterfejsuOknaListy");
inline constexpr auto kPoPokazaniuInterfejsuOknaListy = ListWindowEvent(L"PoPokazaniuInterfejsuOknaListy");
inline constexpr auto kPoKliknieciuPrzyciskuOknaListy = ListWindowEvent(L"PoKliknieciuPrzyciskuOknaListy");
inline constexpr auto kPoUkryciuInterfejsuOknaListy = ListWindowEvent(L"PoUkryciuInterfejsuOknaListy");
inline constexpr auto kPoZamknieciuInterfejsuOknaListy = ListWindowEvent(L"PoZamknieciuInterfejsuOknaListy");

// The events object of a scripted data object: its user components, as its dialog reaches them.
class _Tv2ObiektZdarzeniaImpl final : public ObjectWindowEvents {
 public:
  CTv2Components& components() { return components_; }

  HRESULT PoZaladowaniuInterfejsu(LONG* action) override {
    return components_.Fire(kPoZaladowaniuInterfejsu, action);
  }
  HRESULT PoPokazaniuInterfejsu(LONG* action) override {
    return components_.Fire(kPoPokazaniuInterfejsu, action);
  }
  HRESULT PoKliknieciuPrzycisku(LONG button, LONG* action) override {
    return components_.Fire(kPoKliknieciuPrzycisku, action, {button});
  }
  HRESULT PoUkryciuInterfejsu(LONG* action) override {
    return components_.Fire(kPoUkryciuInterfejsu, action);
  }

 private:
  CTv2Components components_;
};
