#pragma once
// Graphics on the machine's 640 x 480 framebuffer, 16 colours, one byte a pixel.
// Every verb clips to the screen; nothing moves the current position unless it
// is a move. Colours are EGA default palette indices; index 0 is shown in the
// background colour.
#include <cstddef>
#include <cstdint>

namespace gfx {

enum Colour : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite
};

enum class LineStyle : int { Solid = 0, Dotted = 1 };
constexpr int kNormalWidth = 1;
constexpr int kThickWidth = 3;
enum class FillPattern : int { Empty = 0, Solid = 1 };
enum class Font : int { Default = 0, Triplex = 1 };
enum class Direction : int { Horizontal = 0, Vertical = 1 };
enum class PutMode : int { Copy = 0, Xor = 1 };

struct LineSettings {
  LineStyle style;
  int thickness;
};
struct FillSettings {
  FillPattern pattern;
  int colour;
};
struct TextSettings {
  Font font;
  Direction direction;
  int size;
};

// Graphics mode on, by detection: 0 on success, a negative error code else.
int OpenGraphics();
// The graphics system's message for an error code of OpenGraphics.
const char* ErrorText(int code);
// Back to text mode (the screen contents of graphics mode are kept).
void CloseGraphics();
// Graphics mode again after CloseGraphics, screen cleared.
void ResumeGraphics();
bool IsGraphicsMode();

int MaxX();  // 639
int MaxY();  // 479

void ClearDevice();  // all pixels 0, current position (0,0)
void SetBkColour(int colour);
int BkColour();
void SetColour(int colour);
int GetColour();

int GetPixel(int x, int y);  // 0 outside the screen
void PutPixel(int x, int y, int colour);

void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();

void Line(int x1, int y1, int x2, int y2);  // current colour and line style
void LineTo(int x, int y);                  // from the current position, which moves there
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);        // filled, no outline, fill settings
void FloodFill(int x, int y, int borderColour);  // fill settings

void SetLineStyle(LineStyle style, int thickness);
LineSettings GetLineSettings();
void SetFillStyle(FillPattern pattern, int colour);
FillSettings GetFillSettings();

// Default font: the 8 x 8 font scaled by `size`; triplex: stroked, sizes 1-10.
void SetTextStyle(Font font, Direction direction, int size);
TextSettings GetTextSettings();
void OutTextXY(int x, int y, const char* text);  // left-top justified, transparent
void OutText(const char* text);                  // at the current position, which stays
int TextWidth(const char* text);
int TextHeight(const char* text);

// Saved images: a 4-byte header (width - 1, height - 1 as u16) and one byte a pixel.
std::size_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* image);
void PutImage(int x, int y, const void* image, PutMode mode);

}  // namespace gfx
