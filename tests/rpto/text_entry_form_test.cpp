/*
 * Runs a two-field form from scripted keys and checks the returned texts, the screen and the
 * window afterwards. A script edits the fields in order and then answers the closing question,
 * where y accepts and n starts over.
 */
#include "rpto/text_entry_form.h"

#include <gtest/gtest.h>

#include "tests/rpto/text_screen.h"

using namespace rpto;

namespace {

using texttest::TextScreenTest;

struct Form {
  TextEntryField fields[2] = {{.initialText = "Ledger", .label = "Title", .width = 20, .x = 12, .y = 2, .editable = 1},
                              {.initialText = "1",
                               .label = "Copies",
                               .width = 4,
                               .x = 12,
                               .y = 4,
                               .inputType = TextInputType::Digits,
                               .editable = 1}};
  // Taken before the run, these point at the fields' own result storage, which must therefore be
  // declared first and outlive them.
  const char* results[2] = {fields[0].result, fields[1].result};

  int Run() { return RunTextEntryForm(fields, 12); }
};

TEST_F(TextScreenTest, FormEditsEachFieldAndReturnsTheTexts) {
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  Form form;
  Script("text Trial Balance\nkey Enter\nsnap form\nkey 3\nkey Enter\nkey y\n");
  EXPECT_EQ(form.Run(), 1);
  EXPECT_STREQ(form.results[0], "Trial Balance");
  EXPECT_STREQ(form.results[1], "3");
  EXPECT_EQ(Screen(), before);

  // the fields lie in the form's window (10,4)-(70,12)
  std::vector<std::string> shown = Snapshot("form");
  // Field column 12 in a window starting at column 10 is screen column 21. The text starts one
  // cell further right, at offset 21, and the label at offset 13.
  EXPECT_EQ(shown[4].substr(13, 28), "Title   Trial Balance       ");
  EXPECT_EQ(shown[6].substr(12, 13), "Copies   1   ");
}

TEST_F(TextScreenTest, FormAskedAgainEditsFromTheFirstFieldKeepingTexts) {
  Form form;
  // After n, Enter keeps "Ledger" and 7 replaces the "1".
  Script("key Enter\nkey Enter\nkey n\nkey Enter\nkey 7\nkey Enter\nkey y\n");
  form.Run();
  EXPECT_STREQ(form.results[0], "Ledger");
  EXPECT_STREQ(form.results[1], "7");
}

TEST_F(TextScreenTest, FormLeavesTheWholeScreenAsWindow) {
  Form form;
  Script("key Enter\nkey Enter\nkey y\n");
  form.Run();
  EXPECT_EQ(CurrentTextWindow().left, 1);
  EXPECT_EQ(CurrentTextWindow().right, 80);
  EXPECT_EQ(con::Attribute(), 0x01);
}

}  // namespace
