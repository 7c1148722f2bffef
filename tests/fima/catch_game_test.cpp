// The idle game, driven by scripted keys and the mouse on the virtual clock.
#include <gtest/gtest.h>

#include "fima/catch_game.h"
#include "tests/fima/fima_run.h"

namespace {

using fimatest::FimaRun;

class GameRun : public FimaRun {
 protected:
  fixture::ProgramRun Play(const std::string& script) {
    fixture::ProgramRun run = Run(5, {}, script);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run;
  }
  // The column (1-based) where the paddle's text starts on row 23 of a snapshot.
  int PaddleColumn(const std::string& snap) {
    std::vector<std::string> rows = Snapshot(snap);
    EXPECT_GE(rows.size(), 23u);
    if (rows.size() < 23) return -1;
    std::size_t at = rows[22].find("Pick It");
    return at == std::string::npos ? -1 : static_cast<int>(at) + 1;
  }
  int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(GameRun, ScreenShowsTheHelpLineTheLabelsAndThePaddle) {
  // The first poll comes after the first tick (3 s), before the labels step.
  Play("snap start\nkey Esc\n");
  std::vector<std::string> rows = Snapshot("start");
  ASSERT_GE(rows.size(), 24u);
  EXPECT_EQ(rows[23].substr(7, 61), "F2 - Sound On/Off; Leftkey,Rightkey - Move ; Esc,Enter - Quit");
  EXPECT_EQ(rows[0].substr(5, 7), "Orvanta");
  EXPECT_EQ(rows[10].substr(50, 7), "Orvanta");
  EXPECT_EQ(PaddleColumn("start"), 6);
}

TEST_F(GameRun, LeftAtTheStartDoesNothing) {
  Play("key Left\nwait 1\nsnap left\nkey Enter\n");
  EXPECT_EQ(PaddleColumn("left"), 6);
}

TEST_F(GameRun, ElevenRightsReachColumn71AndTheTwelfthIsRefused) {
  std::string script;
  for (int i = 0; i < 11; ++i) script += "key Right\n";
  script += "wait 1\nsnap eleven\nkey Right\nwait 1\nsnap twelve\nkey Esc\n";
  Play(script);
  EXPECT_EQ(PaddleColumn("eleven"), 72);
  EXPECT_EQ(PaddleColumn("twelve"), 72);
}

// Label A lands in the 11th tick at x 16 and label B in the 6th at x 56:
// with the paddle moved to 11 in the first tick A is caught and B missed.
TEST_F(GameRun, CatchScoresFourAndAMissCostsOne) {
  fixture::ProgramRun run = Play("key Right\nwait 4\nsnap caught\nkey Esc\n");
  EXPECT_NE(run.output.find("Turn: 1 Hits: 0  Score: -1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Turn: 2 Hits: 1  Score: 3"), std::string::npos) << run.output;
  EXPECT_EQ(Count(Trace(), " tone 654 15"), 2) << "the run of seven notes, twice";
  EXPECT_EQ(Count(Trace(), " tone 1234 15"), 2);
  std::vector<std::string> rows = Snapshot("caught");
  EXPECT_EQ(rows[23].substr(39, 25), "Turn: 2 Hits: 1  Score: 3");
  EXPECT_EQ(rows[23].substr(7, 20), std::string(20, ' ')) << "the help line goes at the first landing";
}

TEST_F(GameRun, F2SilencesTheCatchButTheStatusIsStillWritten) {
  fixture::ProgramRun run = Play("key F2\nkey Right\nwait 4\nkey Esc\n");
  EXPECT_NE(run.output.find("Turn: 2 Hits: 1  Score: 3"), std::string::npos) << run.output;
  EXPECT_EQ(Count(Trace(), " tone 654 "), 0);
}

TEST_F(GameRun, DraggingThePaddleFollowsThePointerByWholeCells) {
  Play("move 8 23\npress\nmove 9 23\nmove 20 23\nrelease\nsnap dragged\nkey Esc\n");
  // 12 cells to the right of where it was taken: x 5 + 12
  EXPECT_EQ(PaddleColumn("dragged"), 18);
}

TEST_F(GameRun, PressBesideThePaddleDoesNotDragIt) {
  Play("move 30 23\npress\nmove 40 23\nrelease\nsnap beside\nkey Esc\n");
  EXPECT_EQ(PaddleColumn("beside"), 6);
}

// Like every other key wait: nothing left to press ends a headless run at once
// with status 2, with no script at all or after the script's last line.
TEST_F(GameRun, HeadlessRunWithNothingToPressEnds) {
  for (const char* script : {"", "key Right\nwait 1\n"}) {
    fixture::GlbContents contents;
    contents.commandCode = 5;
    folder_.WriteGlbFile(contents);
    folder_.WriteRequest({});
    fixture::RunOptions options;
    options.script = script;
    options.timeout_s = 30;
    fixture::ProgramRun run = fixture::RunProgramIn(folder_.Path(), "fima.dat", options);
    EXPECT_FALSE(run.timedOut) << "script: " << script;
    EXPECT_EQ(run.status, 2) << "script: " << script;
  }
}

TEST(GameTick, LengthFollowsTheScore) {
  struct Case {
    int32_t score;
    int length_ms;
  };
  const Case cases[] = {{0, 220}, {3, 220}, {2200, 0}, {2300, 10}, {-50, 225}, {-1, 220}, {2205, 0}};
  for (const Case& c : cases) EXPECT_EQ(fima::TickLength(c.score), c.length_ms) << c.score;
}

}  // namespace
