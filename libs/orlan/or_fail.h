#pragma once

#include "qvcore/stream.h"

namespace quor {

/// Runs `steps` on a StreamReader or StreamWriter, for the fields whose failure is reported as E_FAIL whatever the
/// stream said.
template <class Stream, class Steps>
void OrFail(Stream& stream, Steps steps) {
  stream.Then([&] {
    Stream attempt = stream;
    steps(attempt);
    return attempt.Ok() ? S_OK : E_FAIL;
  });
}

template <class I>
void LoadObjectOrFail(StreamReader& in, ComPtr<I>& object) {
  OrFail(in, [&](StreamReader& attempt) { attempt.Object(object); });
}

}  // namespace quor
