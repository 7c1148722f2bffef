#include "common/password_form.h"

#include <nettle/sha2.h>

#include <cstring>

namespace common {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The shifts of the older form, as the installation's older records used them.
constexpr int kEvenShift = 7;
constexpr int kOddShift = 3;

// A slot's text, zero-padded to the slot, so that two slots compare whole.
std::array<uint8_t, kPasswordSlotSize> Padded(std::string_view text) {
  std::array<uint8_t, kPasswordSlotSize> bytes{};
  std::size_t n = std::min(text.size(), kPasswordSlotSize - 1);
  std::memcpy(bytes.data(), text.data(), n);
  return bytes;
}

bool SameInConstantTime(const std::array<uint8_t, kPasswordSlotSize>& a,
                        const std::array<uint8_t, kPasswordSlotSize>& b) {
  volatile uint8_t difference = 0;
  for (std::size_t i = 0; i < kPasswordSlotSize; ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

std::size_t SlotLength(const char (&slot)[kPasswordSlotSize]) { return strnlen(slot, kPasswordSlotSize); }

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  std::array<uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

std::string PasswordForm(std::string_view userName, std::string_view typed) {
  std::string message;
  for (char c : userName) message.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  message.push_back('\0');
  message.append(typed);
  std::array<uint8_t, 32> digest = Sha256(message);
  // 60 bits, six at a time from the most significant end.
  uint64_t top = 0;
  for (int i = 0; i < 8; ++i) top = top << 8 | digest[i];
  std::string form;
  for (std::size_t i = 0; i < kPasswordFormLength; ++i) form.push_back(kBase64[(top >> (58 - 6 * i)) & 0x3F]);
  return form;
}

std::string OlderPasswordForm(std::string_view typed) {
  std::string form;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    int shift = i % 2 == 0 ? kEvenShift : kOddShift;
    form.push_back(static_cast<char>((static_cast<unsigned char>(typed[i]) + shift) & 0xFF));
  }
  return std::string(form.rbegin(), form.rend());
}

void StorePassword(char (&slot)[kPasswordSlotSize], std::string_view userName, std::string_view typed) {
  std::memset(slot, 0, kPasswordSlotSize);
  if (typed.empty()) return;
  std::string form = PasswordForm(userName, typed);
  std::memcpy(slot, form.data(), kPasswordFormLength);
}

bool IsOlderPasswordForm(const char (&slot)[kPasswordSlotSize]) {
  std::size_t length = SlotLength(slot);
  return length != 0 && length != kPasswordFormLength;
}

int PasswordMatches(const char (&slot)[kPasswordSlotSize], std::string_view userName, std::string_view typed) {
  std::size_t length = SlotLength(slot);
  if (length == 0 || typed.empty()) return 0;
  std::array<uint8_t, kPasswordSlotSize> stored = Padded(std::string_view(slot, length));
  if (length == kPasswordFormLength) return SameInConstantTime(stored, Padded(PasswordForm(userName, typed))) ? 1 : 0;
  // An older slot holds at most 10 characters: a longer typed text cannot
  // be its source, and a cut copy of it must not match.
  std::string older = OlderPasswordForm(typed);
  bool fits = older.size() < kPasswordSlotSize;
  bool same = SameInConstantTime(stored, Padded(older));
  return fits && same ? 1 : 0;
}

}  // namespace common
