#include "module/moduleui/panes/title_wnd.h"

#include "module/moduleui/views/assoc_svc.h"
#include "platform/ui/controls/buttons.h"

namespace {

constexpr UINT kSubtitleId = 2002;

}  // namespace

// The way that the strip's commands go. The strip itself passes none on: its view offers it those that nobody
// else wants.
class CFlgTitleWnd::Route : public CCmdTarget {
 public:
  explicit Route(CFlgTitleWnd& strip) : strip_(strip) {}

  bool OnCmdMsg(UINT id, CCmdUI* update) override {
    if (strip_.OnCmdMsg(id, update)) return true;
    if (strip_.to_main_window_ && strip_.GetTopLevelParent()->OnCmdMsg(id, update)) return true;
    return strip_.GetParent() && strip_.GetParent()->OnCmdMsg(id, update);
  }

 private:
  CFlgTitleWnd& strip_;
};

CFlgTitleWnd::CFlgTitleWnd(UINT template_id, TextView title, ui::Menu links)
    : CFlgDialog(template_id), title_(title), links_(std::move(links)) {}

bool CFlgTitleWnd::HasAssocSvc() const { return assoc_svc_ && assoc_svc_->IsConfigured(); }

ui::DialogTemplate CFlgTitleWnd::Template() const {
  const ui::Item caption = HasAssocSvc() ? ui::Link(kCaptionId, title_) : ui::Label(title_, kCaptionId);
  std::vector<ui::Item> row = {caption.WithFont(ui::Font::kTitle),
                               ui::Label(subtitle_, kSubtitleId).WithFont(ui::Font::kMuted), ui::Stretch()};
  for (const ui::MenuItem& link : links_)
    row.push_back(link.IsSeparator() ? ui::Separator()
                                     : ui::Link(link.id, link.text, link.icon).Tip(link.tip));
  return {.body = ui::Wrap(std::move(row)), .margins = {12, 8}};
}

void CFlgTitleWnd::SubclassControls() {
  if (auto* caption = dynamic_cast<CHyperLink*>(GetDlgItem(kCaptionId)); caption && assoc_svc_) {
    caption->SetMenuSource(
        [this] { return SUCCEEDED(assoc_svc_->LoadAssocSvc()) ? assoc_svc_->menu() : ui::Menu(); });
    caption->OnMenuChoice([this](UINT id) { assoc_svc_->ExecAssocSvc(id); });
  }
  for (const ui::MenuItem& link : links_) {
    if (link.items.empty()) continue;
    auto& button = Get<CHyperLink>(link.id);
    button.SetMenuSource([this, &link] {
      Route route(*this);
      return ui::UpdateMenu(link.items, route);
    });
    button.OnMenuChoice([this](UINT id) { Route(*this).SendCommand(id); });
  }
}

void CFlgTitleWnd::SetTitle(TextView title) {
  title_ = title;
  if (CWnd* caption = GetDlgItem(kCaptionId)) caption->SetWindowText(title);
}

void CFlgTitleWnd::SetSubtitle(TextView subtitle) {
  subtitle_ = subtitle;
  if (CWnd* label = GetDlgItem(kSubtitleId)) label->SetWindowText(subtitle);
}

void CFlgTitleWnd::OnNotify(CWnd& control, ui::Event event) {
  if (event != ui::Event::kClicked) return CFlgDialog::OnNotify(control, event);
  Route(*this).SendCommand(control.GetDlgCtrlID());
}

void CFlgTitleWnd::OnUpdateCommandStates() {
  Route route(*this);
  const auto enabled = [&](const ui::MenuItem& item) { return route.IsCommandUsable(item.id); };
  for (const ui::MenuItem& link : links_) {
    CWnd* button = GetDlgItem(link.id);
    if (!button) continue;
    button->EnableWindow(link.items.empty() ? enabled(link) : std::ranges::any_of(link.items, enabled));
  }
}
