/*
 * Keeps one shared stream on the exchange file: every open function closes it first, and the byte
 * functions continue from wherever the previous call stopped, so fields must be read in the order
 * they were written.
 */
#include "common/exchange_file.h"

#include <cstring>

#include "common/file_names.h"

namespace common {

dos::File exchangeStream;

bool ResetExchangeFile() {
  exchangeStream.Close();
  return exchangeStream.Open(fileNameTable[kExchangeFile], dos::OpenMode::ReadWriteTruncate);
}

bool ReopenExchangeFile() {
  exchangeStream.Close();
  return exchangeStream.Open(fileNameTable[kExchangeFile], dos::OpenMode::ReadWrite);
}

Result<> OpenChildExchangeFile() {
  exchangeStream.Close();
  if (exchangeStream.Open(fileNameTable[kExchangeFile], dos::OpenMode::ReadWrite)) return Done();
  return Fail(dos::ErrorText(exchangeStream.LastError()));
}

bool WriteExchangeBytes(const void* data, std::size_t n) { return exchangeStream.Write(data, n); }

bool WriteExchangeBytes(const std::vector<uint8_t>& bytes) { return exchangeStream.Write(bytes.data(), bytes.size()); }

bool ReadExchangeBytes(void* data, std::size_t n) {
  std::size_t got = exchangeStream.Read(data, n);
  // ReadExchangeI16 ignores the result, so without this a short file would leave it uninitialised
  // bytes.
  if (got < n) std::memset(static_cast<uint8_t*>(data) + got, 0, n - got);
  return got == n;
}

int16_t ReadExchangeI16() {
  uint8_t bytes[2];
  ReadExchangeBytes(bytes, sizeof bytes);
  // The cast restores the sign: FF FF gives 65535, then -1.
  return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace common
