#include "platform/sdl/screen_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace sdlfe {

PictureRect PictureIn(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  // 4:3: as wide as the window unless that makes it too high.
  long long pictureWidth = width;
  long long pictureHeight = static_cast<long long>(width) * pc::kScreenHeight / pc::kScreenWidth;
  if (pictureHeight > height) {
    pictureHeight = height;
    pictureWidth = static_cast<long long>(height) * pc::kScreenWidth / pc::kScreenHeight;
  }
  return {static_cast<int>((width - pictureWidth) / 2), static_cast<int>((height - pictureHeight) / 2),
          static_cast<int>(pictureWidth), static_cast<int>(pictureHeight)};
}

MousePoint WindowToMouse(int windowX, int windowY, int windowWidth, int windowHeight, pc::VideoMode mode) {
  const PictureRect picture = PictureIn(windowWidth, windowHeight);
  if (picture.width <= 0 || picture.height <= 0) return {0, 0};
  // Scale back by the picture's size, not the nominal scale: the user or a
  // window manager may have given the window another size.
  int x = static_cast<int>(static_cast<long long>(windowX - picture.x) * pc::kScreenWidth / picture.width);
  int y = static_cast<int>(static_cast<long long>(windowY - picture.y) * pc::kScreenHeight / picture.height);
  if (windowX < picture.x) x = 0;
  if (windowY < picture.y) y = 0;
  x = std::clamp(x, 0, pc::kScreenWidth - 1);
  y = std::clamp(y, 0, pc::kScreenHeight - 1);
  if (mode == pc::VideoMode::Graphics) return {x, y};
  return {x, std::clamp(y - kTextTop, 0, kTextHeight - 1)};
}

namespace {

// The picture's pixel under the centre of each of `size` window pixels that
// show `source` pixels.
std::vector<int> SourceUnderCentres(int size, int source) {
  std::vector<int> under(static_cast<size_t>(std::max(size, 0)));
  for (int i = 0; i < size; ++i)
    under[static_cast<size_t>(i)] = static_cast<int>((2LL * i + 1) * source / (2LL * size));
  return under;
}

// The window pixels (of `under`, from the picture's edge) that show source
// pixels [first, end).
std::pair<int, int> Showing(const std::vector<int>& under, int first, int end) {
  const auto from = std::lower_bound(under.begin(), under.end(), first);
  const auto to = std::lower_bound(from, under.end(), end);
  return {static_cast<int>(from - under.begin()), static_cast<int>(to - under.begin())};
}

}  // namespace

void PictureScaler::Place(const PictureRect& where) {
  if (where == place && !sourceColumn.empty()) return;
  place = where;
  sourceColumn = SourceUnderCentres(place.width, pc::kScreenWidth);
  sourceRow = SourceUnderCentres(place.height, pc::kScreenHeight);
}

PictureRect PictureScaler::Scale(const uint32_t* picture, const PictureRect& part, uint32_t* window, int pitch) const {
  const auto [left, right] = Showing(sourceColumn, part.x, part.x + part.width);
  const auto [top, bottom] = Showing(sourceRow, part.y, part.y + part.height);
  if (left >= right || top >= bottom) return {place.x, place.y, 0, 0};
  auto line = [&](int row) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(window) +
                                       static_cast<ptrdiff_t>(place.y + row) * pitch) +
           place.x;
  };
  for (int row = top; row < bottom; ++row) {
    uint32_t* out = line(row);
    // A row that shows the same picture row as the one above is its copy.
    if (row > top && sourceRow[row] == sourceRow[row - 1]) {
      std::memcpy(out + left, line(row - 1) + left, static_cast<size_t>(right - left) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = picture + static_cast<ptrdiff_t>(sourceRow[row]) * pc::kScreenWidth;
    for (int column = left; column < right; ++column) out[column] = in[sourceColumn[column]];
  }
  return {place.x + left, place.y + top, right - left, bottom - top};
}

}  // namespace sdlfe
