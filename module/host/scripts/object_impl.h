#pragma once

#include "module/api/scripting/dispinterfaces.h"
#include "module/api/scripting/object.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/instance.h"

// The base of every script object: its place in the owner tree and the members of QXA::_QXA. A class derives
// from it through _QXAImpl and extends its table of members, which raise their failures:
//
//   class CQXAKasa : public _QXAImpl<QXA::Kasa> {
//     const com::MemberTable& Members() const override {
//       static const com::MemberTable table(_QXAImpl::Members(), {com::Get(L"Nazwa", &CQXAKasa::Name)});
//       return table;
//     }
//   };
class IObjectImpl : public com::Dispatched<com::Implements<QXE::IObject, ISupportErrorInfo>> {
 public:
  // QXE::IObject. A disconnected object that is given an owner again serves scripts again.
  HRESULT SetOwner(QXE::IObject* owner) override;
  HRESULT AttachChild(QXE::IObject* child) override;
  HRESULT ReleaseChild(QXE::IObject* child) override;
  HRESULT Disconnect() override;
  HRESULT GetContext(com::Ptr<QXE::IApplicationContext>* context) override;
  HRESULT GetInstance(IFlgInstancePtr* instance) override;
  HRESULT GetApplication(com::Ptr<IUnknown>* application) override;
  HRESULT GetOwner(com::Ptr<QXE::IObject>* owner) override;
  HRESULT GetInnerObject(com::Ptr<IUnknown>* /*inner*/) override { return E_NOTIMPL; }
  HRESULT GetId(Variant* id) override;

  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

  // CO_E_OBJNOTCONNECTED after Disconnect. Every failure goes through ReportError.
  HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* result) override;
  const com::MemberTable& Members() const override;

  // Null without one.
  QXE::IObject* owner() const { return owner_; }

 protected:
  virtual const IID& ScriptInterface() const = 0;
  // Hands the object back to its owner. An override ends by calling it.
  void FinalRelease() override;

  // Sets error information with the text that the failure already has, or else the code's message. Answers
  // `hr`.
  HRESULT ReportError(HRESULT hr) const;

  // What the top of the tree gives. They raise E_POINTER for an object that is not under it.
  IFlgInstancePtr GetInstance();
  IFlgDataFactoryPtr GetDataFactory() { return DataFactoryOf(GetInstance()); }
  _ConnectionPtr GetConnection() { return ActiveConnection(GetInstance()); }
  com::Ptr<IFlgWnd> GetParentWindow();

  // Makes a script object of that class, owned by this one.
  com::Ptr<QXE::IObject> CreateChild(const CLSID& clsid);

 private:
  com::Ptr<QXE::IObject> owner_;
  bool disconnected_ = false;
};

// Gives `Base`, which is or derives from IObjectImpl, the script interface I.
template <class I, class Base = IObjectImpl>
class _QXAImpl : public com::Extends<Base, I> {
 protected:
  using com::Extends<Base, I>::Extends;

  const IID& ScriptInterface() const override { return I::kIid; }
};
