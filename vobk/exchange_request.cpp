/*
 * Reads a command's request piece by piece and stops the command at the first piece that is not
 * wholly there. Single numbers are read first and the reader's state is tested after; blocks are
 * measured against the remaining bytes before they are touched.
 */
#include "vobk/exchange_request.h"

#include "vobk/posting_error.h"

namespace vobk {

namespace {

[[noreturn]] void RejectIncomplete() { RejectRequest("Error: the request is incomplete"); }

}  // namespace

void RequestReader::Check() {
  if (!reader_.Ok()) RejectIncomplete();
}

void RequestReader::Need(std::size_t n) {
  if (reader_.Remaining() < n) RejectIncomplete();
}

int16_t RequestReader::ReadI16() {
  int16_t v = reader_.I16();
  Check();
  return v;
}

int32_t RequestReader::ReadI32() {
  int32_t v = reader_.I32();
  Check();
  return v;
}

uint8_t RequestReader::ReadByte() {
  uint8_t v = reader_.U8();
  Check();
  return v;
}

double RequestReader::ReadDouble() {
  double v = reader_.F64();
  Check();
  return v;
}

void RequestReader::ReadBytes(void* out, std::size_t n) {
  Need(n);
  reader_.Bytes(out, n);
}

void RequestReader::ReadTextSlot(char* out, std::size_t size) {
  Need(size);
  reader_.TextSlot(out, size);
}

std::vector<double> RequestReader::ReadDoubles(int n) {
  // Measured before the vector is made, so a large count in a short request is refused without
  // allocating: 3 values need 24 bytes.
  Need(static_cast<std::size_t>(n) * 8);
  std::vector<double> values(static_cast<std::size_t>(n));
  for (double& v : values) v = reader_.F64();
  return values;
}

}  // namespace vobk
