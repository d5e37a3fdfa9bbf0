#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "module/host/userfields/fo_field.h"

// The placeholders in braces of a field's SQL texts, and what fills them from the user-defined object:
//   {Cena}                          the field Cena of the same object
//   {OBIEKT_GLOWNY.Kod}             the field Kod of the object that this one is a position of
//   {Pozycje[2].Ilosc}              the column Ilosc of the second position of the grid Pozycje
//   {Pozycje[ZAZNACZONA_POZYCJA].x} ... of the position chosen in that grid
//   {pk_Borvalin.ko_Nr}             what the host fills: a column of its tables
// Every value goes in as an SQL literal, and a value is never searched for placeholders again.

class IDynamicCalcParameter {
 public:
  IDynamicCalcParameter(CString placeholder, CString expression)
      : placeholder_(std::move(placeholder)), expression_(std::move(expression)) {}
  virtual ~IDynamicCalcParameter() = default;

  // Braces included, exactly as written.
  const CString& placeholder() const { return placeholder_; }
  const CString& expression() const { return expression_; }

  // The literal; nothing when the object cannot say, and the placeholder then stays. Raises.
  virtual std::optional<CString> Podstaw(IFoObject& object) const = 0;

 private:
  CString placeholder_;
  CString expression_;
};

class CDynamicCalcParameters {
 public:
  // `owner` is the field whose texts these are.
  explicit CDynamicCalcParameters(IFactoryObjectField& owner) : owner_(owner) {}

  // Adds the placeholders of `sql` that it does not hold yet.
  void ZbierzParametry(TextView sql);
  // Puts the values of `object` in place of the placeholders of `sql`, in one pass.
  void PodstawParametry(IFoObject* object, CString& sql) const;
  // Whether a text names what only the host can fill.
  bool refers_to_main_object() const { return main_object_; }
  const std::vector<std::shared_ptr<IDynamicCalcParameter>>& parameters() const { return parameters_; }

 private:
  std::shared_ptr<IDynamicCalcParameter> UtworzParametr(const CString& placeholder,
                                                        const CString& expression);
  const IDynamicCalcParameter* Find(TextView placeholder) const;

  IFactoryObjectField& owner_;
  std::vector<std::shared_ptr<IDynamicCalcParameter>> parameters_;
  bool main_object_ = false;
};

// The SQL of a field's choices or rows with its condition in place of every "{filtr}", or "1 = 1" for an
// empty one. Without an object, or under a definition without values, the condition counts as empty.
CString PodajSqlListy(IFactoryObjectField& field, IFoObject* object);
