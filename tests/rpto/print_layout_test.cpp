// The layouts of a print: the default title page, the header lines, the
// overlap test and the pointer test of the designer.
#include <gtest/gtest.h>

#include <regex>

#include "common/company_record.h"
#include "common/print_request.h"
#include "common/working_dates.h"
#include "rpto/print/default_title_layout.h"
#include "rpto/print/layout_designer.h"
#include "rpto/print/month_names.h"
#include "rpto/print/print_report.h"
#include "rpto/print/print_request_state.h"
#include "tests/support/temp_folder.h"

using namespace common;
using namespace rpto;

namespace {

using namespace rpto;

// The members go year, day, month: {2003, 1, 4} is printed as 1-Apr-2003 and {2003, 25, 12} as
// 25-Dec-2003. Swapping day and month would still compile, since both are plain numbers.
const PackedDate kStart{2003, 1, 4}, kEnd{2004, 31, 3}, kToday{2003, 25, 12};

// Fills in nothing of the company but its name, so the texts of the boxes come from the arguments
// and the three dates above. The defaults matter: the expected columns further down are worked out
// from the lengths of "Acme Trade" and "Cash".
PageLayout TitleLayout(int16_t type, const char* name = "Acme Trade", const char* subTitle = "Cash") {
  CompanyRecord company = CompanyRecord::Create();
  SetSlotText(company.name, name);
  PageLayout layout;
  BuildDefaultTitleLayout(layout, company, subTitle, type, kStart, kEnd, kToday);
  return layout;
}

// The rows are fixed per kind of text, so a box that is left out leaves its row empty and the
// others do not move up: the day book has neither sub-title nor period and still has its title on
// row 5 and its date on row 8.
TEST(DefaultTitleLayout, HasTheBoxesOfEachReportType) {
  struct Case {
    int16_t type;
    std::vector<int> rows;
    std::vector<std::string> labels;
  };
  for (const Case& c :
       {Case{kReportLedger, {2, 3, 5, 7, 8}, {"Company Name", "Sub-Title", "Title", "Period", "Current Date"}},
        Case{kReportDayBook, {2, 5, 8}, {"Company Name", "Title", "Current Date"}},
        Case{kReportBalanceSheet, {2, 5, 7, 8}, {"Company Name", "Title", "Period", "Current Date"}}}) {
    PageLayout layout = TitleLayout(c.type);
    // Must stop the test here: the loop below uses layout.count to index the expected rows and
    // labels.
    ASSERT_EQ(layout.count, static_cast<int16_t>(c.rows.size())) << c.type;
    for (int i = 0; i < layout.count; ++i) {
      EXPECT_EQ(layout.boxes[i].y, c.rows[i]) << c.type << " " << i;
      EXPECT_EQ(layout.boxes[i].label, c.labels[i]) << c.type << " " << i;
      // A width equal to the text's length means that the header lines print the text uncut. A
      // designer box may be narrower than its text, see the narrowed box below.
      EXPECT_EQ(layout.boxes[i].width, static_cast<int16_t>(layout.boxes[i].text.size()));
      EXPECT_EQ(layout.boxes[i].kind, -1);
      EXPECT_EQ(layout.boxes[i].editable, 0);
    }
  }
}

TEST(DefaultTitleLayout, PlacesTheTextsAsTheTitlePageHasThem) {
  PageLayout layout = TitleLayout(kReportLedger);
  // a 10-character name gets one leading blank and stands at 40 - 11 / 2
  EXPECT_EQ(layout.boxes[0].text, " Acme Trade");
  EXPECT_EQ(layout.boxes[0].x, 35);
  EXPECT_EQ(layout.boxes[1].text, "Cash");
  // Centred like the name: 40 - 4 / 2 = 38.
  EXPECT_EQ(layout.boxes[1].x, 38);
  EXPECT_EQ(layout.boxes[2].text, "Ledger");
  EXPECT_EQ(layout.boxes[3].text, "1-Apr-2003 - 31-Mar-2004");
  // The period text has 24 characters, so 40 - 24 / 2 = 28.
  EXPECT_EQ(layout.boxes[3].x, 28);
  EXPECT_EQ(layout.boxes[4].text, "as at 25-Dec-2003");
  // The date is set to the right, not centred: its 17 characters start at 61 and end just before
  // column 78.
  EXPECT_EQ(layout.boxes[4].x, 78 - 17);
  // a long name is cut to 35 characters, with no blank before it
  EXPECT_EQ(TitleLayout(kReportDayBook, std::string(45, 'N').c_str()).boxes[0].text, std::string(35, 'N'));
}

// June, July and Sept have more than three letters, so the length of a period text, and with it
// the centred column, depends on the months. A number that is no month comes back as its digits,
// not as an empty text or a failure.
TEST(MonthNames, AreTheTitlePagesOwnAndNumbersOutsideTheYear) {
  const std::vector<std::string> names = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                          "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthName(m), names[m - 1]);
  EXPECT_EQ(MonthName(0), "0");
  EXPECT_EQ(MonthName(13), "13");
  EXPECT_EQ(MonthName(15), "15");
}

// A width of -1 stands for the length of the text; a smaller width than that gives a narrowed box.
// The label is the same for all boxes made here, as the header lines do not show it.
LayoutBox Box(const char* text, int x, int y, int width = -1) {
  LayoutBox box;
  FillLayoutBox(box, text, "Box", x, y, width < 0 ? static_cast<int>(std::string(text).size()) : width);
  return box;
}

TEST(LayoutHeaderLines, PutEachBoxOnItsRowAndColumnInAnyOrder) {
  PageLayout layout;
  layout.boxes[0] = Box("right", 30, 3);
  layout.boxes[1] = Box("top", 5, 1);
  layout.boxes[2] = Box("left", 2, 3);
  layout.count = 3;
  EXPECT_EQ(LayoutHeaderLines(layout),
            (std::vector<std::string>{"", "     top", "", "  left                        right", ""}));
}

TEST(LayoutHeaderLines, CutANarrowedBoxToItsWidthAndPrintRow23) {
  PageLayout layout;
  layout.boxes[0] = Box("ABCDEFGHIJKL", 70, 23, 9);
  layout.count = 1;
  std::vector<std::string> lines = LayoutHeaderLines(layout);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[23], std::string(70, ' ') + "ABCDEFGHI");
  EXPECT_EQ(lines[24], "");
}

TEST(LayoutHeaderLines, OfAnEmptyLayoutAreOneEmptyLine) {
  EXPECT_EQ(LayoutHeaderLines(PageLayout{}), std::vector<std::string>{""});
}

// The text starts with a line end, the 80 break characters and another line end; then comes the
// continuation, if there is one, and after it as many line ends as the separator height. With
// height 4 on the last line this makes five line ends after the dashes. j is the line just
// printed: when it equals count nothing follows, so there is no continuation.
TEST(PageBreakText, EndsThePageAsTheSettingsSay) {
  struct Case {
    const char* what;
    int16_t separator;
    uint8_t showContinued, withNumber;
    char breakChar;
    int32_t j, count;
    std::string expected;
  };
  const std::string dashes(80, '-');
  const std::string blanks(63, ' ');
  for (const Case& c : {
           Case{"start values", 4, 1, 0, '-', 78, 200,
                "\r\n" + dashes + "\r\n" + blanks + " Continued... \r\n\r\n\r\n\r\n"},
           Case{"last line", 4, 1, 0, '-', 156, 156, "\r\n" + dashes + "\r\n\r\n\r\n\r\n\r\n"},
           Case{"separator 0 leaves the continuation line open", 0, 1, 0, '-', 78, 200,
                "\r\n" + dashes + "\r\n" + blanks + " Continued... "},
           Case{"separator 0 on the last line", 0, 1, 0, '-', 78, 78, "\r\n" + dashes + "\r\n"},
           Case{"no continuation", 2, 0, 0, '*', 78, 200, "\r\n" + std::string(80, '*') + "\r\n\r\n\r\n"},
           Case{"with the next page's number", 1, 1, 1, '-', 156, 200,
                "\r\n" + dashes + "\r\n" + std::string(62, ' ') + "3 Continued... \r\n"},
       }) {
    // Made anew for each case, so that the rows per page, which no case sets, stay at their start
    // value.
    PrintSettings settings;
    settings.separatorHeight = c.separator;
    settings.showContinued = c.showContinued;
    settings.continuedWithNumber = c.withNumber;
    settings.breakChar = c.breakChar;
    EXPECT_EQ(PageBreakText(settings, c.j, c.count), c.expected) << c.what;
  }
}

// Columns count from 0 here: two runs of eight '=' at 27 to 34 and 64 to 71, blanks elsewhere up
// to the full 80.
TEST(DoubleRule, MarksTheTwoAmountColumns) {
  const std::string rule = DoubleRule(80);
  ASSERT_EQ(rule.size(), 80u);
  for (int i = 0; i < 80; ++i) EXPECT_EQ(rule[i], (i >= 27 && i <= 34) || (i >= 64 && i <= 71) ? '=' : ' ') << i;
}

// Varies just what the overlap tests look at: label, place and width. The casts are there because
// the callers pass plain int.
std::unique_ptr<TextField> Field(const char* label, int x, int y, int width) {
  return TextField::Create(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width), label, 1, 7,
                           0, 1, "text");
}

// E covers columns 12 to 21 of row 5 and so meets both A and B, while C and D meet on row 6. The
// pair reported is the one whose first box comes earliest in the list, then its earliest partner:
// A and E.
TEST(LayoutOverlaps, NameTheFirstPairInFieldOrder) {
  BoxFields fields;
  fields.push_back(Field("A", 10, 5, 5));  // columns 10-14
  fields.push_back(Field("B", 15, 5, 5));  // touches A, shares no cell
  fields.push_back(Field("C", 20, 6, 5));
  fields.push_back(Field("D", 24, 6, 3));   // shares column 24 with C
  fields.push_back(Field("E", 12, 5, 10));  // under A and B
  EXPECT_EQ(CheckLayoutOverlaps(fields).Message(), "Error: Box A And Box E");
  // With false a box is compared with those after it in the list. D passes that way, since E is on
  // another row; with true the boxes before it count too, and C is found. The box asked about is
  // named first.
  EXPECT_EQ(CheckBoxApart(fields, 2, false).Message(), "Error: Box C And Box D");
  EXPECT_TRUE(CheckBoxApart(fields, 3, false));
  EXPECT_EQ(CheckBoxApart(fields, 3, true).Message(), "Error: Box D And Box C");
  // Takes away E and D. A ends in column 14 and B starts in 15, so the three left are apart.
  fields.pop_back();
  fields.pop_back();
  EXPECT_TRUE(CheckLayoutOverlaps(fields));
}

// DesignerItemText takes the company and the period from global state, so both have to be set
// before the first call. An unset tax number and an empty sub-title give "UnKnown", and the period
// is written with month numbers, unlike on the default title page.
TEST(DesignerItems, GiveTheirBoxesTheRequestsTexts) {
  fixture::UseHeadlessMachine();  // the report date and time come from the machine's clock
  CompanyRecord& company = rpto::rptoState.activeCompany;
  company = CompanyRecord::Create();
  SetSlotText(company.name, "Test Traders");
  SetSlotText(company.address, "12 Main Road");
  SetSlotText(company.booksBegin, "01-04-2003");
  SetSlotText(company.userNames[0], "admin");
  periodStart = kStart;
  periodEnd = kEnd;
  struct Case {
    int item;
    std::string text;
  };
  for (const Case& c :
       {Case{kCompanyNameItem, " Test Traders"}, Case{kAddressItem, " 12 Main Road"}, Case{kTaxNumberItem, "UnKnown"},
        Case{kBooksBeginItem, "01-04-2003"}, Case{kUserNameItem, "admin"}, Case{kPeriodItem, "1-4-2003 - 31-3-2004"},
        Case{kCommentItem, "Enter Comment"}, Case{kLineItem, std::string(15, '-')}, Case{kTitleItem, "Title text"},
        Case{kSubTitleItem, "UnKnown"}})
    EXPECT_EQ(DesignerItemText(c.item, "Title text", ""), c.text) << designerItems[c.item];
  // The date has a blank at its end, and the hour may start with a blank instead of a digit. The
  // clock decides the values, so the form alone is compared.
  EXPECT_TRUE(
      std::regex_match(DesignerItemText(kReportDateItem, "", ""), std::regex("[0-9]{1,2}-[0-9]{1,2}-[0-9]{4} ")));
  EXPECT_TRUE(std::regex_match(DesignerItemText(kReportTimeItem, "", ""), std::regex("[ 0-9][0-9]:[0-9]{2}")));
  // The designer cuts a long name at 30 characters, the default title page at 35; in both the
  // leading blank is dropped for a cut name.
  SetSlotText(company.name, std::string(40, 'N').c_str());
  EXPECT_EQ(DesignerItemText(kCompanyNameItem, "", ""), std::string(30, 'N'));
}

// A cell is 8 by 8 pixels and columns and rows count from 1 here, so column 11 starts at pixel 80.
// The loop also tries two columns on either side of the text.
TEST(PointerOverBox, TakesEveryCellOfTheTextTheFirstToo) {
  auto field = Field("A", 10, 5, 4);  // text in columns 11-14 of row 5
  for (int column = 9; column <= 16; ++column) {
    const bool inside = column >= 11 && column <= 14;
    EXPECT_EQ(IsPointerOverBox(*field, 8 * (column - 1), 8 * 4), inside) << column;
  }
  // Pixel 80 is column 11, inside the text, so it is the row that decides: row 4 above and row 6
  // below are both outside.
  EXPECT_FALSE(IsPointerOverBox(*field, 8 * 10, 8 * 3));
  EXPECT_FALSE(IsPointerOverBox(*field, 8 * 10, 8 * 5));
}

}  // namespace
