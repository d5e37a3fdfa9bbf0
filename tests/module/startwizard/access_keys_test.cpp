// The letters that Alt takes the user to on each page of the first start, with the sheet's own buttons.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <map>

#include "module/startwizard/wizard_dlg.h"
#include "tests/support/module/test_module.h"
#include "tests/support/ui/user.h"

namespace test {
namespace {

// The letter marked in a caption, upper-case; none when nothing is marked.
QString MarkedLetter(QString caption) {
  const qsizetype mark = caption.remove("&&").indexOf(u'&');
  return mark < 0 || mark + 1 >= caption.size() ? QString() : caption.mid(mark + 1, 1).toUpper();
}

// Every caption shown that Alt with its letter reaches: buttons and boxes, group boxes, and the labels of
// fields.
std::multimap<QString, QString> ShownLetters(const QWidget& root) {
  std::multimap<QString, QString> letters;
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    QString caption;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) caption = button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) caption = group->title();
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
      caption = label->text();
    if (const QString letter = MarkedLetter(caption); !letter.isEmpty()) letters.emplace(letter, caption);
  }
  return letters;
}

class AccessKeysTest : public ModuleTest {
 protected:
  User user_;
};

TEST_F(AccessKeysTest, EachLetterLeadsToOneControlOnEveryPage) {
  CWizardDlg sheet(instance());
  user_.ExpectDialog([&](Window& w) {
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
      CFlgWizardPage& page = *sheet.GetPageAt(index);
      ASSERT_TRUE(sheet.ShowPage(page)) << index;
      ProcessEvents();
      const std::multimap<QString, QString> letters = ShownLetters(*w.wnd().widget());
      for (auto letter = letters.begin(); letter != letters.end();) {
        const auto [first, last] = letters.equal_range(letter->first);
        if (std::distance(first, last) > 1) {
          QStringList shared;
          for (auto same = first; same != last; ++same) shared << same->second;
          ADD_FAILURE() << "page " << page.template_id() << ": " << shared.join(", ").toStdString();
        }
        letter = last;
      }
    }
    user_.TakeMessages();
    user_.AnswerNextMessage(IDYES);
    w.Click(IDCANCEL);
  });
  EXPECT_EQ(sheet.CFlgWizardDlg::Run(), E_FAIL);
}

}  // namespace
}  // namespace test
