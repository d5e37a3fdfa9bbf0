#pragma once

#include "module/api/startwizard/page_components.h"
#include "module/startwizard/pages/entry_list.h"
#include "module/startwizard/pages/kreator_page.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// Whether the company is a VAT payer registered in the Union, with its EU VAT number, and its methods of
// settling VAT and VAT-UE over time, which the host's component adds, changes and deletes: none before the
// period of a declaration already made.
class CWizPage3a : public CKreatorPage {
 public:
  explicit CWizPage3a(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Podmiot   "; }
  CString GetSubtitle() const override { return L"Dane VAT"; }

  // The latest declarations, as the component is told of them.
  const OkresDeklaracji& OstatniaVat7() const { return vat_.last; }
  const OkresDeklaracji& OstatniaVatUe() const { return vat_ue_.last; }

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;
  bool PreTranslateMessage(const ui::Key& key) override;

 private:
  // One list of methods: its control, its data set of the company object, and its declaration.
  struct Lista {
    UINT control;
    EntryCommands commands;
    LONG part;
    TextView declaration;
    OkresDeklaracji last;
    CListCnt container;
  };

  void SetUpList(Lista& lista, TextView title);
  void ReadDeclaration(Lista& lista);
  void OnRegisteredInUnion();
  void Dodaj(Lista& lista);
  void Popraw(Lista& lista);
  void Usun(Lista& lista);
  void Refresh(Lista& lista, const Variant& id);
  // The company's country: whether it is in the Union, whether it is Poland, and its code there.
  std::optional<std::tuple<bool, bool, CString>> Country();

  Lista vat_;
  Lista vat_ue_;
  CString prefiks_;
  CString numer_;
};
