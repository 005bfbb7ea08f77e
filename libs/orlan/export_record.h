// The comment records by which a drawing tells an exporter what it shows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "plotra/com.h"

struct IDisplay;

namespace quor {

enum class ExportRecordType : uint32_t {
  BeginBlock = 0x1001,
  EndBlock = 0x1002,
  BlockSettings = 0x1004,
  BeginLayer = 0x1005,
  EndLayer = 0x1006,
  BeginGroup = 0x1007,
  EndGroup = 0x1008,
  BeginClipPath = 0x100A,
  EndClipPath = 0x100B,
  BeginAttributes = 0x100F,
  EndAttributes = 0x1010,
  Attribute = 0x1011,
  Hyperlink = 0x1012,
  Georeference = 0x1013,
  BeginDeviceBlock = 0x1014,
  DeviceValue = 0x1015,
  EndDeviceBlock = 0x1016,
  BeginFeature = 0x1017,
  EndFeature = 0x1018,
};

/// One record: its type and version, then fields without alignment. Numbers are little-endian, texts UTF-16.
///
///     ExportRecord{ExportRecordType::DeviceValue}.Long(value).WriteTo(dc);
class ExportRecord {
 public:
  explicit ExportRecord(ExportRecordType type, uint32_t version = 1);

  ExportRecord& Short(SHORT value) { return Bytes(&value, sizeof value); }
  ExportRecord& Long(LONG value) { return Bytes(&value, sizeof value); }
  ExportRecord& Count(size_t count) { return Long(static_cast<LONG>(count)); }
  ExportRecord& Double(double value) { return Bytes(&value, sizeof value); }
  ExportRecord& Reserved(size_t size);
  ExportRecord& Units(std::u16string_view units) { return Bytes(units.data(), units.size() * sizeof(char16_t)); }
  ExportRecord& Terminated(std::u16string_view units) { return Units(units).Short(0); }
  /// The number of units, the terminator among them, and then the units.
  ExportRecord& CountedText(std::wstring_view text);

  void WriteTo(HDC dc) const;
  /// E_INVALIDARG for a zero handle.
  HRESULT WriteTo(OLE_HANDLE dc) const;
  /// E_INVALIDARG for a null display; S_FALSE when it has no device context.
  HRESULT WriteTo(IDisplay* display) const;

 private:
  ExportRecord& Bytes(const void* data, size_t size);

  std::vector<BYTE> bytes_;
};

}  // namespace quor
