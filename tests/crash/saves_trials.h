#pragma once
// Crash trials of a save: the save is run again and again from the same old
// files and killed at each of its write points in turn (before the call, or
// inside a write) and at random moments. After every kill each rewritten
// file must be the old one or the new one byte for byte, and the next run
// must read it, save again and leave no temporary file behind.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/crash/traced_run.h"
#include "tests/support/temp_folder.h"

namespace crashtest {

struct SaveScenario {
  std::vector<std::string> files;  // the files the save rewrites, relative to the root folder
  // The old files, written once into a fresh root folder.
  std::function<void(const fixture::TempFolder&)> setUp;
  // Before every run: what the run is asked (GLBFILE, the request).
  std::function<void(const fixture::TempFolder&)> prepare = [](const fixture::TempFolder&) {};
  // The run itself (see RunTraced).
  std::function<Launch(const fixture::TempFolder&)> launch;
};

struct TrialFigures {
  bool traced = true;              // false where the system lets no program be traced
  std::vector<WritePoint> points;  // the save's write points, in order
  long trials = 0;                 // kills at write points
  long randomTrials = 0;           // kills at random system calls
  long leftTemporaries = 0;        // kills that left a stray file (the next run must remove it)
  long failures = 0;
  std::vector<std::string> faults;  // the first few failures, described
};

// Trials per write point: ORVANTA_CRASH_SAVES_TRIALS, else `fallback`.
int TrialsPerPoint(int fallback);

// The write points of a save: every call that creates, writes, syncs,
// closes, renames or removes something inside `root`.
PointFilter SavePoints(const std::string& root);

// A share of the trials, so that a long count runs in several processes:
// ORVANTA_CRASH_SAVES_SHARD="I/N" takes the points and random trials whose
// index is I modulo N. The whole of them when unset.
struct Shard {
  int index = 0;
  int count = 1;
};
Shard ShardOfRun();

// The kill of trial `trial` at write point `index`: before the call, then
// inside a write at half its length, then at random lengths.
KillAt TrialKill(const WritePoint& point, int index, int trial, std::mt19937& random);
// How a kill is named in a fault.
std::string KillText(const WritePoint& point, const KillAt& kill);

// `trialsPerPoint` kills at each write point: the first before the call,
// the second inside a write at half its length, the others inside it at a
// random length; then `randomTrials` kills at random system calls.
TrialFigures RunSaveTrials(const SaveScenario& scenario, int trialsPerPoint, long randomTrials, unsigned seed,
                           Shard shard = {});

// The figures in a line, and the faults below it.
std::string FiguresText(const TrialFigures& figures);
// The write points, one a line.
std::string PointsText(const std::vector<WritePoint>& points);

}  // namespace crashtest
