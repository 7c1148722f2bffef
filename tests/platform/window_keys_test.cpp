// The window's key presses and text events as key words, in the order SDL
// sends them: a key press, then the text it typed in the user's layout.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace {

// One event: a key press (the text empty) or a text event (the key unset).
struct Event {
  SDL_Scancode code;
  SDL_Keycode sym;
  uint16_t mod;
  const char* text;
};

Event Press(SDL_Scancode code, SDL_Keycode sym, uint16_t mod = KMOD_NONE) { return {code, sym, mod, nullptr}; }
Event Text(const char* text) { return {SDL_SCANCODE_UNKNOWN, 0, 0, text}; }
// A key let go.
Event Release() { return {SDL_SCANCODE_UNKNOWN, 0, 0, ""}; }

std::vector<uint16_t> Feed(const std::vector<Event>& events) {
  sdlfe::KeyboardInput keyboard;
  std::vector<uint16_t> words;
  for (const Event& e : events) {
    if (e.text != nullptr && *e.text == '\0') {
      keyboard.KeyUp();
      continue;
    }
    if (e.text != nullptr) {
      for (const uint16_t word : keyboard.Text(e.text)) words.push_back(word);
      continue;
    }
    SDL_Keysym keysym{};
    keysym.scancode = e.code;
    keysym.sym = e.sym;
    keysym.mod = e.mod;
    if (const uint16_t word = keyboard.KeyDown(keysym); word != 0) words.push_back(word);
  }
  return words;
}

TEST(WindowKeyboardInput, CharactersComeFromTheLayoutsTextWithTheKeysScanCode) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<uint16_t> words;
  };
  const Case cases[] = {
      // A German keyboard typing A b / 7 ( 8 z @ y: Shift+7 is '/', the key
      // labelled Z sits where the US Y is, AltGr+Q is '@'.
      {"German Shift+A",
       {Press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), Press(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), Text("A")},
       {0x1E41}},
      {"German Shift+7", {Press(SDL_SCANCODE_7, '7', KMOD_LSHIFT), Text("/")}, {0x082F}},
      {"German 7", {Press(SDL_SCANCODE_7, '7'), Text("7")}, {0x0837}},
      {"German Shift+8", {Press(SDL_SCANCODE_8, '8', KMOD_LSHIFT), Text("(")}, {0x0928}},
      {"German Z", {Press(SDL_SCANCODE_Y, 'z'), Text("z")}, {0x157A}},
      {"German AltGr+Q",
       {Press(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), Press(SDL_SCANCODE_Q, 'q', KMOD_RALT), Text("@")},
       {0x1040}},
      {"AltGr sent as Ctrl+Alt", {Press(SDL_SCANCODE_Q, 'q', KMOD_LCTRL | KMOD_RALT), Text("@")}, {0x1040}},
      {"German Y", {Press(SDL_SCANCODE_Z, 'y'), Text("y")}, {0x2C79}},
      {"German key left of Z", {Press(SDL_SCANCODE_NONUSBACKSLASH, '<'), Text("<")}, {0x563C}},
      // French: the top row types é unshifted, its digit with Shift.
      {"French 2", {Press(SDL_SCANCODE_2, 0xE9), Text("\xC3\xA9")}, {0x0382}},
      {"French Shift+2", {Press(SDL_SCANCODE_2, 0xE9, KMOD_LSHIFT), Text("2")}, {0x0332}},
      {"dead key, then e",
       {Press(SDL_SCANCODE_LEFTBRACKET, 0), Press(SDL_SCANCODE_E, 'e'), Text("\xC3\xA8")},
       {0x128A}},
      {"German sharp s", {Press(SDL_SCANCODE_MINUS, 0xDF), Text("\xC3\x9F")}, {0x0CE1}},
      {"text with no key (an input method)", {Text("\xC3\xBC\xC2\xA3")}, {0x0081, 0x009C}},
      {"an input method's text after Enter",
       {Press(SDL_SCANCODE_RETURN, SDLK_RETURN), Release(), Text("\xC3\xA4")},
       {0x1C0D, 0x0084}},
      {"an input method's text after a letter",
       {Press(SDL_SCANCODE_A, 'a'), Text("a"), Release(), Text("b")},
       {0x1E61, 0x0062}},
      // What the code page lacks is dropped: the euro, a Japanese letter.
      {"AltGr+E types the euro", {Press(SDL_SCANCODE_E, 'e', KMOD_RALT), Text("\xE2\x82\xAC")}, {}},
      {"kana", {Text("\xE3\x81\x82")}, {}},
      // Keys without a character, and combinations with Ctrl or the left
      // Alt, come from the key press; the text SDL still sends is dropped.
      {"left Alt+C", {Press(SDL_SCANCODE_C, 'c', KMOD_LALT), Text("c")}, {0x2E00}},
      {"Ctrl+A", {Press(SDL_SCANCODE_A, 'a', KMOD_LCTRL)}, {0x1E01}},
      {"Space", {Press(SDL_SCANCODE_SPACE, ' '), Text(" ")}, {0x3920}},
      {"keypad 7 with Num Lock", {Press(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), Text("7")}, {0x4737}},
      {"Enter", {Press(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {0x1C0D}},
      {"F1", {Press(SDL_SCANCODE_F1, SDLK_F1)}, {0x3B00}},
      {"Alt+F1 on the right Alt", {Press(SDL_SCANCODE_F1, SDLK_F1, KMOD_RALT)}, {0x6800}},
      {"a key after Alt+C types again",
       {Press(SDL_SCANCODE_C, 'c', KMOD_LALT), Text("c"), Press(SDL_SCANCODE_D, 'd'), Text("d")},
       {0x2E00, 0x2064}},
  };
  for (const Case& c : cases) EXPECT_EQ(Feed(c.events), c.words) << c.what;
}

TEST(WindowKeyboardInput, CodePage437HoldsAsciiAndItsUpperHalfOnly) {
  struct Case {
    char32_t unicode;
    uint8_t character;
  };
  for (const Case c :
       {Case{'A', 0x41}, Case{'~', 0x7E}, Case{0xC7, 0x80}, Case{0xE9, 0x82}, Case{0xDF, 0xE1}, Case{0xBD, 0xAB},
        Case{0x2591, 0xB0}, Case{0xA0, 0xFF}, Case{0x263A, 0}, Case{0x1B, 0}, Case{0x7F, 0}, Case{0x20AC, 0}})
    EXPECT_EQ(sdlfe::Cp437Of(c.unicode), c.character) << std::hex << uint32_t(c.unicode);
}

}  // namespace
