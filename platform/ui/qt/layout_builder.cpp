#include <QtWidgets>

#include "platform/ui/layout.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"
#include "platform/ui/qt/window_state.h"
#include "platform/ui/qt/wrap_layout.h"

namespace ui {
namespace {

using Kind = Item::Kind;

constexpr int kSpacing = 8;
constexpr int kSectionSpacing = 12;
constexpr int kCardMargin = 14;
// What a field's frame and padding add to its text.
constexpr QSize kFieldChrome(16, 12);

bool IsRow(const Item& item) { return item.kind == Kind::kRow || item.kind == Kind::kWrap; }

// How much of the spare room along `axis` an item takes that lies in a container running along `along`.
int Weight(const Item& item, Qt::Orientation axis, Qt::Orientation along) {
  const bool is_area = item.kind == Kind::kSlot || item.kind == Kind::kScroll;
  if (item.grow > 0 && (axis == along || is_area)) return item.grow;
  if (axis == Qt::Horizontal && item.width > 0) return 0;
  if (item.kind != Kind::kField) along = IsRow(item) ? Qt::Horizontal : Qt::Vertical;
  int weight = 0;
  for (const Item& child : item.children) weight = std::max(weight, Weight(child, axis, along));
  return weight;
}

bool HasFixedWidth(const Item& item) { return item.width > 0 && item.grow == 0; }

bool IsSection(const Item& item) { return item.kind == Kind::kColumn || item.kind == Kind::kCard; }

// Turns items into widgets and layouts. Each step answers a layout item that its caller takes over.
class Builder {
 public:
  explicit Builder(CWnd& window) : state_(WindowState::Of(window)) {}

  void Build(QWidget& host, const Item& root) {
    Fill(host, root, 0);
    int label_width = 0;
    for (const QWidget* label : form_labels_) label_width = std::max(label_width, label->sizeHint().width());
    // The forms of one window line up, whatever their groups.
    for (QGridLayout* form : forms_) form->setColumnMinimumWidth(0, label_width);
    // The slot stands in for its child until the child is placed, and keeps the label's mark hidden.
    for (const auto& [label, slot] : slot_labels_) {
      const auto place = state_.places.find(slot);
      com::Require(place != state_.places.end(), E_INVALIDARG);
      label->setBuddy(place->second);
    }
    // Only now do the controls have a parent and a label, which a step may show or hide.
    for (const auto& step : setup_) step();
  }

 private:
  // A widget or else a layout.
  struct Part {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
  };

  void Fill(QWidget& host, const Item& content, int margin) {
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(margin, margin, margin, margin);
    Add(*column, content, Qt::Vertical, 1);
  }

  void Add(QBoxLayout& box, const Item& item, Qt::Orientation along, int weight) {
    if (item.kind == Kind::kStretch) return box.addStretch(weight);
    const Part part = Make(item, along);
    if (part.layout) return box.addLayout(part.layout, weight);
    box.addWidget(part.widget, weight,
                  along == Qt::Vertical ? Alignment(item, *part.widget) : Qt::Alignment());
  }

  static Qt::Alignment Alignment(const Item& item, const QWidget& widget) {
    return HasFixedWidth(item) || qobject_cast<const QAbstractButton*>(&widget) ? Qt::AlignLeft
                                                                                : Qt::Alignment();
  }

  Part Make(const Item& item, Qt::Orientation along) {
    Part part = MakeBare(item, along);
    if (part.layout) {
      const auto [horizontal, vertical] = item.margins;
      part.layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    }
    if (item.width == 0 && item.height == 0) return part;
    if (part.layout) {
      part.widget = new QWidget;
      part.widget->setLayout(std::exchange(part.layout, nullptr));
    }
    setup_.push_back([&item, widget = part.widget] { ApplySize(item, *widget); });
    return part;
  }

  static void ApplySize(const Item& item, QWidget& widget) {
    const QFontMetrics metrics = widget.fontMetrics();
    const int width = item.width * metrics.horizontalAdvance('0') + kFieldChrome.width();
    const int height = item.height * metrics.lineSpacing() + kFieldChrome.height();
    if (item.width > 0) widget.setMinimumWidth(width);
    if (HasFixedWidth(item)) widget.setMaximumWidth(width);
    if (item.height > 0) widget.setMinimumHeight(height);
  }

  Part MakeBare(const Item& item, Qt::Orientation along) {
    switch (item.kind) {
      case Kind::kControl:
        return {MakeControl(item).widget()};
      case Kind::kSlot:
        return {MakeSlot(item)};
      case Kind::kStretch:
        return {new QWidget};
      case Kind::kSeparator:
        return {MakeSeparator(along == Qt::Vertical || item.grow > 0)};
      case Kind::kRow:
        return {.layout = MakeBox(item, Qt::Horizontal)};
      case Kind::kWrap:
        return {.layout = MakeWrap(item)};
      case Kind::kColumn:
        return {.layout = MakeBox(item, Qt::Vertical)};
      case Kind::kForm:
        return {.layout = MakeForm(item)};
      case Kind::kField:
        return {.layout = MakeLoneField(item)};
      case Kind::kCard:
        return {MakeCard(item)};
      case Kind::kScroll:
        return {MakeScroll(item)};
    }
    return {};
  }

  CWnd& MakeControl(const Item& item) {
    CWnd& control = *state_.controls.emplace_back(item.make());
    control.SetDlgCtrlID(item.id);
    if (item.label_for != kNoId)
      slot_labels_.emplace_back(static_cast<QLabel*>(control.widget()), item.label_for);
    for (const auto& step : item.setup) setup_.push_back([step, &control] { step(control); });
    if (auto* radio = qobject_cast<QRadioButton*>(control.widget())) {
      if (!radios_) radios_ = new QButtonGroup(state_.widget);
      radios_->addButton(radio);
    }
    return control;
  }

  QWidget* MakeSlot(const Item& item) {
    auto* place = new QWidget;
    auto* column = new QVBoxLayout(place);
    column->setContentsMargins({});
    column->setSpacing(0);
    if (item.grow == 0) place->hide();
    return state_.places[item.id] = place;
  }

  static QWidget* MakeSeparator(bool horizontal) {
    auto* line = new QFrame;
    line->setFrameStyle((horizontal ? QFrame::HLine : QFrame::VLine) | static_cast<int>(QFrame::Plain));
    horizontal ? line->setFixedHeight(1) : line->setFixedWidth(1);
    SetTextColor(*line, color::kLine);
    return line;
  }

  QLayout* MakeBox(const Item& item, Qt::Orientation along) {
    const QScopedValueRollback<QButtonGroup*> own_radios(radios_, nullptr);
    auto* box = new QBoxLayout(along == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setSpacing(
        item.spacing.value_or(std::ranges::any_of(item.children, IsSection) ? kSectionSpacing : kSpacing));
    bool grows = false;
    for (const Item& child : item.children) {
      const int weight = Weight(child, along, along);
      Add(*box, child, along, weight);
      grows = grows || weight > 0;
    }
    if (!grows) box->addStretch(1);
    return box;
  }

  QLayout* MakeWrap(const Item& item) {
    const QScopedValueRollback<QButtonGroup*> own_radios(radios_, nullptr);
    auto* wrap = new WrapLayout(item.spacing.value_or(kSpacing));
    for (const Item& child : item.children) {
      if (child.kind == Kind::kStretch) {
        wrap->AddStretch();
        continue;
      }
      const Part part = Make(child, Qt::Horizontal);
      part.layout ? wrap->addItem(part.layout) : wrap->addWidget(part.widget);
    }
    return wrap;
  }

  // The label and the content of a field, tied together.
  std::pair<QLabel*, Part> MakeField(const Item& field) {
    CWnd& label = MakeControl(Label(field.text, field.id));
    auto* label_widget = static_cast<QLabel*>(label.widget());
    const std::size_t first = state_.controls.size();
    const Part content = Make(field.children.front(), Qt::Vertical);
    const auto controls = std::span(state_.controls).subspan(first);
    auto input = std::ranges::find_if(
        controls, [](const auto& one) { return one->widget()->focusPolicy() != Qt::NoFocus; });
    if (input == controls.end()) input = controls.begin();
    CWnd* control = input == controls.end() ? nullptr : input->get();
    // A label hides its mnemonic mark only when it has a buddy.
    label_widget->setBuddy(control ? control->widget() : content.widget);
    if (control) {
      WindowState::Of(*control).label = &label;
      control->widget()->setAccessibleName(ToQt(control->GetLabelText()));
    }
    return {label_widget, content};
  }

  QLayout* MakeLoneField(const Item& field) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kSpacing / 2);
    const auto [label, content] = MakeField(field);
    row->addWidget(label);
    content.layout ? row->addLayout(content.layout, 1) : row->addWidget(content.widget, 1);
    if (HasFixedWidth(field.children.front())) row->addStretch();
    return row;
  }

  QLayout* MakeForm(const Item& item) {
    const QScopedValueRollback<QButtonGroup*> own_radios(radios_, nullptr);
    auto* form = forms_.emplace_back(new QGridLayout);
    form->setHorizontalSpacing(kSectionSpacing);
    form->setVerticalSpacing(item.spacing.value_or(kSpacing));
    form->setColumnStretch(1, 1);
    int row = 0;
    for (const Item& child : item.children) AddFormRow(*form, row++, child);
    // Not a row of its own, which would add a gap below the last field.
    if (Weight(Column(item.children), Qt::Vertical, Qt::Vertical) == 0) form->setAlignment(Qt::AlignTop);
    return form;
  }

  void AddFormRow(QGridLayout& form, int row, const Item& item) {
    const bool is_field = item.kind == Kind::kField;
    const Item& content = is_field ? item.children.front() : item;
    const auto [label, part] =
        is_field ? MakeField(item) : std::pair<QLabel*, Part>(nullptr, Make(item, Qt::Vertical));
    const int weight = Weight(item, Qt::Vertical, Qt::Vertical);
    if (label) {
      // Beside something tall, the label stands by its first line.
      const bool tall = weight > 0 || content.height > 1 || content.kind == Kind::kColumn;
      if (tall)
        label->setContentsMargins(0, content.kind == Kind::kColumn ? 2 : kFieldChrome.height() / 2, 0, 0);
      form.addWidget(label, row, 0, tall ? Qt::AlignTop : Qt::AlignVCenter);
      form_labels_.push_back(label);
    }
    part.layout ? form.addLayout(part.layout, row, 1)
                : form.addWidget(part.widget, row, 1, Alignment(content, *part.widget));
    form.setRowStretch(row, weight);
  }

  QWidget* MakeCard(const Item& item) {
    QWidget* card = ui::MakeBox(Qt::white, color::kLine);
    Fill(*card, item.children.front(), kCardMargin);
    return card;
  }

  QWidget* MakeScroll(const Item& item) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    Fill(*content, item.children.front(), 0);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
  }

  WindowState& state_;
  // The radio buttons of the container being built.
  QButtonGroup* radios_ = nullptr;
  std::vector<QGridLayout*> forms_;
  std::vector<QWidget*> form_labels_;
  std::vector<std::function<void()>> setup_;
  std::vector<std::pair<QLabel*, UINT>> slot_labels_;
};

}  // namespace

void BuildLayout(CWnd& window, QWidget& host, const Item& layout) {
  Builder(window).Build(host, layout);
  RebuildTabOrder(*host.window());
}

}  // namespace ui
