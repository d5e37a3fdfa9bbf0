#pragma once

#include "module/userobjects/fields/field_common.h"

// A field that keeps a value in a column of the object's row: text, numbers, dates, choices, look-ups and the
// number from a format.
class CFactoryObjectFieldWithData : public CFactoryObjectFieldCommon {
 public:
  bool GetWymagane() const override { return attributes().wymagane; }
  void SetWymagane(bool required) override { Attributes().wymagane = required; }
  bool GetUnikalne() const override { return attributes().unikalne; }
  void SetUnikalne(bool unique) override { Attributes().unikalne = unique; }
  LONG GetWidocznoscModul() const override { return attributes().widocznosc_modul; }
  void SetWidocznoscModul(LONG visibility) override { Attributes().widocznosc_modul = visibility; }
  bool GetWidocznoscParametr() const override { return attributes().widocznosc_parametr; }
  void SetWidocznoscParametr(bool visible) override { Attributes().widocznosc_parametr = visible; }
  std::optional<CString> GetKolumna() const override;
  void SetKolumna(TextView column) override { Attributes().kolumna = column; }
  std::optional<CString> GetKolumnaParametr() const override { return attributes().kolumna_parametr; }
  void SetKolumnaParametr(TextView column) override { Attributes().kolumna_parametr = column; }
  LONG GetRozmiar() const override { return attributes().rozmiar; }
  void SetRozmiar(LONG size) override { Attributes().rozmiar = size; }
  Variant GetValue() const override { return value_; }
  Variant GetDisplayValue(CComFlgObject* /*host*/) const override { return value_; }

  // Takes the value of the parameter column from `row` and puts it, as the host holds it, into the host's
  // column of the same name. A field without a parameter column takes nothing.
  void ReadParamValue(CComFlgObject& host, _Recordset* row) override;
  void Validate(CComFlgObject& holder, CString* column) override;

 protected:
  explicit CFactoryObjectFieldWithData(FoFieldType type, LONG size = 0) : CFactoryObjectFieldCommon(type) {
    Attributes().rozmiar = size;
  }

 private:
  Variant value_;
};

// A field that shows something without keeping a value: labels, empty places, links and grids.
class CFactoryObjectFieldWithoutData : public CFactoryObjectFieldCommon {
 public:
  bool GetWymagane() const override { return false; }
  void SetWymagane(bool) override {}
  bool GetUnikalne() const override { return false; }
  void SetUnikalne(bool) override {}
  LONG GetWidocznoscModul() const override { return 2; }
  void SetWidocznoscModul(LONG) override {}
  bool GetWidocznoscParametr() const override { return false; }
  void SetWidocznoscParametr(bool) override {}
  std::optional<CString> GetKolumna() const override { return std::nullopt; }
  void SetKolumna(TextView) override {}
  std::optional<CString> GetKolumnaParametr() const override { return std::nullopt; }
  void SetKolumnaParametr(TextView) override {}
  LONG GetRozmiar() const override { return 0; }
  void SetRozmiar(LONG) override {}
  Variant GetValue() const override { return Variant::Null(); }
  Variant GetDisplayValue(CComFlgObject*) const override { return Variant::Null(); }
  void ReadParamValue(CComFlgObject&, _Recordset*) override {}
  void Validate(CComFlgObject&, CString*) override {}

 protected:
  using CFactoryObjectFieldCommon::CFactoryObjectFieldCommon;
};
