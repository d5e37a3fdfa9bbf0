#pragma once

#include <memory>

#include "module/userobjects/fields/dynamic_calc.h"

// What the row of fo_Pole says of a field, for every kind of field. The fields that one kept row sets up for
// many hosts share it until one of them is changed, which then takes a copy of its own.
struct FoFieldAttributes {
  LONG id = -1;
  CString nazwa;
  CString nazwa_okno;
  CString nazwa_grid;
  bool widocznosc_zakladka = true;
  bool szeroka = false;
  LONG wiersze = 1;
  bool tylko_do_odczytu = false;
  CString wyliczanie_sql;
  LONG wyliczanie_sql_zdarzenie = 0;
  // Only a field with a value keeps these.
  bool wymagane = false;
  bool widocznosc_parametr = false;
  bool unikalne = false;
  CString kolumna;
  CString kolumna_parametr;
  LONG rozmiar = 0;
  LONG widocznosc_modul = 1;
};

// What every field does: the attributes of its definition row, its window, its value in the object's row,
// and how it follows changes of other fields and of the host (field_reactions.cpp). A field with or without a
// value of its own derives from CFactoryObjectFieldWithData or CFactoryObjectFieldWithoutData.
class CFactoryObjectFieldCommon : public IFactoryObjectField,
                                  public IFieldDialogContext,
                                  public IFieldWithDynamicSqlCalc,
                                  public IFieldChangeNotifier,
                                  public ILinkClickedNotifier {
 public:
  CFactoryObjectFieldCommon(const CFactoryObjectFieldCommon&) = delete;
  CFactoryObjectFieldCommon& operator=(const CFactoryObjectFieldCommon&) = delete;

  // IFactoryObjectField
  CFactoryObjectDefinition* SetOwner(CFactoryObjectDefinition* owner) override { return owner_ = owner; }
  CFactoryObjectDefinition* GetOwner() const override { return owner_; }
  FoFieldType GetTyp() const override { return type_; }
  LONG GetId() const override { return attributes_->id; }
  void SetId(LONG id) override { Attributes().id = id; }
  const CString& GetNazwa() const override { return attributes_->nazwa; }
  void SetNazwa(TextView name) override { Attributes().nazwa = name; }
  const CString& GetNazwaOkno() const override { return attributes_->nazwa_okno; }
  void SetNazwaOkno(TextView name) override { Attributes().nazwa_okno = name; }
  const CString& GetNazwaGrid() const override { return attributes_->nazwa_grid; }
  void SetNazwaGrid(TextView name) override { Attributes().nazwa_grid = name; }
  bool GetWidocznoscZakladka() const override;
  void SetWidocznoscZakladka(bool visible) override { Attributes().widocznosc_zakladka = visible; }
  bool GetSzeroka() const override;
  void SetSzeroka(bool wide) override { Attributes().szeroka = wide; }
  LONG GetWiersze() const override { return attributes_->wiersze; }
  void SetWiersze(LONG rows) override { Attributes().wiersze = rows; }
  bool GetTylkoDoOdczytu() const override { return attributes_->tylko_do_odczytu; }
  void SetTylkoDoOdczytu(bool read_only) override { Attributes().tylko_do_odczytu = read_only; }
  const CString& GetWyliczanieSql() const override { return attributes_->wyliczanie_sql; }
  void SetWyliczanieSql(TextView sql) override;
  LONG GetWyliczanieSqlZdarzenie() const override { return attributes_->wyliczanie_sql_zdarzenie; }
  void SetWyliczanieSqlZdarzenie(LONG events) override { Attributes().wyliczanie_sql_zdarzenie = events; }
  void ObjectHook1(CComFlgObject&) override {}
  void ObjectHook2(CComFlgObject&) override {}
  void ObjectHook3(CComFlgObject&) override {}
  void ObjectHook4(CComFlgObject&) override {}
  HRESULT CheckValue(const Variant&) override { return S_OK; }
  HRESULT ReadFromRecordset(IFoObject* object, Variant* value) override;
  HRESULT WriteToRecordset(IFoObject* object, const Variant& value) override;
  // A field whose class keeps attributes of the row apart, as a link does, shares none.
  bool ShareRowAttributes(const IFactoryObjectField& prototype) override;
  IFieldChangeNotifier* GetChangeNotifier() override { return this; }
  IFieldWithDynamicSqlCalc* GetDynamicSqlCalc() override { return this; }

  // IFieldDialogContext
  HWND GetDialogWnd() const override { return dialog_wnd_; }
  void SetDialogWnd(HWND window) override { dialog_wnd_ = window; }
  LONG GetDialogKey() const override { return dialog_key_; }
  LONG SetDialogKey(LONG key) override { return dialog_key_ = key; }
  LONG RefreshValue() override;
  LONG RefreshList() override;
  LONG GetControlId() override;
  LONG GetAltControlId() override;

  // IFieldWithDynamicSqlCalc
  void CollectSqlParameters() override;
  // Null is "NULL"; any other value its SQL literal.
  CString GetSqlValue(IFoObject* object) override;
  void ApplySqlParameters(IFoObject* object, CString& sql) override;
  void ComputeValue(IFoObject* object) override { Recompute(object); }

  // IFieldChangeNotifier, ILinkClickedNotifier: field_reactions.cpp
  void OnFieldChanged(IFoObject* object, TextView field) override;
  void OnHostFieldChanged(IFoObject* object, TextView table, TextView column) override;
  void OnEvent(IFoObject* object, LONG events) override;
  void OnDialogLoaded(IFoObject* object) override;
  bool OnLinkClicked(IFoObject* object, TextView sql) override;

  // Raises when the field cannot hold `value`, before it is written into a row: whatever the value comes
  // through, a script, the field's window or a grid's cell.
  virtual void RequireFits(const Variant& /*value*/) const {}

 protected:
  explicit CFactoryObjectFieldCommon(FoFieldType type)
      : type_(type), attributes_(std::make_shared<FoFieldAttributes>()) {}

  const FoFieldAttributes& attributes() const { return *attributes_; }
  // Its own copy, to be changed.
  FoFieldAttributes& Attributes();

  DefinitionKind OwnerKind() const;
  // The list part of a field of the kinds that have one, else null. A cast that fails walks all the classes
  // of the field, so whether its class has the part is asked once.
  const IFactoryObjectFieldSelect* SelectPart() const;
  // Kinds 1 and 2 follow no change.
  bool FollowsChanges() const;
  // Choice, look-up and link fields, whose condition names other fields.
  virtual bool HasChoiceMark() const { return false; }
  // The link, whose own SQL names them too.
  virtual bool HasLinkMark() const { return false; }
  const CDynamicCalcParameters& parameters() const { return parameters_; }
  // The value as the object's row holds it; raises.
  Variant ReadValue(IFoObject* object);
  // How the user knows the field: its caption, or its name without one.
  CString Caption() const;
  // Writes into the row what the field may hold or what its computation gave, as the column takes it; raises.
  void WriteValue(IFoObject* object, const Variant& value);

 private:
  LONG SendToWindow(UINT message, LONG value = 0);
  void React(IFoObject* object, bool list_changed, bool value_changed);
  // Computes the value anew and spreads a change to the fields that depend on it.
  void Recompute(IFoObject* object);
  bool Evaluate(IFoObject* object, const CString& sql);
  bool RunLink(TextView sql);

  FoFieldType type_;
  CFactoryObjectDefinition* owner_ = nullptr;
  // Never null.
  std::shared_ptr<FoFieldAttributes> attributes_;
  LONG dialog_key_ = -1;
  HWND dialog_wnd_ = nullptr;
  CDynamicCalcParameters parameters_{*this};
  // Set while the value is being computed: fields that name each other stop there.
  bool recomputing_ = false;
};

// Whether `events` all lie among the bits of `mask`.
inline bool EventsMatch(LONG mask, LONG events) { return (mask & events) == events; }
