#pragma once

#include "module/userobjects/fields/field_data.h"
#include "module/userobjects/fields/select_base.h"

// The fields that add little to a value of their own, or to none.

class CFactoryObjectTextField final : public CFactoryObjectFieldWithData {
 public:
  static constexpr LONG kDefaultSize = 255;
  CFactoryObjectTextField() : CFactoryObjectFieldWithData(FoFieldType::kText, kDefaultSize) {}
  // Quoted, with its apostrophes doubled.
  CString GetSqlValue(IFoObject* object) override;

  // Refuses a text longer than the field's size, which its window would not take.
  void RequireFits(const Variant& value) const override;
};

class CFactoryObjectIntField final : public CFactoryObjectFieldWithData {
 public:
  CFactoryObjectIntField() : CFactoryObjectFieldWithData(FoFieldType::kInteger) {}

  // Refuses a number with a fraction, which the column would round.
  void RequireFits(const Variant& value) const override;
};

class CFactoryObjectCurrencyField final : public CFactoryObjectFieldWithData {
 public:
  static constexpr LONG kDefaultSize = 2;
  CFactoryObjectCurrencyField() : CFactoryObjectFieldWithData(FoFieldType::kAmount, kDefaultSize) {}
  // A number with a decimal point, even a whole one; "0" for no value.
  CString GetSqlValue(IFoObject* object) override;

  // Refuses more decimals than the field's size, its precision code, gives it.
  void RequireFits(const Variant& value) const override;
};

// A value that is a day code (see DomyslnaData) shows as that day.
class CFactoryObjectDateField final : public CFactoryObjectFieldWithData {
 public:
  CFactoryObjectDateField() : CFactoryObjectFieldWithData(FoFieldType::kDate) {}
  Variant GetDisplayValue(CComFlgObject* host) const override;
  // CAST('yyyymmdd' AS DATETIME), or "NULL" for anything but a date.
  CString GetSqlValue(IFoObject* object) override;
};

class CFactoryObjectCheckField final : public CFactoryObjectFieldWithData {
 public:
  CFactoryObjectCheckField() : CFactoryObjectFieldWithData(FoFieldType::kCheck) {}
};

class CFactoryObjectLabelField final : public CFactoryObjectFieldWithoutData,
                                       public IFactoryObjectFieldLabel {
 public:
  CFactoryObjectLabelField() : CFactoryObjectFieldWithoutData(FoFieldType::kLabel) {}
  const CString* GetTekst() const override { return &tekst_; }
  void SetTekst(TextView text) override { tekst_ = text; }

 private:
  CString tekst_;
};

class CFactoryObjectEmptyField final : public CFactoryObjectFieldWithoutData,
                                       public IFactoryObjectFieldLabel {
 public:
  CFactoryObjectEmptyField() : CFactoryObjectFieldWithoutData(FoFieldType::kEmpty) {}
  const CString* GetTekst() const override { return nullptr; }
  void SetTekst(TextView) override {}
};

// A link or a button that runs its SQL. On a parameter form it is a parameter with a column of its own.
class CFactoryObjectLinkField final : public CFactoryObjectFieldWithoutData,
                                      public CFactoryObjectSelectFieldBase<IFactoryObjectFieldSelect>,
                                      public IFactoryObjectFieldLink {
 public:
  CFactoryObjectLinkField() : CFactoryObjectFieldWithoutData(FoFieldType::kLink) {}

  bool GetWidocznoscParametr() const override { return widocznosc_parametr_; }
  void SetWidocznoscParametr(bool visible) override { widocznosc_parametr_ = visible; }
  std::optional<CString> GetKolumna() const override;
  std::optional<CString> GetKolumnaParametr() const override { return kolumna_parametr_; }
  void SetKolumnaParametr(TextView column) override { kolumna_parametr_ = column; }
  // Its parameter's visibility and column are its own.
  bool ShareRowAttributes(const IFactoryObjectField&) override { return false; }
  bool GetLinkJakoPrzycisk() const override { return przycisk_; }
  void SetLinkJakoPrzycisk(bool button) override { przycisk_ = button; }

 protected:
  bool HasChoiceMark() const override { return true; }
  bool HasLinkMark() const override { return true; }

 private:
  bool przycisk_ = false;
  bool widocznosc_parametr_ = false;
  CString kolumna_parametr_;
};
