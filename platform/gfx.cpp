/*
 * Draws lines, bars, fills and saved images as 4-bit colour values into the framebuffer of the
 * shared machine, and switches that machine between text and graphics mode. Colours, styles and
 * the current position live in this process's own `state`, while pixels, mode and background
 * colour belong to the machine. Lines go from Line through DrawLine, which clips far-off ends, to
 * PatternLine and Plot; Bar, FloodFill and PutImage write rows or pixels directly after their own
 * bounds checks. Plot does not signal a change, so the verbs built on it call pc::Touch once when
 * the shape is finished.
 */
#include "platform/gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/con.h"
#include "platform/gfx_state.h"
#include "platform/machine.h"

namespace gfx {
namespace {

constexpr int W = pc::kScreenWidth;
constexpr int H = pc::kScreenHeight;
constexpr uint16_t kSolidPattern = 0xFFFF;
// Patterns are read from the top bit down, one bit a pixel: 0xCCCC is 1100 repeated, so two pixels
// on, two off.
constexpr uint16_t kDottedPattern = 0xCCCC;

GraphicsState state;

bool OnScreen(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }

// Cuts a line to a box a little larger than the screen (so thick lines and
// the pattern's phase stay right at the edges); false when nothing is left.
// `skipped` is the pattern's phase after the steps cut from the start.
bool ClipLine(int& x1, int& y1, int& x2, int& y2, int& skipped) {
  constexpr int kMargin = 4;
  const double lo[2] = {-kMargin, -kMargin}, hi[2] = {W - 1.0 + kMargin, H - 1.0 + kMargin};
  double p0[2] = {double(x1), double(y1)}, d[2] = {double(x2) - x1, double(y2) - y1};
  double t0 = 0, t1 = 1;
  for (int axis = 0; axis < 2; ++axis) {
    // No movement along this axis: the division below would be by zero, and the line is either
    // within the box's range here or wholly outside it.
    if (d[axis] == 0) {
      if (p0[axis] < lo[axis] || p0[axis] > hi[axis]) return false;
      continue;
    }
    double a = (lo[axis] - p0[axis]) / d[axis], b = (hi[axis] - p0[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  double steps = std::max(std::fabs(d[0]), std::fabs(d[1]));
  // PatternLine takes one step a pixel along the longer axis, so the cut part is t0 * steps
  // pixels, and the pattern repeats after 16. From (-1000,10) to (600,10), t0 is 996/1600, the new
  // start is x = -4 and the phase 996 mod 16 = 4.
  skipped = int(std::fmod(std::round(t0 * steps), 16.0));
  int nx1 = int(std::lround(p0[0] + t0 * d[0])), ny1 = int(std::lround(p0[1] + t0 * d[1]));
  int nx2 = int(std::lround(p0[0] + t1 * d[0])), ny2 = int(std::lround(p0[1] + t1 * d[1]));
  x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  return true;
}

// Bresenham, the pattern stepping once a pixel from the start of the line.
void PatternLine(int x1, int y1, int x2, int y2, int colour, uint16_t pattern, int phase) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int i = phase & 15;; i = (i + 1) & 15) {
    if (pattern & (0x8000 >> i)) Plot(x1, y1, colour);
    // Tested after plotting, so a line of zero length still gives one pixel and the end point is
    // included.
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * error;
    // Both tests use the e2 taken before either step; when both hold, the point moves diagonally.
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

// For W = 640 this means below -640 or above 1280. Lines inside those limits skip ClipLine and
// rely on Plot to drop the pixels off the screen, which bounds the steps PatternLine can take.
bool Huge(int v, int limit) { return v < -limit || v > 2 * limit; }

uint8_t FillColour() { return uint8_t(state.fill.pattern == FillPattern::Solid ? state.fill.colour & 15 : 0); }

void ResetSettings() { state = GraphicsState{}; }

// Clears the picture and returns the settings to their defaults, even when graphics mode is
// already on. The old mode has to be read before it is overwritten, since the trace line is
// written only on a real change from text.
void EnterGraphics() {
  pc::Machine& m = pc::Get();
  std::memset(m.framebuffer, 0, sizeof m.framebuffer);
  m.backgroundColour = 0;
  m.echoX = m.echoY = 0;
  bool wasText = m.mode != pc::VideoMode::Graphics;
  m.mode = pc::VideoMode::Graphics;
  ResetSettings();
  if (wasText) pc::Trace("mode graphics");
  pc::Touch();
}

}  // namespace

GraphicsState& State() { return state; }

void Plot(int x, int y, int colour) {
  if (OnScreen(x, y)) pc::Get().framebuffer[y][x] = uint8_t(colour & 15);
}

void DrawLine(int x1, int y1, int x2, int y2, int colour, LineStyle style, int thickness) {
  int phase = 0;
  if (Huge(x1, W) || Huge(x2, W) || Huge(y1, H) || Huge(y2, H)) {
    if (!ClipLine(x1, y1, x2, y2, phase)) return;
  }
  uint16_t pattern = style == LineStyle::Dotted ? kDottedPattern : kSolidPattern;
  if (thickness < kThickWidth) {
    PatternLine(x1, y1, x2, y2, colour, pattern, phase);
  } else {
    // Three parallel lines across the line's main direction: a dotted thick
    // line draws a subset of the solid thick line's pixels.
    bool mostlyHorizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int o = -1; o <= 1; ++o) {
      int ox = mostlyHorizontal ? 0 : o, oy = mostlyHorizontal ? o : 0;
      PatternLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, colour, pattern, phase);
    }
  }
  pc::Touch();
}

int OpenGraphics() {
  EnterGraphics();
  return 0;
}

const char* ErrorText(int code) {
  switch (code) {
    case 0: return "No error";
    case -1: return "Graphics not installed";
    case -2: return "Graphics hardware not detected";
    case -3: return "Device driver file not found";
    case -4: return "Invalid device driver file";
    case -5: return "Not enough memory to load driver";
    case -8: return "Font file not found";
    case -10: return "Invalid graphics mode for selected driver";
    case -11: return "Graphics error";
    default: return "Graphics error";
  }
}

// Does nothing in text mode, so a second call cannot wipe the text screen through ResetTextScreen.
// The framebuffer is left as it is until EnterGraphics clears it.
void CloseGraphics() {
  pc::Machine& m = pc::Get();
  if (m.mode == pc::VideoMode::Text) return;
  m.mode = pc::VideoMode::Text;
  con::ResetTextScreen();
  pc::Trace("mode text");
  pc::Touch();
}

void ResumeGraphics() { EnterGraphics(); }

bool IsGraphicsMode() { return pc::Get().mode == pc::VideoMode::Graphics; }

int MaxX() { return W - 1; }
int MaxY() { return H - 1; }

// Resets the position but keeps colour, line, fill and text settings, unlike EnterGraphics, which
// resets them too.
void ClearDevice() {
  pc::Machine& m = pc::Get();
  std::memset(m.framebuffer, 0, sizeof m.framebuffer);
  state.x = state.y = 0;
  pc::Touch();
}

void SetBkColour(int colour) {
  pc::Get().backgroundColour = uint8_t(colour & 15);
  pc::Touch();
}

int BkColour() { return pc::Get().backgroundColour; }
void SetColour(int colour) { state.colour = colour & 15; }
int GetColour() { return state.colour; }

int GetPixel(int x, int y) { return OnScreen(x, y) ? pc::Get().framebuffer[y][x] : 0; }

void PutPixel(int x, int y, int colour) {
  Plot(x, y, colour);
  pc::Touch();
}

void MoveTo(int x, int y) {
  state.x = x;
  state.y = y;
}

void MoveRel(int dx, int dy) {
  state.x += dx;
  state.y += dy;
}

int GetX() { return state.x; }
int GetY() { return state.y; }

void Line(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y2, state.colour, state.line.style, state.line.thickness);
}

void LineTo(int x, int y) {
  Line(state.x, state.y, x, y);
  state.x = x;
  state.y = y;
}

// Each side is a separate Line call, so a dotted outline restarts its pattern at each corner.
void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, W - 1), y2 = std::min(y2, H - 1);
  // A bar wholly off the screen ends up reversed by the clamping: x from 700 to 800 becomes 700 to
  // 639. Going on would turn a negative width into a huge size_t for memset.
  if (x1 > x2 || y1 > y2) return;
  pc::Machine& m = pc::Get();
  uint8_t colour = FillColour();
  for (int y = y1; y <= y2; ++y) std::memset(&m.framebuffer[y][x1], colour, size_t(x2 - x1 + 1));
  pc::Touch();
}

void FloodFill(int x, int y, int borderColour) {
  pc::Machine& m = pc::Get();
  uint8_t border = uint8_t(borderColour & 15);
  if (!OnScreen(x, y) || m.framebuffer[y][x] == border) return;
  uint8_t colour = FillColour();
  // Scanline fill, 4-connected, with its own marks so that a region already
  // holding the fill colour still ends at the border.
  std::vector<uint8_t> done(size_t(W) * H, 0);
  // Does no bounds check: callers must pass a position on the screen.
  auto open = [&](int px, int py) { return m.framebuffer[py][px] != border && !done[size_t(py) * W + px]; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // The same run can be seeded from more than one neighbouring row, so it may have been filled
    // since this seed was pushed.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < W - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      m.framebuffer[sy][px] = colour;
      done[size_t(sy) * W + px] = 1;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= H) continue;
      for (int px = left; px <= right; ++px) {
        // Seeds only the first pixel of each open run in the neighbouring row. With left = 10,
        // right = 20 and a border pixel above at 15, the seeds are 10 and 16. A run reaching
        // further left than `left` is still found whole, as the seed is widened both ways when
        // popped. Testing px == left first also keeps px - 1 from going below 0.
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.push_back({px, ny});
      }
    }
  }
  pc::Touch();
}

void SetLineStyle(LineStyle style, int thickness) {
  // Only two widths are ever stored: 2 becomes 1, and 5 becomes 3.
  state.line = {style, thickness >= kThickWidth ? kThickWidth : kNormalWidth};
}

LineSettings GetLineSettings() { return state.line; }

void SetFillStyle(FillPattern pattern, int colour) { state.fill = {pattern, colour & 15}; }

FillSettings GetFillSettings() { return state.fill; }

// The corners may come in either order and both count: (0,0) to (9,7) is 10 x 8 pixels, so 4 + 80
// = 84 bytes.
std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  std::size_t w = std::size_t(std::llabs(int64_t(x2) - x1)) + 1;
  std::size_t h = std::size_t(std::llabs(int64_t(y2) - y1)) + 1;
  return 4 + w * h;
}

// The buffer must hold ImageSize bytes for the same corners. Parts off the screen are stored as 0,
// so the layout depends only on the corners.
void GetImage(int x1, int y1, int x2, int y2, void* image) {
  if (!image) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // A larger span would not fit the header's 16 bits; the buffer is then left untouched.
  if (int64_t(x2) - x1 > 0xFFFF || int64_t(y2) - y1 > 0xFFFF) return;
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  auto* bytes = static_cast<uint8_t*>(image);
  // Low byte first, written bytewise so the buffer needs no alignment: a width of 640 is stored as
  // 639, bytes 0x7F and 0x02.
  bytes[0] = uint8_t(w - 1), bytes[1] = uint8_t((w - 1) >> 8);
  bytes[2] = uint8_t(h - 1), bytes[3] = uint8_t((h - 1) >> 8);
  uint8_t* out = bytes + 4;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) *out++ = uint8_t(GetPixel(x, y));
}

void PutImage(int x, int y, const void* image, PutMode mode) {
  if (!image) return;
  const auto* bytes = static_cast<const uint8_t*>(image);
  int w = (bytes[0] | bytes[1] << 8) + 1, h = (bytes[2] | bytes[3] << 8) + 1;
  const uint8_t* in = bytes + 4;
  pc::Machine& m = pc::Get();
  for (int row = 0; row < h; ++row) {
    int py = y + row;
    if (py < 0 || py >= H) continue;
    for (int column = 0; column < w; ++column) {
      int px = x + column;
      if (px < 0 || px >= W) continue;
      // Indexed from row and column rather than by advancing `in`, so skipped pixels off the
      // screen do not shift the rest.
      uint8_t pixel = in[size_t(row) * w + column] & 15;
      uint8_t& target = m.framebuffer[py][px];
      // Xor twice with the same image restores the picture: 5 ^ 3 = 6, then 6 ^ 3 = 5. Copy writes
      // pixels of value 0 as well, so it is not transparent.
      target = mode == PutMode::Xor ? uint8_t(target ^ pixel) : pixel;
    }
  }
  pc::Touch();
}

}  // namespace gfx
