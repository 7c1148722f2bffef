#include "vobk/exchange_request.h"

#include "vobk/posting_error.h"

void RequestReader::Check() {
  if (!reader_.Ok()) RejectRequest("Error: the request is incomplete");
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
  if (reader_.Remaining() < n) RejectRequest("Error: the request is incomplete");
  reader_.Bytes(out, n);
}

std::vector<double> RequestReader::ReadDoubles(int n) {
  if (reader_.Remaining() < static_cast<std::size_t>(n) * 8) RejectRequest("Error: the request is incomplete");
  std::vector<double> values(static_cast<std::size_t>(n));
  for (double& v : values) v = reader_.F64();
  return values;
}
