/*
 * Runs a save to its end twice under tracing to learn its write points and the file contents it
 * should leave, then repeats it in fresh folders and kills it at those points and at random system
 * calls. After a kill that lands, the rewritten files must match a state from the clean runs, and
 * a further run in the same folder must succeed and leave the expected bytes. The reference run
 * supplies both the point numbers and the yardstick contents, so it comes first and ends the work
 * when it fails. Faults are gathered in the returned figures rather than asserted here.
 */
#include "tests/crash/saves_trials.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

namespace crashtest {

namespace {

using FileState = std::optional<std::vector<uint8_t>>;  // nullopt: no file
using Listing = std::set<std::string>;

// Limits only the messages kept for the report; the failure count goes on rising past it.
constexpr std::size_t kFaultsKept = 10;

// The result keeps the order of `files`, so entry i of one reading can be compared with entry i of
// another. A missing file stays distinct from an empty one.
std::vector<FileState> ReadStates(const fixture::TempFolder& root, const std::vector<std::string>& files) {
  std::vector<FileState> states;
  for (const std::string& file : files) {
    if (root.Exists(file)) states.emplace_back(root.ReadFile(file));
    else states.emplace_back(std::nullopt);
  }
  return states;
}

// The names in the folders that hold the rewritten files.
Listing ListFolders(const fixture::TempFolder& root, const std::vector<std::string>& files) {
  // A set, because two rewritten files may share a folder, which is then listed twice. Names are
  // cut to be relative to the root, since listings from different temporary roots are compared.
  Listing names;
  for (const std::string& file : files) {
    std::filesystem::path folder = std::filesystem::path(root / file).parent_path();
    // With the error code, a folder that cannot be opened, such as one not made yet, adds no names
    // instead of throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
      names.insert(entry.path().string().substr(root.Path().size() + 1));
  }
  return names;
}

// Looks one way only: names in `now` that `expected` lacks. An expected name that is absent goes
// unreported here.
std::string Extra(const Listing& now, const Listing& expected) {
  std::string extra;
  for (const std::string& name : now)
    if (!expected.count(name)) extra += (extra.empty() ? "" : ", ") + name;
  return extra;
}

std::string StateText(const FileState& state, const FileState& old, const FileState& fresh) {
  if (state == old) return "old";
  if (state == fresh) return "new";
  if (!state) return "missing";
  return "torn (" + std::to_string(state->size()) + " bytes)";
}

struct Reference {
  std::vector<WritePoint> points;
  long syscalls = 0;
  // `twice` is needed because a run after a kill may start from the new file, and saving over that
  // need not give the same bytes as saving over the old one.
  std::vector<FileState> before, once, twice;  // the files before, after one run, after two
  Listing listing;                             // the folders after two runs
};

// `prepare` runs before each run, but `setUp` is left to the caller, so a second run in the same
// root meets what the first one left.
TracedRun RunOnce(const SaveScenario& scenario, const fixture::TempFolder& root, const KillAt& kill) {
  scenario.prepare(root);
  return RunTraced(scenario.launch(root), SavePoints(root.Path()), kill);
}

// A kill keeps what the program wrote; a machine that loses its power keeps
// only what was synced. So a temporary must be synced after its last write
// and before its rename, and its folder synced after the rename.
template <typename Fail>
void CheckSyncOrder(const std::vector<WritePoint>& points, Fail fail) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].call != "rename") continue;
    const std::string& temp = points[i].path;
    // Both start at -1, meaning not seen. With a write at 0, fsync at 1 and rename at 2 the check
    // passes; with the fsync at 0 and the write at 1 it fails, as 0 < 1. A temporary never synced
    // fails even when no write to it was seen.
    long lastWrite = -1, lastSync = -1;
    for (std::size_t j = 0; j < i; ++j) {
      if (points[j].path != temp) continue;
      if (points[j].call == "write") lastWrite = static_cast<long>(j);
      if (points[j].call == "fsync" || points[j].call == "fdatasync") lastSync = static_cast<long>(j);
    }
    const std::string name = temp.substr(temp.rfind('/') + 1);
    if (lastSync < lastWrite || lastSync < 0) fail(name + " is renamed before its data is synced");
    const std::string folder = temp.substr(0, temp.rfind('/'));
    bool folderSynced = false;
    // Only an fsync of the folder itself, later than this rename, counts.
    for (std::size_t j = i + 1; j < points.size(); ++j)
      folderSynced |= points[j].call == "fsync" && points[j].path == folder;
    if (!folderSynced) fail("the folder of " + name + " is not synced after its rename");
  }
}

}  // namespace

int TrialsPerPoint(int fallback) { return CountFromEnvironment("ORVANTA_CRASH_SAVES_TRIALS", fallback); }

// Point numbers are positions in the filtered list, so the reference run and the killed runs must
// share this filter. Closes are counted as points, opens for writing are not.
PointFilter SavePoints(const std::string& root) {
  return {root, (kFileChanges & ~kOpenForWriting) | kCloseCall, {}, false};
}

// The text is "index/count" with the index counted from 0: "2/8" is accepted, "8/8" is not. Text
// that fails a check gives a default Shard, not the half-filled one.
Shard ShardOfRun() {
  Shard shard;
  const char* text = std::getenv("ORVANTA_CRASH_SAVES_SHARD");
  if (text && std::sscanf(text, "%d/%d", &shard.index, &shard.count) == 2 && shard.count > 0 && shard.index >= 0 &&
      shard.index < shard.count)
    return shard;
  return {};
}

std::string PointsText(const std::vector<WritePoint>& points) {
  std::string text;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const WritePoint& point = points[i];
    text += "  " + std::to_string(i) + " " + point.call + " " + point.path.substr(point.path.rfind('/') + 1);
    if (point.bytes) text += " (" + std::to_string(point.bytes) + " bytes)";
    text += "\n";
  }
  return text;
}

std::string FiguresText(const TrialFigures& figures) {
  std::string text = std::to_string(figures.points.size()) + " write points, " + std::to_string(figures.trials) +
                     " kills at them, " + std::to_string(figures.randomTrials) + " at random moments, " +
                     std::to_string(figures.leftTemporaries) + " left a stray file, " +
                     std::to_string(figures.failures) + " failures";
  for (const std::string& fault : figures.faults) text += "\n  " + fault;
  return text;
}

// Trial 0 kills before the call, trial 1 after half the bytes, later ones after a random count
// from 1 to bytes - 1. For a write of 9 bytes trial 1 keeps 4. A call with fewer than 2 bytes has
// no inside, so all its trials kill before it.
KillAt TrialKill(const WritePoint& point, int index, int trial, std::mt19937& random) {
  KillAt kill;
  kill.point = index;
  if (trial > 0 && point.bytes > 1)
    kill.keep = static_cast<int64_t>(trial == 1 ? point.bytes / 2
                                                : std::uniform_int_distribution<uint64_t>(1, point.bytes - 1)(random));
  return kill;
}

std::string KillText(const WritePoint& point, const KillAt& kill) {
  std::string text =
      "point " + std::to_string(kill.point) + " (" + point.call + " " + point.path.substr(point.path.rfind('/') + 1);
  if (kill.keep > 0) return text + ", " + std::to_string(kill.keep) + " of " + std::to_string(point.bytes) + " bytes)";
  return text + ", before)";
}

// The scenario must be repeatable: the same start has to give the same bytes and the same order of
// calls, because later runs are compared with the reference byte by byte and point by point.
TrialFigures RunSaveTrials(const SaveScenario& scenario, int trialsPerPoint, long randomTrials, unsigned seed,
                           Shard shard) {
  TrialFigures figures;
  auto fail = [&figures](const std::string& what) {
    ++figures.failures;
    if (figures.faults.size() < kFaultsKept) figures.faults.push_back(what);
  };
  Reference reference;
  {
    fixture::TempFolder root("orvanta-crash");
    scenario.setUp(root);
    reference.before = ReadStates(root, scenario.files);
    TracedRun first = RunOnce(scenario, root, {});
    figures.traced = first.traced;
    if (!first.traced) return figures;
    if (first.status != 0) fail("the save does not run: status " + std::to_string(first.status));
    reference.points = first.points;
    reference.syscalls = first.syscalls;
    reference.once = ReadStates(root, scenario.files);
    // Same root as the first run, so this one saves over the new files.
    TracedRun second = RunOnce(scenario, root, {});
    if (second.status != 0) fail("the save does not run twice: status " + std::to_string(second.status));
    reference.twice = ReadStates(root, scenario.files);
    reference.listing = ListFolders(root, scenario.files);
  }
  figures.points = reference.points;
  // Without two good runs there is nothing to compare with. Sync order faults are added after this
  // test, so they are counted but do not stop the trials.
  if (figures.failures > 0) return figures;
  CheckSyncOrder(reference.points, fail);

  // One kill, then the checks: old or new after it; the next run reads the
  // file, saves again, and leaves only the files a clean run leaves.
  // A random moment past the end of a shorter run is not a fault of the
  // save: `mustReach` is false for those.
  auto trial = [&](const KillAt& kill, const std::string& where, bool mustReach) {
    fixture::TempFolder root("orvanta-crash");
    scenario.setUp(root);
    TracedRun killed = RunOnce(scenario, root, kill);
    if (!killed.killed) {
      if (mustReach) fail(where + ": not reached (status " + std::to_string(killed.status) + ")");
      return false;
    }
    // The last point seen is the one killed at. If its call differs from the reference, the kill
    // tested something other than what `where` says.
    if (kill.point >= 0 && killed.points.back().call != reference.points[static_cast<std::size_t>(kill.point)].call) {
      fail(where + ": the run went another way (" + killed.points.back().call + ")");
      return true;
    }
    std::vector<FileState> after = ReadStates(root, scenario.files);
    std::vector<FileState> expected;
    for (std::size_t i = 0; i < scenario.files.size(); ++i) {
      const FileState& state = after[i];
      // Judged file by file, since a kill between two saves leaves one new and one old. With
      // "grs.dat" new and "acf.dat" old, the next run must give `twice` for the first and `once`
      // for the second.
      if (state == reference.before[i]) {
        expected.push_back(reference.once[i]);
      } else if (state == reference.once[i]) {
        expected.push_back(reference.twice[i]);
      } else {
        fail(where + ": " + scenario.files[i] + " " + StateText(state, reference.before[i], reference.once[i]));
        return true;
      }
    }
    // A stray file straight after the kill is only counted; it becomes a fault if it outlasts the
    // next run.
    if (!Extra(ListFolders(root, scenario.files), reference.listing).empty()) ++figures.leftTemporaries;
    TracedRun next = RunOnce(scenario, root, {});
    if (next.status != 0) {
      fail(where + ": the next run fails with status " + std::to_string(next.status));
      return true;
    }
    std::vector<FileState> saved = ReadStates(root, scenario.files);
    for (std::size_t i = 0; i < scenario.files.size(); ++i)
      if (saved[i] != expected[i]) fail(where + ": the next run leaves " + scenario.files[i] + " wrong");
    std::string extra = Extra(ListFolders(root, scenario.files), reference.listing);
    if (!extra.empty()) fail(where + ": the next run leaves " + extra);
    return true;
  };

  // The shard index shifts the seed, so shards draw different cuts and moments, while a repeat of
  // one shard draws the same ones.
  std::mt19937 random(seed + static_cast<unsigned>(shard.index));
  for (std::size_t index = 0; index < reference.points.size(); ++index) {
    // With 3 shards, shard 1 takes points 1, 4, 7 and so on.
    if (static_cast<int>(index % static_cast<std::size_t>(shard.count)) != shard.index) continue;
    const WritePoint& point = reference.points[index];
    for (int t = 0; t < trialsPerPoint; ++t) {
      KillAt kill = TrialKill(point, static_cast<int>(index), t, random);
      trial(kill, KillText(point, kill), true);
      ++figures.trials;
    }
  }
  // The guard keeps the range valid: with no system calls its upper end would be -1.
  if (reference.syscalls > 0) {
    std::uniform_int_distribution<long> moment(0, reference.syscalls - 1);
    // Shards share out the total: 20 trials over 3 shards give 7, 7 and 6. Only kills that landed
    // are added to `randomTrials`.
    for (long t = shard.index; t < randomTrials; t += shard.count) {
      KillAt kill;
      kill.syscall = moment(random);
      if (trial(kill, "system call " + std::to_string(kill.syscall), false)) ++figures.randomTrials;
    }
  }
  return figures;
}

}  // namespace crashtest
