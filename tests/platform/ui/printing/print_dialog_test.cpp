#include "platform/ui/printing/print_dialog.h"

#include <QPrinter>
#include <QtWidgets>

#include "platform/base/encoding.h"
#include "tests/support/ui/user.h"

namespace {

// What a user reads in a dialog: captions, labels, tabs and tips. Not the lists of paper sizes, whose names
// are the names of the standards.
std::vector<std::string> TextsOf(const QWidget& dialog) {
  std::vector<std::string> texts;
  const auto add = [&](const QString& text) {
    if (!text.trimmed().isEmpty()) texts.push_back(text.toStdString());
  };
  add(dialog.windowTitle());
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    add(widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) add(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) add(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) add(group->title());
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
      for (int tab = 0; tab < tabs->count(); ++tab) add(tabs->tabText(tab));
    }
  }
  return texts;
}

// Words that the toolkit's print dialog and the dialog of its printer's properties would show in English.
bool LooksEnglish(const std::string& text) {
  static const QRegularExpression english(
      R"(\b(Page|Pages|Print|Printing|Printer|Copies|Options|Properties|Side|Sided|Off|binding|Advanced|)"
      R"(conflicts|Please|Cancel|Color|Duplex|Output|Location|Type|Paper|Orientation|Margins)\b)");
  return english.match(QString::fromStdString(text)).hasMatch();
}

class PrintDialogTest : public testing::Test {
 protected:
  test::User user_;
};

// With the pages and the properties of the printer, which a user opens to print on both sides.
TEST_F(PrintDialogTest, SpeaksPolishThroughout) {
  QPrinter printer(QPrinter::HighResolution);
  const std::unique_ptr<QPrintDialog> dialog = ui::printing::MakePrintDialog(printer, nullptr, L"Plan kont");
  dialog->show();
  test::ProcessEvents();
  QPushButton* properties = nullptr;
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text().contains(u"Opcje")) button->click();
    if (button->text().contains(u"Właściwości")) properties = button;
  }
  std::vector<std::string> texts = TextsOf(*dialog);
  ASSERT_NE(properties, nullptr);
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == dialog.get() || !window->isVisible() || !qobject_cast<QDialog*>(window)) continue;
      std::ranges::move(TextsOf(*window), std::back_inserter(texts));
      static_cast<QDialog*>(window)->reject();
    }
  });
  properties->click();
  dialog->reject();

  EXPECT_THAT(texts, testing::Contains("Drukowanie: Plan kont"));
  std::vector<std::string> english;
  std::ranges::copy_if(texts, std::back_inserter(english), LooksEnglish);
  EXPECT_THAT(english, testing::IsEmpty());
}

}  // namespace
