#pragma once
// Helpers shared by the DOS services' sources: the drive table and the
// case-insensitive lookup of one name in a host folder.
#include <string>

namespace dos {

// The host folder of a drive letter ('A'..'Z'), no trailing slash except for
// "/"; empty when the drive is unmapped.
std::string DriveRoot(char drive);

// The entry of `hostDir` whose name equals `name` ignoring ASCII case (the
// exact name first); empty when there is none.
std::string MatchEntry(const std::string& hostDir, const std::string& name);

// `dir` joined with one more component.
std::string JoinHost(const std::string& dir, const std::string& name);

}  // namespace dos
