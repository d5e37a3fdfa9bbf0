#include "platform/tessaran/windows/dialog/error_pane.h"

#include <QtWidgets>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace {

// More would push the buttons off a small screen. The rest move up as these are corrected.
constexpr std::size_t kMostLines = 4;
constexpr UINT kFirstLinkId = 0xE910;

UINT LinkId(std::size_t line) { return static_cast<UINT>(kFirstLinkId + line); }

}  // namespace

CErrorPane::CErrorPane() {
  Attach(ui::MakeBox(ui::color::kErrorTint, ui::color::kErrorTint.darker(112)));
  auto* row = new QHBoxLayout(widget());
  row->setContentsMargins(12, 10, 12, 7);
  row->setSpacing(2);
  row->addWidget(ui::MakeIconLabel(ui::Icon::kError, 16));
  for (std::size_t line = 0; line < kMostLines; ++line) {
    OnCommand(LinkId(line), [this, line] {
      // A copy, because moving the focus may change a field and so the lines.
      const auto go_to = lines_.at(line).go_to;
      go_to();
    });
  }
}

void CErrorPane::SetLines(std::vector<Line> lines) {
  if (!IsWindow() || (lines.empty() && lines_.empty())) return;
  lines_ = std::move(lines);
  links_.clear();
  delete std::exchange(contents_, nullptr);
  if (!lines_.empty()) {
    contents_ = MakeContents();
    static_cast<QBoxLayout*>(widget()->layout())->addWidget(contents_, 1);
    contents_->show();
  }
  ResizeDialog();
  ui::RebuildTabOrder(*widget()->window());
}

void CErrorPane::RemoveLinesOf(const CWnd& control) {
  std::vector<Line> rest = lines_;
  if (std::erase_if(rest, [&](const Line& line) { return line.control == &control; }) > 0)
    SetLines(std::move(rest));
}

QWidget* CErrorPane::MakeContents() {
  auto* contents = new QWidget;
  auto* grid = new QGridLayout(contents);
  grid->setContentsMargins({});
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(1, 1);
  // The texts are indented like those of the links.
  const auto add_text = [grid](TextView text, int row, int column, int top) {
    QLabel* label = ui::MakePlainLabel(ui::ToQt(text), true);
    label->setContentsMargins(6, top, 0, 4);
    label->setAlignment(Qt::AlignTop);
    grid->addWidget(label, row, column, 1, 2 - column);
    return label;
  };

  QLabel* heading = add_text(L"Popraw dane, aby je zapisać", 0, 0, 0);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  ui::SetTextColor(*heading, ui::color::kError.darker(120));

  int row = 1;
  for (std::size_t i = 0; i < std::min(lines_.size(), kMostLines); ++i, ++row) {
    const Line& line = lines_[i];
    add_text(base::Replace(line.message, L"\n\n", L"\n"), row, line.control ? 1 : 0, 4);
    if (!line.control) continue;
    const auto& link =
        links_.emplace_back(std::make_unique<CHyperLink>(base::Replace(line.field, L"&", L"&&")));
    link->SetDlgCtrlID(LinkId(i));
    grid->addWidget(link->widget(), row, 0, Qt::AlignTop);
  }
  if (lines_.size() > kMostLines) {
    const CString rest = base::Format(L"Pozostałe błędy: %d", lines_.size() - kMostLines);
    ui::SetTextColor(*add_text(rest, row, 0, 4), ui::color::kMutedText);
  }
  return contents;
}

void CErrorPane::ResizeDialog() {
  CWnd& dialog = *GetTopLevelParent();
  const ui::Size before = dialog.GetSize();
  const auto wanted_height = [&] {
    QLayout* layout = dialog.widget()->layout();
    layout->activate();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(before.width)
                                       : layout->totalSizeHint().height();
  };
  ShowWindow(false);
  const int bare = wanted_height();
  ShowWindow(!lines_.empty());
  const int base_height = before.height - added_height_;
  dialog.SetSize({before.width, base_height + wanted_height() - bare});
  added_height_ = lines_.empty() ? 0 : dialog.GetSize().height - base_height;
}
