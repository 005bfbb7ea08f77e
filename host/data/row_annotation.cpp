// The rows of a class of coverage annotation.

#include <cmath>
#include <cstring>

#include "host/data/row.h"

namespace quor::host::data {
namespace {

/// A path for each piece. That of a piece at a point has the point twice.
HRESULT TraceText(const CoverageAnnotationRecord& record, ComPtr<IPointCollection>& shape) {
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Polyline, shape));
  for (LONG piece = 0; piece < record.PieceCount(); ++piece) {
    const auto points = record.PiecePlacement(piece).points;
    std::vector<WKSPoint> path{points.begin(), points.end()};
    std::erase_if(path, [](const WKSPoint& point) { return !std::isfinite(point.x) || !std::isfinite(point.y); });
    if (path.size() == 1) path.push_back(path.front());
    if (!path.empty()) RETURN_IF_FAILED(shape->AddPart(static_cast<LONG>(path.size()), path.data()));
  }
  return S_OK;
}

/// Most of a record is unused room for points.
std::span<const BYTE> WithoutFinalZeros(std::span<const BYTE> bytes) {
  while (bytes.size() > 1 && bytes.back() == 0) bytes = bytes.first(bytes.size() - 1);
  return bytes;
}

}  // namespace

HRESULT Row::get_Record(IRecordHolder** record) {
  RETURN_IF_FAILED(Answer(record, nullptr));
  const Value& stored = record_[schema_->AnnotationIndex()];
  if (!stored.HasContent()) return S_OK;
  if (!annotation_) RETURN_IF_FAILED(QvCreateInstance(CLSID_RecordHolder, annotation_));
  RETURN_IF_FAILED(annotation_->ImportFromMemory(stored.Data().data(), static_cast<LONG>(stored.Data().size())));
  return Answer(record, annotation_);
}

HRESULT Row::putref_Record(IRecordHolder* record) try {
  RETURN_IF_NULL(record);
  const BYTE* data = nullptr;
  LONG size = 0;
  RETURN_IF_FAILED(record->GetBuffer(&data, &size));
  if (size <= 0) return E_INVALIDARG;
  const auto bytes = WithoutFinalZeros({data, static_cast<size_t>(size)});
  CoverageAnnotationRecord content{};
  std::memcpy(&content, bytes.data(), std::min(bytes.size(), sizeof content));

  ComPtr<IPointCollection> shape;
  RETURN_IF_FAILED(TraceText(content, shape));
  RETURN_IF_FAILED(putref_Shape(As<IGeometry>(shape)));
  record_[schema_->AnnotationIndex()] = Value::Blob(bytes);
  if (const LONG level = schema_->Resolve(kAnnotationLevelField); level != kNoField) {
    record_[level].SetInteger(content.level);
  }
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::host::data
