#pragma once
// Little-endian field-by-field encoding of the stored and exchanged records.
// Every record codec writes through ByteWriter and reads through ByteReader,
// so no struct's memory ever reaches a file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Bytes(const void* data, std::size_t n) {
    if (n == 0) return;
    std::size_t at = bytes_.size();
    bytes_.resize(at + n);
    std::memcpy(bytes_.data() + at, data, n);
  }
  // A text slot of `size` bytes: the text cut to size - 1, its NUL, zeros.
  void TextSlot(const char* text, std::size_t size) {
    std::size_t n = text ? strnlen(text, size) : 0;
    if (n >= size) n = size ? size - 1 : 0;
    Bytes(text, n);
    bytes_.insert(bytes_.end(), size - n, 0);
  }
  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t>& Data() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads fields from a byte range; a read past the end yields zeros and
// clears Ok(), so a short record is detected once, after decoding.
class ByteReader {
 public:
  ByteReader(const void* data, std::size_t n) : data_(static_cast<const uint8_t*>(data)), size_(n) {}
  explicit ByteReader(const std::vector<uint8_t>& data) : ByteReader(data.data(), data.size()) {}

  uint8_t U8() {
    if (pos_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[pos_++];
  }
  uint16_t U16() {
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | U8() << 8);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | static_cast<uint32_t>(U16()) << 16;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() {
    uint64_t lo = U32();
    return lo | static_cast<uint64_t>(U32()) << 32;
  }
  double F64() {
    uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  void Bytes(void* out, std::size_t n) {
    auto* p = static_cast<uint8_t*>(out);
    for (std::size_t i = 0; i < n; ++i) p[i] = U8();
  }
  // A text slot of `size` bytes into `out` (capacity size): always
  // terminated, even when the slot holds no NUL.
  void TextSlot(char* out, std::size_t size) {
    Bytes(out, size);
    if (size) out[size - 1] = '\0';
  }
  // A text slot as a string, up to its NUL or the slot's end.
  std::string TextSlot(std::size_t size) {
    std::string text;
    bool ended = false;
    for (std::size_t i = 0; i < size; ++i) {
      char c = static_cast<char>(U8());
      if (c == '\0') ended = true;
      if (!ended) text.push_back(c);
    }
    return text;
  }
  void Skip(std::size_t n) {
    if (n > size_ - pos_ || pos_ > size_) {
      pos_ = size_;
      ok_ = false;
    } else {
      pos_ += n;
    }
  }

  bool Ok() const { return ok_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// What a decoder read, or the failure `shortText` when the reader ran past
// its end on the way.
template <class T>
Result<T> WholeOr(const ByteReader& in, T value, const char* shortText) {
  if (!in.Ok()) return Fail(shortText);
  return value;
}

}  // namespace common
