#include "platform/tessaran/windows/wizard/progress_ctrl.h"

#include <QProgressBar>

namespace {

QProgressBar& BarOf(const CProgressCtrl& control) { return *static_cast<QProgressBar*>(control.widget()); }

}  // namespace

CProgressCtrl::CProgressCtrl() {
  auto* bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(true);
  Attach(bar);
}

void CProgressCtrl::SetRange(int lower, int upper) {
  if (IsWindow()) BarOf(*this).setRange(lower, upper);
}

void CProgressCtrl::SetPos(int position) {
  if (!IsWindow()) return;
  QProgressBar& bar = BarOf(*this);
  bar.setValue(std::clamp(position, bar.minimum(), bar.maximum()));
}

int CProgressCtrl::GetPos() const { return IsWindow() ? BarOf(*this).value() : 0; }
