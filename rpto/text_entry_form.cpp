/*
 * Runs a modal form: it saves the screen under its window, draws the fields, and edits them in
 * table order until "Accept" is answered with yes. The TextField objects live for the whole call,
 * so a further round starts from the texts last entered.
 */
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

int RunTextEntryForm(std::span<TextEntryField> entries, int16_t bottom) {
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
  for (const TextEntryField& entry : entries) {
    fields.push_back(TextField::Create(entry.x, entry.y, entry.width, entry.label, entry.editable, entry.kind,
                                       entry.showLabel, entry.rows, entry.initialText));
    if (fields.back()) fields.back()->Draw(true);
  }
  do {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // A field that could not be created is passed over, and its result stays as the caller set
      // it.
      if (!fields[i]) continue;
      const std::string& text = fields[i]->Edit(entries[i].inputType);
      std::strncpy(entries[i].result, text.c_str(), kFormResultSize - 1);
      // strncpy adds no terminator when the text fills the buffer, so the last byte is set by
      // hand.
      entries[i].result[kFormResultSize - 1] = '\0';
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
