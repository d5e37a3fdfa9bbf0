#include "module/moduleui/views/assoc_svc.h"

#include <pugixml.hpp>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/interfaces/frame.h"

namespace {

// The bits of accel_modifier, in the order in which they are named.
constexpr std::pair<LONG, TextView> kModifiers[] = {{2, L"Ctrl+"}, {1, L"Alt+"}, {4, L"Shift+"}};

CString Attribute(const pugi::xml_node& element, const char* name) {
  return base::FromUtf8(element.attribute(name).value());
}

}  // namespace

CRtCfgNode::CRtCfgNode(const pugi::xml_node& element)
    : label(Attribute(element, "label")),
      progid(Attribute(element, "progid")),
      accel_key(Attribute(element, "accel_key")) {
  if (element.attribute("params")) params = Attribute(element, "params");
  if (!progid.empty() && FAILED(CLSIDFromProgID(progid, &clsid))) clsid = CLSID_NULL;
  com::Ignore(com::Guarded([&] {
    if (const CString text = Attribute(element, "visible"); !text.empty()) visible = Variant(text).ToBool();
    if (const CString text = Attribute(element, "accel_modifier"); !text.empty())
      accel_modifier = Variant(text).ToLong();
  }));
}

CString CRtCfgNode::GetText() const {
  if (accel_key.empty()) return label;
  CString text = label + L"\t";
  for (const auto& [bit, name] : kModifiers) {
    if (accel_modifier & bit) text += name;
  }
  return text + accel_key;
}

CFlgAssocSvc::CFlgAssocSvc(IFlgInstance* instance, IUnknown* frame, const CLSID& service)
    : instance_(instance), frame_(frame), service_(service) {}

HRESULT CFlgAssocSvc::QueryConfig(pugi::xml_node* node) const {
  CString prog_id;
  const HRESULT hr = ProgIDFromCLSID(service_, &prog_id);
  return FAILED(hr)
             ? hr
             : instance_->QueryConfig(base::Format(L"/cfg/assoc/assoc_service[@progid='%s']", prog_id), node);
}

bool CFlgAssocSvc::IsConfigured() const {
  pugi::xml_node node;
  return SUCCEEDED(QueryConfig(&node));
}

HRESULT CFlgAssocSvc::LoadAssocSvc() {
  if (loaded_) return S_OK;
  return com::Guarded([this] {
    pugi::xml_node node;
    com::Check(QueryConfig(&node));
    items_.clear();
    menu_ = ReadEntries(node);
    loaded_ = true;
  });
}

ui::Menu CFlgAssocSvc::ReadEntries(const pugi::xml_node& parent) {
  ui::Menu menu;
  for (const pugi::xml_node& element : parent.children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view name = element.name();
    if (name == "menu_sep") {
      menu.push_back({});
      continue;
    }
    const CRtCfgNode node(element);
    const bool is_popup = name == "menu_popup";
    if (!is_popup && (!node.visible || instance_->IsComponentAvailable(node.progid) != S_OK)) continue;
    items_.push_back(node);
    ui::MenuItem item{static_cast<UINT>(items_.size()), node.GetText()};
    if (is_popup) item.items = ReadEntries(element);
    item.enabled = !is_popup || !item.items.empty();
    menu.push_back(std::move(item));
  }
  return menu;
}

void CFlgAssocSvc::ExecAssocSvc(UINT id) const {
  com::Require(id >= 1 && id <= items_.size(), E_INVALIDARG);
  const CRtCfgNode& item = items_[id - 1];
  com::Ignore(com::Query<IFlgServiceHost>(frame_)->OpenService(item.clsid, item.params));
}
