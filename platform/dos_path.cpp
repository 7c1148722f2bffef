// DOS paths over the host: drive letters mapped to host folders, names matched
// in any case against what exists, the current directory kept per process.
#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/dos.h"

namespace dos {
namespace {

// Turns DOS names into host paths and back. ParseDosPath splits a name into a drive and
// components, starting from the current directory where the name is relative; Resolve then puts in
// the spellings found on the host, and HostOf joins the result below the drive's root. MapHostPath
// goes the other way, from a host path to a drive. The one shared state is the current directory,
// filled on first use and replaced by ChangeDirectory in step with the process's working
// directory.
struct CurrentDir {
  char drive = 'C';
  std::vector<std::string> components;  // host names, below the drive's root
};

// Empty until Current first needs it, so the drive settings are not read before then.
std::optional<CurrentDir> current;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Upper(std::string text) {
  // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Empty parts are dropped, so "/" gives no parts and "/a//b/" gives a and b.
std::vector<std::string> SplitHost(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The drive and the host components below its root of a host path; the drive
// with the longest root holding it wins (a drive mapped inside C: is nearer).
bool MapHostPath(const std::string& hostPath, char& drive, std::vector<std::string>& components) {
  std::vector<std::string> target = SplitHost(hostPath);
  std::size_t best = 0;
  bool found = false;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string root = DriveRoot(letter);
    if (root.empty()) continue;
    std::vector<std::string> rootParts = SplitHost(root);
    if (rootParts.size() > target.size()) continue;
    // Whole components are compared, with case: a root of /srv/c does not hold /srv/cd.
    if (!std::equal(rootParts.begin(), rootParts.end(), target.begin())) continue;
    // With C: at "/" (0 parts) and D: at "/srv/data" (2 parts), "/srv/data/x" becomes D: with x
    // left over. Two drives with the same root go to the earlier letter, since only a longer root
    // replaces a match.
    if (!found || rootParts.size() > best) {
      found = true;
      best = rootParts.size();
      drive = letter;
    }
  }
  if (!found) return false;
  components.assign(target.begin() + static_cast<std::ptrdiff_t>(best), target.end());
  return true;
}

// Reach the current directory through this function; reading the optional directly could find it
// empty.
CurrentDir& Current() {
  if (!current) ResetCurrentDirectory();
  return *current;
}

// "C:\BOOKS\DATA": the drive and its components, upper case.
std::string DosForm(char drive, const std::vector<std::string>& components) {
  std::string dosPath = std::string(1, drive) + ":\\";
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) dosPath += '\\';
    dosPath += components[i];
  }
  return Upper(dosPath);
}

std::string HostOf(char drive, const std::vector<std::string>& components) {
  std::string host = DriveRoot(drive);
  for (const std::string& c : components) host = JoinHost(host, c);
  return host;
}

// Splits a DOS path into its drive and the components below the drive's root,
// with "." and ".." applied; false (errno set) for an unmapped drive or a path
// that climbs above the root.
bool ParseDosPath(const std::string& dosPath, char& drive, std::vector<std::string>& components) {
  // An empty name is an error and does not mean the current directory, which is ".".
  if (dosPath.empty()) {
    errno = ENOENT;
    return false;
  }
  const CurrentDir& cwd = Current();
  std::size_t start = 0;
  drive = cwd.drive;
  if (dosPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(dosPath[0])) && dosPath[1] == ':') {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosPath[0])));
    start = 2;
  }
  if (DriveRoot(drive).empty()) {
    errno = ENOENT;
    return false;
  }
  components.clear();
  // A bare "C:" or "C:DATA" has no separator after the colon, so it counts as relative to the
  // current directory when C: is current.
  bool absolute = start < dosPath.size() && IsSeparator(dosPath[start]);
  // Other drives have no current directory of their own here: their root.
  if (!absolute && drive == cwd.drive) components = cwd.components;
  std::string part;
  // Runs one step past the last character so that the final part is handled as if a separator
  // followed it. From C:\BOOKS, "..\data" first drops BOOKS, then adds data, giving C:\data.
  for (std::size_t i = start; i <= dosPath.size(); ++i) {
    if (i < dosPath.size() && !IsSeparator(dosPath[i])) {
      part += dosPath[i];
      continue;
    }
    if (part == "..") {
      if (components.empty()) {
        errno = EACCES;  // would leave the drive's folder
        return false;
      }
      // ".." is applied to the text alone, before any lookup, so the folder it cancels need not
      // exist and links are not followed.
      components.pop_back();
    } else if (!part.empty() && part != ".") {
      components.push_back(part);
    }
    part.clear();
  }
  return true;
}

// Replaces each component that exists by its name on the host, in order,
// until one is missing; the rest stay as given.
void Resolve(char drive, std::vector<std::string>& components) {
  std::string host = DriveRoot(drive);
  for (std::string& c : components) {
    std::string found = MatchEntry(host, c);
    // Nothing below a missing name can exist either, so the remaining components keep the caller's
    // spelling, ready for creation.
    if (found.empty()) return;
    c = found;
    // The next lookup must happen in the folder as the host spells it, so the path grows with the
    // matched name.
    host = JoinHost(host, c);
  }
}

}  // namespace

std::string DriveRoot(char drive) {
  drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  if (drive < 'A' || drive > 'Z') return {};
  char name[] = "ORVANTA_DRIVE_X";
  // The index is that of the X, because sizeof also counts the closing null.
  name[sizeof(name) - 2] = drive;
  const char* setting = std::getenv(name);
  std::string root;
  if (setting && *setting) {
    // When realpath fails, the setting is kept as written, so the drive still counts as mapped and
    // DriveProblem can name the folder.
    char real[PATH_MAX];
    // The real path, so that the host's working directory maps back.
    root = realpath(setting, real) ? real : setting;
  } else if (drive == 'C') {
    // Without a setting, C: is the host's whole file tree; other letters are unmapped.
    root = "/";
  } else {
    return {};
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  // The root "/" already ends in a slash, so joining "etc" gives "/etc" and not "//etc".
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string MatchEntry(const std::string& hostDir, const std::string& name) {
  std::string exact = JoinHost(hostDir, name);
  struct stat st;
  // An exact match saves reading the folder and wins over other spellings. lstat does not follow
  // links, so a link whose target is gone still counts as an entry.
  if (lstat(exact.c_str(), &st) == 0) return name;
  DIR* dir = opendir(hostDir.c_str());
  // A folder that cannot be listed gives no match, and Resolve then keeps the name as given.
  if (!dir) return {};
  std::vector<std::string> matches;
  while (dirent* entry = readdir(dir)) {
    std::string entryName = entry->d_name;
    if (entryName != "." && entryName != ".." && SameIgnoringCase(entryName, name)) matches.push_back(entryName);
  }
  closedir(dir);
  if (matches.empty()) return {};
  // Several spellings of one name: the same choice every time.
  return *std::min_element(matches.begin(), matches.end());
}

// The last names may be missing, which is what lets callers create files. With C: at "/" and a
// folder stored as "books", "C:\BOOKS\New" gives "/books/New" if no spelling of New exists there.
std::string HostPath(const std::string& dosPath) {
  char drive;
  std::vector<std::string> components;
  if (!ParseDosPath(dosPath, drive, components)) return {};
  Resolve(drive, components);
  return HostOf(drive, components);
}

std::string DosPathOfHost(const std::string& hostPath) {
  char drive;
  std::vector<std::string> components;
  // Relative host paths are refused here, because SplitHost drops the leading slash and could no
  // longer tell them apart.
  if (hostPath.empty() || hostPath[0] != '/' || !MapHostPath(hostPath, drive, components)) return {};
  return DosForm(drive, components);
}

void ResetCurrentDirectory() {
  CurrentDir cwd;
  char buffer[PATH_MAX];
  // A working directory outside every drive is seen as the root of C:.
  if (!getcwd(buffer, sizeof(buffer)) || !MapHostPath(buffer, cwd.drive, cwd.components)) {
    cwd.drive = 'C';
    cwd.components.clear();
  }
  // Only the stored copy changes; the process's working directory stays where it is.
  current = cwd;
}

// Reports the first problem found: the settings in letter order, then the working directory.
std::string DriveProblem() {
  char name[] = "ORVANTA_DRIVE_X";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    name[sizeof(name) - 2] = letter;
    const char* setting = std::getenv(name);
    // An empty setting counts as none, just as DriveRoot takes it.
    if (!setting || !*setting) continue;
    struct stat st;
    if (stat(setting, &st) != 0)
      return std::string("the folder ") + setting + " of drive " + letter + ": (" + name +
             ") cannot be used: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
      return std::string("the folder ") + setting + " of drive " + letter + ": (" + name + ") is not a folder";
  }
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof(buffer))) return std::string("the current folder cannot be read: ") + std::strerror(errno);
  char drive;
  std::vector<std::string> components;
  if (!MapHostPath(buffer, drive, components))
    return std::string("the current folder ") + buffer + " is outside drive C: (" + DriveRoot('C') +
           "); start the program in a folder of the drive";
  return {};
}

std::string CurrentDirectory() {
  const CurrentDir& cwd = Current();
  return DosForm(cwd.drive, cwd.components);
}

// Relies on the stored letter being upper case: 'C' - 'A' is 2.
int CurrentDrive() { return Current().drive - 'A'; }

int ChangeDirectory(const std::string& path) {
  // All work is done on a copy, so any failure leaves the current directory as it was.
  CurrentDir next;
  if (!ParseDosPath(path, next.drive, next.components)) return -1;
  Resolve(next.drive, next.components);
  std::string host = HostOf(next.drive, next.components);
  struct stat st;
  // stat follows links, so a link to a folder can be entered.
  if (stat(host.c_str(), &st) != 0) return -1;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  // The process moves first and the stored directory follows only on success, so the two cannot
  // disagree after a refused chdir.
  if (chdir(host.c_str()) != 0) return -1;
  current = next;
  return 0;
}

int MakeDirectory(const std::string& path) {
  std::string host = HostPath(path);
  if (host.empty()) return -1;
  // The host's umask cuts the 0777 down. An existing name makes mkdir fail with EEXIST.
  return mkdir(host.c_str(), 0777) == 0 ? 0 : -1;
}

int RemoveDirectory(const std::string& path) {
  std::string host = HostPath(path);
  if (host.empty()) return -1;
  return rmdir(host.c_str()) == 0 ? 0 : -1;
}

int RemoveFile(const std::string& path) {
  std::string host = HostPath(path);
  if (host.empty()) return -1;
  // unlink removes a link itself and not its target.
  return unlink(host.c_str()) == 0 ? 0 : -1;
}

int RenameFile(const std::string& from, const std::string& to) {
  std::string hostFrom = HostPath(from);
  if (hostFrom.empty()) return -1;
  // The target is matched in any case too, so renaming to "DATA.TXT" replaces a stored "data.txt"
  // instead of adding a second file beside it.
  std::string hostTo = HostPath(to);
  if (hostTo.empty()) return -1;
  return std::rename(hostFrom.c_str(), hostTo.c_str()) == 0 ? 0 : -1;
}

bool Exists(const std::string& path) {
  std::string host = HostPath(path);
  struct stat st;
  // Follows links, so a link whose target is gone counts as missing here although MatchEntry finds
  // its name.
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  std::string host = HostPath(path);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  std::string host = HostPath(path);
  struct stat st;
  // Looking with stat avoids open, which could wait on a named pipe.
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string OwnProgramFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  // readlink adds no closing null, so the string is built from the returned length.
  std::string self(path, static_cast<std::size_t>(n));
  std::size_t slash = self.rfind('/');
  // "/opt/bin/app" gives "/opt/bin".
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

}  // namespace dos
