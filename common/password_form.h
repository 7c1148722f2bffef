#pragma once
// The password slots of a company record. A slot is empty (no password),
// holds the one-way form (exactly 10 characters), or the older reversible
// form of records made before it (3 to 8 characters). Only these routines
// make or compare a slot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/company_record.h"

namespace common {

constexpr std::size_t kPasswordFormLength = 10;

// The one-way form: the first 60 bits of SHA-256 over the user name in
// capitals, a zero byte and the typed password, 6 bits a character in the
// Base64 alphabet.
std::string PasswordForm(std::string_view userName, std::string_view typed);
// The older form: each character shifted by its position's parity, then
// the text reversed.
std::string OlderPasswordForm(std::string_view typed);

// SHA-256 of a byte string.
std::array<uint8_t, 32> Sha256(std::string_view bytes);

// The one-way form of `typed` into the slot, or the empty text for an empty
// password; the rest of the slot zero.
void StorePassword(char (&slot)[kPasswordSlotSize], std::string_view userName, std::string_view typed);
// 1 when the slot holds the form of `typed` (either form), else 0; an empty
// slot never matches. The comparison takes the same time wherever it differs.
int PasswordMatches(const char (&slot)[kPasswordSlotSize], std::string_view userName, std::string_view typed);
// Whether the slot is in the older form (renewed at the next log-in).
bool IsOlderPasswordForm(const char (&slot)[kPasswordSlotSize]);

}  // namespace common
