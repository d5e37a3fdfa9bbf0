#include "platform/ui/qt/missing_texts.h"

#include <cstring>

namespace ui {
namespace {

struct MissingText {
  const char* context;
  const char* source;
  const char* polish;
};

constexpr MissingText kMissingTexts[] = {
    {"QPrintSettingsOutput", "Pages", "Lista stron"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Strony lub zakresy stron oddzielone przecinkami; zakres to dwie liczby połączone łącznikiem. Na "
     "przykład "
     "3,5-7,9 drukuje strony 3, 5, 6, 7 i 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Druk dwustronny"},
    {"QPrintSettingsOutput", "Off", "Wyłączony"},
    {"QPrintSettingsOutput", "Long side binding", "Wzdłuż dłuższej krawędzi"},
    {"QPrintSettingsOutput", "Short side binding", "Wzdłuż krótszej krawędzi"},
    {"QPrintPropertiesWidget", "Advanced", "Zaawansowane"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Niektóre opcje wykluczają się wzajemnie. Proszę je poprawić."},
    // In the file dialog that chooses the file to print to.
    {"QAbstractFileIconProvider", "Drive", "Dysk"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
};

}  // namespace

QString MissingTexts::translate(const char* context, const char* source, const char* /*disambiguation*/,
                                int /*n*/) const {
  if (!context || !source) return {};
  for (const MissingText& text : kMissingTexts) {
    if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, source) == 0)
      return QString::fromUtf8(text.polish);
  }
  return {};
}

}  // namespace ui
