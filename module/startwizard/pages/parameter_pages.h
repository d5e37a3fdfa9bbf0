#pragma once

#include "module/startwizard/pages/kreator_page.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The parameters of the income and cost statement, on the branch of that form: the reporting period, the
// numbering of the statement and whether the sales program may settle.
class CWizPage4e : public CKreatorPage {
 public:
  explicit CWizPage4e(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Parametry"; }
  LONG CheckPage() override;
  LONG ClearErrors() override;

  const CString& Okres() const { return okres_; }
  const CString& Blokada() const { return blokada_; }

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  void EnableStart();

  CString okres_;
  CString blokada_;
};

// The accounting registers, which are added, changed and deleted each in its own window and written there
// whole, and how the journals number their entries and items.
class CWizPage5 : public CKreatorPage {
 public:
  explicit CWizPage5(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Parametry"; }
  LONG ClearErrors() override;

  void Dodaj();
  void Popraw();
  void Usun();

 protected:
  void SubclassControls() override;
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  // The register of the current row, fetched and locked; null when the list has none or it is refused.
  com::Ptr<IFlgItem> CurrentRegister();

  CListCnt rejestry_;
};

// The analytic numbers of contractors, which may change only while none has been given, and whether the
// sales program may settle.
class CWizPage5a : public CKreatorPage {
 public:
  explicit CWizPage5a(CWizardModel& model);

  ui::DialogTemplate Template() const override;
  CString GetTitle() const override { return L"Parametry"; }

  const CString& Analityki() const { return analityki_; }
  const CString& Blokada() const { return blokada_; }

 protected:
  void Load(CFlgDataExchange& dx) override;
  void Save(CFlgDataExchange& dx) override;

 private:
  LONG wczytany_tryb_ = 1;
  CString analityki_;
  CString blokada_;
};
