#pragma once

#include <memory>
#include <vector>

#include "platform/windows_api.h"

namespace quor::posix {

/// What an HGLOBAL points at.
using Bytes = std::vector<BYTE>;

/// A stream at the start of `bytes`. `mode` is STGM_READ or STGM_READWRITE.
HRESULT CreateStreamOnBytes(std::shared_ptr<Bytes> bytes, DWORD mode, IStream** stream);

}  // namespace quor::posix
