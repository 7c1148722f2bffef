#include "rpto/text_entry_form.h"

#include <cstring>
#include <memory>
#include <vector>

#include "common/keys_mouse.h"
#include "platform/con.h"
#include "rpto/text_boxes.h"
#include "rpto/text_field.h"
#include "rpto/text_window.h"

using namespace common;

namespace rpto {

int RunTextEntryForm(int n, const char* const* initialTexts, const char* const* labels, const int16_t* widths,
                     char (*results)[kFormResultSize], const int16_t* xs, const int16_t* ys,
                     const uint8_t* inputTypes, const uint8_t* showLabels, const uint8_t* editables,
                     const int16_t* kinds, const int16_t* rows, int16_t bottom) {
  std::vector<uint8_t> saved;
  {
    const HiddenMouseCursor hidden;
    saved = SaveScreenCells(10, 4, 70, bottom);
  }
  SetTextWindow(10, 4, 70, bottom);
  con::TextColour(8);
  con::TextBackground(7);
  con::ClrScr();

  std::vector<std::unique_ptr<TextField>> fields;
  for (int i = 0; i < n; ++i) {
    fields.push_back(TextField::Create(xs[i], ys[i], widths[i], labels[i], editables[i], kinds[i], showLabels[i],
                                       rows[i], initialTexts[i]));
    if (fields.back()) fields.back()->Draw(true);
  }
  do {
    for (int i = 0; i < n; ++i) {
      if (!fields[i]) continue;
      const std::string& text = fields[i]->Edit(static_cast<TextInputType>(inputTypes[i]));
      std::strncpy(results[i], text.c_str(), kFormResultSize - 1);
      results[i][kFormResultSize - 1] = '\0';
    }
  } while (!ShowTextYesNoBox(30, 10, 60, 15, "Accept"));

  fields.clear();
  RestoreScreenCells(10, 4, 70, bottom, saved);
  SetTextWindow(1, 1, 80, 25);
  con::TextBackground(0);
  con::TextColour(1);
  return 1;
}

}  // namespace rpto
