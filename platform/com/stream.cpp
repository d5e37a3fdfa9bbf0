#include "platform/com/stream.h"

#include <algorithm>

#include "platform/base/encoding.h"
#include "platform/com/object.h"

namespace com {
namespace {

class MemoryStream final : public Implements<IStream> {
 public:
  explicit MemoryStream(Bytes contents) : contents_(std::move(contents)) {}

  HRESULT Read(std::span<std::uint8_t> buffer, std::size_t* read) override {
    const std::size_t count = std::min(buffer.size(), contents_.size() - position_);
    std::ranges::copy(std::span(contents_).subspan(position_, count), buffer.begin());
    position_ += count;
    if (read) *read = count;
    return count == buffer.size() ? S_OK : S_FALSE;
  }

  HRESULT Write(std::span<const std::uint8_t> data) override {
    return Guarded([&] {
      contents_.resize(std::max(contents_.size(), position_ + data.size()));
      std::ranges::copy(data, std::span(contents_).subspan(position_).begin());
      position_ += data.size();
    });
  }

  HRESULT Seek(std::size_t position) override {
    return position > contents_.size() ? E_INVALIDARG : Store(&position_, position);
  }

  HRESULT GetSize(std::size_t* size) override { return Store(size, contents_.size()); }

 private:
  Bytes contents_;
  std::size_t position_ = 0;
};

std::size_t SizeOf(IStream* stream) {
  Require(stream, E_POINTER);
  std::size_t size = 0;
  Check(stream->GetSize(&size));
  return size;
}

Bytes ReadExactly(IStream* stream, std::size_t count) {
  // A damaged count must not become an enormous allocation.
  Require(count <= SizeOf(stream), STG_E_READFAULT);
  Bytes bytes(count);
  Require(Check(stream->Read(bytes, nullptr)), STG_E_READFAULT);
  return bytes;
}

}  // namespace

Ptr<IStream> MakeMemoryStream(Bytes contents) { return Make<MemoryStream>(std::move(contents)); }

Bytes StreamContents(IStream* stream) {
  const std::size_t size = SizeOf(stream);
  Check(stream->Seek(0));
  return ReadExactly(stream, size);
}

void WriteLong(IStream* stream, LONG value) {
  Require(stream, E_POINTER);
  Bytes bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  Check(stream->Write(bytes));
}

LONG ReadLong(IStream* stream) {
  const Bytes bytes = ReadExactly(stream, sizeof(LONG));
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
}

void WriteText(IStream* stream, TextView text) {
  const Bytes bytes = base::ToUtf16(text);
  WriteLong(stream, static_cast<LONG>(bytes.size() / 2));
  Check(stream->Write(bytes));
}

CString ReadText(IStream* stream) {
  const std::size_t units = static_cast<ULONG>(ReadLong(stream));
  return base::FromUtf16(ReadExactly(stream, 2 * units));
}

}  // namespace com
