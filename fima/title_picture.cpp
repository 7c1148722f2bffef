// Command 6: the bitmap named in the request, from the program folder, sent
// back as rows of colour numbers.
#include <cstdio>

#include "common/company_record.h"
#include "common/picture_exchange.h"
#include "fima/bitmap_file.h"
#include "fima/command_io.h"
#include "fima/frame.h"

using namespace common;

namespace fima {

namespace {

static_assert(kPictureRequestSize == kPictureNameSize + 2 + sizeof homeDataPath);

PictureReply ReadPicture(const std::string& path) {
  uint8_t head[kBitmapHeadersSize] = {};
  BitmapHeaders headers;
  std::size_t got = fimaState.pictureStream.Read(head, sizeof head);
  if (!DecodeBitmapHeaders(head, got, headers) || !headers.IsReadable()) return BadPictureReply(path);
  const int first = FirstNeededStoredRow(headers);
  const std::size_t rowBytes = headers.StoredRowBytes();
  std::vector<uint8_t> pixels((static_cast<std::size_t>(headers.Height()) - first) * rowBytes);
  fimaState.pictureStream.Clear();
  if (fimaState.pictureStream.Seek(static_cast<int64_t>(headers.StoredRowOffset(first))))
    pixels.resize(fimaState.pictureStream.Read(pixels.data(), pixels.size()));
  else pixels.clear();
  return ReadBitmapPixels(headers, first, pixels);
}

}  // namespace

int SendPicture() {
  Result<PictureRequest> request = ReadRequestRecord(kPictureRequestSize, &DecodePictureRequest);
  if (!request.Ok()) return 1;
  fimaState.currentCompanyNumber = request->companyNumber;
  SetSlotText(homeDataPath, request->homePath.c_str());

  const std::string path = PathIn(ProgramFolderOf(homeDataPath), request->name);

  PictureReply reply;
  if (!OpenForReading(fimaState.pictureStream, path, dos::OpenMode::Read)) {
    char message[kPictureMessageSize];
    std::snprintf(message, sizeof message, "Error File Missing %s", path.c_str());
    reply.errorFlag = 1;
    reply.message = message;
  } else {
    reply = ReadPicture(path);
    fimaState.pictureStream.Close();
  }
  // A picture that could not be sent is an error reported in the reply:
  // the status says so too, as for every command.
  return WriteReplyRecord(reply, &EncodePictureReply) && reply.errorFlag == 0 ? 0 : 1;
}

}  // namespace fima
