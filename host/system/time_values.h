#pragma once

#include "host/system/stream_versions.h"
#include "plotra/host/system.h"
#include "qvcore/clone.h"

namespace quor::host {

class TimeExtent final : public Object<TimeExtent, ITimeExtent, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_TimeExtent;

  HRESULT get_StartTime(DATE* start) override { return Answer(start, start_); }
  HRESULT get_EndTime(DATE* end) override { return Answer(end, end_); }
  HRESULT SetExtent(DATE start, DATE end) override {
    if (!(start <= end)) return E_INVALIDARG;
    start_ = start;
    end_ = end;
    return S_OK;
  }

  HRESULT Save(IStream* stream, BOOL /*clear_dirty*/) override {
    return StreamWriter{stream, kOnlyStreamVersion}.Double(start_).Double(end_).Result();
  }
  HRESULT Load(IStream* stream) override {
    DATE start = 0;
    DATE end = 0;
    StreamReader in{stream, kOnlyStreamVersion};
    return in.Double(start).Double(end).Then([&] { return SetExtent(start, end); }).Result();
  }

 private:
  DATE start_ = 0;
  DATE end_ = 0;
};

class TimeReference final : public Object<TimeReference, ITimeReference, QVClone> {
 public:
  static constexpr CLSID kClassID = CLSID_TimeReference;

  HRESULT get_OffsetMinutes(LONG* minutes) override { return Answer(minutes, offset_minutes_); }
  HRESULT put_OffsetMinutes(LONG minutes) override { return Store(offset_minutes_, minutes); }

  HRESULT Save(IStream* stream, BOOL /*clear_dirty*/) override {
    return StreamWriter{stream, kOnlyStreamVersion}.Long(offset_minutes_).Result();
  }
  HRESULT Load(IStream* stream) override {
    return StreamReader{stream, kOnlyStreamVersion}.Long(offset_minutes_).Result();
  }

 private:
  LONG offset_minutes_ = 0;
};

}  // namespace quor::host
