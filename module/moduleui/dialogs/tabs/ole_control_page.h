#pragma once

#include "module/moduleui/dialogs/property_page.h"
#include "platform/com/dispatch.h"
#include "platform/tessaran/interfaces/window.h"

// The place of the control in its page.
inline constexpr UINT kControlPageSlot = 59648;

struct ControlTab {
  com::Ptr<IDispatch> init_object;
  CLSID control;
  CString caption;
  // Numbers a tab without a caption.
  LONG ordinal = 0;
};

// A page of the base P that is filled by one IFlgControl and exchanges no data. A control that is an
// IDispatch is told of the page's life through those of these methods that it has: Inicjuj(init object),
// PoUtworzeniu, NaAktywacje, NaDeaktywacje, NaOK, NaAnuluj. Their failures are ignored.
template <class P>
class CFlgOleControlPageBase : public P {
 public:
  ui::DialogTemplate Template() const override;
  // Leaves the page without a window when the control cannot be made, so its tab cannot be selected.
  void Create(CWnd& parent) override;

  void HandleOK() override { TellUnlessRemoved(L"NaOK"); }
  void HandleCancel() override { TellUnlessRemoved(L"NaAnuluj"); }
  bool OnKillActivePage() override;
  void PostNcDestroy() override;

 protected:
  template <class... Args>
  explicit CFlgOleControlPageBase(ControlTab tab, Args... args)
      : P(args..., kNoTemplate), tab_(std::move(tab)) {}

  void OnInitDialog() override;
  // Empty when the call failed.
  Variant CallControl(TextView method, std::vector<Variant> args = {});

 private:
  static constexpr UINT kNoTemplate = 0;

  void TellUnlessRemoved(TextView method);

  ControlTab tab_;
  com::Ptr<IFlgControl> control_;
};

extern template class CFlgOleControlPageBase<CFlgObjectPropertyPage>;
extern template class CFlgOleControlPageBase<CFlgPropertyPage>;

class CFlgObjectOleControlPage : public CFlgOleControlPageBase<CFlgObjectPropertyPage> {
 public:
  CFlgObjectOleControlPage(CComFlgObject* object, ControlTab tab)
      : CFlgOleControlPageBase(std::move(tab), object) {}

  // NaAktywacje refuses by answering False.
  bool OnSetActivePage() override;
};

class CFlgOleControlPage : public CFlgOleControlPageBase<CFlgPropertyPage> {
 public:
  explicit CFlgOleControlPage(ControlTab tab) : CFlgOleControlPageBase(std::move(tab)) {}

  // Tells the sheet, not the control.
  bool OnSetActivePage() override;
};
