#pragma once

#include <span>

#include "platform/com/unknown.h"

struct IStream : com::Interface<"{0000000C-0000-0000-C000-000000000046}"> {
  // Fills as much of the buffer as the stream still has; S_FALSE when that is less than all of it.
  virtual HRESULT Read(std::span<std::uint8_t> buffer, std::size_t* read) = 0;
  virtual HRESULT Write(std::span<const std::uint8_t> data) = 0;
  // Counted from the start. A position beyond the end is E_INVALIDARG.
  virtual HRESULT Seek(std::size_t position) = 0;
  virtual HRESULT GetSize(std::size_t* size) = 0;
};

namespace com {

Ptr<IStream> MakeMemoryStream(Bytes contents = {});
// Everything in the stream, from its start.
Bytes StreamContents(IStream* stream);

// Little-endian values, and texts as a count of UTF-16 units followed by them. A stream that ends too
// early raises STG_E_READFAULT.
void WriteLong(IStream* stream, LONG value);
LONG ReadLong(IStream* stream);
void WriteText(IStream* stream, TextView text);
CString ReadText(IStream* stream);

}  // namespace com
