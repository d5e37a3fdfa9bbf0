#pragma once

#include <QTranslator>

namespace ui {

// The texts of the toolkit's own dialogs that its Polish translation leaves in English, above all those of
// the print dialog. Installed after that translation, it is asked first and answers only for these.
class MissingTexts : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace ui
